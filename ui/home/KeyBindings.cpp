/*
 * Applies the rebinding rule to the engine's input actions and turns their keys into label text.
 * No bindings are kept here: they are read from InputActions, and Rebind changes copies and writes
 * them back with SetBinding. Rows fixes the order of the actions in the settings panel, whose row
 * numbers index into it.
 */
#include "ui/home/KeyBindings.h"

#include <algorithm>

#include "engine/input/InputActions.h"

namespace game {

using engine::InputActions;
using engine::KeyCode;

const std::vector<KeyBindings::Row>& KeyBindings::Rows() {
  static const std::vector<Row> rows = {
      {InputActions::JUMP, "settings_key_jump"},   {InputActions::LEFT, "settings_key_left"},
      {InputActions::RIGHT, "settings_key_right"}, {InputActions::ITEM1, "settings_key_item_heart"},
      {InputActions::ITEM2, "settings_key_item_shield"}, {InputActions::SKILL, "settings_key_skill"},
  };
  return rows;
}

bool KeyBindings::Bindable(KeyCode key) {
  return key != KeyCode::None && key != KeyCode::Count && key != KeyCode::Escape && key != KeyCode::AndroidBack &&
         key != KeyCode::F11;
}

// With jump on Space and W and left on A alone, binding A to jump empties left, which then gets
// Space; jump ends with A only. An action that still has another key just loses the shared one.
bool KeyBindings::Rebind(const std::string& action, KeyCode key) {
  const auto& all = InputActions::Actions();
  if (!Bindable(key) || std::find(all.begin(), all.end(), action) == all.end()) return false;
  engine::ActionBinding mine = InputActions::Binding(action);
  KeyCode old = mine.keys.empty() ? KeyCode::None : mine.keys.front();
  for (const std::string& other : all) {
    if (other == action) continue;
    engine::ActionBinding b = InputActions::Binding(other);
    auto it = std::find(b.keys.begin(), b.keys.end(), key);
    if (it == b.keys.end()) continue;
    b.keys.erase(it);
    // Swap rather than strand: the other action takes the key this one gives up.
    if (b.keys.empty() && old != KeyCode::None && old != key) b.keys.push_back(old);
    InputActions::SetBinding(other, b);
  }
  mine.keys = {key};
  InputActions::SetBinding(action, mine);
  return true;
}

std::string KeyBindings::KeysText(const std::string& action) {
  std::string out;
  for (KeyCode k : InputActions::Binding(action).keys) out += (out.empty() ? "" : " / ") + std::string(engine::KeyName(k));
  return out.empty() ? "-" : out;
}

void KeyBindings::ResetAll() { InputActions::ResetBindings(); }

}  // namespace game
