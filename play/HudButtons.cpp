/*
 * Maps button names to handlers and a held flag in one shared state. Press and Release pass only
 * real changes of a bound button, set the flag, run the handler and then tell the listeners.
 */
#include "play/HudButtons.h"

#include <vector>

namespace game {
namespace {

struct Binding {
  uint64_t id = 0;
  HudButtons::Handlers handlers;
};

struct State {
  std::map<std::string, Binding> bound;
  std::map<std::string, bool> pressed;
  uint64_t nextId = 0;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

engine::Event<const std::string&, bool>& HudButtons::changed() {
  static engine::Event<const std::string&, bool> e;
  return e;
}

engine::Subscription HudButtons::Bind(const std::string& button, Handlers handlers) {
  uint64_t id = ++S().nextId;
  S().bound[button] = Binding{id, std::move(handlers)};
  S().pressed[button] = false;
  // The id ties a subscription to its own binding: if a button is bound as 1 and again as 2, the
  // end of 1 leaves 2 in place.
  return engine::Subscription([button, id] {
    auto it = S().bound.find(button);
    if (it != S().bound.end() && it->second.id == id) {
      S().bound.erase(it);
      S().pressed[button] = false;
    }
  });
}

void HudButtons::Press(const std::string& button) {
  auto it = S().bound.find(button);
  if (it == S().bound.end() || S().pressed[button]) return;
  S().pressed[button] = true;
  // The handler is copied before the call, so it may unbind its own button while running.
  if (auto f = it->second.handlers.press) f();
  changed().Invoke(button, true);
}

void HudButtons::Release(const std::string& button) {
  auto it = S().bound.find(button);
  if (it == S().bound.end() || !S().pressed[button]) return;
  S().pressed[button] = false;
  if (auto f = it->second.handlers.release) f();
  changed().Invoke(button, false);
}

bool HudButtons::IsPressed(const std::string& button) {
  auto it = S().pressed.find(button);
  return it != S().pressed.end() && it->second;
}

bool HudButtons::IsBound(const std::string& button) { return S().bound.count(button) > 0; }

void HudButtons::ReleaseAll() {
  // Names are gathered first because handlers run by Release may change the map being walked.
  std::vector<std::string> held;
  for (auto& [name, down] : S().pressed)
    if (down) held.push_back(name);
  for (auto& n : held) Release(n);
}

void HudButtons::ResetForTests() {
  // nextId is kept, so a subscription from before the reset cannot match a later binding.
  S().bound.clear();
  S().pressed.clear();
}

}  // namespace game
