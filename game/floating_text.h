#pragma once
// The widget on the floating score text: one label, recoloured and retitled as it is made.
// Texts of points made in the same frame (the two tiles of a pair, the tiles of an explosion)
// show as one label with their sum, placed where `placeGroup` puts them (the middle of the
// link, say); each text is still made and told as its own. The label pops in, rises in its
// full colour and pops out at the end of its life.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/math.h"

namespace PairuGame {

class FloatingText : public engine::Component {
 public:
  engine::Ref<engine::Label> floatingText;
  float riseSpeed = 1.2f;  ///< world units per second
  float fadeTime = 1.0f;   ///< seconds it shows
  /// The last seconds of its life, in which it swells away.
  static constexpr float kPopOut = 0.15f;
  /// Where a label that stands for texts made at these world points goes; unset: their middle.
  std::function<engine::Vec2(const std::vector<engine::Vec2>&)> placeGroup;

  /// Colour first, then text.
  void SetText(const std::string& text, engine::Color color);

  /// Whether this label shows texts of others too, or is shown by another one.
  bool leads() const { return points_.size() > 1; }
  bool followsAnother() const { return follower_; }

 protected:
  void frame(float dt) override;

 private:
  FloatingText* leaderOfThisFrame(engine::Color color);
  void take(const FloatingText& other, long long points);

  float age_ = 0;
  engine::Color base_ = engine::Color::white();
  long long frame_ = -1;  ///< the engine frame the text was made in
  long long sum_ = 0;     ///< the points shown, when the text is "+" and a number
  bool numeric_ = false;
  bool follower_ = false;
  std::vector<engine::Vec2> points_;  ///< where the texts it shows were made
};

}  // namespace PairuGame
