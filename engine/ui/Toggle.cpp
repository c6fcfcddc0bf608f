/*
 * A click or SetIsOn stores the state, shows or hides the graphic, then raises the event; toggles
 * of the same group are found by scanning for an equal group handle.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::ShowGraphic() {
  if (auto* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  if (!on && group.Get() && !group->allowSwitchOff) {
    bool another = false;
    for (Toggle* t : FindObjectsOfType<Toggle>())
      if (t != this && t->group.Get() == group.Get() && t->isOn()) another = true;
    if (!another) return;  // a radio group keeps one option on
  }
  // Stored before the others go off, so a listener that reads isOn() sees the new state; the
  // others hear false before this one hears true.
  isOn_ = on;
  ShowGraphic();
  if (on && group.Get())
    for (Toggle* t : FindObjectsOfType<Toggle>())
      if (t != this && t->group.Get() == group.Get() && t->isOn()) {
        t->isOn_ = false;
        t->ShowGraphic();
        t->onValueChanged.Invoke(false);
      }
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractive()) SetIsOn(!isOn_);
}

}  // namespace engine
