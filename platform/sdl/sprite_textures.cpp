#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/picture_prefetch.h"
#include "platform/sdl/resample.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sprites.h"

namespace engine::sdl {
namespace {

// What a registry entry held when its texture was made; a sprite re-registered under the
// same name gets a new pixel buffer or path, so the texture is made again.
// A few pixels are sampled as well, since a freed buffer's address can come back for the
// next one; hashing every pixel on every draw would cost too much.
struct Signature {
  std::string path;
  const void* pixels = nullptr;
  size_t pixelCount = 0;
  int width = 0, height = 0;
  uint64_t sample = 0;
  bool operator==(const Signature&) const = default;
};

uint64_t sampleOf(const SpriteSource& s) {
  uint64_t sample = 1469598103934665603ull;
  size_t n = s.pixels.size(), stride = std::max<size_t>(1, n / 31);
  for (size_t i = 0; i < n; i += stride) sample = (sample ^ s.pixels[i]) * 1099511628211ull;
  return sample;
}

Signature signatureOf(const SpriteSource& s) {
  return {s.path, s.pixels.data(), s.pixels.size(), s.width, s.height, sampleOf(s)};
}

/// The same test as comparing with signatureOf(s), without copying the path.
bool stillMatches(const Signature& sig, const SpriteSource& s) {
  return sig.pixels == s.pixels.data() && sig.pixelCount == s.pixels.size() && sig.width == s.width &&
         sig.height == s.height && sig.path == s.path && sig.sample == sampleOf(s);
}

bool isSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".svg";
}

// SVGs are rasterised at the next power of two above the drawn size, so a sprite that
// grows and shrinks in an animation reuses a handful of textures instead of one per size.
int svgBucket(float pixels) {
  int target = std::clamp(int(std::ceil(pixels)), 16, 4096);
  int bucket = 16;
  while (bucket < target) bucket *= 2;
  return bucket;
}

SurfacePtr loadSvg(const std::string& path, float drawWidth, float drawHeight) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  // One side is given and the other left to the file's aspect ratio; the draw stretches
  // the result to the rectangle anyway.
  bool wide = drawWidth >= drawHeight;
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, wide ? svgBucket(drawWidth) : 0, wide ? 0 : svgBucket(drawHeight)));
  SDL_RWclose(rw);
  return s;
}

// Multiplies the colour of ARGB8888 pixels by `tint` (0xRRGGBB), as a colour modulation would.
void tintPixels(std::vector<uint32_t>& px, uint32_t tint) {
  const uint32_t tr = tint >> 16 & 255, tg = tint >> 8 & 255, tb = tint & 255;
  for (uint32_t& p : px) {
    uint32_t r = ((p >> 16 & 255) * tr + 127) / 255, g = ((p >> 8 & 255) * tg + 127) / 255,
             b = ((p & 255) * tb + 127) / 255;
    p = (p & 0xFF000000u) | r << 16 | g << 8 | b;
  }
}

bool opaqueRow(const std::vector<uint32_t>& px, int w, int y, int x0, int x1) {
  for (int x = x0; x < x1; ++x)
    if (px[size_t(y) * size_t(w) + size_t(x)] >> 24 != 255) return false;
  return true;
}

bool opaqueColumn(const std::vector<uint32_t>& px, int w, int x, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    if (px[size_t(y) * size_t(w) + size_t(x)] >> 24 != 255) return false;
  return true;
}

// A rectangle of fully opaque pixels, found by trimming every edge that still holds a pixel
// that is not; and how many pixels are translucent.
SpriteTextures::SizedPixels describe(const std::vector<uint32_t>& px, int w, int h) {
  SpriteTextures::SizedPixels info;
  size_t blended = 0;
  for (uint32_t p : px) blended += (p >> 24) != 0 && (p >> 24) != 255;
  info.translucent = px.empty() ? 0 : float(blended) / float(px.size());
  int x0 = 0, y0 = 0, x1 = w, y1 = h;
  for (bool trimmed = true; trimmed && x0 < x1 && y0 < y1;) {
    trimmed = false;
    if (!opaqueRow(px, w, y0, x0, x1)) ++y0, trimmed = true;
    if (y0 < y1 && !opaqueRow(px, w, y1 - 1, x0, x1)) --y1, trimmed = true;
    if (y0 < y1 && !opaqueColumn(px, w, x0, y0, y1)) ++x0, trimmed = true;
    if (x0 < x1 && y0 < y1 && !opaqueColumn(px, w, x1 - 1, y0, y1)) --x1, trimmed = true;
  }
  if (x0 < x1 && y0 < y1) info = {nullptr, x0, y0, x1 - x0, y1 - y0, info.translucent};
  return info;
}

SurfacePtr surfaceFromPixels(const SpriteSource& s) {
  if (s.width <= 0 || s.height <= 0 || s.pixels.size() != size_t(s.width) * size_t(s.height)) {
    SDL_SetError("pixel sprite is %dx%d but holds %zu pixels", s.width, s.height, s.pixels.size());
    return nullptr;
  }
  // The surface only borrows the registry's buffer; the texture made from it copies.
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(s.pixels.data()), s.width,
                                                       s.height, 32, s.width * 4, SDL_PIXELFORMAT_RGBA8888));
}

}  // namespace

struct SpriteTextures::Impl {
  struct Entry {
    Signature signature;
    TexturePtr texture;  ///< null when loading failed (so it is not retried every frame)
    SurfacePtr pixels;   ///< the picture as ARGB8888, for the sized copies
    uint64_t frameMade = 0;
  };
  struct Sized {
    std::string key, name;
    TexturePtr texture;
    std::vector<uint32_t> argb;
    SurfacePtr pixels;  ///< over `argb`, run-length encoded for direct blits
    size_t bytes = 0;
    SizedPixels info;
    uint64_t usedInFrame = 0;
  };
  /// A picture resized and not yet tinted: one drawn at a size in many tints (a ring whose
  /// colour follows the combo) is resized once for all of them.
  struct Resized {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> px;
  };
  std::list<Resized> resized;  ///< most recently used first
  size_t resizedBytes = 0;
  static constexpr size_t kMaxResized = 16;
  static constexpr size_t kMaxResizedBytes = size_t(4) << 20;
  static constexpr size_t kMaxSized = 768;
  static constexpr size_t kMaxSizedBytes = size_t(64) << 20;
  static constexpr size_t kMaxAsks = 4096;
  static constexpr int kMaxSide = 2048;

  SDL_Renderer* renderer;
  std::unordered_map<std::string, Entry> entries;
  /// Every picture file registered when the first sprite was asked for, decoded ahead.
  std::unique_ptr<PicturePrefetch> prefetch;
  void startPrefetch() {
    std::vector<std::string> paths;
    for (const auto& [name, src] : Sprites::all())
      if (!src.path.empty() && !isSvg(src.path)) paths.push_back(src.path);
    prefetch = std::make_unique<PicturePrefetch>(std::move(paths));
  }
  std::list<Sized> sized;  ///< most recently used first
  std::unordered_map<std::string, std::list<Sized>::iterator> sizedIndex;
  std::unordered_map<std::string, int> asks;  ///< sizes asked for once, not yet made
  struct Asked {
    uint64_t lastFrame = 0;
    int frames = 0;   ///< frames it was asked in
    int inFrame = 0;  ///< times it was asked in the last of them
  };
  std::unordered_map<std::string, Asked> steadyAsks;  ///< sizes a software target asked for, not yet made
  uint64_t lastMadeFrame = 0;                         ///< when steadyPixels last made a copy
  std::string key;                                    ///< scratch: the copy being looked up
  size_t sizedBytes = 0;
  uint64_t frame = 1;
  uint64_t nextId = 1;

  /// The entry of sprite `name` that copies at `width` x `height` are made from, when it is
  /// current and such copies are worth making (SVGs are already rasterised near their drawn size).
  Entry* copyable(const std::string& name, int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
    const SpriteSource* src = Sprites::find(name);
    if (!src || isSvg(src->path)) return nullptr;
    auto base = entries.find(name);
    if (base == entries.end() || !base->second.pixels || !stillMatches(base->second.signature, *src))
      return nullptr;
    return &base->second;
  }

  /// Marks a copy as used by the frame being drawn, and as the most recently used.
  void touch(std::list<Sized>::iterator it) {
    sized.splice(sized.begin(), sized, it);
    it->usedInFrame = frame;
  }

  TexturePtr texture(SDL_Surface* surface) {
    TexturePtr t(SDL_CreateTextureFromSurface(renderer, surface));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
  }

  Entry make(const SpriteSource& src, float w, float h, const std::string& name, const Signature& sig) {
    SurfacePtr surface;
    if (src.path.empty())
      surface = surfaceFromPixels(src);
    else if (isSvg(src.path))
      surface = loadSvg(src.path, w, h);
    else if (!(surface = prefetch ? prefetch->take(src.path) : nullptr))
      // Through SDL's file layer, which also reads from inside an APK.
      surface = loadPicture(src.path);
    Entry e{sig, surface ? texture(surface.get()) : nullptr, nullptr, frame};
    if (!e.texture) {
      Log::error("sprite '" + name + "'" + (src.path.empty() ? "" : " (" + src.path + ")") +
                 " cannot be drawn: " + SDL_GetError() + "; drawing a magenta box instead");
      return e;
    }
    e.pixels.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    dropSized(name);
    return e;
  }

  /// `from`, the pixels of sprite `name`, resized to w x h; kept for other tints when `tinted`.
  std::vector<uint32_t> resizedPixels(const std::string& name, SDL_Surface* from, int w, int h, bool tinted) {
    for (auto it = resized.begin(); it != resized.end(); ++it)
      if (it->width == w && it->height == h && it->name == name) {
        resized.splice(resized.begin(), resized, it);
        return it->px;
      }
    SDL_LockSurface(from);
    std::vector<uint32_t> px =
        resamplePixels(static_cast<const uint32_t*>(from->pixels), from->w, from->h, from->pitch / 4, w, h);
    SDL_UnlockSurface(from);
    // A picture drawn in its own colours is rarely drawn tinted at the same size as well.
    if (!tinted) return px;
    resized.push_front({name, w, h, px});
    resizedBytes += px.size() * 4;
    while (resized.size() > 1 && (resized.size() > kMaxResized || resizedBytes > kMaxResizedBytes)) {
      resizedBytes -= resized.back().px.size() * 4;
      resized.pop_back();
    }
    return px;
  }

  void dropSized(const std::string& name) {
    std::erase_if(resized, [&](const Resized& r) {
      if (r.name != name) return false;
      resizedBytes -= r.px.size() * 4;
      return true;
    });
    for (auto it = sized.begin(); it != sized.end();) {
      if (it->name != name) {
        ++it;
        continue;
      }
      sizedBytes -= it->bytes;
      sizedIndex.erase(it->key);
      it = sized.erase(it);
    }
  }

  /// A copy of `from` at w x h, tinted, kept under `key`: with a texture for the renderer to
  /// copy when `forRenderer`; a software target's blitter uses only its pixels.
  Sized* makeSized(const std::string& key, const std::string& name, SDL_Surface* from, int w, int h,
                   uint32_t tint, bool forRenderer) {
    std::vector<uint32_t> px = resizedPixels(name, from, w, h, tint != 0xFFFFFF);
    if (tint != 0xFFFFFF) tintPixels(px, tint);
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    TexturePtr t = forRenderer ? texture(surface.get()) : nullptr;
    if (forRenderer && !t) return nullptr;
    // The blitter's surface reads the copy's own pixels (kept below, where they stay), which
    // SDL encodes at the first blit and, since they are not its own, leaves in place.
    SurfacePtr own = std::move(surface);
    SDL_SetSurfaceBlendMode(own.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(own.get(), 1);
    size_t bytes = size_t(w) * size_t(h) * (t ? 8 : 4);
    SizedPixels info = describe(px, w, h);
    info.id = nextId++;
    info.frameMade = frame;
    info.surface = own.get();
    info.width = w;
    info.height = h;
    bytes += px.size() * 4;
    sized.push_front({key, name, std::move(t), std::move(px), std::move(own), bytes, info, frame});
    sized.front().info.argb = sized.front().argb.data();
    sizedIndex[key] = sized.begin();
    sizedBytes += bytes;
    // Copies this frame uses stay, even over the limits: the frame holds their pixels. Used
    // ones are at the front, so once the last is in use, all are.
    while (sized.size() > 1 && sized.back().usedInFrame != frame &&
           (sized.size() > kMaxSized || sizedBytes > kMaxSizedBytes)) {
      sizedBytes -= sized.back().bytes;
      sizedIndex.erase(sized.back().key);
      sized.pop_back();
    }
    return &sized.front();
  }
};

namespace {

std::string entryKey(const std::string& name, const SpriteSource& src, float drawWidth, float drawHeight) {
  if (!isSvg(src.path)) return name;
  return name + (drawWidth >= drawHeight ? "@w" + std::to_string(svgBucket(drawWidth))
                                         : "@h" + std::to_string(svgBucket(drawHeight)));
}

void appendNumber(std::string& to, uint32_t n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  to.append(digits, end);
}

// The key of a copy, written into `key`: every picture of every frame looks its copy up, and
// a key kept from one look-up to the next allocates nothing.
const std::string& sizedKey(std::string& key, const std::string& name, int width, int height, uint32_t tint) {
  key.assign(name);
  key += '@';
  appendNumber(key, uint32_t(width));
  key += 'x';
  appendNumber(key, uint32_t(height));
  key += '#';
  appendNumber(key, tint & 0xFFFFFF);
  return key;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
}

SpriteTextures::~SpriteTextures() = default;

SDL_Texture* SpriteTextures::get(const std::string& name, float drawWidth, float drawHeight) {
  const SpriteSource* src = Sprites::find(name);
  if (!src) {
    auto [it, fresh] = impl_->entries.try_emplace("?" + name);
    if (fresh) Log::error("sprite '" + name + "' is not registered; drawing a magenta box instead");
    return nullptr;
  }
  const std::string key = entryKey(name, *src, drawWidth, drawHeight);
  if (!impl_->prefetch) impl_->startPrefetch();
  auto it = impl_->entries.find(key);
  if (it != impl_->entries.end() && stillMatches(it->second.signature, *src)) return it->second.texture.get();
  Impl::Entry entry = impl_->make(*src, drawWidth, drawHeight, name, signatureOf(*src));
  SDL_Texture* texture = entry.texture.get();
  impl_->entries.insert_or_assign(key, std::move(entry));
  return texture;
}

SDL_Texture* SpriteTextures::sized(const std::string& name, int width, int height, uint32_t tint) {
  Impl::Entry* base = impl_->copyable(name, width, height);
  if (!base) return nullptr;
  SDL_Surface* pixels = base->pixels.get();
  tint &= 0xFFFFFF;
  if (pixels->w == width && pixels->h == height && tint == 0xFFFFFF) return base->texture.get();
  const std::string& key = sizedKey(impl_->key, name, width, height, tint);
  if (auto it = impl_->sizedIndex.find(key); it != impl_->sizedIndex.end()) {
    impl_->touch(it->second);
    // Made for a software target's blitter, which needs no texture: it gets one now.
    if (Impl::Sized& copy = *it->second; !copy.texture && copy.info.surface) {
      copy.texture = impl_->texture(copy.info.surface);
      const size_t bytes = copy.texture ? size_t(width) * size_t(height) * 4 : 0;
      copy.bytes += bytes;
      impl_->sizedBytes += bytes;
    }
    return it->second->texture.get();
  }
  if (impl_->asks.size() > Impl::kMaxAsks) impl_->asks.clear();
  if (++impl_->asks[key] < 2) return nullptr;
  impl_->asks.erase(key);
  Impl::Sized* made = impl_->makeSized(key, name, pixels, width, height, tint, true);
  return made ? made->texture.get() : nullptr;
}

size_t SpriteTextures::sizedCount() const { return impl_->sized.size(); }

const SpriteTextures::SizedPixels* SpriteTextures::steadyPixels(const std::string& name, int width,
                                                                int height, uint32_t tint) {
  Impl::Entry* base = impl_->copyable(name, width, height);
  if (!base) return nullptr;
  const std::string& key = sizedKey(impl_->key, name, width, height, tint);
  if (auto it = impl_->sizedIndex.find(key); it != impl_->sizedIndex.end()) {
    impl_->touch(it->second);
    return it->second->info.surface ? &it->second->info : nullptr;
  }
  if (impl_->steadyAsks.size() > Impl::kMaxAsks) impl_->steadyAsks.clear();
  Impl::Asked& asked = impl_->steadyAsks[key];
  if (asked.lastFrame != impl_->frame) ++asked.frames, asked.lastFrame = impl_->frame, asked.inFrame = 0;
  ++asked.inFrame;
  // A copy costs several scaled draws of the picture (more for a large one): it is made for a
  // size and tint that keep coming back, a steady picture or a pulse, not one an animation
  // passes once; and one a frame, so a board that settles all at once does not stall a frame.
  // One drawn many times in a frame (every tile's box as the board turns over) pays for its
  // copy at once.
  const int needed = std::max(kSteadyFrames, width * height / kPixelsPerFrameSeen);
  const bool many = asked.inFrame >= kManyInAFrame;
  if (!many && (asked.frames < needed || impl_->lastMadeFrame == impl_->frame)) return nullptr;
  impl_->lastMadeFrame = impl_->frame;
  impl_->steadyAsks.erase(key);
  Impl::Sized* made = impl_->makeSized(key, name, base->pixels.get(), width, height, tint & 0xFFFFFF, false);
  return made && made->info.surface ? &made->info : nullptr;
}

SpriteTextures::Source SpriteTextures::sourcePixels(const std::string& name, float drawWidth,
                                                    float drawHeight) {
  const SpriteSource* src = Sprites::find(name);
  if (!src) return {};
  auto it = impl_->entries.find(entryKey(name, *src, drawWidth, drawHeight));
  if (it == impl_->entries.end() || !stillMatches(it->second.signature, *src)) return {};
  return {it->second.pixels.get(), it->second.frameMade};
}

void SpriteTextures::beginFrame() { ++impl_->frame; }

uint64_t SpriteTextures::frame() const { return impl_->frame; }

size_t SpriteTextures::size() const {
  return size_t(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                              [](const auto& e) { return e.second.texture != nullptr; }));
}

void SpriteTextures::clear() {
  impl_->sized.clear();
  impl_->sizedIndex.clear();
  impl_->asks.clear();
  impl_->steadyAsks.clear();
  impl_->sizedBytes = 0;
  impl_->resized.clear();
  impl_->resizedBytes = 0;
  impl_->entries.clear();
}

}  // namespace engine::sdl
