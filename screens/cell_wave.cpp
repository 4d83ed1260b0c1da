/*
 * Spawns one invisible glow per cell with a delay that grows with its distance from the origin,
 * then drives them all from a shared clock. An empty glows_ means idle, and clear() brings it back
 * to that both at the end and before a restart.
 */
#include "screens/cell_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/rect_transform.h"

namespace PairuGame {

void CellWave::start(const std::vector<engine::Vec3>& cells, engine::Vec3 origin, float pitch, float size,
                     engine::Color color) {
  clear();
  age_ = 0;
  end_ = 0;
  color_ = color;
  for (const engine::Vec3& at : cells) {
    engine::Object& o = engine().createObject("CellGlow", &object());
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.setSizeDelta({size, size});
    auto& img = o.addComponent<engine::Image>();
    img.sprite = "fx_frame_glow";
    img.color = {color.r, color.g, color.b, 0};
    img.raycastTarget = false;
    o.setPosition(at);
    // The layer is no rectangle, so the glow's anchored position is its local position.
    rt.setAnchoredPosition(o.localPosition().xy());
    // With a positive pitch, a cell nine pitches away waits 9 / 18 = 0.5 s and is dark again at
    // 0.95 s; otherwise all cells light together.
    const float delay = pitch > 0 ? (at - origin).length() / pitch / kCellsPerSecond : 0;
    glows_.push_back({&o, delay});
    end_ = std::max(end_, delay + kGlow);
  }
}

void CellWave::frame(float dt) {
  if (glows_.empty()) return;
  age_ += dt;
  for (const Glow& g : glows_) {
    auto* o = g.object.get();
    if (!o) continue;
    const float u = (age_ - g.delay) / kGlow;
    // Half a sine wave: dark before its turn and after it, full alpha and 1.12 times the size
    // midway.
    const float k = u > 0 && u < 1 ? std::sin(std::numbers::pi_v<float> * u) : 0;
    if (auto* img = o->getComponent<engine::Image>()) img->color.a = color_.a * k;
    const float s = 1 + 0.12f * k;
    o->setLocalScale({s, s, 1});
  }
  if (age_ > end_) clear();
}

void CellWave::clear() {
  for (const Glow& g : glows_)
    if (auto* o = g.object.get()) engine().destroy(*o);
  glows_.clear();
}

}  // namespace PairuGame
