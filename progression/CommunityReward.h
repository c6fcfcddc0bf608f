#pragma once
// The one-time reward for opening the players' community page, offered by the
// settings panel and the pause panel alike: whichever is pressed first pays it
// ("join_group" becomes 1 in the same store transaction as the coins), and
// neither pays it again.
#include <optional>

#include "core/ResourceItem.h"

namespace game {

class CommunityReward {
 public:
  /// What the reward is: 200 coins.
  static ResourceItem Item();
  /// Whether it is still to be had (the buttons show it while so).
  static bool Available();
  /// Opens the community page; the first time, also grants the reward, logs
  /// it and returns it (for the claim panel). Afterwards returns nothing.
  static std::optional<ResourceItem> Claim();
};

}  // namespace game
