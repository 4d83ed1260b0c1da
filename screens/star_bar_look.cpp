/*
 * Each frame copies the bar's scale to the fill and watches the stars' colours for the moment one
 * lights.
 */
#include "screens/star_bar_look.h"

#include <algorithm>

#include "screens/flyer.h"

namespace PairuGame {

void StarBarLook::frame(float dt) {
  if (auto* b = bar.get(); b && fill.get()) fill->fillAmount = std::clamp(b->localScale().x, 0.f, 1.f);
  for (size_t k = 0; k < stars.size(); ++k) {
    auto* star = stars[k].get();
    if (!star) continue;
    // An exact comparison: a star counts as lit only when its colour equals `lit`.
    const bool isLit = star->color == lit;
    if (isLit && since_[k] < 0) {
      since_[k] = 0;
      if (engine::Object* parent = star->object().parent())
        Flyer::sparkle(*parent, star->object().localPosition().xy(), 8, engine::Color::rgb(255, 240, 170), 30,
                       260, 0.5f);
    } else if (isLit) {
      since_[k] += dt;
    } else {
      // Back to -1, so lighting again sparkles again.
      since_[k] = -1;
    }
    if (auto* glow = glows[k].get()) {
      const float t = since_[k];
      // Fades over 0.8 seconds: at 0.4 the alpha is 0.45.
      glow->color.a = t < 0 ? 0 : 0.9f * std::clamp(1 - t / 0.8f, 0.f, 1.f);
    }
  }
}

}  // namespace PairuGame
