#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

#include "platform/log.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_rim.h"

namespace engine::sdl {

struct TextCache::Impl {
  struct Entry {
    std::string key;
    TexturePtr texture;
    int width = 0, height = 0;
    size_t bytes = 0;
    SurfacePtr pixels, plain;
  };
  bool keepPixels = false;
  SDL_Renderer* renderer = nullptr;
  std::vector<std::string> fontPaths;  ///< tried in order until one opens
  size_t pathIndex = 0;
  // The font file's bytes, read once: a label whose size moves opens the font at many sizes,
  // and opening it from memory costs a quarter of reading the file again.
  std::vector<uint8_t> fontData;  ///< of fontPaths[dataIndex]; outlives the fonts opened on it
  size_t dataIndex = SIZE_MAX;
  bool ttfReady = false;
  Limits limits;
  struct OpenFont {
    int size = 0;
    FontPtr font;
  };
  std::list<OpenFont> fonts;  ///< most recently used first
  std::list<Entry> lines;     ///< most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  size_t bytes = 0;
  // Measures are asked for every label every frame (where it reaches, how it is laid out), and
  // a size seen before would otherwise shape the text again.
  static constexpr size_t kMaxWidths = 4096;
  std::unordered_map<std::string, int> widths;  ///< by size and text
  struct Metrics {
    int skip = 0, height = 0;
  };
  std::unordered_map<int, Metrics> metrics;  ///< by size

  const Metrics* metricsAt(int size) {
    if (auto it = metrics.find(size); it != metrics.end()) return &it->second;
    TTF_Font* f = measuringAt(size);
    if (!f) return nullptr;
    return &(metrics[size] = {TTF_FontLineSkip(f), TTF_FontHeight(f)});
  }

  /// The font at `size` when it is open, made the most recently used.
  TTF_Font* openFont(int size) {
    for (auto it = fonts.begin(); it != fonts.end(); ++it)
      if (it->size == size) {
        fonts.splice(fonts.begin(), fonts, it);
        return fonts.front().font.get();
      }
    return nullptr;
  }

  /// The font at `size`, opened when it is not.
  TTF_Font* font(int size) {
    if (TTF_Font* f = openFont(size)) return f;
    FontPtr opened = open(size);
    if (!opened) return nullptr;
    if (!fonts.empty() && fonts.size() >= limits.maxFonts) fonts.pop_back();
    fonts.push_front({size, std::move(opened)});
    return fonts.front().font.get();
  }

  /// A font at `size` to measure with: one open at that size, or the one kept for measuring
  /// set to it. A label whose size moves is measured at every size it passes through, and
  /// setting a size costs far less than opening the font anew.
  TTF_Font* measuringAt(int size) {
    if (TTF_Font* f = openFont(size)) return f;
    if (measuring && (measuringSize == size || TTF_SetFontSize(measuring.get(), size) == 0)) {
      measuringSize = size;
      return measuring.get();
    }
    measuring = open(size);
    measuringSize = size;
    return measuring.get();
  }
  FontPtr measuring;
  int measuringSize = 0;

  // A file that will not open is logged once and the next path tried; when none is left,
  // text is not drawn at all rather than retried every frame.
  FontPtr open(int size) {
    while (ttfReady && pathIndex < fontPaths.size()) {
      const std::string& path = fontPaths[pathIndex];
      if (!path.empty() && read(pathIndex)) {
        FontPtr f(TTF_OpenFontRW(SDL_RWFromConstMem(fontData.data(), int(fontData.size())), 1, size));
        if (f) return f;
        Log::error("font '" + path + "' does not open: " + TTF_GetError());
      } else if (!path.empty()) {
        Log::error("font '" + path + "' does not open: " + SDL_GetError());
      }
      if (++pathIndex == fontPaths.size()) Log::error("no font opens; text is not drawn");
    }
    return nullptr;
  }

  // Through SDL's file layer, which also reads from inside an APK.
  bool read(size_t i) {
    if (dataIndex == i) return true;
    fonts.clear();  // they read the old bytes
    measuring.reset();
    fontData.clear();
    dataIndex = SIZE_MAX;
    size_t n = 0;
    void* bytes = SDL_LoadFile(fontPaths[i].c_str(), &n);
    if (!bytes) return false;
    fontData.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + n);
    SDL_free(bytes);
    dataIndex = i;
    return true;
  }

  bool upload(Entry& e, SDL_Surface* surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    e.width = surface->w, e.height = surface->h;
    e.bytes = size_t(surface->w) * size_t(surface->h) * 4;
    e.texture = std::move(texture);
    return true;
  }

  // A software target blits and blends a line's pixels itself, so it gets them without a
  // texture: as rendered (ARGB), and once it is blitted, a copy run-length encoded for that.
  static void keep(Entry& e, SurfacePtr surface) {
    e.width = surface->w, e.height = surface->h;
    e.bytes = size_t(surface->w) * size_t(surface->h) * 4;
    e.plain = std::move(surface);
  }

  // The encoded copy, made the first time the line is to be blitted: most lines rendered at a
  // passing size, and a rim's glyphs, are only ever blended or merged.
  void encode(Entry& e) {
    if (e.pixels || !e.plain) return;
    SurfacePtr encoded(SDL_ConvertSurfaceFormat(e.plain.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!encoded) return;
    SDL_SetSurfaceBlendMode(encoded.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(encoded.get(), 1);
    const size_t more = size_t(e.width) * size_t(e.height) * 4;
    e.bytes += more;
    bytes += more;
    e.pixels = std::move(encoded);
  }

  void forgetLines() {
    index.clear();
    lines.clear();
    bytes = 0;
  }

  void evict() {
    while (lines.size() > 1 && (lines.size() > limits.maxTextures || bytes > limits.maxBytes)) {
      bytes -= lines.back().bytes;
      index.erase(lines.back().key);
      lines.pop_back();
    }
  }

  /// The line's glyphs in white on clear, as the font renders them: every ink of the line and
  /// every rim round it is made from these, so that a rim does not stroke every glyph again.
  /// Null when the line cannot be rendered, which is logged once.
  SDL_Surface* glyphs(const std::string& text, int size) {
    std::string key = "glyphs/" + std::to_string(size) + '\x1f' + text;
    if (Entry* e = find(key)) return e->plain.get();
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
      surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // A line that fails is kept too, empty, so that a label shown every frame logs once.
    Entry e{std::move(key), nullptr, 0, 0, 0, nullptr, nullptr};
    if (surface)
      keep(e, std::move(surface));
    else
      Log::error("text '" + text + "' cannot be drawn: " + SDL_GetError());
    return store(std::move(e)).plain.get();
  }

  std::vector<uint8_t> rim;  ///< scratch: a rim's coverage

  /// The coverage of the rim `outline` wide round glyphs `g` (locked), into `rim`, a row
  /// `g->w + 2 outline` bytes.
  void rimOf(const SDL_Surface* g, int outline) {
    const int w = g->w + 2 * outline, h = g->h + 2 * outline;
    rim.resize(size_t(w) * size_t(h));
    rimCoverage(static_cast<const uint32_t*>(g->pixels), g->w, g->h, g->pitch / 4, outline, rim.data(), w);
  }

  /// A new line as large as glyphs `g` with a rim `outline` wide round them, its pixels
  /// written by `fill(out, outPitch)` while it and `g` are locked.
  template <class Fill>
  static SurfacePtr lineAround(SDL_Surface* g, int outline, Fill fill) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, g->w + 2 * outline, g->h + 2 * outline, 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    SDL_LockSurface(g);
    SDL_LockSurface(s.get());
    fill(static_cast<uint32_t*>(s->pixels), s->pitch / 4);
    SDL_UnlockSurface(s.get());
    SDL_UnlockSurface(g);
    return s;
  }

  /// The line of glyphs `g` in `ink` (0xRRGGBB) on clear, or with `outline` > 0 its rim that
  /// wide round them. Where nothing shows, a pixel keeps the ink, as the font's renders do.
  SurfacePtr make(SDL_Surface* g, int outline, uint32_t ink) {
    return lineAround(g, outline, [&](uint32_t* out, int pitch) {
      const int w = g->w + 2 * outline, h = g->h + 2 * outline;
      if (outline == 0) {
        // The glyphs' own coverage, in the ink.
        for (int y = 0; y < h; ++y) {
          const auto* from = static_cast<const uint32_t*>(g->pixels) + ptrdiff_t(y) * (g->pitch / 4);
          uint32_t* row = out + ptrdiff_t(y) * pitch;
          for (int x = 0; x < w; ++x) row[x] = (from[x] & 0xFF000000u) | ink;
        }
        return;
      }
      rimOf(g, outline);
      for (int y = 0; y < h; ++y) {
        const uint8_t* cover = &rim[size_t(y) * size_t(w)];
        uint32_t* row = out + ptrdiff_t(y) * pitch;
        for (int x = 0; x < w; ++x) row[x] = uint32_t(cover[x]) << 24 | ink;
      }
    });
  }

  Entry& render(const std::string& key, const std::string& text, int size, int outline, uint32_t ink) {
    Entry e{key, nullptr, 0, 0, 0, nullptr, nullptr};
    if (SDL_Surface* g = glyphs(text, size)) {
      SurfacePtr surface = make(g, outline, ink);
      if (surface && keepPixels) {
        keep(e, std::move(surface));
      } else if (!surface || !upload(e, surface.get())) {
        e = Entry{key, nullptr, 0, 0, 0, nullptr, nullptr};
        Log::error("text '" + text + "' cannot be drawn: " + SDL_GetError());
      }
    }
    return store(std::move(e));
  }

  static Line lineOf(const Entry& e) {
    return {e.texture.get(), e.width, e.height, e.pixels.get(), e.plain.get()};
  }

  /// The line kept under `key`, made the most recently used; null when there is none.
  Entry* find(const std::string& key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    lines.splice(lines.begin(), lines, it->second);
    return &lines.front();
  }

  /// Keeps `e` as the most recently used line; it stays while the next line is looked up.
  Entry& store(Entry e) {
    bytes += e.bytes;
    std::string key = e.key;
    lines.push_front(std::move(e));
    index[std::move(key)] = lines.begin();
    evict();
    return lines.front();
  }
};

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, std::string fallbackFontPath,
                     Limits limits)
    : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  if (fallbackFontPath == fontPath) fallbackFontPath.clear();
  impl_->fontPaths = {std::move(fontPath), std::move(fallbackFontPath)};
  impl_->limits = limits;
  impl_->ttfReady = TTF_Init() == 0;
  if (!impl_->ttfReady)
    Log::error(std::string("text is not drawn: SDL_ttf does not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
  bool ttfReady = impl_->ttfReady;
  impl_.reset();  // fonts must close before the library does
  if (ttfReady) TTF_Quit();
}

TextCache::Line TextCache::line(const std::string& text, int pixelSize, int outline, uint32_t ink) {
  return lineFor(text, pixelSize, outline, ink, true);
}

TextCache::Line TextCache::plainLine(const std::string& text, int pixelSize, int outline, uint32_t ink) {
  return lineFor(text, pixelSize, outline, ink, false);
}

TextCache::Line TextCache::lineFor(const std::string& text, int pixelSize, int outline, uint32_t ink,
                                   bool encoded) {
  if (text.empty()) return {};
  outline = std::max(0, outline);
  ink &= 0xFFFFFF;
  std::string key =
      std::to_string(pixelSize) + '/' + std::to_string(outline) + '/' + std::to_string(ink) + '\x1f' + text;
  Impl::Entry* e = impl_->find(key);
  if (e) {
    // A label drawn every frame keeps the font it is measured and rendered with open, for the
    // day its text changes.
    impl_->openFont(pixelSize);
  } else if (impl_->font(pixelSize)) {
    e = &impl_->render(key, text, pixelSize, outline, ink);
  } else {
    return {};
  }
  if (encoded && impl_->keepPixels) impl_->encode(*e);
  return Impl::lineOf(*e);
}

TextCache::Line TextCache::rimmedLine(const std::string& text, int pixelSize, int outline, uint32_t ink,
                                      uint32_t rimInk, uint8_t rimAlpha) {
  if (text.empty() || !impl_->keepPixels) return {};
  const std::string key = "rimmed/" + std::to_string(pixelSize) + '/' + std::to_string(outline) + '/' +
                          std::to_string(ink & 0xFFFFFF) + '/' + std::to_string(rimInk & 0xFFFFFF) + '/' +
                          std::to_string(rimAlpha) + '\x1f' + text;
  if (const Impl::Entry* e = impl_->find(key)) return Impl::lineOf(*e);
  if (!impl_->font(pixelSize)) return {};
  SDL_Surface* g = impl_->glyphs(text, pixelSize);
  if (!g) return {};
  outline = std::max(0, outline);
  const int w = g->w + 2 * outline, h = g->h + 2 * outline;
  SurfacePtr merged = Impl::lineAround(g, outline, [&](uint32_t* out, int pitch) {
    impl_->rimOf(g, outline);
    overRim(static_cast<const uint32_t*>(g->pixels), g->w, g->h, g->pitch / 4, impl_->rim.data(), w, outline,
            {ink & 0xFFFFFF, rimInk & 0xFFFFFF, rimAlpha}, out, pitch);
  });
  if (!merged) return {};
  const size_t bytes = size_t(w) * size_t(h) * 4;
  return Impl::lineOf(impl_->store({key, nullptr, w, h, bytes, nullptr, std::move(merged)}));
}

void TextCache::keepPixels(bool on) {
  // Lines made the other way have what this way does not use, and lack what it does.
  if (on != impl_->keepPixels) impl_->forgetLines();
  impl_->keepPixels = on;
}

int TextCache::measure(const std::string& text, int pixelSize) {
  if (text.empty()) return 0;
  std::string key = std::to_string(pixelSize) + '\x1f' + text;
  if (auto it = impl_->widths.find(key); it != impl_->widths.end()) return it->second;
  TTF_Font* f = impl_->measuringAt(pixelSize);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  if (impl_->widths.size() >= Impl::kMaxWidths) impl_->widths.clear();
  impl_->widths.emplace(std::move(key), w);
  return w;
}

int TextCache::lineSkip(int pixelSize) {
  const Impl::Metrics* m = impl_->metricsAt(pixelSize);
  return m ? m->skip : 0;
}

int TextCache::lineHeight(int pixelSize) {
  const Impl::Metrics* m = impl_->metricsAt(pixelSize);
  return m ? m->height : 0;
}

size_t TextCache::textureCount() const { return impl_->lines.size(); }
size_t TextCache::byteCount() const { return impl_->bytes; }
size_t TextCache::fontCount() const { return impl_->fonts.size(); }

void TextCache::clear() {
  impl_->forgetLines();
  impl_->fonts.clear();
  impl_->measuring.reset();
  impl_->widths.clear();
  impl_->metrics.clear();
}

}  // namespace engine::sdl
