#pragma once
// Where the lines of a label break and at what size it is drawn. Plain logic over a
// measuring function, so it is tested without a font; the renderer keeps recent layouts in a
// small bounded cache because measuring every word every frame would cost more than drawing.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

/// Width in pixels of one line of text at a pixel size.
using MeasureText = std::function<int(const std::string& line, int pixelSize)>;
/// Height of the block of `lines` lines at a pixel size (first top to last bottom).
using BlockHeight = std::function<int(int lineCount, int pixelSize)>;

/// Breaks `text` at '\n' and, when `maxWidth` > 0, between words so that no line is wider
/// than `maxWidth`; a single word wider than that is broken between characters. Spaces at a
/// break are dropped; a line is never empty of characters unless the text had an empty line.
std::vector<std::string> wrapText(const std::string& text, int maxWidth, int pixelSize,
                                  const MeasureText& measure);

struct TextRequest {
  std::string text;
  int pixelSize = 32;
  int boxWidth = 0, boxHeight = 0;
  bool wordWrap = false;
  bool shrinkToFit = false;
  int minPixelSize = 8;
};

struct TextBlock {
  int pixelSize = 0;
  std::vector<std::string> lines;
};

/// The lines and size to draw `r` with: wrapped at the box's width when asked, and with
/// `shrinkToFit` the largest size from `minPixelSize` up to `pixelSize` at which every line
/// fits the box's width and the block its height (the smallest size when none fits).
TextBlock layoutText(const TextRequest& r, const MeasureText& measure, const BlockHeight& height);

/// Recent layouts, least recently used dropped first.
class TextLayoutCache {
 public:
  explicit TextLayoutCache(size_t maxEntries = 128) : max_(maxEntries) {}
  const TextBlock& get(const TextRequest& r, const MeasureText& measure, const BlockHeight& height);
  size_t size() const { return entries_.size(); }
  void clear();

 private:
  struct Entry {
    std::string key;
    TextBlock block;
  };
  size_t max_;
  std::list<Entry> entries_;  ///< most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

/// The lines of `text` at its explicit breaks ('\n'; '\r' is dropped).
std::vector<std::string> splitAtBreaks(const std::string& text);

}  // namespace engine::sdl
