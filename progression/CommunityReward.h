#pragma once
// The one-time reward for opening the players' community page, offered by the
// settings panel and the pause panel alike: whichever is pressed first pays it
// ("join_group" becomes 1 in the same store transaction as the reward), and
// neither pays it again. What it pays is "Data/CommunityReward.json".
#include <string>
#include <vector>

#include "core/ResourceItem.h"

namespace game {

class CommunityReward {
 public:
  /// What the reward is (the data file's items; 200 coins when it is refused).
  static const std::vector<ResourceItem>& Items();
  /// Why the data file was refused; empty when it was read.
  static const std::string& LoadError();
  /// Whether it is still to be had (the buttons show it while so).
  static bool Available();
  /// Opens the community page; the first time, also grants the reward, logs
  /// it and returns it (for the claim panel). Afterwards returns nothing.
  static std::vector<ResourceItem> Claim();
};

}  // namespace game
