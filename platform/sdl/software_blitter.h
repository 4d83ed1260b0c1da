#pragma once
// Direct drawing onto the surface of a software renderer, for the pictures that make up most
// of a frame. SDL's renderer blends every pixel of every picture, stretches and tints it as it
// goes and fills cut pictures with triangles; here copies made at the drawn size and colour
// are blitted run-length encoded (their clear pixels skipped, their opaque ones copied),
// faded and cut pictures are blended in plain loops, and a picture that a later opaque one
// hides completely (the empty-cell marker under a tile) is not drawn at all. A picture at a
// size it has no copy at yet (most of them passing sizes of an animation) is stretched,
// tinted and blended straight from its pixels. The leading pictures of the frame that stay
// the same frame after frame (a board's empty cells) are kept drawn on a backdrop, from which
// every part of a frame drawn again starts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/scaled_blend.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/soft_light.h"
#include "platform/sdl/sprite_textures.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace engine::sdl {

class SoftwareBlitter {
 public:
  /// All three must outlive the blitter; `target` is the surface `renderer` draws into.
  SoftwareBlitter(SDL_Renderer* renderer, SDL_Surface* target, SpriteTextures& sprites);

  /// Looks up the copies of the frame's pictures. `last` is the frame the target holds (null
  /// when it holds none): the backdrop is kept while the frame starts as that one did.
  void placeFrame(const DrawList& list, const DrawList* last);
  /// The first command of the placed frame to draw: those before it are the backdrop, which
  /// beginFrame() puts down.
  size_t firstDrawn() const { return backdrop_.count; }
  /// Whether command `index` of the placed frame is a picture drawn here, from a copy or
  /// scaled (and so drawn the same whole or cut by a clip).
  bool blits(size_t index) const {
    return index < placed_.size() && (placed_[index].pixels || placed_[index].source);
  }
  /// Whether command `index` is drawn from a copy made for this frame (it may then look a
  /// little different from the same picture in the last frame, drawn scaled), or drawn scaled
  /// from pixels read for this frame.
  bool drawsFreshPixels(size_t index) const { return blits(index) && placed_[index].fresh; }
  /// Clears the frame, or only `area` (then everything drawn until endFrame() is cut to it,
  /// the rest of the target keeping the last frame's pixels), to the backdrop when there is
  /// one.
  void beginFrame(const DrawList& list, const struct PixelBox* area);
  void endFrame();
  /// Draws the picture that is command `index` of the frame when it has a copy at its size
  /// and colour; false when the renderer must draw it.
  bool drawImage(size_t index, const DrawCmd& cmd);
  /// Blits `pixels` whole with its top-left corner at (x, y).
  void blitWhole(SDL_Surface* pixels, int x, int y);
  /// Blends `plain` (ARGB8888, not encoded) at (x, y) with its opacity scaled by `alpha`.
  void blendFaded(SDL_Surface* plain, int x, int y, uint8_t alpha);
  /// Blends `plain` (ARGB8888, not encoded) stretched over `to`, with its opacity scaled by
  /// `alpha` (a line of text at a size between those rendered).
  void blendScaled(SDL_Surface* plain, const PixelBox& to, uint8_t alpha);
  /// Adds a stroke of light along `points` (see addSoftLight).
  void addLight(const std::vector<Vec2>& points, std::span<const LightLayer> layers);

 private:
  struct Placed {
    const SpriteTextures::SizedPixels* pixels = nullptr;
    SDL_Surface* source = nullptr;  ///< without a copy: the pixels to stretch over `scaledTo`
    PixelBox scaledTo;
    PixelBox shown;    ///< the part of `scaledTo` a horizontal or vertical fill shows
    float turn = 1;    ///< how far round a radial fill shows it
    int x = 0, y = 0;  ///< top-left corner on the screen
    int coverX = 0, coverY = 0, coverW = 0, coverH = 0;  ///< what it paints opaque (none: 0 wide)
    bool solid = false;                                  ///< drawn whole and at full opacity
    bool merged = false;  ///< already drawn, as one picture with the one before it
    bool fresh = false;   ///< its copy, or the pixels it is scaled from, were made for this frame
    bool shared = false;  ///< drawn scaled at a size other pictures of the frame share with it
  };
  /// A picture stretched once for a frame that draws it at that size more than once (a
  /// board of tiles turning over).
  struct Stretched {
    SDL_Surface* source = nullptr;
    int w = 0, h = 0;
    int uses = 0;       ///< in this frame
    bool made = false;  ///< `pixels` hold it for this frame
    std::vector<uint32_t> pixels;
  };
  /// Which part of a picture to draw: a rectangle of it, and for a radial fill how far round.
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;
    float turn = 1;
  };
  /// The frame's leading pictures once they have stayed the same for kBackdropFrames frames
  /// (a board's empty cells, a screen's background), drawn once over the clear colour onto a
  /// surface of their own: every part of a frame drawn again starts from a copy of it.
  static constexpr size_t kBackdropFrames = 60;
  struct Backdrop {
    std::unique_ptr<uint32_t[]> memory;
    SurfacePtr pixels;   ///< over `memory`, in the target's format
    size_t count = 0;    ///< the leading commands it holds; 0 while there is none
    SDL_Rect painted{};  ///< round its pictures: outside it, only the clear colour
    /// Per recent frame, how many of its leading pictures were the same as the frame before.
    std::array<size_t, kBackdropFrames> unchanged{};
    size_t frames = 0;          ///< frames counted into `unchanged` since the target was cleared
    std::vector<uint64_t> ids;  ///< the copies of the last frame's leading pictures
  };
  /// Follows the frame's leading pictures: the backdrop lets go of those that changed and
  /// takes those that have stayed the same long enough.
  void keepBackdrop(const DrawList& list, const DrawList* last);
  /// Runs `draw` with the backdrop as the target and only its first `limit` pictures drawn.
  void onBackdrop(size_t limit, const std::function<void()>& draw);
  /// The backdrop grown to the frame's first `count` pictures, or shrunk to them from the
  /// `last` frame's.
  void growBackdrop(const DrawList& list, size_t count);
  void shrinkBackdrop(const DrawList& list, const DrawList& last, size_t count);
  /// Fills `frame` with the clear colour where the first picture does not cover it.
  void clearArea(const DrawList& list, const SDL_Rect& frame);
  void drawWhole(size_t index, const Placed& p);
  /// Whether the frame's first command is a copy whose opaque middle covers all of `area`.
  bool coversFirst(const SDL_Rect& area) const;
  /// Places command `cmd` without a copy: drawn scaled when it is upright and whole.
  void placeScaled(const DrawCmd& cmd, Placed& p);
  void drawScaled(const Placed& p, const DrawCmd& cmd);
  /// Counts the frame's pictures drawn scaled by size, and marks those that share one.
  void shareStretches();
  /// The frame's stretch of `p`, made the first time it is asked for; null when it has none.
  const Stretched* stretchedFor(const Placed& p);
  /// `source` stretched over `to` onto the target, within its clip and `shown`.
  void scaledOntoTarget(SDL_Surface* source, const PixelBox& to, const PixelBox& shown, uint32_t tint,
                        uint8_t alpha, float turn);
  /// The part of a picture `w` x `h` that `cmd`'s fill shows.
  static Part shownPart(const DrawCmd& cmd, int w, int h);
  /// The later picture whose opaque middle covers the most of `p`, more than half of it; 0
  /// when there is none.
  size_t coverOf(size_t index, const Placed& p);
  bool hiddenBy(const Placed& a, const Placed& b);
  /// How much of `p` the opaque middle of `c` covers, in pixels.
  int coverArea(const Placed& p, const Placed& c) const;
  /// `over` drawn onto `under` once and kept, encoded, for every frame that draws the pair.
  SDL_Surface* merged(const Placed& under, const Placed& over);
  /// `p` blitted where the opaque middle of `c`, drawn later, does not paint over it.
  void blitAround(const Placed& p, const Placed& c);
  /// SDL's blit of part of the encoded copy.
  void blitPart(const Placed& p, int sx, int sy, int w, int h);
  /// A plain loop over part of the copy, its opacity scaled by `alpha`.
  void blend(const Placed& p, const Part& part, uint8_t alpha);
  /// Part of the picture `w` x `h` in `argb`, its top-left corner at (x, y), tinted and
  /// blended within the target's clip.
  void blendPixels(const uint32_t* argb, int w, int h, int x, int y, const Part& part, uint8_t alpha,
                   uint32_t tint);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  SpriteTextures& sprites_;
  std::vector<Placed> placed_;  ///< per command of the frame
  /// The commands a picture may be hidden by or merged with: all of the frame's, or only the
  /// backdrop's while it is drawn.
  size_t coverLimit_ = 0;
  Backdrop backdrop_;
  std::unordered_map<uint64_t, bool> hidden_;  ///< by pair of pictures and offset
  std::vector<size_t> lastCover_;              ///< per command: what hid it in the last frame
  static constexpr size_t kMaxMerged = 512;
  std::unordered_map<uint64_t, SurfacePtr> merged_;  ///< by pair of pictures and offset
  ScaledBlend scaled_;
  std::vector<Stretched> stretched_;  ///< this frame's, their buffers kept from frame to frame
  std::vector<uint32_t> cutRow_;      ///< scratch: a row with the pixels a radial fill hides cleared
};

}  // namespace engine::sdl
