#pragma once
// What the loading screen does with the store before anything else at every
// start: record the launch time and, on the very first open, give the new
// player 3 lives and the starting characters.
#include "engine/platform/DateTime.h"

namespace game {

class FirstOpenSetup {
 public:
  /// Stores `now` as the last launch; on the first open also sets 3 lives,
  /// grants and selects CharacterColor, grants CharacterHalloween and stores
  /// `now` as the first launch. Returns whether this was the first open.
  static bool Run(const engine::DateTime& now);
};

}  // namespace game
