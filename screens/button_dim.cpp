#include "screens/button_dim.h"

#include "platform/object.h"

namespace PairuGame {

namespace {
engine::Color dimmed(engine::Color c) {
  // A darker, duller face; the caption keeps its colour, so it still reads on it.
  const float grey = (c.r + c.g + c.b) / 3;
  const float k = ButtonDim::kDimmed;
  auto dull = [&](float v) { return (grey + (v - grey) * 0.5f) * k; };
  return {dull(c.r), dull(c.g), dull(c.b), c.a};
}
}  // namespace

void ButtonDim::collect() {
  button_ = object().getComponent<engine::Button>();
  images_.clear();
  std::vector<engine::Image*> images;
  object().getComponentsInChildren(images, true);
  for (auto* i : images) images_.emplace_back(i, i->color);
}

void ButtonDim::onStart() {
  if (!button_) collect();
  frame(0);
}

void ButtonDim::frame(float /*dt*/) {
  auto* button = button_.get();
  const bool dim = button && !button->interactable;
  // Only a change is written, so a steady panel costs nothing to lay out again.
  if (dim != dimmed_) apply(dim);
}

void ButtonDim::apply(bool dim) {
  dimmed_ = dim;
  for (auto& [ref, color] : images_)
    if (auto* i = ref.get()) i->color = dim ? dimmed(color) : color;
}

}  // namespace PairuGame
