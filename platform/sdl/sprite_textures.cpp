#include "platform/sdl/sprite_textures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/log.h"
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

Signature signatureOf(const SpriteSource& s) {
  uint64_t sample = 1469598103934665603ull;
  size_t n = s.pixels.size(), stride = std::max<size_t>(1, n / 31);
  for (size_t i = 0; i < n; i += stride) sample = (sample ^ s.pixels[i]) * 1099511628211ull;
  return {s.path, s.pixels.data(), n, s.width, s.height, sample};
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
  };
  SDL_Renderer* renderer;
  std::unordered_map<std::string, Entry> entries;

  TexturePtr make(const SpriteSource& src, float w, float h, const std::string& name) {
    SurfacePtr surface;
    if (src.path.empty())
      surface = surfaceFromPixels(src);
    else if (isSvg(src.path))
      surface = loadSvg(src.path, w, h);
    else
      surface = SurfacePtr(IMG_Load(src.path.c_str()));
    TexturePtr texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) {
      Log::error("sprite '" + name + "'" + (src.path.empty() ? "" : " (" + src.path + ")") +
                 " cannot be drawn: " + SDL_GetError() + "; drawing a magenta box instead");
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
  }
};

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
  std::string key = name;
  if (isSvg(src->path))
    key += drawWidth >= drawHeight ? "@w" + std::to_string(svgBucket(drawWidth))
                                   : "@h" + std::to_string(svgBucket(drawHeight));
  Signature sig = signatureOf(*src);
  auto it = impl_->entries.find(key);
  if (it != impl_->entries.end() && it->second.signature == sig) return it->second.texture.get();
  Impl::Entry entry{sig, impl_->make(*src, drawWidth, drawHeight, name)};
  SDL_Texture* texture = entry.texture.get();
  impl_->entries.insert_or_assign(key, std::move(entry));
  return texture;
}

size_t SpriteTextures::size() const {
  return size_t(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                              [](const auto& e) { return e.second.texture != nullptr; }));
}

void SpriteTextures::clear() { impl_->entries.clear(); }

}  // namespace engine::sdl
