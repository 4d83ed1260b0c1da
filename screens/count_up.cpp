/*
 * Counts a label from one number up to another after a delay, fast at first and slowing towards
 * the end. A target below the start is raised to it, so the number never runs backwards.
 */
#include "screens/count_up.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "screens/gui_ui.h"

namespace PairuGame {

void CountUp::start(long long from, long long to, float delay, float seconds, bool heard) {
  from_ = from;
  to_ = std::max(from, to);
  delay_ = delay;
  seconds_ = std::max(0.01f, seconds);
  heard_ = heard;
  age_ = 0;
  lastTick_ = -1;
  running_ = true;
  show(from_);
}

long long CountUp::shownAt(float t) const {
  const float u = std::clamp((t - delay_) / seconds_, 0.f, 1.f);
  // Halfway through, this gives 0.75, so a count from 0 to 1000 already shows 750.
  const float eased = 1 - (1 - u) * (1 - u);
  return from_ + std::llround(double(to_ - from_) * eased);
}

void CountUp::show(long long n) {
  auto* l = label.get();
  if (!l) return;
  if (auto text = GUI_UI::nineDigits(n)) l->text = *text;
}

void CountUp::frame(float dt) {
  if (!running_) return;
  age_ += dt;
  show(shownAt(age_));
  const bool counting = age_ >= delay_ && age_ < delay_ + seconds_ && to_ > from_;
  if (counting && heard_ && age_ - lastTick_ >= 0.075f) {
    lastTick_ = age_;
    SoundManager::PlayAccent("count", 0.6f);
  }
  // Tested after show(), so the frame that ends the count has already written the exact target.
  running_ = age_ < delay_ + seconds_;
}

}  // namespace PairuGame
