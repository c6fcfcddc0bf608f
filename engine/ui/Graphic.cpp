/*
 * Combines an object's own colour, its state tint and the group alpha, and tests hits against the
 * object's rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * groupAlpha};
}

bool Graphic::HitLocal(Vec2 local) const {
  auto* rt = rectTransform();
  return rt && rt->rect().Contains(local);
}

void Graphic::Awake() {
  // A rect added earlier is kept, along with its layout settings.
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
