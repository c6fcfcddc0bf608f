#pragma once
// The UI kit's generated art: panel frames, the title ribbon, buttons in three
// styles, the close button, insets for counters and price tags, toggle and tab
// pieces, and the icons the boxes show (coin, gem, key, life, star come from
// the engine's art; heart item, shield item, video, lock and the other reward
// icons are made here). Each is registered under its sprite name, so a PNG of
// the same name in assets/sprites/ replaces it.
#include <string>
#include <vector>

namespace game {

class KitArt {
 public:
  /// Registers every recipe (idempotent).
  static void Register();
  /// The sprite names made here.
  static const std::vector<std::string>& Names();
};

}  // namespace game
