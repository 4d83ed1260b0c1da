#pragma once
// Draws the engine's DrawList with an SDL renderer: rectangles, sprites (tint, rotation,
// fill amount), text and lines, back to front.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

/// The font used when the game's own font does not open.
inline constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class SdlRenderer {
 public:
  struct Stats {
    size_t spriteTextures = 0;  ///< sprites turned into textures
    size_t textLines = 0;       ///< rendered lines of text kept for reuse
    size_t textBytes = 0;
    size_t fonts = 0;        ///< font sizes open
    size_t textLayouts = 0;  ///< wrapped or shrunk labels whose line breaks are kept
  };

  /// Draws with `renderer`, which must outlive this object; text uses the TrueType font at
  /// `fontPath` (or kFallbackFontPath when that does not open).
  SdlRenderer(SDL_Renderer* renderer, const std::string& fontPath);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Clears to the list's colour and draws its commands; the caller presents the frame. On
  /// a software target, which keeps its pixels, only the part that changed since the last
  /// frame is drawn again.
  void draw(const DrawList& list);
  /// The next draw paints the whole frame (something else drew on the target meanwhile).
  void forgetFrame();
  Stats stats() const;
  /// The surface a software renderer draws into, when there is one: steady pictures are then
  /// blitted onto it directly, run-length encoded, which skips their clear pixels and copies
  /// their opaque ones instead of blending every pixel. It must outlive this object.
  void setSoftwareTarget(SDL_Surface* target);
  /// Drops every cached texture and font (they are made again on demand).
  void clearCaches();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
