/*
 * Turns presses into a held action. The set of pointers decides: a press adds one, and lifting,
 * cancelling, leaving or sliding off removes it through Release. The action ends when the last
 * pointer goes or the button is disabled.
 */
#include "engine/ui/OnScreenButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputActions.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::string OnScreenButton::Source() const { return "hud:" + std::to_string(GetId().index); }

void OnScreenButton::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractive()) return;
  pointers_.insert(e.pointerId);
  InputActions::SetHeld(action, Source(), true);
}

void OnScreenButton::Release(int pointer) {
  // One press can end through several events, such as a slide off and then an up; only the first
  // finds the pointer.
  if (!pointers_.erase(pointer)) return;
  if (pointers_.empty()) {
    InputActions::SetHeld(action, Source(), false);
    // Up and cancel do not call the Selectable versions, so the pressed look is cleared here.
    pressed_ = false;
    Refresh();
  }
}

void OnScreenButton::OnPointerUp(const PointerEventData& e) { Release(e.pointerId); }
void OnScreenButton::OnPointerCancel(const PointerEventData& e) { Release(e.pointerId); }
void OnScreenButton::OnPointerExit(const PointerEventData& e) {
  Selectable::OnPointerExit(e);
  Release(e.pointerId);
}

void OnScreenButton::OnDrag(const PointerEventData& e) {
  auto* rt = GetComponent<RectTransform>();
  if (rt && !rt->ContainsScreenPoint(e.position)) Release(e.pointerId);
}

void OnScreenButton::OnDisable() {
  if (!pointers_.empty()) InputActions::SetHeld(action, Source(), false);
  pointers_.clear();
  Selectable::OnDisable();
}

}  // namespace engine
