// A picture drawn at a size it has no copy at is stretched, tinted and blended by our own
// loop: it must look as SDL's software renderer draws it (linear scaling, colour and alpha
// modulation, blending), and a clip must cut it without moving a pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sdl/scaled_blend.h"

namespace {

using namespace engine::sdl;

constexpr int kSide = 400, kSource = 128;

// A soft round glow with a hard-edged square in it and a colour that changes across: soft
// alpha, hard edges and colour all show what the sampling does.
std::vector<uint32_t> picture() {
  std::vector<uint32_t> px(size_t(kSource) * kSource);
  for (int y = 0; y < kSource; ++y)
    for (int x = 0; x < kSource; ++x) {
      const float d = std::hypot(float(x) - 63.5f, float(y) - 63.5f) / 64;
      uint32_t a = uint32_t(std::clamp(1 - d, 0.f, 1.f) * 255);
      if (x > 40 && x < 80 && y > 50 && y < 70) a = 255;
      px[size_t(y) * kSource + size_t(x)] = a << 24 | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8 | 0x40;
    }
  return px;
}

std::vector<uint32_t> backdrop() {
  std::vector<uint32_t> px(size_t(kSide) * kSide);
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 2654435761u % 0xFFFFFFu);
  return px;
}

int channelDiff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int s : {16, 8, 0}) d = std::max(d, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
  return d;
}

/// What SDL's software renderer draws for the picture copied into `rect`.
std::vector<uint32_t> drawnBySdl(std::vector<uint32_t> src, const SDL_FRect& rect, SDL_Color mod) {
  std::vector<uint32_t> out = backdrop();
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kSource, kSource, 32, kSource * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(t, mod.a);
  SDL_RenderCopyF(r, t, nullptr, &rect);
  SDL_RenderFlush(r);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(pic);
  SDL_FreeSurface(target);
  return out;
}

std::vector<uint32_t> drawnByBlend(std::vector<uint32_t> src, const SDL_FRect& rect, SDL_Color mod,
                                   PixelBox clip = {0, 0, kSide, kSide}) {
  std::vector<uint32_t> out = backdrop();
  const int x = int(rect.x), y = int(rect.y);
  ScaledBlend blend;
  blend.draw({src.data(), kSource, kSource, kSource}, {out.data(), kSide, kSide, kSide},
             {x, y, x + int(rect.w), y + int(rect.h)}, clip,
             uint32_t(mod.r) << 16 | uint32_t(mod.g) << 8 | mod.b, mod.a);
  return out;
}

struct Case {
  const char* name;
  SDL_FRect rect;
  SDL_Color mod;
};

const Case kCases[] = {
    {"shrunk, at a fraction of a pixel", {10.6f, 20.3f, 57.4f, 57.8f}, {255, 255, 255, 255}},
    {"enlarged, off the top left", {-20.5f, -10.2f, 309, 309}, {255, 255, 255, 255}},
    {"enlarged, tinted and faded", {60, 40, 331, 290}, {255, 90, 40, 140}},
    {"its own size, tinted", {100, 100, 128, 128}, {40, 200, 255, 255}},
    {"thin and tall, off the bottom right", {380.7f, 150, 30, 300}, {255, 255, 255, 200}},
};

TEST(ScaledBlend, LooksAsSdlsRendererDrawsThePicture) {
  const std::vector<uint32_t> src = picture(), before = backdrop();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> sdl = drawnBySdl(src, c.rect, c.mod), ours = drawnByBlend(src, c.rect, c.mod);
    int worst = 0;
    size_t changed = 0;
    for (size_t i = 0; i < sdl.size(); ++i) {
      worst = std::max(worst, channelDiff(sdl[i], ours[i]));
      changed += sdl[i] != before[i];
    }
    EXPECT_GT(changed, 100u) << "the picture was drawn";
    // Rounding apart (SDL truncates where we round, at each of its steps), every pixel is the
    // same: a pixel out of place would differ by far more across the hard edges.
    EXPECT_LE(worst, 4);
  }
}

TEST(ScaledBlend, AClipCutsThePictureWithoutMovingAPixel) {
  const std::vector<uint32_t> src = picture(), before = backdrop();
  const PixelBox clips[] = {{0, 0, 120, 400}, {75, 63, 201, 177}, {150, 0, 400, 90}, {399, 399, 400, 400}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> whole = drawnByBlend(src, c.rect, c.mod);
    for (const PixelBox& clip : clips) {
      const std::vector<uint32_t> cut = drawnByBlend(src, c.rect, c.mod, clip);
      size_t wrong = 0;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          const size_t i = size_t(y) * kSide + size_t(x);
          const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
          wrong += cut[i] != (inside ? whole[i] : before[i]);
        }
      EXPECT_EQ(wrong, 0u) << "clip " << clip.x0 << "," << clip.y0 << " " << clip.x1 << "," << clip.y1;
    }
  }
}

}  // namespace
