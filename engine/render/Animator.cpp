/*
 * Loads animator controllers from JSON and runs them as state machines that pick sprite frames.
 * Controllers sit in a process-wide registry, filled on first access and shared read-only, while
 * each Animator keeps its own state, time and pending triggers. Update first tries the triggers,
 * then advances time, reports a completed state, moves on to its follow-up and shows the frame.
 * State changes go through Enter, which sets the time, shows the frame and raises stateEntered.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
  std::set<std::string> warned;
  bool loaded = false;
};
Registry& Reg() {
  static Registry r;
  if (!r.loaded) {
    // Set before loading, so a file that is missing or broken is tried once and not again on every
    // lookup.
    r.loaded = true;
    std::string error;
    if (auto j = Resources::LoadJson("Data/Animations", error)) {
      if (j->contains("animators") && (*j)["animators"].is_object())
        for (auto& [name, v] : (*j)["animators"].items()) {
          auto c = std::make_shared<AnimatorController>();
          // A bad animator is logged and skipped; the others still load.
          if (AnimatorController::FromJson(name, v, *c, error)) r.controllers[name] = c;
          else Log::Error("Data/Animations: ", error);
        }
    }
  }
  return r;
}

}  // namespace

bool AnimatorController::FromJson(const std::string& name, const nlohmann::json& j, AnimatorController& out,
                                  std::string& error) {
  // On a false return the output may be partly filled, so the caller has to discard it.
  out = AnimatorController{};
  out.name = name;
  if (!j.is_object() || !j.contains("states") || !j["states"].is_object() || j["states"].empty()) {
    error = "animator '" + name + "' needs a non-empty \"states\" object";
    return false;
  }
  for (auto& [sname, sv] : j["states"].items()) {
    AnimatorStateDef s;
    s.name = sname;
    if (!sv.is_object()) {
      error = "animator '" + name + "' state '" + sname + "' is not an object";
      return false;
    }
    s.duration = sv.value("duration", 1.0f);
    // Playback divides by the duration, so zero must not get through; the negated comparison turns
    // away NaN as well.
    if (!(s.duration > 0)) {
      error = "animator '" + name + "' state '" + sname + "' needs a duration > 0";
      return false;
    }
    s.next = sv.value("next", std::string());
    // A state loops unless it names a follow-up. If "loop" is explicitly true, "next" is not
    // followed, because Update only moves on from states that do not loop.
    s.loop = sv.value("loop", s.next.empty());
    if (sv.contains("frames") && sv["frames"].is_array())
      for (auto& f : sv["frames"])
        if (f.is_string()) s.frames.push_back(f.get<std::string>());
    out.states[sname] = s;
  }
  out.defaultState = j.value("default", out.states.begin()->first);
  if (!out.states.count(out.defaultState)) {
    error = "animator '" + name + "' default state '" + out.defaultState + "' does not exist";
    return false;
  }
  if (j.contains("transitions") && j["transitions"].is_array())
    for (auto& t : j["transitions"]) {
      AnimatorTransition tr{t.value("from", std::string()), t.value("trigger", std::string()), t.value("to", std::string())};
      // An empty source means every state, which is how TryFire reads it.
      if (tr.from == "Any") tr.from.clear();
      if (tr.trigger.empty() || !out.states.count(tr.to) || (!tr.from.empty() && !out.states.count(tr.from))) {
        error = "animator '" + name + "' has a transition with an unknown state or no trigger";
        return false;
      }
      out.transitions.push_back(tr);
    }
  // Checked only after all states are read, since a state may name one that is listed later.
  for (auto& [sname, s] : out.states)
    if (!s.next.empty() && !out.states.count(s.next)) {
      error = "animator '" + name + "' state '" + sname + "' goes to unknown state '" + s.next + "'";
      return false;
    }
  return true;
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(const std::string& name) {
  auto& r = Reg();
  if (auto it = r.controllers.find(name); it != r.controllers.end()) return it->second;
  // The insert succeeds only the first time, so each unknown name is warned about once.
  if (r.warned.insert(name).second) Log::Warn("animator controller '", name, "' is not defined");
  return nullptr;
}

// Replaces a controller of the same name; animators already holding the old one keep it alive and
// go on using it.
void AnimatorController::Register(std::shared_ptr<const AnimatorController> c) {
  if (c) Reg().controllers[c->name] = std::move(c);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  Rebind();
}

void Animator::Awake() {
  // A controller set from code takes precedence over the name.
  if (!controller_ && !controllerName.empty()) controller_ = AnimatorController::Find(controllerName);
  Rebind();
}

void Animator::Rebind() {
  triggers_.clear();
  if (controller_) Enter(controller_->defaultState, 0);
}

// State, time and frame are updated before the event, so a listener already sees the new state.
void Animator::Enter(const std::string& state, float time) {
  state_ = state;
  time_ = time;
  ShowFrame();
  stateEntered.Invoke(state_);
}

// A trigger that fits no transition now stays pending and is tried again on each Update, until it
// fires, is reset or Rebind clears it.
void Animator::SetTrigger(const std::string& trigger) {
  triggers_.insert(trigger);
  TryFire();
}

void Animator::ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }

bool Animator::TryFire() {
  if (!controller_ || !enabled()) return false;
  // The first match in list order wins, and one call takes at most one transition.
  for (const auto& t : controller_->transitions) {
    if (!triggers_.count(t.trigger) || (!t.from.empty() && t.from != state_)) continue;
    // Removed before Enter, so a stateEntered listener that sets another trigger cannot fire this
    // one a second time.
    triggers_.erase(t.trigger);
    Enter(t.to, 0);
    return true;
  }
  return false;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!controller_) return;
  auto it = controller_->states.find(state);
  if (it == controller_->states.end()) {
    Log::Warn("animator '", controller_->name, "' has no state '", state, "'");
    return;
  }
  // Starting a 2-second state at 0.25 sets its time to 0.5 seconds.
  Enter(state, Mathf::Clamp01(normalizedTime) * it->second.duration);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  info.name = state_;
  if (controller_)
    if (auto it = controller_->states.find(state_); it != controller_->states.end()) {
      info.length = it->second.duration;
      info.loop = it->second.loop;
      // Not wrapped or clamped: 3 seconds into a 2-second state gives 1.5.
      info.normalizedTime = time_ / it->second.duration;
    }
  return info;
}

void Animator::ShowFrame() {
  if (!controller_) return;
  auto it = controller_->states.find(state_);
  if (it == controller_->states.end() || it->second.frames.empty()) return;
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr) return;
  const auto& s = it->second;
  // Looping time wraps, while a one-shot is held just short of its end so that its last frame
  // stays up. With 4 frames over 1 second, a looping time of 2.6 wraps to 0.6 and picks index 2.
  float t = s.loop ? std::fmod(time_, s.duration) : std::min(time_, s.duration * 0.9999f);
  size_t i = std::min(s.frames.size() - 1, static_cast<size_t>(t / s.duration * s.frames.size()));
  sr->SetSprite(s.frames[i]);
}

void Animator::Update() {
  if (!controller_) return;
  TryFire();
  auto it = controller_->states.find(state_);
  if (it == controller_->states.end()) return;
  const AnimatorStateDef& s = it->second;
  float before = time_;
  time_ += (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  if (s.loop) {
    // Compares the number of finished loops before and after the step. A long step from 0.9 to 3.1
    // with a duration of 1 still raises the event once.
    if (std::floor(time_ / s.duration) > std::floor(before / s.duration)) stateCompleted.Invoke(std::string(s.name));
  } else if (before < s.duration && time_ >= s.duration) {
    // Reached once per entry in normal forward play, as later steps begin at or past the duration.
    std::string done = s.name, next = s.next;  // a listener may swap the controller
    stateCompleted.Invoke(done);
    // The follow-up is entered only if the listener left the state alone, and it starts at 0,
    // dropping any overshoot.
    if (state_ == done && !next.empty()) Enter(next, 0);
  }
  // Looks the state up afresh, so a change made by a listener shows in the same update.
  ShowFrame();
}

}  // namespace engine
