#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/text_layout.h"

namespace engine::sdl {
namespace {

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color towardsWhite(Color c, float t) {
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

constexpr Color kMissingSprite{1, 0, 1, 1};

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

}  // namespace

struct SdlRenderer::Impl {
  SDL_Renderer* renderer;
  SpriteTextures sprites;
  TextCache text;
  Mesh mesh;  ///< scratch, reused so a frame allocates nothing new
  std::vector<SDL_Vertex> vertices;

  TextLayoutCache layouts;
  TextRequest request;  ///< scratch for the layout cache's look-ups
  MeasureText measure;
  BlockHeight blockHeight;

  Impl(SDL_Renderer* r, const std::string& fontPath)
      : renderer(r), sprites(r), text(r, fontPath, kFallbackFontPath, TextCache::Limits{}) {
    measure = [this](const std::string& line, int size) { return text.measure(line, size); };
    blockHeight = [this](int lines, int size) {
      return text.lineSkip(size) * std::max(0, lines - 1) + text.lineHeight(size);
    };
  }

  void renderMesh(SDL_Texture* texture, Color color) {
    if (mesh.indices.empty()) return;
    SDL_Color c = toSdl(color);
    vertices.resize(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i)
      vertices[i] = {{mesh.positions[i].x, mesh.positions[i].y}, c, {mesh.uvs[i].x, mesh.uvs[i].y}};
    SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), mesh.indices.data(),
                       int(mesh.indices.size()));
    mesh.clear();
  }

  void fillRect(const Rect& rect, float rotation, Color color) {
    if (rotation == 0) {
      SDL_Color c = toSdl(color);
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
      SDL_RenderFillRectF(renderer, &r);
      return;
    }
    appendQuad(mesh, rect, rotation);
    renderMesh(nullptr, color);
  }

  void drawImage(const DrawCmd& cmd) {
    SDL_Texture* texture = sprites.get(cmd.sprite, cmd.rect.w, cmd.rect.h);
    if (!texture) return fillRect(cmd.rect, cmd.rotation, kMissingSprite);
    float amount = cmd.fill == FillMethod::None ? 1.f : std::clamp(cmd.fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    if (amount >= 1) return copyWhole(texture, cmd);
    switch (cmd.fill) {
      case FillMethod::Horizontal: appendQuad(mesh, cmd.rect, cmd.rotation, {0, 0, amount, 1}); break;
      // A vertical fill grows from the bottom edge upwards.
      case FillMethod::Vertical: appendQuad(mesh, cmd.rect, cmd.rotation, {0, 1 - amount, 1, amount}); break;
      case FillMethod::Radial360: appendRadialFill(mesh, cmd.rect, amount, cmd.rotation); break;
      case FillMethod::None: break;
    }
    renderMesh(texture, cmd.color);
  }

  void copyWhole(SDL_Texture* texture, const DrawCmd& cmd) {
    SDL_Color c = toSdl(cmd.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_FRect dst{cmd.rect.x, cmd.rect.y, cmd.rect.w, cmd.rect.h};
    // SDL turns clockwise; the engine's angles are counter-clockwise.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -double(cmd.rotation), nullptr, SDL_FLIP_NONE);
  }

  // Wrapped or shrunk text is laid out through the cache; plain text needs no measuring.
  TextBlock layout(const DrawCmd& cmd, int size) {
    if (!cmd.wordWrap && !cmd.shrinkToFit) return {size, splitLines(cmd.text)};
    request.text = cmd.text;
    request.pixelSize = size;
    request.boxWidth = int(std::floor(cmd.rect.w));
    request.boxHeight = int(std::floor(cmd.rect.h));
    request.wordWrap = cmd.wordWrap;
    request.shrinkToFit = cmd.shrinkToFit;
    request.minPixelSize = std::clamp(int(std::lround(cmd.minFontSize)), 1, size);
    return layouts.get(request, measure, blockHeight);
  }

  void drawText(const DrawCmd& cmd) {
    TextBlock block = layout(cmd, std::clamp(int(std::lround(cmd.fontSize)), 1, 512));
    int size = block.pixelSize;
    int skip = text.lineSkip(size), height = text.lineHeight(size);
    if (height <= 0 || block.lines.empty()) return;
    float total = float(skip) * float(block.lines.size() - 1) + float(height);
    float top = cmd.rect.y + (cmd.rect.h - total) / 2;
    int rim =
        cmd.outlineWidth > 0 && cmd.outlineColor.a > 0 ? std::max(1, int(std::lround(cmd.outlineWidth))) : 0;
    Color rimColor = withAlpha(cmd.outlineColor, cmd.outlineColor.a * cmd.color.a);
    for (size_t i = 0; i < block.lines.size(); ++i) {
      float y = top + float(skip) * float(i);
      // The rim goes under the glyphs; it is larger by its width on every side.
      if (rim > 0) drawLine(text.line(block.lines[i], size, rim), cmd, y, float(rim), rimColor);
      drawLine(text.line(block.lines[i], size), cmd, y, 0, cmd.color);
    }
  }

  void drawLine(const TextCache::Line& line, const DrawCmd& cmd, float y, float rim, Color color) {
    if (!line.texture) return;
    float x = cmd.rect.x - rim;
    float inner = float(line.width) - 2 * rim;
    if (cmd.align == TextAlign::Center) x += (cmd.rect.w - inner) / 2;
    if (cmd.align == TextAlign::Right) x += cmd.rect.w - inner;
    // Whole pixels keep glyphs crisp.
    SDL_FRect dst{std::round(x), std::round(y - rim), float(line.width), float(line.height)};
    SDL_Color c = toSdl(color);
    SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line.texture, c.a);
    SDL_RenderCopyF(renderer, line.texture, nullptr, &dst);
  }

  void polyline(const std::vector<Vec2>& points, float width, Color color,
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND) {
    appendPolyline(mesh, points, width);
    SDL_SetRenderDrawBlendMode(renderer, mode);
    renderMesh(nullptr, color);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }

  // Without shaders the glow is layered: light added in widening bands along the path (so
  // it brightens what lies below instead of greying it), a jagged bolt and a thinner strand
  // that both change shape with the flicker, and a white-hot core.
  void drawLightning(const DrawCmd& cmd) {
    float w = std::max(cmd.width, 1.f);
    float amplitude = std::max(2.f, w * 0.8f), step = std::max(6.f, w * 2.2f);
    float flicker = lightningFlicker(cmd.phase);
    float a = cmd.color.a * flicker;
    std::vector<Vec2> bolt = jaggedPath(cmd.points, amplitude, step, cmd.phase, 1);
    std::vector<Vec2> strand = jaggedPath(cmd.points, amplitude * 1.5f, step * 0.6f, cmd.phase, 2);
    polyline(cmd.points, w * 2.6f, withAlpha(cmd.color, a * 0.22f), SDL_BLENDMODE_ADD);
    polyline(cmd.points, w * 1.2f, withAlpha(cmd.color, a * 0.35f), SDL_BLENDMODE_ADD);
    polyline(bolt, std::max(1.f, w * 0.55f), withAlpha(cmd.color, a * 0.9f), SDL_BLENDMODE_ADD);
    polyline(strand, std::max(1.f, w * 0.22f), withAlpha(towardsWhite(cmd.color, 0.5f), a * 0.8f),
             SDL_BLENDMODE_ADD);
    polyline(bolt, std::max(1.f, w * 0.2f), withAlpha(towardsWhite(cmd.color, 0.85f), cmd.color.a));
  }

  // A line of light: a soft band added over what lies below and a bright, solid core.
  void drawGlow(const DrawCmd& cmd) {
    float w = std::max(cmd.width, 1.f);
    polyline(cmd.points, w * 1.8f, withAlpha(cmd.color, cmd.color.a * 0.3f), SDL_BLENDMODE_ADD);
    polyline(cmd.points, w * 0.9f, withAlpha(cmd.color, cmd.color.a * 0.55f), SDL_BLENDMODE_ADD);
    polyline(cmd.points, std::max(1.f, w * 0.4f), towardsWhite(cmd.color, 0.55f));
  }

  void drawCmd(const DrawCmd& cmd) {
    switch (cmd.kind) {
      case DrawKind::Rect: return fillRect(cmd.rect, cmd.rotation, cmd.color);
      case DrawKind::Image: return drawImage(cmd);
      case DrawKind::Text: return drawText(cmd);
      case DrawKind::Line:
        if (cmd.material == "lightning") return drawLightning(cmd);
        if (cmd.material == "glow") return drawGlow(cmd);
        return polyline(cmd.points, cmd.width, cmd.color);
    }
  }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& fontPath)
    : impl_(std::make_unique<Impl>(renderer, fontPath)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::draw(const DrawList& list) {
  SDL_Renderer* r = impl_->renderer;
  SDL_Color clear = toSdl(list.clearColor);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (const DrawCmd& cmd : list.cmds)
    if (cmd.color.a > 0) impl_->drawCmd(cmd);
}

SdlRenderer::Stats SdlRenderer::stats() const {
  return {impl_->sprites.size(), impl_->text.textureCount(), impl_->text.byteCount(), impl_->text.fontCount(),
          impl_->layouts.size()};
}

void SdlRenderer::clearCaches() {
  impl_->sprites.clear();
  impl_->text.clear();
  impl_->layouts.clear();
}

}  // namespace engine::sdl
