#include "progression/CommunityReward.h"

#include <span>

#include "core/GameData.h"
#include "services/ExternalPages.h"
#include "services/GameAnalytics.h"
#include "services/GameSDKSettings.h"

namespace game {

ResourceItem CommunityReward::Item() {
  ResourceItem item;
  item.type = ResourceType::Coin;
  item.quantity = 200;
  item.countable = true;
  return item;
}

bool CommunityReward::Available() { return !GameData::JoinGroup(); }

std::optional<ResourceItem> CommunityReward::Claim() {
  ExternalPages::Open(GameSDKSettings::Get().supportLink, "community");
  if (GameData::JoinGroup()) return std::nullopt;
  ResourceItem item = Item();
  {
    GameData::Transaction tx;  // the reward and the flag land together: granted exactly once
    GameData::ClaimResourceItems(std::span<const ResourceItem>(&item, 1));
    GameData::SetJoinGroup(true);
  }
  GameAnalytics::LogGetItem(item.type, item.quantity, "join_group", "join_group", "join_group");
  return item;
}

}  // namespace game
