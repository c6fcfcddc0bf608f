#pragma once
// A screen-space UI root. Its children (RectTransforms with Graphics) are laid
// out in reference units (1920×1080 by default) scaled to the window: the
// scale blends matching the width and the height (matchWidthOrHeight 0..1),
// so a 1280×720 window shows the same layout at two thirds of the size.
// Canvases draw over the world in sorting layer and sorting order.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  std::string sortingLayerName = "UI";
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  float planeDistance = 100;  // kept for boxes that set it; no effect in screen space

  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int o) { sortingOrder = o; }
  int sortingLayerID() const;
  void SetSortingLayerName(const std::string& n) { sortingLayerName = n; }

  /// Screen pixels per canvas unit at the current window size.
  float scaleFactor() const;
  /// The canvas's own rectangle in canvas units (origin lower-left).
  Rect rootRect() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  /// A canvas under another canvas draws on its own (popups inside a scene canvas).
  bool isRootCanvas() const;
  uint64_t sequence() const { return sequence_; }

  /// When created: ensures a RectTransform and joins the UI.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

 private:
  uint64_t sequence_ = 0;
};

/// Fades and blocks a whole subtree: alpha multiplies every graphic under it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = Mathf::Clamp01(a); }
};

/// Clips the drawing and the hit testing of its children to its rect (scroll view viewports).
class RectMask2D : public Component {};

}  // namespace engine
