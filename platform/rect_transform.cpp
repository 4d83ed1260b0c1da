#include "platform/rect_transform.h"

#include "platform/object.h"

namespace engine {

void RectTransform::set(Vec2 anchorMinV, Vec2 anchorMaxV, Vec2 anchored, Vec2 size) {
  anchorMin = anchorMinV;
  anchorMax = anchorMaxV;
  sizeDelta = size;
  setAnchoredPosition(anchored);
}

void RectTransform::stretch(float margin) { set({0, 0}, {1, 1}, {0, 0}, {-2 * margin, -2 * margin}); }

Vec2 RectTransform::anchorReference() const {
  Object* parent = object().parent();
  RectTransform* pr = parent ? parent->builtin<RectTransform>() : nullptr;
  if (!pr) return {0, 0};
  Rect r = pr->rect();
  Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
         anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {r.x + a.x * r.w, r.y + a.y * r.h};
}

Vec2 RectTransform::anchoredPosition() const {
  if (!placed_) return pendingAnchored_;
  Vec3 p = object().localPosition;
  return Vec2{p.x, p.y} - lastReference_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  if (!placed_) {
    pendingAnchored_ = p;
    return;
  }
  Vec2 ref = anchorReference();
  lastReference_ = ref;
  object().localPosition.x = ref.x + p.x;
  object().localPosition.y = ref.y + p.y;
}

}  // namespace engine
