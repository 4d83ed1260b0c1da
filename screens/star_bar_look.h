#pragma once
// How the star bar is drawn: its fill is a rounded bar inside the frame, cut at the level the
// rules' bar (an invisible rectangle whose horizontal scale is the fill) stands at, so it never
// pokes out of the rounded frame; a star that lights gives a sparkle and a glow that fades.
#include <array>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame {

class StarBarLook : public engine::Component {
 public:
  engine::Ref<engine::Object> bar;  ///< the rules' bar: its horizontal scale is the fill
  engine::Ref<engine::Image> fill;  ///< the rounded bar that shows it
  std::array<engine::Ref<engine::Image>, 3> stars;
  std::array<engine::Ref<engine::Image>, 3> glows;  ///< behind each star, lit by its lighting
  engine::Color lit;                                ///< a lit star's colour

 protected:
  void frame(float dt) override;

 private:
  std::array<float, 3> since_{-1, -1, -1};  ///< seconds since each star lit (-1: not yet)
};

}  // namespace PairuGame
