#include "platform/sdl/software_blitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/sdl/pixel_ops.h"
#include "platform/sdl/pixel_rows.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {
namespace {

uint32_t channel(float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
uint32_t tintOf(Color c) { return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b); }

// The key of two copies, one `dx`, `dy` from the other: what is worked out for the pair
// once (their merge, whether one hides the other) is kept under it.
uint64_t pairKey(uint64_t first, uint64_t second, int dx, int dy) {
  return first * 0x9E3779B97F4A7C15ull ^ second * 0xC2B2AE3D27D4EB4Full ^
         (uint64_t(uint32_t(dx)) << 32 | uint32_t(dy));
}

/// Below this part of blended pixels a picture is cheap enough to draw whole.
constexpr float kWorthHiding = 0.3f;

// `s` over `d`, both with their own opacity: what drawing one and then the other gives.
uint32_t composite(uint32_t s, uint32_t d) {
  const uint32_t as = s >> 24, ad = d >> 24;
  if (as == 255 || ad == 0) return s;
  if (as == 0) return d;
  const uint32_t under = ad * (255 - as) / 255, a = as + under;
  auto mix = [&](int shift) {
    return (((s >> shift) & 255) * as + ((d >> shift) & 255) * under + a / 2) / a;
  };
  return a << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

}  // namespace

SoftwareBlitter::SoftwareBlitter(SDL_Renderer* renderer, SDL_Surface* target, SpriteTextures& sprites)
    : renderer_(renderer), target_(target), sprites_(sprites) {}

void SoftwareBlitter::beginFrame(const DrawList& list, const PixelBox* area) {
  SDL_RenderFlush(renderer_);
  SDL_Rect frame{0, 0, list.width, list.height};
  if (area) {
    frame = {area->x0, area->y0, area->x1 - area->x0, area->y1 - area->y0};
    // The renderer's own drawing and the blits here alike keep inside the area.
    SDL_RenderSetClipRect(renderer_, &frame);
    SDL_SetClipRect(target_, &frame);
  }
  SDL_Rect in{};
  if (backdrop_.count == 0 || !SDL_IntersectRect(&frame, &backdrop_.painted, &in))
    return clearArea(list, frame);
  // Where the backdrop's pictures lie it is copied; round them it holds the clear colour.
  const SDL_Surface& from = *backdrop_.pixels;
  for (int y = in.y; y < in.y + in.h; ++y)
    std::memcpy(
        static_cast<uint8_t*>(target_->pixels) + size_t(y) * size_t(target_->pitch) + size_t(in.x) * 4,
        static_cast<const uint8_t*>(from.pixels) + size_t(y) * size_t(from.pitch) + size_t(in.x) * 4,
        size_t(in.w) * 4);
  const int right = frame.x + frame.w, bottom = frame.y + frame.h;
  for (const SDL_Rect& r : {SDL_Rect{frame.x, frame.y, frame.w, in.y - frame.y},
                            SDL_Rect{frame.x, in.y + in.h, frame.w, bottom - in.y - in.h},
                            SDL_Rect{frame.x, in.y, in.x - frame.x, in.h},
                            SDL_Rect{in.x + in.w, in.y, right - in.x - in.w, in.h}})
    if (r.w > 0 && r.h > 0) clearArea(list, r);
}

void SoftwareBlitter::clearArea(const DrawList& list, const SDL_Rect& frame) {
  // Under an opaque first picture that covers it all (the screen's background) the clear
  // colour would never show.
  if (coversFirst(frame)) return;
  const Color c = list.clearColor;
  SDL_FillRect(target_, list.width > 0 && list.height > 0 ? &frame : nullptr,
               SDL_MapRGB(target_->format, Uint8(channel(c.r)), Uint8(channel(c.g)), Uint8(channel(c.b))));
}

bool SoftwareBlitter::coversFirst(const SDL_Rect& area) const {
  if (coverLimit_ == 0 || !placed_.front().pixels || !placed_.front().solid || area.w <= 0 || area.h <= 0)
    return false;
  const Placed& p = placed_.front();
  return p.coverW > 0 && p.coverX <= area.x && p.coverY <= area.y && p.coverX + p.coverW >= area.x + area.w &&
         p.coverY + p.coverH >= area.y + area.h;
}

void SoftwareBlitter::endFrame() {
  SDL_RenderFlush(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetClipRect(target_, nullptr);
}

void SoftwareBlitter::placeFrame(const DrawList& list, const DrawList* last) {
  sprites_.beginFrame();
  placed_.assign(list.cmds.size(), Placed{});
  coverLimit_ = placed_.size();
  for (size_t i = 0; i < list.cmds.size(); ++i) {
    const DrawCmd& cmd = list.cmds[i];
    if (cmd.kind != DrawKind::Image || cmd.rotation != 0 || cmd.sprite.empty() || cmd.color.a <= 0) continue;
    if (cmd.fill != FillMethod::None && cmd.fillAmount <= 0) continue;
    Placed& p = placed_[i];
    const int w = int(std::lround(cmd.rect.w)), h = int(std::lround(cmd.rect.h));
    // Every picture of the frame asks for its copy here, drawn or not: which copies exist
    // then never depends on what part of the frame was drawn again.
    if (!sprites_.get(cmd.sprite, cmd.rect.w, cmd.rect.h)) continue;
    p.pixels = sprites_.steadyPixels(cmd.sprite, w, h, tintOf(cmd.color));
    if (!p.pixels) {
      placeScaled(cmd, p);
      continue;
    }
    // Made in the last frame, after some of its pictures were placed without it, or in this one.
    p.fresh = p.pixels->frameMade + 1 >= sprites_.frame();
    p.x = int(std::lround(cmd.rect.x));
    p.y = int(std::lround(cmd.rect.y));
    const bool whole = cmd.fill == FillMethod::None || cmd.fillAmount >= 1;
    p.solid = whole && channel(cmd.color.a) == 255;
    if (p.solid && p.pixels->opaqueW > 0 && p.pixels->opaqueH > 0) {
      p.coverX = p.x + p.pixels->opaqueX;
      p.coverY = p.y + p.pixels->opaqueY;
      p.coverW = p.pixels->opaqueW;
      p.coverH = p.pixels->opaqueH;
    }
  }
  shareStretches();
  keepBackdrop(list, last);
}

void SoftwareBlitter::keepBackdrop(const DrawList& list, const DrawList* last) {
  Backdrop& b = backdrop_;
  size_t run = 0;  // the leading pictures drawn from copies, which a backdrop may hold
  while (run < placed_.size() && placed_[run].pixels) ++run;
  const bool comparable = last && last->width == list.width && last->height == list.height &&
                          last->clearColor == list.clearColor && target_->format->BytesPerPixel == 4;
  size_t same = 0;
  if (comparable) {
    const size_t n = std::min(run, b.ids.size());
    while (same < n && placed_[same].pixels->id == b.ids[same] && list.cmds[same] == last->cmds[same]) ++same;
  }
  b.ids.resize(run);
  for (size_t i = 0; i < run; ++i) b.ids[i] = placed_[i].pixels->id;
  if (!comparable) b.frames = 0, b.count = 0;
  if (b.count > same) shrinkBackdrop(list, *last, same);
  b.unchanged[b.frames++ % kBackdropFrames] = same;
  if (b.frames < kBackdropFrames) return;
  const size_t steady = *std::min_element(b.unchanged.begin(), b.unchanged.end());
  if (steady > b.count) growBackdrop(list, steady);
}

void SoftwareBlitter::onBackdrop(size_t limit, const std::function<void()>& draw) {
  SDL_Surface* const target = target_;
  target_ = backdrop_.pixels.get();
  // Drawn as the whole frame would be, except that no later picture hides or joins them.
  coverLimit_ = limit;
  draw();
  coverLimit_ = placed_.size();
  SDL_SetClipRect(target_, nullptr);
  target_ = target;
}

void SoftwareBlitter::growBackdrop(const DrawList& list, size_t count) {
  Backdrop& b = backdrop_;
  if (b.count == 0 && (!b.pixels || b.pixels->w != target_->w || b.pixels->h != target_->h ||
                       b.pixels->format->format != target_->format->format)) {
    // Left as it comes (SDL's own surfaces are cleared first): it is filled before it is used.
    b.memory.reset(new uint32_t[size_t(target_->w) * size_t(target_->h)]);
    b.pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(b.memory.get(), target_->w, target_->h, 32,
                                                      target_->w * 4, target_->format->format));
    if (!b.pixels) return;
  }
  // The pictures that have stayed the same long enough go over those already held.
  const size_t held = b.count;
  onBackdrop(count, [&] {
    if (held == 0) clearArea(list, {0, 0, list.width, list.height}), b.painted = {};
    for (size_t i = held; i < count; ++i) {
      drawImage(i, list.cmds[i]);
      const Placed& p = placed_[i];
      const SDL_Rect at{p.x, p.y, p.pixels->width, p.pixels->height};
      SDL_UnionRect(&b.painted, &at, &b.painted);
    }
    SDL_IntersectRect(&b.painted, &target_->clip_rect, &b.painted);
  });
  b.count = count;
}

void SoftwareBlitter::shrinkBackdrop(const DrawList& list, const DrawList& last, size_t count) {
  // Where each picture let go lay, the backdrop is drawn again without it.
  const size_t held = std::exchange(backdrop_.count, count);
  if (count == 0) return;
  onBackdrop(count, [&] {
    for (size_t i = count; i < held; ++i) {
      const Rect& r = last.cmds[i].rect;
      SDL_Rect area{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)),
                    int(std::lround(r.h))};
      SDL_SetClipRect(target_, &area);
      if (!SDL_IntersectRect(&area, &target_->clip_rect, &area)) continue;
      clearArea(list, area);
      for (size_t k = 0; k < count; ++k) {
        const Placed& p = placed_[k];
        const SDL_Rect at{p.x, p.y, p.pixels->width, p.pixels->height};
        if (SDL_HasIntersection(&at, &area)) drawImage(k, list.cmds[k]);
      }
    }
  });
}

void SoftwareBlitter::shareStretches() {
  for (Stretched& s : stretched_) s.uses = 0, s.made = false;
  auto entryFor = [&](const Placed& p) -> Stretched& {
    const int w = p.scaledTo.x1 - p.scaledTo.x0, h = p.scaledTo.y1 - p.scaledTo.y0;
    for (Stretched& s : stretched_)
      if (s.source == p.source && s.w == w && s.h == h) return s;
    for (Stretched& s : stretched_)
      if (s.uses == 0) return s = {p.source, w, h, 0, false, std::move(s.pixels)};
    return stretched_.emplace_back(Stretched{p.source, w, h, 0, false, {}});
  };
  for (const Placed& p : placed_)
    if (p.source) ++entryFor(p).uses;
  for (Placed& p : placed_)
    if (p.source) p.shared = entryFor(p).uses > 1;
  // Buffers of sizes no longer drawn are let go once they outnumber those in use.
  if (stretched_.size() > 64) std::erase_if(stretched_, [](const Stretched& s) { return s.uses == 0; });
}

const SoftwareBlitter::Stretched* SoftwareBlitter::stretchedFor(const Placed& p) {
  const int w = p.scaledTo.x1 - p.scaledTo.x0, h = p.scaledTo.y1 - p.scaledTo.y0;
  Stretched* s = nullptr;
  for (Stretched& e : stretched_)
    if (e.source == p.source && e.w == w && e.h == h && e.uses > 0) s = &e;
  if (!s) return nullptr;
  if (!s->made) {
    SDL_LockSurface(p.source);
    scaled_.stretch({static_cast<uint32_t*>(p.source->pixels), p.source->w, p.source->h, p.source->pitch / 4},
                    w, h, s->pixels);
    SDL_UnlockSurface(p.source);
    s->made = true;
  }
  return s;
}

void SoftwareBlitter::placeScaled(const DrawCmd& cmd, Placed& p) {
  const SpriteTextures::Source from = sprites_.sourcePixels(cmd.sprite, cmd.rect.w, cmd.rect.h);
  SDL_Surface* source = from.pixels;
  if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  // Where the renderer would put it: its corner and size cut to whole pixels towards zero.
  const int x = int(cmd.rect.x), y = int(cmd.rect.y), w = int(cmd.rect.w), h = int(cmd.rect.h);
  if (w <= 0 || h <= 0) return;
  p.source = source;
  // Pictures read anew (a sprite registered again under its name) look different the same.
  p.fresh = from.frameMade + 1 >= sprites_.frame();
  p.scaledTo = {x, y, x + w, y + h};
  // A cut picture shows part of itself where the whole one would be, as its copy does.
  const Part part = shownPart(cmd, w, h);
  p.shown = {x + part.x, y + part.y, x + part.x + part.w, y + part.y + part.h};
  p.turn = part.turn;
}

SoftwareBlitter::Part SoftwareBlitter::shownPart(const DrawCmd& cmd, int w, int h) {
  Part part{0, 0, w, h, 1};
  const float amount = cmd.fill == FillMethod::None ? 1.f : std::clamp(cmd.fillAmount, 0.f, 1.f);
  if (amount >= 1) return part;
  if (cmd.fill == FillMethod::Horizontal) part.w = int(std::lround(amount * float(w)));
  // A vertical fill grows from the bottom edge upwards.
  if (cmd.fill == FillMethod::Vertical) part.h = int(std::lround(amount * float(h))), part.y = h - part.h;
  if (cmd.fill == FillMethod::Radial360) part.turn = amount;
  return part;
}

void SoftwareBlitter::drawScaled(const Placed& p, const DrawCmd& cmd) {
  const Stretched* s = p.shared ? stretchedFor(p) : nullptr;
  if (!s)
    return scaledOntoTarget(p.source, p.scaledTo, p.shown, tintOf(cmd.color), uint8_t(channel(cmd.color.a)),
                            p.turn);
  // The same pixels as stretching it here: each depends only on its place in the picture.
  SDL_RenderFlush(renderer_);
  const Part part{p.shown.x0 - p.scaledTo.x0, p.shown.y0 - p.scaledTo.y0, p.shown.x1 - p.shown.x0,
                  p.shown.y1 - p.shown.y0, p.turn};
  blendPixels(s->pixels.data(), s->w, s->h, p.scaledTo.x0, p.scaledTo.y0, part, uint8_t(channel(cmd.color.a)),
              tintOf(cmd.color));
}

void SoftwareBlitter::blendScaled(SDL_Surface* plain, const PixelBox& to, uint8_t alpha) {
  if (plain->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  scaledOntoTarget(plain, to, to, 0xFFFFFF, alpha, 1);
}

void SoftwareBlitter::scaledOntoTarget(SDL_Surface* source, const PixelBox& to, const PixelBox& shown,
                                       uint32_t tint, uint8_t alpha, float turn) {
  // What the renderer has queued must land first, so the picture goes on top of it.
  SDL_RenderFlush(renderer_);
  const SDL_Rect& c = target_->clip_rect;
  const PixelBox clip{std::max(c.x, shown.x0), std::max(c.y, shown.y0), std::min(c.x + c.w, shown.x1),
                      std::min(c.y + c.h, shown.y1)};
  SDL_LockSurface(source);
  SDL_LockSurface(target_);
  scaled_.draw({static_cast<uint32_t*>(source->pixels), source->w, source->h, source->pitch / 4},
               {static_cast<uint32_t*>(target_->pixels), target_->w, target_->h, target_->pitch / 4}, to,
               clip, tint, alpha, turn);
  SDL_UnlockSurface(target_);
  SDL_UnlockSurface(source);
}

bool SoftwareBlitter::drawImage(size_t index, const DrawCmd& cmd) {
  if (index >= placed_.size()) return false;
  if (placed_[index].source) {
    drawScaled(placed_[index], cmd);
    return true;
  }
  if (!placed_[index].pixels) return false;
  if (placed_[index].merged) return true;
  const Placed& p = placed_[index];
  const int w = p.pixels->width, h = p.pixels->height;
  const uint8_t alpha = uint8_t(channel(cmd.color.a));
  const Part part = shownPart(cmd, w, h);
  // What the renderer has queued must land first, so the picture goes on top of it.
  SDL_RenderFlush(renderer_);
  if (alpha == 255 && part.turn >= 1 && part.w == w && part.h == h)
    drawWhole(index, p);
  else if (alpha == 255 && part.turn >= 1)
    blitPart(p, part.x, part.y, part.w, part.h);
  else
    blend(p, part, alpha);
  return true;
}

void SoftwareBlitter::drawWhole(size_t index, const Placed& p) {
  // A mostly translucent picture under a later opaque one (the empty-cell marker under a tile)
  // is not drawn where that one paints every pixel anyway: not at all when it hides all of it.
  const size_t cover = p.pixels->translucent > kWorthHiding ? coverOf(index, p) : 0;
  if (cover > 0 && hiddenBy(p, placed_[cover])) return;
  // A picture drawn right over this one (a tile's face over its box) goes in one blit.
  if (index + 1 < coverLimit_ && p.solid) {
    Placed& next = placed_[index + 1];
    if (next.solid && next.x >= p.x && next.y >= p.y &&
        next.x + next.pixels->width <= p.x + p.pixels->width &&
        next.y + next.pixels->height <= p.y + p.pixels->height) {
      if (SDL_Surface* both = merged(p, next)) {
        next.merged = true;
        SDL_Rect dst{p.x, p.y, both->w, both->h};
        SDL_BlitSurface(both, nullptr, target_, &dst);
        return;
      }
    }
  }
  if (cover > 0) return blitAround(p, placed_[cover]);
  blitPart(p, 0, 0, p.pixels->width, p.pixels->height);
}

void SoftwareBlitter::blitAround(const Placed& p, const Placed& c) {
  const int w = p.pixels->width, h = p.pixels->height;
  const int x0 = std::clamp(c.coverX - p.x, 0, w), y0 = std::clamp(c.coverY - p.y, 0, h);
  const int x1 = std::clamp(c.coverX + c.coverW - p.x, x0, w),
            y1 = std::clamp(c.coverY + c.coverH - p.y, y0, h);
  blitPart(p, 0, 0, w, y0);
  blitPart(p, 0, y1, w, h - y1);
  blitPart(p, 0, y0, x0, y1 - y0);
  blitPart(p, x1, y0, w - x1, y1 - y0);
}

SDL_Surface* SoftwareBlitter::merged(const Placed& under, const Placed& over) {
  const SpriteTextures::SizedPixels &a = *under.pixels, &b = *over.pixels;
  const int dx = over.x - under.x, dy = over.y - under.y;
  const uint64_t key = pairKey(a.id, b.id, dx, dy);
  if (auto it = merged_.find(key); it != merged_.end()) return it->second.get();
  if (merged_.size() >= kMaxMerged) merged_.clear();
  std::vector<uint32_t> px(a.argb, a.argb + size_t(a.width) * size_t(a.height));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      uint32_t& d = px[size_t(y + dy) * size_t(a.width) + size_t(x + dx)];
      d = composite(b.argb[size_t(y) * size_t(b.width) + size_t(x)], d);
    }
  SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(px.data(), a.width, a.height, 32, a.width * 4,
                                                     SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr own(view ? SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
  if (!own) return nullptr;
  SDL_SetSurfaceBlendMode(own.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(own.get(), 1);
  return (merged_[key] = std::move(own)).get();
}

int SoftwareBlitter::coverArea(const Placed& p, const Placed& c) const {
  if (c.coverW <= 0) return 0;
  const int x0 = std::max(p.x, c.coverX), y0 = std::max(p.y, c.coverY);
  const int x1 = std::min(p.x + p.pixels->width, c.coverX + c.coverW);
  const int y1 = std::min(p.y + p.pixels->height, c.coverY + c.coverH);
  return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0;
}

size_t SoftwareBlitter::coverOf(size_t index, const Placed& p) {
  const int area = p.pixels->width * p.pixels->height;
  if (lastCover_.size() < placed_.size()) lastCover_.resize(placed_.size(), 0);
  // Frame after frame the same picture covers it: that one is tried first.
  if (size_t j = lastCover_[index]; j > index && j < coverLimit_ && coverArea(p, placed_[j]) * 2 > area)
    return j;
  size_t best = 0;
  int bestArea = 0;
  for (size_t j = index + 1; j < coverLimit_; ++j)
    if (int a = coverArea(p, placed_[j]); a > bestArea) bestArea = a, best = j;
  lastCover_[index] = best;
  return best > 0 && bestArea * 2 > area ? best : 0;
}

bool SoftwareBlitter::hiddenBy(const Placed& a, const Placed& b) {
  const SpriteTextures::SizedPixels &pa = *a.pixels, &pb = *b.pixels;
  const int dx = a.x - b.x, dy = a.y - b.y;
  const uint64_t key = pairKey(pa.id, pb.id, dx, dy);
  if (auto it = hidden_.find(key); it != hidden_.end()) return it->second;
  bool covered = true;
  for (int y = 0; y < pa.height && covered; ++y)
    for (int x = 0; x < pa.width; ++x) {
      if (pa.argb[size_t(y) * size_t(pa.width) + size_t(x)] >> 24 == 0) continue;
      const int bx = x + dx, by = y + dy;
      if (bx < 0 || by < 0 || bx >= pb.width || by >= pb.height ||
          pb.argb[size_t(by) * size_t(pb.width) + size_t(bx)] >> 24 != 255) {
        covered = false;
        break;
      }
    }
  if (hidden_.size() > 4096) hidden_.clear();
  hidden_[key] = covered;
  return covered;
}

void SoftwareBlitter::blitPart(const Placed& p, int sx, int sy, int w, int h) {
  if (w <= 0 || h <= 0) return;
  SDL_Rect src{sx, sy, w, h}, dst{p.x + sx, p.y + sy, w, h};
  SDL_BlitSurface(p.pixels->surface, &src, target_, &dst);
}

void SoftwareBlitter::blend(const Placed& p, const Part& part, uint8_t alpha) {
  blendPixels(p.pixels->argb, p.pixels->width, p.pixels->height, p.x, p.y, part, alpha, 0xFFFFFF);
}

void SoftwareBlitter::blendPixels(const uint32_t* argb, int w, int h, int x, int y, const Part& part,
                                  uint8_t alpha, uint32_t tint) {
  const SDL_Rect& clip = target_->clip_rect;
  const int x0 = std::max(clip.x, x + part.x), y0 = std::max(clip.y, y + part.y);
  const int x1 = std::min(clip.x + clip.w, x + part.x + part.w),
            y1 = std::min(clip.y + clip.h, y + part.y + part.h);
  if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
  const RadialCut cut(w, h, part.turn);
  SDL_LockSurface(target_);
  for (int ty = y0; ty < y1; ++ty) {
    const uint32_t* src = argb + size_t(ty - y) * size_t(w) + (x0 - x);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                            size_t(ty) * size_t(target_->pitch));
    if (!cut.whole()) {
      // The pixels the fill hides are cleared, and so left as they are by the blend.
      cutRow_.assign(src, src + (x1 - x0));
      for (int tx = x0; tx < x1; ++tx)
        if (!cut.shows(tx - x, ty - y)) cutRow_[size_t(tx - x0)] = 0;
      src = cutRow_.data();
    }
    blendRow(src, row + x0, x1 - x0, alpha, tint);
  }
  SDL_UnlockSurface(target_);
}

void SoftwareBlitter::blitWhole(SDL_Surface* pixels, int x, int y) {
  SDL_RenderFlush(renderer_);
  SDL_Rect dst{x, y, pixels->w, pixels->h};
  SDL_BlitSurface(pixels, nullptr, target_, &dst);
}

void SoftwareBlitter::blendFaded(SDL_Surface* plain, int x, int y, uint8_t alpha) {
  SDL_RenderFlush(renderer_);
  const SDL_Rect& clip = target_->clip_rect;
  const int x0 = std::max(clip.x, x), y0 = std::max(clip.y, y);
  const int x1 = std::min(clip.x + clip.w, x + plain->w), y1 = std::min(clip.y + clip.h, y + plain->h);
  if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
  SDL_LockSurface(target_);
  for (int ty = y0; ty < y1; ++ty) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(plain->pixels) +
                                                        size_t(ty - y) * size_t(plain->pitch));
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                            size_t(ty) * size_t(target_->pitch));
    blendRow(src + (x0 - x), row + x0, x1 - x0, alpha);
  }
  SDL_UnlockSurface(target_);
}

void SoftwareBlitter::addLight(const std::vector<Vec2>& points, std::span<const LightLayer> layers) {
  SDL_RenderFlush(renderer_);
  SDL_LockSurface(target_);
  const SDL_Rect& c = target_->clip_rect;
  const PixelBox clip{c.x, c.y, c.x + c.w, c.y + c.h};
  addSoftLight({static_cast<uint32_t*>(target_->pixels), target_->w, target_->h, target_->pitch / 4}, points,
               layers, &clip);
  SDL_UnlockSurface(target_);
}

}  // namespace engine::sdl
