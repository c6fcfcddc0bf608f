#pragma once
// How a level's plain objects look: terrain in the world's tiles with a lip
// on its tops (GroundArt), and the tagged hazards and markers drawn so they
// read at a glance: whole spikes on a red glow, spike beds in deadly pits,
// water with a rippling surface, checkpoint flags, and the goal as a finish
// gate. Elements with a class draw themselves; bounds, exits and zoom areas
// stay invisible.
#include <string>

#include "engine/core/GameObject.h"
#include "level/TiledMap.h"

namespace game {

class LevelArt {
 public:
  /// `world` picks the palette (0 spring, 1 temple, 2 factory, 3 ice, 4 Christmas).
  static void Decorate(engine::GameObject& object, const TiledObject& shape, bool ground, const std::string& tag,
                       int world);
};

}  // namespace game
