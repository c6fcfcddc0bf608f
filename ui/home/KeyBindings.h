#pragma once
// The keyboard side of the settings' controls: which play actions a player
// can rebind, and the rebinding rule. A rebound action answers to the one new
// key (its gamepad buttons stay); the key is taken from any other action, and
// an action left with no key at all gets the rebound action's old key, so no
// action is ever stranded without one. The back key (Escape), the Android back
// and F11 (fullscreen) are reserved. Bindings are stored as "input_bindings".
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace game {

class KeyBindings {
 public:
  struct Row {
    std::string action;  // engine::InputActions name
    std::string term;    // its label's term
  };
  /// Jump, left, right, the two items, the skill.
  static const std::vector<Row>& Rows();
  /// Whether a key may be bound to a play action.
  static bool Bindable(engine::KeyCode key);
  /// Binds `key` to `action` as above; false (nothing changes) for a reserved key or unknown action.
  static bool Rebind(const std::string& action, engine::KeyCode key);
  /// The action's keys for a label: "Space / Up / W" ("-" with none).
  static std::string KeysText(const std::string& action);
  /// Every action back to its default keys.
  static void ResetAll();
};

}  // namespace game
