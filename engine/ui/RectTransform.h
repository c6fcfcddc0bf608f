#pragma once
// Rect layout of UI objects, as anchors and a pivot inside the parent's
// rectangle. The anchored position is the transform's local position, so the
// generic transform tweens (LocalMove, Scale, LocalRotate) move UI too.
//
// Canvas units: the canvas's reference space (1920×1080 scaled to the window,
// see Canvas), origin at the lower-left, y up.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(Vec2 a) { anchorMin = a; }
  Vec2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(Vec2 a) { anchorMax = a; }
  Vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vec2 s) { sizeDelta = s; }
  /// Anchors, pivot, position and size in one go (the common builder call).
  void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
  /// Stretches over the whole parent with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  /// Sets the size, whatever the anchors (sizeDelta is adjusted).
  void SetSize(Vec2 size);

  /// The rectangle in its own space, relative to the pivot.
  Rect rect() const;
  /// The parent's rectangle (the canvas's for a canvas child).
  Rect ParentRect() const;
  /// Local -> canvas units.
  Affine CanvasMatrix() const;
  /// The rect's four corners in canvas units (lower-left, upper-left, upper-right, lower-right).
  void GetCanvasCorners(Vec2 out[4]) const;
  /// The canvas this belongs to (nearest ancestor Canvas), or null.
  Canvas* canvas() const;
  /// Whether a screen point (pixels, top-left origin) lies inside the rect.
  bool ContainsScreenPoint(Vec2 screen) const;
  /// Screen pixels -> this rect's local space.
  Vec2 ScreenToLocal(Vec2 screen) const;
  /// Centre of the rect in screen pixels.
  Vec2 ScreenCenter() const;

  /// Layout groups place children through this (it does not touch the anchors' meaning).
  RectTransform* parentRect() const;
};

}  // namespace engine
