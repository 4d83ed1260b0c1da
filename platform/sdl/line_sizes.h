#pragma once
// At which size a line of text is rendered on a software target. A label whose size changes
// every frame (a score popping in, the combo count at every pair) would otherwise be rendered
// by the font library at every size it passes through, most of them seen for a frame only.
// Such a line is rendered once at a few bucket sizes instead, each the one above the last by
// about a fifth, and the one at or above its size is drawn scaled down to it; a size that has
// come to rest, or that was rendered exactly before, is rendered exactly. Decided once per
// line per frame, from the frames drawn so far only (not from what any cache still holds), so
// a target drawn in parts and one drawn whole take the same decisions and give the same pixels.
// Plain code with no SDL in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine::sdl {

class LineSizes {
 public:
  /// A line's look apart from its size: its text, its rim's width for its size (a label
  /// scaled up or down keeps it, while its width in pixels rounds to other values) and both inks.
  struct Look {
    const std::string& text;
    int rim = 0;  ///< 0 without a rim
    uint32_t ink = 0, rimInk = 0;
  };
  struct Choice {
    int size = 0;           ///< the size to render at: the asked one, or a bucket above it
    bool switched = false;  ///< the line was asked in the last frame and rendered at another size
  };

  /// `remembered` bounds how many exactly rendered lines are remembered as such.
  explicit LineSizes(size_t remembered = 512) : remembered_(remembered) {}
  /// Starts a frame: what was asked in the one before becomes the history.
  void beginFrame();
  /// The size to render `look` at when it is asked at `size`; the same for the rest of the frame.
  Choice choose(const Look& look, int size);
  /// The smallest bucket size at or above `size`.
  static int bucketAtOrAbove(int size);
  /// Asked in this many frames in a row, a size is at rest and rendered exactly.
  static constexpr int kSteadyFrames = 3;

 private:
  struct Asked {
    int frames = 0;      ///< frames in a row the line was asked at this size, this one included
    int renderSize = 0;  ///< as decided in that frame
  };
  static std::string lookKey(const Look& look);
  void forgetOldest();

  size_t remembered_;
  uint64_t frame_ = 0;
  std::unordered_map<std::string, Asked> asked_, askedBefore_;  ///< by size and look
  std::unordered_set<std::string> looks_, looksBefore_;         ///< looks asked at any size
  std::unordered_map<std::string, uint64_t> exact_;             ///< rendered exactly: the last frame
  std::string key_;                                             ///< scratch
};

}  // namespace engine::sdl
