/*
 * Scrolls a content rect under a viewport by moving the content's anchored position. Drags and the
 * wheel move it at once, while LateUpdate measures drag speed, plays glides and applies inertia or
 * the return to the edge. Overshoot is the shared judge of the edges: it gives the correction that
 * brings a position back into range. Movement goes through MoveContent, which also raises
 * onValueChanged. A drag or the wheel cancels a running glide, and starting a glide clears the
 * velocity.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Bounds {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
};

// The rect of `rt` in the local space of `space`.
Bounds BoundsIn(const RectTransform& rt, const RectTransform& space) {
  Vec2 c[4];
  rt.GetCanvasCorners(c);
  Affine inv = space.CanvasMatrix().Inverse();
  Bounds b{inv.Apply(c[0]), inv.Apply(c[0])};
  // All four corners count, because rotation or a negative scale can make any of them the lowest
  // or the highest. The result is the enclosing box along the axes of `space`.
  for (Vec2 p : c) {
    p = inv.Apply(p);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

Bounds LocalBounds(const RectTransform& rt) {
  Rect r = rt.rect();
  return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

// Turns a distance past the edge into the smaller one shown, keeping its sign and staying below
// viewSize. With over = 100 and viewSize = 550, the inner term is 0.1 and the result is (1 - 1 /
// 1.1) * 550 = 50.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (auto* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vec2 ScrollRect::Overshoot(Vec2 pos) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return {};
  // The content is measured where it is now and shifted by the difference, so a position can be
  // tested without moving anything. The shift is added unscaled, which fits as long as the
  // content's parent is not scaled or rotated against the view.
  Vec2 shift = pos - c->anchoredPosition();
  Bounds cb = BoundsIn(*c, *v);
  cb.min += shift;
  cb.max += shift;
  Bounds vb = LocalBounds(*v);
  Vec2 out{};
  for (int axis = 0; axis < 2; ++axis) {
    float cmin = axis ? cb.min.y : cb.min.x, cmax = axis ? cb.max.y : cb.max.x;
    float vmin = axis ? vb.min.y : vb.min.x, vmax = axis ? vb.max.y : vb.max.x;
    // The correction to add to the position. For a view from 0 to 100, content from 20 to 320
    // gives -20, and content from -250 to 50 gives 50.
    float o = 0;
    if (cmax - cmin <= vmax - vmin) o = axis ? vmax - cmax : vmin - cmin;  // short content: rests at the top / left
    else if (cmin > vmin) o = vmin - cmin;
    else if (cmax < vmax) o = vmax - cmax;
    (axis ? out.y : out.x) = o;
  }
  if (!horizontal) out.x = 0;
  if (!vertical) out.y = 0;
  return out;
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Bounds cb = BoundsIn(*c, *v), vb = LocalBounds(*v);
  Vec2 n{};
  float rx = cb.size().x - vb.size().x, ry = cb.size().y - vb.size().y;
  // The share of the hidden length that lies before the view. A view from 0 to 100 over content
  // from -50 to 250 gives 50 / 200 = 0.25. Content that fits reports the left and top ends, and an
  // overshoot gives values outside 0..1.
  n.x = rx > 0 ? (vb.min.x - cb.min.x) / rx : 0;
  n.y = ry > 0 ? (vb.min.y - cb.min.y) / ry : 1;
  return n;
}

Vec2 ScrollRect::ContentPositionFor(Vec2 n) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Bounds cb = BoundsIn(*c, *v), vb = LocalBounds(*v);
  Vec2 pos = c->anchoredPosition();
  if (horizontal) {
    float rx = std::max(0.f, cb.size().x - vb.size().x);
    // Inverse of normalizedPosition: finds where the content's lower edge should be and moves by
    // the gap to where it is. With 200 hidden units, n.x = 0.25 puts the left edge 50 before the
    // view's. A disabled axis keeps its position.
    pos.x += (vb.min.x - n.x * rx) - cb.min.x;
  }
  if (vertical) {
    float ry = std::max(0.f, cb.size().y - vb.size().y);
    pos.y += (vb.min.y - n.y * ry) - cb.min.y;
  }
  return pos;
}

void ScrollRect::MoveContent(Vec2 pos) {
  RectTransform* c = content.Get();
  if (!c) return;
  // An unchanged position raises no event, so LateUpdate can call this every frame while the
  // content rests.
  if (pos == c->anchoredPosition()) return;
  c->SetAnchoredPosition(pos);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vec2 n, float duration) {
  n = {Mathf::Clamp01(n.x), Mathf::Clamp01(n.y)};
  Vec2 target = ContentPositionFor(n);
  velocity_ = {};
  // A glide needs a positive duration, because LateUpdate divides by snapDuration_.
  if (duration <= 0 || !content.Get()) {
    snapping_ = false;
    MoveContent(target);
    return;
  }
  snapping_ = true;
  snapFrom_ = content->anchoredPosition();
  snapTo_ = target;
  snapTime_ = 0;
  snapDuration_ = duration;
}

void ScrollRect::SnapTo(RectTransform* child, float duration) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v || !child) return;
  Bounds cb = BoundsIn(*child, *v), vb = LocalBounds(*v);
  Vec2 delta = (vb.min + vb.max) / 2 - (cb.min + cb.max) / 2;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vec2 target = c->anchoredPosition() + delta;
  // Corrects the target before the glide starts, so a child near an end stops off centre instead
  // of pulling the content past its edge.
  if (movementType != MovementType::Unrestricted) target += Overshoot(target);
  velocity_ = {};
  if (duration <= 0) {
    snapping_ = false;
    MoveContent(target);
    return;
  }
  snapping_ = true;
  snapFrom_ = c->anchoredPosition();
  snapTo_ = target;
  snapTime_ = 0;
  snapDuration_ = duration;
}

Vec2 ScrollRect::ScreenToCanvasDelta(Vec2 d) const {
  Canvas* cv = GetComponentInParent<Canvas>();
  float k = cv ? cv->scaleFactor() : 1.f;
  // Pixels count downwards and canvas units upwards, hence the sign. At scale 2, a drag of (10,
  // 20) pixels becomes (5, -10).
  return {d.x / k, -d.y / k};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (!content.Get()) return;
  dragging_ = true;
  snapping_ = false;
  velocity_ = {};
  // The drag is measured from this fixed start rather than summed per event, so edge damping does
  // not build up. Starting at pressPosition includes the way moved since the press.
  dragStartContent_ = content->anchoredPosition();
  dragStartPointer_ = e.pressPosition;
  lastDragPos_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !content.Get()) return;
  Vec2 d = ScreenToCanvasDelta(e.position - dragStartPointer_);
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Vec2 pos = dragStartContent_ + d;
  Vec2 over = Overshoot(pos);
  RectTransform* v = View();
  Bounds vb = v ? LocalBounds(*v) : Bounds{};
  if (movementType == MovementType::Clamped) pos += over;
  else if (movementType == MovementType::Elastic) {
    // Adding over goes to the edge, and subtracting the damped part steps back out. With over =
    // -100 in a view of 550, the content ends 50 past the edge instead of 100.
    if (over.x != 0) pos.x += over.x - RubberDelta(over.x, vb.size().x);
    if (over.y != 0) pos.y += over.y - RubberDelta(over.y, vb.size().y);
  }
  // Elastic: the content follows the finger less and less beyond the edge.
  MoveContent(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
  if (!content.Get()) return;
  snapping_ = false;
  Vec2 d{e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity};
  if (!horizontal) d.x = 0;
  if (!vertical) {
    // When only horizontal scrolling is on, the wheel's vertical notches move the content
    // sideways.
    d.x += vertical ? 0 : e.scrollDelta.y * scrollSensitivity;
    d.y = 0;
  }
  Vec2 pos = content->anchoredPosition() + d;
  if (movementType != MovementType::Unrestricted) pos += Overshoot(pos);
  MoveContent(pos);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  Vec2 pos = c->anchoredPosition();
  if (dragging_) {
    Vec2 v = (pos - lastDragPos_) / dt;
    // Blends in each frame's speed, with weight 0.16 at dt = 0.016, so one jerky frame does not
    // decide the fling. Holding still before release lets the velocity fade.
    velocity_ = Vec2::Lerp(velocity_, v, std::min(1.f, dt * 10));
    lastDragPos_ = pos;
    return;
  }
  if (snapping_) {
    snapTime_ += dt;
    float t = Mathf::Clamp01(snapTime_ / snapDuration_);
    // Cubic ease out: half the time covers 1 - 0.5^3 = 0.875 of the way.
    float e = 1 - std::pow(1 - t, 3.f);
    MoveContent(Vec2::Lerp(snapFrom_, snapTo_, e));
    if (t >= 1) snapping_ = false;
    return;
  }
  Vec2 over = movementType == MovementType::Unrestricted ? Vec2{} : Overshoot(pos);
  Vec2 next = pos;
  for (int axis = 0; axis < 2; ++axis) {
    float& p = axis ? next.y : next.x;
    float& vel = axis ? velocity_.y : velocity_.x;
    float o = axis ? over.y : over.x;
    if (movementType == MovementType::Elastic && o != 0) {
      float target = p + o;
      // SmoothDamp takes and updates vel, so a fling past the edge turns back without a jump in
      // speed. The last half unit is closed at once to end the spring.
      p = Mathf::SmoothDamp(p, target, vel, elasticity, dt);
      if (std::fabs(target - p) < 0.5f) { p = target; vel = 0; }
    } else if (inertia) {
      // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed of
      // 100 is 13.5 after one second.
      vel *= std::pow(decelerationRate, dt);
      if (std::fabs(vel) < 1) vel = 0;
      p += vel * dt;
    } else {
      vel = 0;
    }
  }
  if (movementType == MovementType::Clamped) {
    Vec2 o = Overshoot(next);
    // Velocity into an edge is dropped, or it would go on pushing against it in later frames.
    if (o.x != 0) velocity_.x = 0;
    if (o.y != 0) velocity_.y = 0;
    next += o;
  }
  MoveContent(next);
}

}  // namespace engine
