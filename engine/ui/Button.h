#pragma once
// A push button: onPress when a pointer goes down on it, onRelease when it
// comes up (or the press is cancelled), onClick when it comes up over the
// button. A shortcut key clicks it from the keyboard.
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> onClick;
  Event<> onPress;
  Event<> onRelease;
  /// A key that clicks the button while it is interactive (None: no shortcut).
  KeyCode shortcut = KeyCode::None;

  /// Clicks as if pressed and released (keyboard, gamepad, tests).
  void Press();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerCancel(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  /// Every frame: the shortcut key.
  void Update() override;
};

}  // namespace engine
