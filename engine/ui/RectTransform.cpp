/*
 * Resolves a UI object's rectangle from its anchors, pivot and size inside its parent's rectangle,
 * and maps points between that local space, canvas units and the screen. Nothing is cached: rect()
 * and CanvasMatrix() climb the parent chain on each call until they meet an object with a Canvas
 * or one whose parent has no RectTransform, so a changed anchor or transform shows in the next
 * query.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return const_cast<RectTransform*>(this)->transform().localPosition(); }
void RectTransform::SetAnchoredPosition(Vec2 p) { transform().SetLocalPosition(p); }

void RectTransform::Set(Vec2 amin, Vec2 amax, Vec2 pv, Vec2 pos, Vec2 size) {
  anchorMin = amin;
  anchorMax = amax;
  pivot = pv;
  sizeDelta = size;
  SetAnchoredPosition(pos);
}

void RectTransform::Stretch(float l, float b, float r, float t) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // The insets shrink the size, and half their difference moves the centre. With l = 10 and r = 30
  // in a parent 200 wide, the width is 160 and the centre shifts by -10, so the rect runs from 10
  // to 170.
  sizeDelta = {-(l + r), -(b + t)};
  SetAnchoredPosition({(l - r) / 2, (b - t) / 2});
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = const_cast<RectTransform*>(this)->transform().parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  if (GetComponent<Canvas>()) return {};  // a canvas root has no parent rect of its own
  if (RectTransform* p = parentRect()) return p->rect();
  if (Canvas* c = canvas()) return c->rootRect();
  return {};
}

Rect RectTransform::rect() const {
  if (auto* c = GetComponent<Canvas>()) return c->rootRect();
  Rect pr = ParentRect();
  // Anchors that coincide on an axis add nothing, so sizeDelta is the size there. Anchors 0 and 1
  // in a parent 400 wide with sizeDelta.x = -40 give 360.
  Vec2 size{(anchorMax.x - anchorMin.x) * pr.w + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.h + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
  Rect pr = ParentRect();
  // Solves the size formula of rect() for sizeDelta with the parent's present size. With stretched
  // anchors, the size therefore changes again when the parent is resized.
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * pr.w, size.y - (anchorMax.y - anchorMin.y) * pr.h};
}

Affine RectTransform::CanvasMatrix() const {
  Transform& t = const_cast<RectTransform*>(this)->transform();
  if (GetComponent<Canvas>()) return Affine{};  // the canvas root is the canvas space
  RectTransform* p = parentRect();
  Rect pr = ParentRect();
  // The anchor reference point inside the parent rect, in the parent's local space.
  Vec2 amin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
  Vec2 amax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
  // The lerp at 0 is just amin, so the reference lies at the pivot's fraction between the two
  // anchors. Anchors 0 and 1 over a parent from -200 to 200 with pivot.x = 0.25 give -100.
  Vec2 ref = Vec2::Lerp(amin, amax, 0) + Vec2{(amax.x - amin.x) * pivot.x, (amax.y - amin.y) * pivot.y};
  Affine local = Affine::Pose(ref + t.localPosition(), t.localRotation(), t.localScale());
  Affine parent = p ? p->CanvasMatrix() : Affine{};
  return parent * local;
}

void RectTransform::GetCanvasCorners(Vec2 out[4]) const {
  Rect r = rect();
  Affine m = CanvasMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  Canvas* c = canvas();
  if (!c) return {};
  return CanvasMatrix().Inverse().Apply(c->ScreenToCanvas(screen));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

Vec2 RectTransform::ScreenCenter() const {
  Canvas* c = canvas();
  if (!c) return {};
  return c->CanvasToScreen(CanvasMatrix().Apply(rect().Center()));
}

}  // namespace engine
