#include "ui/DataAssetCheck.h"

#include "core/DataAssets.h"
#include "core/ResourceItemCollection.h"
#include "engine/core/Log.h"
#include "progression/DailyRewards.h"
#include "progression/GiftData.h"
#include "progression/LifeRefillData.h"
#include "progression/LuckySpin.h"
#include "ui/loading/LoadNewSceneController.h"

namespace game {
namespace {

std::string& CommunityRewardError() {
  static std::string error;
  return error;
}

}  // namespace

const std::vector<ResourceItem>& CommunityReward() {
  static const std::vector<ResourceItem> items = [] {
    std::string& error = CommunityRewardError();
    auto c = ResourceItemCollection::Load("Data/CommunityReward", error);
    if (c && c->items.empty()) error = "Data/CommunityReward.json: items: expected at least one reward";
    if (c && error.empty()) return c->items;
    engine::Log::Error(error, "; the community reward is 200 coins");
    ResourceItem coins;
    coins.type = ResourceType::Coin;
    coins.quantity = 200;
    return std::vector<ResourceItem>{coins};
  }();
  return items;
}

std::vector<std::string> CheckDataAssets() {
  // Each Get() loads its table once; a refused one has already said why.
  std::vector<std::string> refused;
  if (ReviveData::Get().levels.empty()) refused.push_back("Data/ReviveData.json");
  if (LevelRewardData::Get().levelRewards.empty()) refused.push_back("Data/LevelRewardData.json");
  if (GiftDataNoel::Get().giftNoels.empty()) refused.push_back("Data/GiftDataNoel.json");
  if (LifeRefillData::Get().levels.empty()) refused.push_back("Data/LifeRefillData.json");
  GiftData::Instance();
  if (!GiftData::LoadError().empty()) refused.push_back("Data/GiftData.json");
  SpinData::Instance();
  if (!SpinData::LoadError().empty()) refused.push_back("Data/SpinData.json");
  DailyRewardData::Instance();
  if (!DailyRewardData::LoadError().empty()) refused.push_back("Data/DailyRewardData.json");
  BackgroundData::Get();
  CommunityReward();
  if (!CommunityRewardError().empty()) refused.push_back("Data/CommunityReward.json");
  for (auto& file : refused) engine::Log::Error("data asset refused at start: ", file);
  return refused;
}

}  // namespace game
