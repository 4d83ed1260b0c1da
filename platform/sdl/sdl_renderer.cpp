#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/line_sizes.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/soft_light.h"
#include "platform/sdl/software_blitter.h"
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

}  // namespace

struct SdlRenderer::Impl {
  SDL_Renderer* renderer;
  SpriteTextures sprites;
  std::unique_ptr<SoftwareBlitter> blitter;  ///< with a software renderer's surface only
  size_t index = 0;                          ///< of the command being drawn
  TextCache text;
  Mesh mesh;  ///< scratch, reused so a frame allocates nothing new
  std::vector<SDL_Vertex> vertices;

  LineSizes lineSizes;  ///< with `blitter`: at which size each line is rendered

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
    const bool own = mesh.colors.size() == mesh.positions.size();
    vertices.resize(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i)
      vertices[i] = {{mesh.positions[i].x, mesh.positions[i].y},
                     own ? toSdl(mesh.colors[i]) : c,
                     {mesh.uvs[i].x, mesh.uvs[i].y}};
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
    if (blitter && blitter->drawImage(index, cmd)) return;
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
    SDL_FRect dst{cmd.rect.x, cmd.rect.y, cmd.rect.w, cmd.rect.h};
    SDL_Color c = toSdl(cmd.color);
    // A picture drawn upright at a steady size and colour is copied from a texture made so,
    // which a software renderer copies several times faster than it stretches and tints.
    // (A software target's blitter asks for its copies itself, as it places the frame.)
    if (cmd.rotation == 0 && !blitter) {
      int w = int(std::lround(cmd.rect.w)), h = int(std::lround(cmd.rect.h));
      uint32_t tint = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
      if (SDL_Texture* exact = sprites.sized(cmd.sprite, w, h, tint)) {
        texture = exact;
        dst = {std::round(cmd.rect.x), std::round(cmd.rect.y), float(w), float(h)};
        c.r = c.g = c.b = 255;
      }
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An upright copy takes the plain path, which a software renderer runs far faster.
    if (cmd.rotation == 0) {
      SDL_RenderCopyF(renderer, texture, nullptr, &dst);
      return;
    }
    // SDL turns clockwise; the engine's angles are counter-clockwise.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -double(cmd.rotation), nullptr, SDL_FLIP_NONE);
  }

  // Wrapped or shrunk text is laid out through the cache; plain text needs no measuring.
  TextBlock layout(const DrawCmd& cmd, int size) {
    if (!cmd.wordWrap && !cmd.shrinkToFit) return {size, splitAtBreaks(cmd.text)};
    request.text = cmd.text;
    request.pixelSize = size;
    request.boxWidth = int(std::floor(cmd.rect.w));
    request.boxHeight = int(std::floor(cmd.rect.h));
    request.wordWrap = cmd.wordWrap;
    request.shrinkToFit = cmd.shrinkToFit;
    request.minPixelSize = std::clamp(int(std::lround(cmd.minFontSize)), 1, size);
    return layouts.get(request, measure, blockHeight);
  }

  static int fontSizeOf(const DrawCmd& cmd) { return std::clamp(int(std::lround(cmd.fontSize)), 1, 512); }
  // The rim's width in whole pixels; none when it would not show.
  static int rimOf(const DrawCmd& cmd) {
    return cmd.outlineWidth > 0 && cmd.outlineColor.a > 0 ? std::max(1, int(std::lround(cmd.outlineWidth)))
                                                          : 0;
  }
  Color rimColorOf(const DrawCmd& cmd) const {
    return withAlpha(cmd.outlineColor, cmd.outlineColor.a * cmd.color.a);
  }
  // On a software renderer a line is made in its own ink and blitted or blended directly.
  uint32_t inkOf(Color color) const {
    const SDL_Color c = toSdl(color);
    return blitter ? uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b : 0xFFFFFF;
  }
  /// The size line `s` of `cmd` is rendered at: on a software target, decided once a frame.
  LineSizes::Choice lineSize(const DrawCmd& cmd, const std::string& s, int size) {
    if (!blitter) return {size, false};
    const int rim = rimOf(cmd);
    // In 64ths of the size asked for: the same all through a label's pop, as the rim and the
    // size scale together. Not of the size rendered, which is rounded: a rim a label draws at
    // 0.07 of its size then came to 4.48 64ths at one size and 4.52 at the next, and each
    // frame of the pop looked like a new label and was rendered anew.
    const float asked = cmd.fontSize > 0 ? cmd.fontSize : float(size);
    const int rimForSize = rim > 0 ? 1 + int(std::lround(64 * cmd.outlineWidth / asked)) : 0;
    return lineSizes.choose({s, rimForSize, inkOf(cmd.color), rim > 0 ? inkOf(rimColorOf(cmd)) : 0}, size);
  }
  // Decides the render size of every line of `cmd` for this frame; true when one of them is
  // rendered at another size than in the last frame, and so looks a little different.
  bool chooseLineSizes(const DrawCmd& cmd) {
    const TextBlock block = layout(cmd, fontSizeOf(cmd));
    bool switched = false;
    for (const std::string& s : block.lines)
      switched = lineSize(cmd, s, block.pixelSize).switched || switched;
    return switched;
  }

  void drawText(const DrawCmd& cmd) {
    TextBlock block = layout(cmd, fontSizeOf(cmd));
    int size = block.pixelSize;
    int skip = text.lineSkip(size), height = text.lineHeight(size);
    if (height <= 0 || block.lines.empty()) return;
    float total = float(skip) * float(block.lines.size() - 1) + float(height);
    float top = cmd.rect.y + (cmd.rect.h - total) / 2;
    const int rim = rimOf(cmd);
    for (size_t i = 0; i < block.lines.size(); ++i) {
      float y = top + float(skip) * float(i);
      const int renderSize = lineSize(cmd, block.lines[i], size).size;
      if (renderSize != size) {
        drawScaledLine(block.lines[i], size, renderSize, cmd, y);
        continue;
      }
      // The rim goes under the glyphs; it is larger by its width on every side.
      if (rim > 0) drawLine(block.lines[i], size, rim, cmd, y, rimColorOf(cmd));
      drawLine(block.lines[i], size, 0, cmd, y, cmd.color);
    }
  }

  // Where a line `width` x `height` (its rim included) of `cmd` goes with its top at `y`.
  // Whole pixels keep glyphs crisp.
  static SDL_Rect lineBox(const DrawCmd& cmd, float y, int rim, int width, int height) {
    float x = cmd.rect.x - float(rim);
    float inner = float(width) - 2 * float(rim);
    if (cmd.align == TextAlign::Center) x += (cmd.rect.w - inner) / 2;
    if (cmd.align == TextAlign::Right) x += cmd.rect.w - inner;
    return {int(std::round(x)), int(std::round(y - float(rim))), width, height};
  }

  // One line of a label, or its rim (`rim` > 0), which is larger by its width on every side.
  void drawLine(const std::string& s, int size, int rim, const DrawCmd& cmd, float y, Color color) {
    SDL_Color c = toSdl(color);
    TextCache::Line line = text.line(s, size, rim, inkOf(color));
    const SDL_Rect box = lineBox(cmd, y, rim, line.width, line.height);
    if (blitter && line.pixels && c.a == 255) return blitter->blitWhole(line.pixels, box.x, box.y);
    if (blitter && line.plain) return blitter->blendFaded(line.plain, box.x, box.y, c.a);
    if (!line.texture) return;
    SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line.texture, c.a);
    const SDL_FRect dst{float(box.x), float(box.y), float(box.w), float(box.h)};
    SDL_RenderCopyF(renderer, line.texture, nullptr, &dst);
  }

  // A line at a passing size, on a software target: its render at the bucket size `bucket`,
  // the glyphs already over the rim (one blend, not two), stretched over the very box its
  // exact render would fill (the exact line's measure plus the rim on every side), so nothing
  // moves when the size comes to rest.
  void drawScaledLine(const std::string& s, int size, int bucket, const DrawCmd& cmd, float y) {
    const int rim = rimOf(cmd);
    // From the rim's own width, not its rounding at this size: a label popping through the
    // bucket's sizes then asks for one rendering of it, not one per width it rounds to.
    const int bucketRim =
        rim > 0 ? std::max(1, int(std::lround(cmd.outlineWidth * float(bucket) / float(size)))) : 0;
    const uint32_t ink = inkOf(cmd.color);
    const TextCache::Line line = rim > 0 ? text.rimmedLine(s, bucket, bucketRim, ink, inkOf(rimColorOf(cmd)),
                                                           toSdl(cmd.outlineColor).a)
                                         : text.plainLine(s, bucket, 0, ink);
    const int width = text.measure(s, size) + 2 * rim, height = text.lineHeight(size) + 2 * rim;
    if (!line.plain || width <= 0 || height <= 0) return;
    const SDL_Rect box = lineBox(cmd, y, rim, width, height);
    blitter->blendScaled(line.plain, {box.x, box.y, box.x + box.w, box.y + box.h}, toSdl(cmd.color).a);
  }

  void polyline(const std::vector<Vec2>& points, float width, Color color,
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND) {
    appendPolyline(mesh, points, width);
    SDL_SetRenderDrawBlendMode(renderer, mode);
    renderMesh(nullptr, color);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }

  // Light added over what lies below along `points`: each layer bright on the path and
  // fading to nothing at its half width, round at the ends and corners. A software target
  // takes it in one pass over its pixels; other renderers get a triangle mesh per layer.
  void light(const std::vector<Vec2>& points, std::span<const LightLayer> layers) {
    if (blitter) return blitter->addLight(points, layers);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    for (const LightLayer& layer : layers) {
      appendSoftStroke(mesh, points, layer.halfWidth, layer.color);
      renderMesh(nullptr, layer.color);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }

  // The bolt's looks, by its width: the halo's reach, and each strand's wave and reach.
  static float haloReach(float w) { return w * 1.1f; }
  static float faintWave(float w) { return w * 1.1f; }
  static float faintReach(float w) { return std::max(1.5f, w * 0.16f); }
  static float coreWave(float w) { return w * 0.7f; }
  static float coreReach(float w) { return std::max(2.f, w * 0.24f); }
  /// How far from its path a bolt lights: a wave moves a strand at most its height away.
  static float lightningReach(float width) {
    const float w = std::max(width, 1.f);
    return std::max({haloReach(w), faintWave(w) + faintReach(w), coreWave(w) + coreReach(w)});
  }

  // Lightning as light: a soft halo along the path, and over it a hot, smoothly waving
  // strand and a fainter one waving the other way; both travel with the phase.
  void drawLightning(const DrawCmd& cmd) {
    const float w = std::max(cmd.width, 1.f), a = cmd.color.a;
    const LightLayer halo[] = {{haloReach(w), withAlpha(cmd.color, a * 0.4f)}};
    const LightLayer core[] = {{coreReach(w), withAlpha(towardsWhite(cmd.color, 0.75f), a)}};
    const LightLayer faint[] = {{faintReach(w), withAlpha(towardsWhite(cmd.color, 0.4f), a * 0.7f)}};
    // A frame drawn again in parts draws the same bolt in each: its strands are waved once.
    if (strands.frame != frameNumber || strands.index != index) {
      strands = {frameNumber, index, wavyPath(cmd.points, faintWave(w), 6, cmd.phase * 1.3f, 2),
                 wavyPath(cmd.points, coreWave(w), 7, cmd.phase, 1)};
    }
    light(cmd.points, halo);
    light(strands.faint, faint);
    light(strands.core, core);
  }
  struct Strands {
    uint64_t frame = 0;
    size_t index = 0;
    std::vector<Vec2> faint, core;
  };
  Strands strands;           ///< the last bolt's, by frame and command
  uint64_t frameNumber = 0;  ///< counts the frames drawn, from 1

  // A line of light: a wide soft glow, a brighter band and a white-hot core, all added.
  static float glowReach(float width) { return std::max(width, 1.f) * 1.9f; }
  void drawGlow(const DrawCmd& cmd) {
    const float w = std::max(cmd.width, 1.f), a = cmd.color.a;
    const LightLayer layers[] = {
        {glowReach(cmd.width), withAlpha(cmd.color, a * 0.32f)},
        {w * 0.8f, withAlpha(cmd.color, a * 0.55f)},
        {std::max(1.5f, w * 0.25f), withAlpha(towardsWhite(cmd.color, 0.5f), a * 0.7f)}};
    light(cmd.points, layers);
  }

  // Glow lines drawn one after another, each starting where the last ended in the same
  // look (a link's segments), are one path: its corners are then filled once, not twice.
  // Returns the last command joined into `joined`, or `first` when there is nothing to join.
  size_t joinedGlow(const DrawList& list, size_t first) {
    const DrawCmd& head = list.cmds[first];
    if (head.kind != DrawKind::Line || head.material != "glow" || head.points.size() < 2) return first;
    size_t last = first;
    for (size_t j = first + 1; j < list.cmds.size(); ++j) {
      const DrawCmd& next = list.cmds[j];
      const DrawCmd& prev = list.cmds[last];
      if (next.kind != DrawKind::Line || next.material != "glow" || next.points.size() < 2 ||
          next.width != head.width || !(next.color == head.color) ||
          Vec2::distance(next.points.front(), prev.points.back()) > 0.5f)
        break;
      last = j;
    }
    if (last == first) return first;
    joined = head;
    for (size_t j = first + 1; j <= last; ++j)
      joined.points.insert(joined.points.end(), list.cmds[j].points.begin() + 1, list.cmds[j].points.end());
    return last;
  }
  DrawCmd joined;  ///< scratch for joinedGlow

  // ---- a software target keeps its pixels: only what changed is drawn again ----

  DrawList shown;  ///< what the software target holds, when `haveShown`
  bool haveShown = false;
  std::vector<char> blitted;         ///< per command of the frame being drawn: from a copy
  std::vector<char> redrawn;         ///< per command of the frame being drawn: drawn again, changed or not
  std::vector<CommandShape> shapes;  ///< per command of the frame being drawn

  // How far a label's lines reach: each measured, with its rim round it.
  PixelBox textReach(const DrawCmd& cmd) {
    TextBlock block = layout(cmd, fontSizeOf(cmd));
    const int size = block.pixelSize, skip = text.lineSkip(size), height = text.lineHeight(size);
    if (height <= 0 || block.lines.empty()) return {};
    const float total = float(skip) * float(block.lines.size() - 1) + float(height);
    const float top = cmd.rect.y + (cmd.rect.h - total) / 2;
    float x0 = cmd.rect.x, x1 = cmd.rect.x + cmd.rect.w;
    for (const std::string& line : block.lines) {
      const float inner = float(text.measure(line, size));
      float x = cmd.rect.x;
      if (cmd.align == TextAlign::Center) x += (cmd.rect.w - inner) / 2;
      if (cmd.align == TextAlign::Right) x += cmd.rect.w - inner;
      x0 = std::min(x0, x), x1 = std::max(x1, x + inner);
    }
    // A line's render is exactly its measure wide and the font's height high, its rim round
    // that on every side; placing it rounds by a pixel.
    const float grow = float(rimOf(cmd)) + 2;
    return {int(std::floor(x0 - grow)), int(std::floor(top - grow)), int(std::ceil(x1 + grow)),
            int(std::ceil(top + total + grow))};
  }

  CommandShape shapeOf(const DrawCmd& cmd, bool fromCopy) {
    if (cmd.kind == DrawKind::Text) return {textReach(cmd), true};
    CommandShape s = sdl::shapeOf(cmd);
    // A picture the renderer scales could be shifted by a pixel by a clip.
    if (cmd.kind == DrawKind::Image && !fromCopy) s.cutExactly = false;
    // Light goes onto the target's pixels, each lit from its own place, within the clip, and
    // reaches no farther from its path than its widest layer (a pixel to spare for rounding).
    if (cmd.kind == DrawKind::Line && (cmd.material == "glow" || cmd.material == "lightning")) {
      s = lineShape(cmd, (cmd.material == "glow" ? glowReach(cmd.width) : lightningReach(cmd.width)) + 1);
      s.cutExactly = true;
    }
    return s;
  }

  void drawOnTarget(const DrawList& list) {
    blitter->placeFrame(list, haveShown ? &shown : nullptr);
    lineSizes.beginFrame();
    const size_t n = list.cmds.size();
    blitted.resize(n);
    redrawn.resize(n);
    shapes.resize(n);
    for (size_t i = 0; i < n; ++i) {
      blitted[i] = blitter->blits(i);
      // A picture the renderer draws may look a little different once it is drawn here, and one
      // whose copy was made just now may look a little different from the same picture drawn
      // scaled: both are drawn again whatever the last frame held. One drawn scaled here is the
      // same every time, unless its pixels were read anew.
      redrawn[i] = list.cmds[i].kind == DrawKind::Image && (!blitted[i] || blitter->drawsFreshPixels(i));
      shapes[i] = shapeOf(list.cmds[i], blitted[i]);
      // A label whose line switched between drawn scaled and rendered at its size, likewise.
      if (list.cmds[i].kind == DrawKind::Text) redrawn[i] = chooseLineSizes(list.cmds[i]);
    }
    std::optional<Damage> damage;
    if (haveShown)
      damage = damageBetween(
          shown, list,
          [&](const DrawList& l, size_t i) { return &l == &list ? shapes[i] : shapeOf(l.cmds[i], true); },
          [&](size_t i) { return bool(redrawn[i]); });
    if (!damage) {
      blitter->beginFrame(list, nullptr);
      drawCommands(list, nullptr);
      blitter->endFrame();
    }
    for (const PixelBox& box : damage ? damage->boxes() : std::vector<PixelBox>{}) {
      blitter->beginFrame(list, &box);
      drawCommands(list, &box);
      blitter->endFrame();
    }
    shown = list;
    haveShown = true;
  }

  /// Draws the list's commands back to front; with an `area`, only those that reach into it.
  void drawCommands(const DrawList& list, const PixelBox* area) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    auto misses = [&](size_t i) { return area && i < shapes.size() && !shapes[i].reach.overlaps(*area); };
    for (size_t i = blitter ? blitter->firstDrawn() : 0; i < list.cmds.size(); ++i) {
      index = i;
      if (list.cmds[i].color.a <= 0) continue;
      if (size_t last = joinedGlow(list, i); last > i) {
        bool reaches = false;
        for (size_t j = i; j <= last; ++j) reaches = reaches || !misses(j);
        if (reaches) drawGlow(joined);
        i = last;
        continue;
      }
      if (!misses(i)) drawCmd(list.cmds[i]);
    }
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
  ++impl_->frameNumber;
  if (impl_->blitter) return impl_->drawOnTarget(list);
  SDL_Renderer* r = impl_->renderer;
  SDL_Color clear = toSdl(list.clearColor);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(r);
  impl_->shapes.clear();
  impl_->drawCommands(list, nullptr);
}

void SdlRenderer::forgetFrame() { impl_->haveShown = false; }

void SdlRenderer::setSoftwareTarget(SDL_Surface* target) {
  impl_->haveShown = false;
  impl_->text.keepPixels(target != nullptr);
  impl_->blitter =
      target ? std::make_unique<SoftwareBlitter>(impl_->renderer, target, impl_->sprites) : nullptr;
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
