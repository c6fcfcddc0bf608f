/*
 * Listens to the play input's physics steps and hands over each script event once its step
 * arrives.
 */
#include "app/run/ScriptedInput.h"

#include "play/PlayInput.h"

namespace game {

void ScriptedInput::Awake() {
  PlayInput::EnsureRegistered();
  source_ = PlayInput::AddStepSource([this](long step) { Step(step); });
}

void ScriptedInput::OnDestroy() { source_.Reset(); }

void ScriptedInput::Step(long step) {
  if (!isActiveAndEnabled()) return;
  // Stops at the first event still ahead, so the events must be sorted by step.
  while (next_ < script.events.size() && script.events[next_].step <= step) {
    const InputEvent& e = script.events[next_++];
    PlayInput::Queue(e.button, e.press);
  }
}

}  // namespace game
