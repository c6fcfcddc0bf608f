#include "play/PlayInput.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputActions.h"
#include "play/GameController.h"
#include "play/HudButtons.h"

namespace game {
namespace {

using A = engine::InputActions;

struct State {
  std::vector<std::pair<std::string, bool>> queue;
  engine::Event<long> stepSources;
  engine::Subscription levelStarted;
};

State& S() {
  static State s;
  return s;
}

class InputSystem : public engine::Subsystem {
 public:
  InputSystem() { order = -980; }  // after the engine sampled its actions
  // Edges of this frame's sample wait for the next step.
  void OnBeginFrame() override {
    for (const auto& m : PlayInput::Buttons()) {
      if (A::Pressed(m.action)) PlayInput::Queue(m.button, true);
      if (A::Released(m.action)) PlayInput::Queue(m.button, false);
    }
  }
  void OnReset() override { S().queue.clear(); }
  void OnBeforeFixedStep() override {
    S().stepSources.Invoke(PlayInput::CurrentStep());
    auto queue = std::move(S().queue);
    S().queue.clear();
    // A press lasts at least one step: a tap shorter than a step still jumps,
    // its release (and what follows for that button) waits for the next step.
    std::set<std::string> pressedNow, deferred;
    for (auto& [button, press] : queue) {
      if (deferred.count(button) || (!press && pressedNow.count(button))) {
        deferred.insert(button);
        S().queue.emplace_back(button, press);
        continue;
      }
      if (press) {
        pressedNow.insert(button);
        HudButtons::Press(button);
      } else {
        HudButtons::Release(button);
      }
    }
  }
};

}  // namespace

const PlayInput::Mapping (&PlayInput::Buttons())[6] {
  static const Mapping buttons[6] = {{A::LEFT, "left"},         {A::RIGHT, "right"},        {A::JUMP, "jump"},
                                     {A::ITEM1, "item_heart"}, {A::ITEM2, "item_shield"}, {A::SKILL, "skill"}};
  return buttons;
}

void PlayInput::EnsureRegistered() {
  static bool done = false;
  if (done) return;
  done = true;
  A::EnsureRegistered();
  static InputSystem* sys = new InputSystem;  // lives for the process
  engine::World::Get().AddSubsystem(sys);
  // A key still held from before a (re)load keeps moving the new ball.
  S().levelStarted = GameController::levelStarted().Subscribe([] {
    for (const auto& m : Buttons())
      if (A::Held(m.action)) Queue(m.button, true);
  });
}

void PlayInput::Queue(const std::string& button, bool press) {
  auto& q = S().queue;
  if (q.size() >= MAX_QUEUED) q.erase(q.begin());
  q.emplace_back(button, press);
}

engine::Subscription PlayInput::AddStepSource(std::function<void(long step)> source) {
  return S().stepSources.Subscribe(std::move(source));
}

long PlayInput::CurrentStep() {
  long done = GameController::StepsSinceStart();
  return engine::Time::inFixedTimeStep() ? done - 1 : done;
}

}  // namespace game
