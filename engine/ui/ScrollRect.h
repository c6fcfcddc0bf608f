#pragma once
// A scroll view: its content moves under its viewport when dragged with the
// mouse or a finger (or the wheel), keeps moving with inertia after release,
// and springs back (Elastic) or stops (Clamped) at the content's edges. Code
// can scroll to a position or snap a child to the viewport's centre, at once or
// smoothly.
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class ScrollRect : public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // this object's rect when empty
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of velocity kept per second
  float scrollSensitivity = 40;   // canvas units per wheel notch
  Event<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; snapping_ = false; }
  /// 0..1 on each axis: (0, 0) shows the content's lower-left end, (1, 1) its upper-right.
  Vec2 normalizedPosition() const;
  /// Jumps there; with a duration it glides (ease out) on real time.
  void SetNormalizedPosition(Vec2 p, float duration = 0);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  /// Brings a descendant of the content to the viewport's centre (as far as the edges allow).
  void SnapTo(RectTransform* child, float duration = 0);
  bool isDragging() const { return dragging_; }
  bool isSnapping() const { return snapping_; }

  bool AcceptsScrollDrag() const override { return isActiveAndEnabled(); }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;
  /// Every frame after Update: inertia, elastic return and glides.
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  /// How far the content is outside the allowed range (canvas units, per axis).
  Vec2 Overshoot(Vec2 contentPos) const;
  Vec2 ContentPositionFor(Vec2 normalized) const;
  void MoveContent(Vec2 pos);
  Vec2 ScreenToCanvasDelta(Vec2 d) const;
  bool dragging_ = false;
  Vec2 velocity_{};
  Vec2 dragStartContent_{}, dragStartPointer_{};
  Vec2 lastDragPos_{};
  bool snapping_ = false;
  Vec2 snapFrom_{}, snapTo_{};
  float snapTime_ = 0, snapDuration_ = 0;
};

}  // namespace engine
