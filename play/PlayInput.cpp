#include "play/PlayInput.h"

#include <algorithm>
#include <string_view>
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
  // The queue being applied and the buttons seen in it: kept between steps so
  // applying input allocates nothing.
  std::vector<std::pair<std::string, bool>> applying;
  std::vector<std::string_view> pressedNow, deferred;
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
    State& s = S();
    s.applying.swap(s.queue);
    s.queue.clear();
    s.pressedNow.clear();
    s.deferred.clear();
    auto has = [](const std::vector<std::string_view>& v, std::string_view b) {
      return std::find(v.begin(), v.end(), b) != v.end();
    };
    // A press lasts at least one step: a tap shorter than a step still jumps,
    // its release (and what follows for that button) waits for the next step.
    for (auto& [button, press] : s.applying) {
      if (has(s.deferred, button) || (!press && has(s.pressedNow, button))) {
        if (!has(s.deferred, button)) s.deferred.push_back(button);
        s.queue.emplace_back(button, press);
        continue;
      }
      if (press) {
        if (!has(s.pressedNow, button)) s.pressedNow.push_back(button);
        HudButtons::Press(button);
      } else {
        HudButtons::Release(button);
      }
    }
    s.applying.clear();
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
  for (auto* v : {&S().queue, &S().applying}) v->reserve(PlayInput::MAX_QUEUED + 1);
  S().pressedNow.reserve(PlayInput::MAX_QUEUED);
  S().deferred.reserve(PlayInput::MAX_QUEUED);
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
