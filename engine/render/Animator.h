#pragma once
// The animator state machine, as a stand-in: named states with durations and
// loop flags, transitions fired by triggers (from one state or from any) and
// automatic exits at a state's end. Controllers come from
// assets/Data/Animations.json ("animators": name -> controller) or from code.
// A state may list sprite frames, which it shows on the object's SpriteRenderer.
//
//   "CheckPoint": { "default": "idle",
//     "states": { "idle": { "duration": 1, "loop": true },
//                 "active": { "duration": 0.5, "next": "on" }, "on": {} },
//     "transitions": [ { "from": "idle", "trigger": "Active", "to": "active" } ] }
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

struct AnimatorStateDef {
  std::string name;
  float duration = 1;
  bool loop = true;
  std::string next;                 // played at the end of a non-looping state ("" stays)
  std::vector<std::string> frames;  // sprite names shown evenly over the duration
};

struct AnimatorTransition {
  std::string from;     // "" or "Any": any state
  std::string trigger;
  std::string to;
};

struct AnimatorController {
  std::string name;
  std::string defaultState;
  std::map<std::string, AnimatorStateDef> states;
  std::vector<AnimatorTransition> transitions;

  /// Parses one controller; false with a reason on a malformed one.
  static bool FromJson(const std::string& name, const nlohmann::json& j, AnimatorController& out, std::string& error);
  /// A registered or data-defined controller; null (logged once) if unknown.
  static std::shared_ptr<const AnimatorController> Find(const std::string& name);
  static void Register(std::shared_ptr<const AnimatorController> controller);
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // 1 per play of the state (keeps growing when looping)
  float length = 1;
  bool loop = true;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
 public:
  /// Editor field: the controller to use.
  std::string controllerName;
  float speed = 1;
  bool useUnscaledTime = false;

  void SetController(std::shared_ptr<const AnimatorController> c);
  /// Sets a trigger: it fires the first matching transition now, or waits
  /// (until it fires or is reset) when none matches the current state.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool IsTriggerSet(const std::string& trigger) const { return triggers_.count(trigger) > 0; }
  /// Jumps to a state (normalized time 0..1 into it).
  void Play(const std::string& state, float normalizedTime = 0);
  /// Back to the default state from its start, triggers cleared (restart).
  void Rebind();
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  const std::string& currentState() const { return state_; }

  /// After the state changed (new state's name).
  Event<const std::string&> stateEntered;
  /// At the end of each play of a state.
  Event<const std::string&> stateCompleted;

  /// Once: loads the controller and enters its default state.
  void Awake() override;
  /// Every frame while enabled: advances time, fires waiting triggers and exits.
  void Update() override;

 private:
  void Enter(const std::string& state, float time);
  bool TryFire();
  void ShowFrame();
  std::shared_ptr<const AnimatorController> controller_;
  std::string state_;
  float time_ = 0;
  std::set<std::string> triggers_;
};

}  // namespace engine
