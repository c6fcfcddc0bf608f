/*
 * Sends pointer clicks and the shortcut key through Press, where one interactive check guards
 * both, and raises the other events after the base class has done its part.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!IsInteractive()) return;
  onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
  Selectable::OnPointerUp(e);
  onRelease.Invoke();
}

void Button::OnPointerCancel(const PointerEventData& e) {
  // Taken first, as the base call may change it; a cancel without a press reports no release.
  bool was = pressed_;
  Selectable::OnPointerCancel(e);
  if (was) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Update() {
  if (shortcut != KeyCode::None && Input::GetKeyUp(shortcut)) Press();
}

}  // namespace engine
