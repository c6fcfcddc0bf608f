#pragma once
// The start-up check of every tuned table in assets/Data/: each is loaded once
// by its own loader, and a file of the wrong shape is refused there with a
// message naming the file and the entry. This gathers what was refused so the
// start logs it in one place (and tests can ask).
#include <string>
#include <vector>

#include "core/ResourceItem.h"

namespace game {

/// Loads every table; returns one line per refused file (empty: all good).
std::vector<std::string> CheckDataAssets();

/// The one-time reward for visiting the community page (data asset
/// "Data/CommunityReward", a ResourceItemCollection); 200 coins when refused.
const std::vector<ResourceItem>& CommunityReward();

}  // namespace game
