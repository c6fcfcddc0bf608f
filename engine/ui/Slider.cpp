/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. A press
 * or drag becomes a fraction along the slider, then a value through SetValue, which cleans it,
 * updates the visuals and notifies listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clean(float v) const {
  // minValue may exceed maxValue, so the bounds are sorted before clamping.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. A falling range works too: from 10 to 0, the value 4 gives
  // -6 / -10 = 0.6.
  return maxValue == minValue ? 0.f : Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  // Compares the cleaned values, so with whole numbers, setting 3.2 while at 3 raises no event.
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = horizontal ? 0 : 1;
  auto set = [&](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  // Only the anchors along the slider's axis change. At t = 0.3 reversed, the fill spans 0.7 to 1
  // and the handle sits at 0.7.
  if (auto* f = fillRect.Get()) {
    set(f->anchorMin, reversed ? 1 - t : 0);
    set(f->anchorMax, reversed ? 1 : t);
  }
  if (auto* h = handleRect.Get()) {
    float at = reversed ? 1 - t : t;
    set(h->anchorMin, at);
    set(h->anchorMax, at);
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  Vec2 p = rt->ScreenToLocal(screen);
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float t = horizontal ? (r.w > 0 ? (p.x - r.x) / r.w : 0) : (r.h > 0 ? (p.y - r.y) / r.h : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractive()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractive()) SetFromPointer(e.position);
}

}  // namespace engine
