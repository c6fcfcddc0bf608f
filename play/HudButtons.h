#pragma once
// The play buttons by name: PlayInput presses and releases them at the start
// of each physics step for the keyboard, gamepad, on-screen widgets and input
// scripts alike, so a recording sees exactly what the player did and a replay
// does the same thing.
// The components that own a button (the ball for move and jump, the item and
// skill buttons) bind its handlers while they live.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"

namespace game {

class HudButtons {
 public:
  struct Handlers {
    std::function<void()> press;
    std::function<void()> release;
  };
  /// Binds a button's handlers; the binding ends when the returned subscription dies.
  [[nodiscard]] static engine::Subscription Bind(const std::string& button, Handlers handlers);
  /// Presses or releases a button (ignored when nothing is bound to it, or when
  /// it is already in that state).
  static void Press(const std::string& button);
  static void Release(const std::string& button);
  static bool IsPressed(const std::string& button);
  static bool IsBound(const std::string& button);
  /// Releases every held button (scene change, level end).
  static void ReleaseAll();
  /// Heard on every accepted press (true) or release (false), after the handler.
  static engine::Event<const std::string&, bool>& changed();
  static void ResetForTests();
};

}  // namespace game
