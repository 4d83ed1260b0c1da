#pragma once
// Owning handles for SDL objects. Internal to the SDL backend: only platform/sdl/*.cpp
// include this, so the rest of the game never sees an SDL header.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::sdl {

struct SdlDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
  void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;

/// Holds one reference on an SDL subsystem; SDL counts them, so several owners may
/// share a subsystem and the last one to go shuts it down.
class SubsystemRef {
 public:
  SubsystemRef() = default;
  explicit SubsystemRef(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  SubsystemRef(const SubsystemRef&) = delete;
  SubsystemRef& operator=(const SubsystemRef&) = delete;
  SubsystemRef(SubsystemRef&& o) noexcept : flags_(o.flags_) { o.flags_ = 0; }
  SubsystemRef& operator=(SubsystemRef&& o) noexcept {
    if (this != &o) {
      release();
      flags_ = o.flags_;
      o.flags_ = 0;
    }
    return *this;
  }
  ~SubsystemRef() { release(); }
  bool ok() const { return flags_ != 0; }

 private:
  void release() {
    if (flags_) SDL_QuitSubSystem(flags_);
    flags_ = 0;
  }
  Uint32 flags_ = 0;
};

}  // namespace engine::sdl
