/*
 * Collects HUD button changes as script events, each stamped with the current physics step, in one
 * static State that all the methods share. Start subscribes to the buttons and to level starts and
 * wins; a level start empties the events, and a win saves them and sets done, which mutes
 * recording until Start or Stop clears it.
 */
#include "app/run/InputRecorder.h"

#include "play/GameController.h"
#include "play/HudButtons.h"
#include "play/PlayInput.h"
#include "engine/core/Log.h"

namespace game {
namespace {

struct State {
  // Also serves as the on switch: an empty path means nothing is being recorded.
  std::string path;
  InputScript script;
  engine::Subscription sub, started, won;
  bool done = false;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void InputRecorder::Start(const std::string& path) {
  S().path = path;
  S().script = {};
  S().done = false;
  S().sub = HudButtons::changed().Subscribe([](const std::string& button, bool press) {
    if (S().done) return;
    S().script.events.push_back({PlayInput::CurrentStep(), button, press});
  });
  S().started = GameController::levelStarted().Subscribe([] { LevelStarted(); });
  S().won = GameController::levelWon().Subscribe([](int stars) { LevelWon(stars); });
}

bool InputRecorder::Active() { return !S().path.empty(); }

void InputRecorder::LevelStarted() {
  if (!Active() || S().done) return;
  S().script = {};
}

void InputRecorder::LevelWon(int stars) {
  if (!Active() || S().done) return;
  S().script.expectResult = "won";
  S().script.expectStars = stars;
  std::string error;
  // Save has to run before done is set, because it returns true without writing once done is true.
  if (Save(error)) engine::Log::Info("recording: solution written to ", S().path);
  else engine::Log::Error("recording: ", error);
  S().done = true;
}

bool InputRecorder::Save(std::string& error) {
  if (!Active()) return true;
  if (S().done) return true;
  return S().script.Save(S().path, error);
}

const InputScript& InputRecorder::Recorded() { return S().script; }

void InputRecorder::Stop() {
  S().sub.Reset();
  S().started.Reset();
  S().won.Reset();
  S().path.clear();
  S().script = {};
  S().done = false;
}

}  // namespace game
