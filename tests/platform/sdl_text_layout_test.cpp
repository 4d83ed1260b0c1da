// Line breaking and shrink-to-fit over a fake font in which every byte is `size` / 2 pixels
// wide and a line is `size` pixels high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text_layout.h"

namespace {

using namespace engine::sdl;

// Tests wrapText, layoutText and TextLayoutCache with measuring functions passed in, so no real
// font is needed and each expected break can be worked out by hand. Width is bytes times size
// halved and rounded down: 7 bytes at size 10 are 35 pixels. The cases go from plain wrapping
// through shrinking, which searches for a size whose wrapped lines fit the box, to the cache that
// keeps finished layouts.
int fakeWidth(const std::string& line, int size) { return int(line.size()) * size / 2; }
int fakeHeight(int lines, int size) { return lines * size; }

struct WrapCase {
  const char* name;
  std::string text;
  int maxWidth;  // at size 10: five pixels per byte
  std::vector<std::string> lines;
};

TEST(TextLayout, WrapsBetweenWordsAtTheWidth) {
  // Divide the width by five to get the bytes a line holds. At 50 that is ten, so "tap two tiles"
  // with its 13 bytes breaks before "tiles"; at 20 it is four, so "abcdef" leaves "ef", and "ef g"
  // fills the next line exactly.
  const std::vector<WrapCase> cases = {
      {"fits on one line", "tap two", 100, {"tap two"}},
      {"breaks between words", "tap two tiles now", 50, {"tap two", "tiles now"}},
      {"exact width still fits", "abcd efgh", 45, {"abcd efgh"}},
      {"spaces at a break are dropped", "ab    cd", 20, {"ab", "cd"}},
      {"hard breaks are kept", "ab\ncd ef", 100, {"ab", "cd ef"}},
      {"an empty line stays", "ab\n\ncd", 100, {"ab", "", "cd"}},
      {"a long word is cut between characters", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
      {"a cut word's tail joins the next word", "abcdef g", 20, {"abcd", "ef g"}},
      {"no width: no wrapping", "a b c d", 0, {"a b c d"}},
      {"multi-byte characters are not split",
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       10,
       {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrapText(c.text, c.maxWidth, 10, fakeWidth), c.lines);
  }
}

TEST(TextLayout, ShrinksToTheLargestSizeThatFits) {
  TextRequest r;
  r.text = "clear the board before the clock runs out";  // 41 bytes
  r.pixelSize = 40;
  r.boxWidth = 200;
  r.boxHeight = 100;
  r.minPixelSize = 4;

  r.wordWrap = true;
  TextBlock wrapped = layoutText(r, fakeWidth, fakeHeight);
  EXPECT_EQ(wrapped.pixelSize, 40) << "without shrinking the size stays";

  r.shrinkToFit = true;
  TextBlock shrunk = layoutText(r, fakeWidth, fakeHeight);
  // The answer is 26: 15 bytes take 195 of the 200 pixels, giving three lines, 78 high. At 27 only
  // 14 bytes fit, which makes four lines, 108 high, over the 100 allowed.
  ASSERT_LT(shrunk.pixelSize, 40);
  EXPECT_LE(fakeHeight(int(shrunk.lines.size()), shrunk.pixelSize), r.boxHeight);
  for (const std::string& l : shrunk.lines) EXPECT_LE(fakeWidth(l, shrunk.pixelSize), r.boxWidth) << l;
  std::vector<std::string> larger = wrapText(r.text, r.boxWidth, shrunk.pixelSize + 1, fakeWidth);
  EXPECT_GT(fakeHeight(int(larger.size()), shrunk.pixelSize + 1), r.boxHeight) << "one size up would not fit";

  // Unwrapped, the 41 bytes must shrink much further: 184 pixels at size 9, but 205 at size 10.
  r.wordWrap = false;
  TextBlock oneLine = layoutText(r, fakeWidth, fakeHeight);
  EXPECT_EQ(oneLine.lines.size(), 1u);
  EXPECT_LE(fakeWidth(oneLine.lines[0], oneLine.pixelSize), r.boxWidth);

  // At 30 the line is 615 pixels wide, so the smallest size wins over the box and the text
  // overflows.
  r.minPixelSize = 30;
  EXPECT_EQ(layoutText(r, fakeWidth, fakeHeight).pixelSize, 30) << "never below the smallest size";

  // The tall box leaves room for a cut word at size 40, so only the rule against cutting forces
  // the shrink: 11 bytes are 220 pixels at 40 and 198 at 36.
  r.text = "unbreakable";
  r.wordWrap = true;
  r.boxHeight = 1000;
  TextBlock whole = layoutText(r, fakeWidth, fakeHeight);
  EXPECT_EQ(whole.lines, std::vector<std::string>{"unbreakable"}) << "shrinks rather than cutting a word";
}

TEST(TextLayout, CacheKeepsRecentLayoutsWithinItsBound) {
  TextLayoutCache cache(4);
  int measured = 0;
  MeasureText counting = [&](const std::string& l, int size) {
    ++measured;
    return fakeWidth(l, size);
  };
  TextRequest r;
  r.wordWrap = true;
  // At size 10 a line holds 12 bytes, and the text has 13, hence two lines.
  r.boxWidth = 60;
  r.pixelSize = 10;
  r.text = "one two three";
  EXPECT_EQ(cache.get(r, counting, fakeHeight).lines.size(), 2u);
  int afterFirst = measured;
  cache.get(r, counting, fakeHeight);
  EXPECT_EQ(measured, afterFirst) << "a repeated label is not measured again";
  // Twenty distinct texts pass through a cache bounded at four, so older layouts have to be
  // dropped.
  for (int i = 0; i < 20; ++i) {
    r.text = "label " + std::to_string(i);
    cache.get(r, counting, fakeHeight);
  }
  EXPECT_EQ(cache.size(), 4u);
}

}  // namespace
