#pragma once
// Textures for the sprites of the registry, made the first time each is drawn (their files
// decoded ahead on a worker thread from the first draw on), and copies made at the sizes they
// are steadily drawn at, in a bounded least-recently-used cache.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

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
  /// A texture of sprite `name` made at exactly `width` x `height` pixels and tinted with
  /// `tint` (0xRRGGBB), to be copied without scaling or colour modulation; null when there is
  /// none yet. One is made the second time a sprite is asked for at a size and tint, so a
  /// steady picture gets one and an animation does not churn.
  SDL_Texture* sized(const std::string& name, int width, int height, uint32_t tint = 0xFFFFFF);
  size_t sizedCount() const;
  /// The pixels of a texture that `sized` made, run-length encoded for direct blits onto a
  /// software renderer's surface, with what the blitter needs to know about them.
  struct SizedPixels {
    SDL_Surface* surface = nullptr;
    int opaqueX = 0, opaqueY = 0, opaqueW = 0, opaqueH = 0;  ///< a rectangle of fully opaque pixels
    float translucent = 0;  ///< the part of the pixels that must be blended (neither clear nor opaque)
    int width = 0, height = 0;
    const uint32_t* argb = nullptr;  ///< the same pixels, width x height, row-major, ARGB8888
    uint64_t id = 0;         ///< never the same for two copies, unlike an address that is freed and reused
    uint64_t frameMade = 0;  ///< the frame (counted by beginFrame) it was made in
  };
  /// The copy of sprite `name` at `width` x `height` and `tint` for a software target, asked
  /// for every frame the picture is placed: one is made only once the picture has been asked
  /// for at that size and tint in kSteadyFrames frames (one more frame for every
  /// kPixelsPerFrameSeen pixels beyond), and at most one a frame, so the sizes and tints an
  /// animation passes through once get none; or at once when asked for kManyInAFrame times in
  /// one frame. Null until then. The pixels stay where they are until the next beginFrame(),
  /// however many copies are made meanwhile.
  const SizedPixels* steadyPixels(const std::string& name, int width, int height, uint32_t tint);
  static constexpr int kSteadyFrames = 4;
  static constexpr int kPixelsPerFrameSeen = 6000;
  static constexpr int kManyInAFrame = 8;  ///< asks in one frame that make a copy at once
  /// The ARGB8888 pixels that get() made its texture of, for drawing the picture scaled
  /// without a copy; null when get() has none.
  struct Source {
    SDL_Surface* pixels = nullptr;
    uint64_t frameMade = 0;  ///< the frame (counted by beginFrame) they were read in
  };
  Source sourcePixels(const std::string& name, float drawWidth, float drawHeight);
  /// Starts a frame: copies asked for from here on are kept until the next call, since the
  /// frame being drawn holds on to their pixels. Older ones may make room for new ones.
  void beginFrame();
  /// The frame being drawn, counted by beginFrame().
  uint64_t frame() const;
  size_t size() const;
  void clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
