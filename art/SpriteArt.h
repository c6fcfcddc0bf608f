#pragma once
// The game's sprites made by code: pickups (coin, heart, key, star, gem), HUD
// icons, the world tiles, hazards (saw, spikes, their glow) and the flag,
// registered into the engine's sprite registry under their names. A PNG of the
// same name under assets/sprites/ replaces any of them.
#include <string>
#include <vector>

namespace game {

class SpriteArt {
 public:
  /// Registers every recipe (the game's bootstrap and the gallery do this).
  static void Register();
  static const std::vector<std::string>& Names();
};

}  // namespace game
