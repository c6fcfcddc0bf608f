#pragma once
// A value between min and max set by dragging (or tapping) along the slider;
// it sizes its fill rect and moves its handle to match.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Handle<RectTransform> fillRect;    // stretched from the start to the value
  Handle<RectTransform> handleRect;  // anchored at the value
  Event<float> onValueChanged;

  Slider() { pressedScale = 1; }
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  bool KeepsDrag() const override { return true; }
  void Start() override { UpdateVisuals(); }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();
  float Clean(float v) const;
  float value_ = 0;
};

}  // namespace engine
