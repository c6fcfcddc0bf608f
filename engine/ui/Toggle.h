#pragma once
// An on/off switch: a click flips it; its graphic (a check mark) shows while
// on. Toggles in the same group act as radio buttons.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
 public:
  Handle<Graphic> graphic;       // shown while on
  Handle<ToggleGroup> group;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the value, raising onValueChanged if it changed.
  void SetIsOn(bool on);
  /// Sets the value without raising the event (restoring saved settings).
  void SetIsOnWithoutNotify(bool on);

  void Start() override { ShowGraphic(); }
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
};

}  // namespace engine
