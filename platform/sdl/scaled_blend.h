#pragma once
// A picture stretched to the size it is drawn at, multiplied by a colour and blended onto
// ARGB8888 pixels in one pass: what a software target does with a picture drawn at a size it
// has no copy at (a sparkle growing, a score popping, tiles growing in). Sampled bilinearly,
// as a software renderer's linear scaling does: each output pixel's centre is mapped onto the
// source, the four nearest pixels weighted in 128ths, the edges held. Every output pixel
// depends only on its place in the whole rectangle, so a clip cuts the picture exactly.
// Plain code with no SDL in it, so it is tested on its own.
#include <cstdint>
#include <vector>

#include "platform/sdl/frame_damage.h"
#include "platform/sdl/soft_light.h"

namespace engine::sdl {

class ScaledBlend {
 public:
  /// Draws `src` stretched over `dest` onto `target`, only where `clip` lets it, its colour
  /// multiplied by `tint` (0xRRGGBB) and its opacity by `alpha`; with a `turn` below 1, only
  /// the part a radial fill that far round shows.
  void draw(const PixelView& src, PixelView target, const PixelBox& dest, const PixelBox& clip, uint32_t tint,
            uint8_t alpha, float turn = 1);
  /// `src` stretched to `w` x `h` as `draw` stretches it, before it is tinted and blended:
  /// `w` * `h` pixels, row by row, into `out`.
  void stretch(const PixelView& src, int w, int h, std::vector<uint32_t>& out);

 private:
  /// Where one output column or row takes its two source pixels, and how much of the second.
  struct Tap {
    int first = 0, second = 0;
    uint32_t weight = 0;  ///< of `second`, in 128ths
  };
  static Tap tapAt(int i, int inSize, int outSize);
  /// Columns [x0, x1) of a picture `w` wide stretched from one `inWidth` wide.
  void placeColumns(int inWidth, int w, int x0, int x1);
  /// Row `y` of the picture `h` high over the placed columns, stretched into `out`.
  void stretchRow(const PixelView& src, int h, int y, uint32_t* out);
  // Kept between draws, so a draw allocates nothing.
  std::vector<Tap> columns_;
  std::vector<uint64_t> weights_;             ///< each column's weight, for `mixPairs`
  std::vector<uint32_t> mixed_;               ///< one row of source pixels mixed down
  std::vector<uint32_t> left_, right_;        ///< each column's two source pixels, mixed down
  std::vector<uint32_t> lowLeft_, lowRight_;  ///< pixel by pixel: the two of the lower source row
  std::vector<uint32_t> row_;
  int k0_ = 0, k1_ = 0;    ///< the source columns the placed ones read
  bool perPixel_ = false;  ///< they are mixed down pixel by pixel
};

}  // namespace engine::sdl
