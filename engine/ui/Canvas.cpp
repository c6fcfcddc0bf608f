/*
 * Converts between window pixels and canvas units, and keeps the canvas registered with
 * EventSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Canvas::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName); }

float Canvas::scaleFactor() const {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blend in log space so halfway between width and height stays fair for any aspect.
  float lw = std::log2(sw / referenceResolution.x), lh = std::log2(sh / referenceResolution.y);
  // Example: a 1920×2160 window against 1920×1080 has lw 0 and lh 1, so a match of 0.5 gives
  // 2^0.5, about 1.41.
  return std::pow(2.f, lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

Rect Canvas::rootRect() const {
  float k = scaleFactor();
  return {0, 0, Screen::width() / k, Screen::height() / k};
}

Vec2 Canvas::ScreenToCanvas(Vec2 s) const {
  float k = scaleFactor();
  // Screen y runs down from the top and canvas y up from the bottom, hence the flip;
  // CanvasToScreen is the exact inverse.
  return {s.x / k, (Screen::height() - s.y) / k};
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
  float k = scaleFactor();
  return {c.x * k, Screen::height() - c.y * k};
}

bool Canvas::isRootCanvas() const {
  Transform* p = const_cast<Canvas*>(this)->transform().parent();
  return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  // 0 means no number yet, and NextSequence starts at 1, so the number that breaks ties in drawing
  // order is set once.
  if (sequence_ == 0) sequence_ = EventSystem::NextSequence();
}

void Canvas::OnEnable() { EventSystem::AddCanvas(this); }
void Canvas::OnDisable() { EventSystem::RemoveCanvas(this); }
// EventSystem holds raw pointers, so the canvas must leave its list before it dies; removing it
// twice is harmless.
Canvas::~Canvas() { EventSystem::RemoveCanvas(this); }

}  // namespace engine
