/*
 * Loads a reward list once, with a built-in fallback, and pays it under the guard of the stored
 * JoinGroup flag. Items fills the shared error text while it loads, which is why LoadError calls
 * Items first.
 */
#include "progression/CommunityReward.h"

#include <span>

#include "core/GameData.h"
#include "core/ResourceItemCollection.h"
#include "engine/core/Log.h"
#include "services/ExternalPages.h"
#include "services/GameAnalytics.h"
#include "services/GameSDKSettings.h"

namespace game {

namespace {

std::string& Error() {
  static std::string error;
  return error;
}

}  // namespace

const std::vector<ResourceItem>& CommunityReward::Items() {
  // The static runs the loader on first use only, so a refused file is not tried again in the same
  // run.
  static const std::vector<ResourceItem> items = [] {
    std::string& error = Error();
    auto c = ResourceItemCollection::Load("Data/CommunityReward", error);
    if (c && c->items.empty()) error = "Data/CommunityReward.json: items: expected at least one reward";
    if (c && error.empty()) return c->items;
    engine::Log::Error(error, "; the community reward is 200 coins");
    ResourceItem coins;
    coins.type = ResourceType::Coin;
    coins.quantity = 200;
    coins.countable = true;
    return std::vector<ResourceItem>{coins};
  }();
  return items;
}

const std::string& CommunityReward::LoadError() {
  Items();
  return Error();
}

bool CommunityReward::Available() { return !GameData::JoinGroup(); }

std::vector<ResourceItem> CommunityReward::Claim() {
  // The page opens before the flag is tested, so later presses still open it but get an empty
  // list.
  ExternalPages::Open(GameSDKSettings::Get().supportLink, "community");
  if (GameData::JoinGroup()) return {};
  const std::vector<ResourceItem>& items = Items();
  {
    GameData::Transaction tx;  // the reward and the flag land together: granted exactly once
    GameData::ClaimResourceItems(std::span<const ResourceItem>(items));
    GameData::SetJoinGroup(true);
  }
  // Logged after the transaction's scope has closed, and only on the press that paid.
  for (auto& item : items) GameAnalytics::LogGetItem(item.type, item.quantity, "join_group", "join_group", "join_group");
  return items;
}

}  // namespace game
