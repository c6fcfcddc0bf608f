#pragma once
// Base of interactive widgets: an interactable flag and the looks of its
// states (normal, hover, pressed, disabled) as colour tints on its target
// graphic plus a little press scale, which reads well on touch screens.
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

class Selectable : public PointerHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  bool interactable = true;
  Color normalColor = Color::White();
  Color highlightedColor = Color{0.93f, 0.93f, 0.96f, 1};
  Color pressedColor = Color{0.78f, 0.78f, 0.82f, 1};
  Color disabledColor = Color{0.6f, 0.6f, 0.62f, 0.75f};
  float pressedScale = 0.94f;  // 1: no scale on press
  /// The graphic that shows the state (the Graphic on this object by default).
  Handle<Graphic> targetGraphic;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  State state() const { return state_; }
  bool IsInteractive() const override;

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerCancel(const PointerEventData&) override;

 protected:
  void Refresh();
  bool pressed_ = false, hovered_ = false;

 private:
  State state_ = State::Normal;
  Vec2 restScale_{1, 1};
  bool scaled_ = false;
};

}  // namespace engine
