#include "screens/button_dim.h"

#include "platform/object.h"

namespace PairuGame {

namespace {
engine::Color dimmed(engine::Color c) {
  // Towards grey, and a little see-through, as a switched-off control reads everywhere.
  const float grey = (c.r + c.g + c.b) / 3;
  const float k = ButtonDim::kDimmed;
  return {grey + (c.r - grey) * k, grey + (c.g - grey) * k, grey + (c.b - grey) * k, c.a * 0.6f};
}
}  // namespace

void ButtonDim::collect() {
  button_ = object().getComponent<engine::Button>();
  images_.clear();
  labels_.clear();
  std::vector<engine::Image*> images;
  object().getComponentsInChildren(images, true);
  for (auto* i : images) images_.emplace_back(i, i->color);
  std::vector<engine::Label*> labels;
  object().getComponentsInChildren(labels, true);
  for (auto* l : labels) labels_.emplace_back(l, l->color);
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
  for (auto& [ref, color] : labels_)
    if (auto* l = ref.get()) l->color = dim ? dimmed(color) : color;
}

}  // namespace PairuGame
