#pragma once
// The game's actions ("left", "right", "jump", "item1", "item2", "skill",
// "pause"), each fed by keys, gamepad buttons, the gamepad stick, on-screen
// HUD buttons and scripted presses. Bindings are stored in the store under
// "input_bindings" (JSON) so a settings screen can change them:
//
//   { "jump": { "keys": ["Space", "Up", "W"], "buttons": ["A"] }, ... }
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct ActionBinding {
  std::vector<KeyCode> keys;
  std::vector<GamepadButton> buttons;
  int stickAxis = 0;        // 0 none, 1 x, 2 y
  float stickDirection = 0;  // -1 or 1: which half of the axis
};

class InputActions {
 public:
  static constexpr const char* LEFT = "left";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* JUMP = "jump";
  static constexpr const char* ITEM1 = "item1";
  static constexpr const char* ITEM2 = "item2";
  static constexpr const char* SKILL = "skill";
  static constexpr const char* PAUSE = "pause";
  static constexpr const char* STORE_KEY = "input_bindings";

  /// Held this frame by any source.
  static bool Held(const std::string& action);
  /// Went from not held to held at this frame's start.
  static bool Pressed(const std::string& action);
  static bool Released(const std::string& action);
  /// -1..1 from left/right (the stick gives values in between).
  static float Horizontal();

  /// On-screen buttons and scripts: a source holds an action until it lets go.
  /// Several sources may hold the same action; it is released when all let go.
  static void SetHeld(const std::string& action, const std::string& source, bool held);
  /// Scripted press/release for tests and the headless runner (source "script").
  static void InjectPress(const std::string& action) { SetHeld(action, "script", true); }
  static void InjectRelease(const std::string& action) { SetHeld(action, "script", false); }

  static const std::vector<std::string>& Actions();
  static ActionBinding Binding(const std::string& action);
  /// Replaces a binding and stores every binding.
  static void SetBinding(const std::string& action, const ActionBinding& binding);
  static ActionBinding DefaultBinding(const std::string& action);
  /// Back to the defaults (and stored).
  static void ResetBindings();
  /// Reads the stored bindings (unknown names are ignored; a broken document
  /// keeps the defaults, with a warning).
  static void Load();
  /// Releases every source and forgets edges (tests).
  static void Reset();
  /// Registers the per-frame sampling with the engine (idempotent; Input does it).
  static void EnsureRegistered();
  /// Recomputes the actions from the raw input (the engine does this each frame).
  static void Sample();
};

}  // namespace engine
