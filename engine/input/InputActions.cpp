/*
 * Turns raw keys, gamepad buttons, the stick and named sources into per-action held, pressed and
 * released states. Once registered, a subsystem calls Sample at the start of a frame; it compares
 * the new input with the previous sample, and the query methods only read what it left behind.
 * Bindings and states sit in two maps of one shared State, keyed by action name. Bindings load
 * lazily from PlayerPrefs, and changing one writes the whole set back. SetHeld only edits an
 * action's sources, so its effect shows after the next Sample.
 */
#include "engine/input/InputActions.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {

struct ActionState {
  bool held = false, pressed = false, released = false;
  float analog = 0;
  // A set, so a source that holds twice still counts once and a single release lets it go.
  std::set<std::string> sources;
};

struct State {
  std::map<std::string, ActionBinding> bindings;
  // May contain names with no binding: SetHeld creates a state for whatever action it is given.
  std::map<std::string, ActionState> actions;
  bool loaded = false;
};
// Allocated once and never freed, so the state stays valid for calls made during static
// destruction at exit.
State& S() {
  static State* s = new State;
  return *s;
}

class ActionSystem : public Subsystem {
 public:
  ActionSystem() { order = -990; }  // after raw input and the UI (HUD buttons)
  void OnBeginFrame() override { InputActions::Sample(); }
};


void EnsureLoaded() {
  if (!S().loaded) InputActions::Load();
}

// Writes keys and buttons by name, the form Load reads back. The stick fields appear only when an
// axis is bound, and Load takes their absence as no stick.
nlohmann::json ToJson() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [name, b] : S().bindings) {
    nlohmann::json a;
    a["keys"] = nlohmann::json::array();
    for (KeyCode k : b.keys) a["keys"].push_back(KeyName(k));
    a["buttons"] = nlohmann::json::array();
    for (GamepadButton g : b.buttons) a["buttons"].push_back(GamepadButtonName(g));
    if (b.stickAxis) {
      a["stick"] = (b.stickAxis == 1 ? "x" : "y");
      a["direction"] = b.stickDirection;
    }
    j[name] = a;
  }
  return j;
}

void Store() { PlayerPrefs::SetString(InputActions::STORE_KEY, ToJson().dump()); }

}  // namespace

void InputActions::EnsureRegistered() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a call that comes back here through Input::EnsureRegistered
  // returns at once instead of recursing.
  done = true;
  static ActionSystem* sys = new ActionSystem;  // lives for the process
  World::Get().AddSubsystem(sys);
  Input::EnsureRegistered();
}

const std::vector<std::string>& InputActions::Actions() {
  static const std::vector<std::string> a = {LEFT, RIGHT, JUMP, ITEM1, ITEM2, SKILL, PAUSE};
  return a;
}

// The last two values are the stick axis and direction: LEFT takes the negative half of x, RIGHT
// the positive half. An unknown action gets an empty binding.
ActionBinding InputActions::DefaultBinding(const std::string& action) {
  using K = KeyCode;
  using G = GamepadButton;
  if (action == LEFT) return {{K::Left, K::A}, {G::DPadLeft}, 1, -1};
  if (action == RIGHT) return {{K::Right, K::D}, {G::DPadRight}, 1, 1};
  if (action == JUMP) return {{K::Space, K::Up, K::W}, {G::A}, 0, 0};
  if (action == ITEM1) return {{K::Alpha1, K::Q}, {G::X}, 0, 0};
  if (action == ITEM2) return {{K::Alpha2, K::E}, {G::Y}, 0, 0};
  if (action == SKILL) return {{K::LeftShift, K::F}, {G::RightShoulder}, 0, 0};
  if (action == PAUSE) return {{K::P}, {G::Start}, 0, 0};
  return {};
}

void InputActions::Load() {
  auto& s = S();
  s.loaded = true;
  s.bindings.clear();
  // Defaults go in first, so actions missing from the stored document, or a document that can't be
  // used, still leave working bindings.
  for (auto& a : Actions()) s.bindings[a] = DefaultBinding(a);
  std::string text = PlayerPrefs::GetString(STORE_KEY, "");
  if (text.empty()) return;
  // With exceptions off, a syntax error yields a discarded value, which fails the is_object test
  // just as a valid array or number does.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::Warn("stored input bindings are not valid JSON; using the defaults");
    return;
  }
  for (auto& [name, v] : j.items()) {
    if (!v.is_object()) continue;
    // Starts empty, not from the default: a stored entry replaces the whole binding. With {"jump":
    // {"keys": ["W"]}}, jump loses its gamepad button as well as Space and Up.
    ActionBinding b;
    if (v.contains("keys") && v["keys"].is_array())
      for (auto& k : v["keys"])
        if (k.is_string())
          if (KeyCode code = KeyFromName(k.get<std::string>()); code != KeyCode::None) b.keys.push_back(code);
    if (v.contains("buttons") && v["buttons"].is_array())
      for (auto& g : v["buttons"])
        if (g.is_string())
          if (GamepadButton btn = GamepadButtonFromName(g.get<std::string>()); btn != GamepadButton::Count)
            b.buttons.push_back(btn);
    if (v.contains("stick") && v["stick"].is_string()) {
      std::string axis = v["stick"].get<std::string>();
      b.stickAxis = axis == "x" ? 1 : axis == "y" ? 2 : 0;
      b.stickDirection = v.value("direction", 1.0f) < 0 ? -1.f : 1.f;
    }
    s.bindings[name] = b;
  }
}

ActionBinding InputActions::Binding(const std::string& action) {
  EnsureLoaded();
  auto it = S().bindings.find(action);
  return it == S().bindings.end() ? ActionBinding{} : it->second;
}

void InputActions::SetBinding(const std::string& action, const ActionBinding& b) {
  // Store writes the whole map, so the saved bindings must be loaded first or they would be
  // overwritten by this one entry.
  EnsureLoaded();
  S().bindings[action] = b;
  Store();
}

void InputActions::ResetBindings() {
  // Counts as loaded without reading the store, whose old text Store then replaces. Bindings for
  // names outside Actions() are dropped too.
  S().loaded = true;
  S().bindings.clear();
  for (auto& a : Actions()) S().bindings[a] = DefaultBinding(a);
  Store();
}

void InputActions::SetHeld(const std::string& action, const std::string& source, bool held) {
  EnsureRegistered();
  auto& a = S().actions[action];
  if (held) a.sources.insert(source);
  else a.sources.erase(source);
}

// Clears held along with the sources, so the next Sample reports no release for what was down.
// Bindings are read again from the store on next use.
void InputActions::Reset() {
  for (auto& [n, a] : S().actions) a = ActionState{};
  S().loaded = false;
}

// Edges last until the next call: a second Sample with the same input turns pressed back to false.
// A source that presses and lets go between two samples leaves no edge.
void InputActions::Sample() {
  EnsureLoaded();
  auto& s = S();
  for (auto& [name, b] : s.bindings) s.actions[name];  // every bound action has a state
  for (auto& [name, a] : s.actions) {
    bool held = !a.sources.empty();
    float analog = held ? 1.f : 0.f;
    if (auto it = s.bindings.find(name); it != s.bindings.end()) {
      const ActionBinding& b = it->second;
      for (KeyCode k : b.keys) held = held || Input::GetKey(k);
      for (GamepadButton g : b.buttons) held = held || Input::GetGamepadButton(g);
      if (b.stickAxis) {
        Vec2 st = Input::gamepadStick();
        // The direction flips the wanted half to positive. With stick x at -0.6, LEFT gets 0.6 and
        // is held, while RIGHT gets -0.6 and ignores it.
        float v = (b.stickAxis == 1 ? st.x : st.y) * b.stickDirection;
        if (v > 0) {
          held = true;
          analog = std::max(analog, v);
        }
      }
      // Keys and buttons carry no strength of their own, so an action held by them alone counts as
      // full deflection.
      if (held && analog == 0) analog = 1;
    }
    // Both edges compare with the previous sample, so they must be worked out before a.held is
    // overwritten.
    a.pressed = held && !a.held;
    a.released = !held && a.held;
    a.held = held;
    a.analog = held ? std::max(analog, 0.f) : 0.f;
  }
}

bool InputActions::Held(const std::string& action) {
  EnsureRegistered();
  // Looks up with find so that asking about an unknown action returns false without creating a
  // state for it.
  auto it = S().actions.find(action);
  return it != S().actions.end() && it->second.held;
}
bool InputActions::Pressed(const std::string& action) {
  EnsureRegistered();
  auto it = S().actions.find(action);
  return it != S().actions.end() && it->second.pressed;
}
bool InputActions::Released(const std::string& action) {
  EnsureRegistered();
  auto it = S().actions.find(action);
  return it != S().actions.end() && it->second.released;
}
float InputActions::Horizontal() {
  EnsureRegistered();
  auto value = [](const char* n) {
    auto it = S().actions.find(n);
    return it == S().actions.end() ? 0.f : it->second.analog;
  };
  // Opposite inputs cancel: both keys down give 1 - 1 = 0, while the stick at -0.6 alone gives 0 -
  // 0.6 = -0.6.
  return Mathf::Clamp(value(RIGHT) - value(LEFT), -1.f, 1.f);
}

}  // namespace engine
