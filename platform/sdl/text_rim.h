#pragma once
// A line of text's rim, made from its glyphs' coverage instead of by stroking every glyph's
// outline again: the rim covers every pixel within its width of a glyph, and its outer edge is
// as soft as the glyphs' own, round at every corner.
//
// Each glyph pixel of coverage c tells that the glyph's edge lies about 0.5 - c pixels beyond
// its centre, so a pixel at distance d from it lies d - c - 0.5 beyond that edge, and the rim
// `radius` wide covers it by clamp(c + radius - d, 0, 1). A rim pixel takes the most any glyph
// pixel gives it. Plain code on 0xAARRGGBB rows with no SDL in it, in vector lanes.
#include <cstdint>

namespace engine::sdl {

/// `glyphs` is `width` x `height` pixels, `pitch` pixels from one row to the next, of which
/// only the alpha counts. Writes the coverage of their rim `radius` wide, (width + 2 radius) x
/// (height + 2 radius) bytes, `outStride` apart, to `out`: the glyphs lie `radius` pixels in
/// from its corner. `radius` 0 gives the glyphs' own coverage.
void rimCoverage(const uint32_t* glyphs, int width, int height, int pitch, int radius, uint8_t* out,
                 int outStride);

struct RimInks {
  uint32_t glyphs = 0xFFFFFF, rim = 0;  ///< 0xRRGGBB
  uint8_t rimAlpha = 255;               ///< the rim's opacity
};
/// A line of `glyphs` (all of ink `inks.glyphs`, as above) over its rim, whose coverage `rim`
/// is as rimCoverage gives it, `rimStride` bytes a row, as one line of straight alpha: the
/// glyphs cover the rim by their coverage. Where neither shows, a pixel keeps the rim's ink.
void overRim(const uint32_t* glyphs, int width, int height, int pitch, const uint8_t* rim, int rimStride,
             int radius, const RimInks& inks, uint32_t* out, int outPitch);

}  // namespace engine::sdl
