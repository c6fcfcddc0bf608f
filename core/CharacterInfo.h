#pragma once
// One row of the character table: who the character is and how it looks.
#include <string>

#include "core/ResourceType.h"
#include "engine/render/BallSkin.h"

namespace game {

struct CharacterInfo {
  std::string name;                               ///< shown in the shop
  ResourceDetail detail = ResourceDetail::None;
  std::string skinName;                           ///< the ball skeleton's skin
  std::string animName;                           ///< animation shown in menus
  bool isPremium = false;                         ///< owned by every player (granted by the daily bonus)
  std::string sprite;                             ///< the character's picture (sprite name)
  /// Colours, pattern and accessories of the generated ball art; its name is skinName.
  engine::BallSkin look;
};

}  // namespace game
