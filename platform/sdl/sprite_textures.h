#pragma once
// Textures for the sprites of the registry, made the first time each is drawn.
#include <cstddef>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SpriteTextures {
 public:
  /// `renderer` must outlive this cache: the textures belong to it.
  explicit SpriteTextures(SDL_Renderer* renderer);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  /// The texture of sprite `name` about to be drawn `drawWidth` x `drawHeight` pixels (an
  /// SVG is rasterised near that size). Null when the sprite is unknown or fails to load;
  /// each such name is logged once until the registry entry changes.
  SDL_Texture* get(const std::string& name, float drawWidth, float drawHeight);
  size_t size() const;
  void clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
