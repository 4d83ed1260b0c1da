#pragma once
// Rendered lines of text, kept in a bounded least-recently-used cache so that a label that
// changes every frame (a clock, a score) keeps memory flat. The font renders a line's glyphs
// once, in white; its inks and its rims are made from that render.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

class TextCache {
 public:
  struct Limits {
    size_t maxTextures = 256;
    size_t maxBytes = size_t(16) << 20;  ///< RGBA bytes of all cached lines together
    /// Open font sizes, about a third of a MB each. Sizes a moving label passes through are
    /// measured with one more, set to each size in turn.
    size_t maxFonts = 32;
  };
  /// One rendered line in its ink (white, to be tinted, unless asked otherwise) on transparent.
  struct Line {
    SDL_Texture* texture = nullptr;  ///< without keepPixels; null for an empty line or when no font opens
    int width = 0, height = 0;
    SDL_Surface* pixels = nullptr;  ///< with keepPixels: the same, run-length encoded for direct blits
    SDL_Surface* plain = nullptr;   ///< with keepPixels: the same, not encoded, for blends of its own
  };

  /// `renderer` must outlive the cache. `fallbackFontPath` is tried when `fontPath` fails.
  TextCache(SDL_Renderer* renderer, std::string fontPath, std::string fallbackFontPath, Limits limits);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// `text` is one line of UTF-8; `pixelSize` the font size in pixels; with `outline` > 0
  /// the line's rim, `outline` pixels round every glyph (so the texture is larger by that on
  /// every side). The texture stays valid until the next call.
  /// `ink` is 0xRRGGBB; lines of another ink than white are cached apart.
  Line line(const std::string& text, int pixelSize, int outline = 0, uint32_t ink = 0xFFFFFF);
  /// The same line for a software target that only blends it: its encoded pixels may be null.
  Line plainLine(const std::string& text, int pixelSize, int outline = 0, uint32_t ink = 0xFFFFFF);
  /// With keepPixels: line(text, pixelSize, 0, ink) drawn over its rim, line(text, pixelSize,
  /// outline, rimInk) at opacity `rimAlpha`, as one line (plain pixels only), so that a
  /// software target blends it once.
  Line rimmedLine(const std::string& text, int pixelSize, int outline, uint32_t ink, uint32_t rimInk,
                  uint8_t rimAlpha);
  /// Makes every line from now on as surfaces, in place of a texture (for a software renderer).
  void keepPixels(bool on);
  /// Width in pixels of `text` (one line) at `pixelSize`; 0 when no font opens.
  int measure(const std::string& text, int pixelSize);
  /// Distance between the tops of two lines at `pixelSize`; 0 when no font opens.
  int lineSkip(int pixelSize);
  /// Height of one line of text at `pixelSize`; 0 when no font opens.
  int lineHeight(int pixelSize);
  size_t textureCount() const;
  size_t byteCount() const;
  size_t fontCount() const;
  void clear();

 private:
  Line lineFor(const std::string& text, int pixelSize, int outline, uint32_t ink, bool encoded);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
