/*
 * Splits text into lines and, when asked, looks for the largest font size at which they fit a box.
 * Explicit breaks are cut first, then each paragraph is filled greedily word by word, and a word
 * wider than the box is cut between characters. Widths and heights come only from the caller's
 * callbacks, so nothing here touches a font. The cache keeps finished blocks by request, sparing a
 * repeated label the measuring and the size search.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>

namespace engine::sdl {
namespace {

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    size_t start = line.find_first_not_of(" \n\r", i);
    if (start == std::string::npos) break;
    size_t end = line.find_first_of(" \n\r", start);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    i = end;
  }
  return words;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
size_t sequenceLength(unsigned char lead) {
  // A stray continuation byte (0x80 to 0xBF) counts as one byte, so a walk over malformed text
  // still advances.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Appends `word` to `out` in pieces that each fit `maxWidth`, cut between characters; the
// last piece is returned unfinished so the next word may join it.
std::string breakWord(const std::string& word, int maxWidth, int size, const MeasureText& measure,
                      std::vector<std::string>& out) {
  std::string piece;
  for (size_t i = 0; i < word.size();) {
    // A sequence cut short by the end of the word is clipped to the bytes left.
    size_t n = std::min(sequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string next = piece + word.substr(i, n);
    // A piece takes its first character even when that alone is too wide, or the loop would push
    // empty pieces. With characters 10 wide and `maxWidth` 35, "abcdefgh" pushes "abc" and "def"
    // and returns "gh".
    if (!piece.empty() && measure(next, size) > maxWidth) {
      out.push_back(piece);
      piece = word.substr(i, n);
    } else {
      piece = std::move(next);
    }
    i += n;
  }
  return piece;
}

void wrapLine(const std::string& line, int maxWidth, int size, const MeasureText& measure,
              std::vector<std::string>& out) {
  std::string current;
  for (const std::string& word : wordsOf(line)) {
    std::string candidate = current.empty() ? word : current + ' ' + word;
    if (measure(candidate, size) <= maxWidth) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) out.push_back(current);
    current = measure(word, size) <= maxWidth ? word : breakWord(word, maxWidth, size, measure, out);
  }
  // Pushed even when empty, so a blank paragraph keeps its line.
  out.push_back(current);
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, int maxWidth, int pixelSize,
                                  const MeasureText& measure) {
  std::vector<std::string> paragraphs = splitAtBreaks(text);
  if (maxWidth <= 0) return paragraphs;
  std::vector<std::string> lines;
  for (const std::string& p : paragraphs) wrapLine(p, maxWidth, pixelSize, measure, lines);
  return lines;
}

TextBlock layoutText(const TextRequest& r, const MeasureText& measure, const BlockHeight& height) {
  auto linesAt = [&](int size) {
    return r.wordWrap ? wrapText(r.text, r.boxWidth, size, measure) : splitAtBreaks(r.text);
  };
  if (!r.shrinkToFit) return {r.pixelSize, linesAt(r.pixelSize)};
  // A wrapped text only fits when no word had to be cut between its characters.
  std::vector<std::string> pieces = r.wordWrap ? wordsOf(r.text) : std::vector<std::string>{};
  auto fits = [&](const std::vector<std::string>& lines, int size) {
    if (r.boxHeight > 0 && height(int(lines.size()), size) > r.boxHeight) return false;
    if (r.boxWidth <= 0) return true;
    auto narrow = [&](const std::string& l) { return measure(l, size) <= r.boxWidth; };
    // A word 120 wide in a box of 100 wraps into lines that are narrow enough, but the whole word
    // in `pieces` still rejects the size.
    return std::all_of(lines.begin(), lines.end(), narrow) &&
           std::all_of(pieces.begin(), pieces.end(), narrow);
  };
  TextBlock best{r.pixelSize, linesAt(r.pixelSize)};
  if (fits(best.lines, best.pixelSize)) return best;
  // `pixelSize` must be at least 1, as std::clamp needs ordered bounds.
  int lo = std::clamp(r.minPixelSize, 1, r.pixelSize), hi = r.pixelSize - 1;
  // The smallest size is the answer when nothing fits, even though it overflows the box.
  best = {lo, linesAt(lo)};
  // Fitting is monotonic in the size, so the largest size that fits is found by bisection.
  while (lo <= hi) {
    // From 20 down to 10, where 15 is the largest fit: 14 fits, 17 fails, 15 fits, 16 fails,
    // leaving 15.
    int mid = lo + (hi - lo) / 2;
    std::vector<std::string> lines = linesAt(mid);
    if (fits(lines, mid)) {
      best = {mid, std::move(lines)};
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

const TextBlock& TextLayoutCache::get(const TextRequest& r, const MeasureText& measure,
                                      const BlockHeight& height) {
  // The callbacks are not part of the key, so entries hold only while these measure alike. The
  // text goes last, where no character in it can be mistaken for a field.
  std::string key = std::to_string(r.pixelSize) + ',' + std::to_string(r.boxWidth) + ',' +
                    std::to_string(r.boxHeight) + ',' + std::to_string(r.minPixelSize) + ',' +
                    char('0' + r.wordWrap) + char('0' + r.shrinkToFit) + '\x1f' + r.text;
  if (auto it = index_.find(key); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    return entries_.front().block;
  }
  entries_.push_front({key, layoutText(r, measure, height)});
  index_[key] = entries_.begin();
  // At least one entry stays, since the new one is returned by reference; a later call may evict
  // it.
  while (entries_.size() > std::max<size_t>(1, max_)) {
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  return entries_.front().block;
}

void TextLayoutCache::clear() {
  index_.clear();
  entries_.clear();
}

std::vector<std::string> splitAtBreaks(const std::string& text) {
  // Starts with one line, so empty text gives one empty line and a trailing break adds another.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

}  // namespace engine::sdl
