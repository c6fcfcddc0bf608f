#include "app/run/ScriptedInput.h"

#include "play/GameController.h"
#include "play/HudButtons.h"

namespace game {

void ScriptedInput::FixedUpdate() {
  // Steps completed before this one: what a recording saw when the button changed.
  long step = GameController::StepsSinceStart() - 1;
  while (next_ < script.events.size() && script.events[next_].step <= step) {
    const InputEvent& e = script.events[next_++];
    if (e.press) HudButtons::Press(e.button);
    else HudButtons::Release(e.button);
  }
}

}  // namespace game
