/*
 * Loads the tuned data tables at start and gathers the names of the refused files. Tables without
 * an error text are judged by being empty, the others by their LoadError. Each refused file is
 * logged, and the list goes back to the caller, which decides what to do about it.
 */
#include "ui/DataAssetCheck.h"

#include "core/DataAssets.h"
#include "core/ResourceItemCollection.h"
#include "engine/core/Log.h"
#include "progression/CommunityReward.h"
#include "progression/DailyRewards.h"
#include "progression/GiftData.h"
#include "progression/LifeRefillData.h"
#include "progression/LuckySpin.h"
#include "ui/loading/LoadNewSceneController.h"

namespace game {
std::vector<std::string> CheckDataAssets() {
  // Each Get() loads its table once; a refused one has already said why.
  std::vector<std::string> refused;
  // An empty table counts as refused, so a well-formed file with no entries is reported too.
  if (ReviveData::Get().levels.empty()) refused.push_back("Data/ReviveData.json");
  if (LevelRewardData::Get().levelRewards.empty()) refused.push_back("Data/LevelRewardData.json");
  if (GiftDataNoel::Get().giftNoels.empty()) refused.push_back("Data/GiftDataNoel.json");
  if (LifeRefillData::Get().levels.empty()) refused.push_back("Data/LifeRefillData.json");
  // Called only for the load it causes; the error text is read after it.
  GiftData::Instance();
  if (!GiftData::LoadError().empty()) refused.push_back("Data/GiftData.json");
  SpinData::Instance();
  if (!SpinData::LoadError().empty()) refused.push_back("Data/SpinData.json");
  DailyRewardData::Instance();
  if (!DailyRewardData::LoadError().empty()) refused.push_back("Data/DailyRewardData.json");
  BackgroundData::Get();
  if (!CommunityReward::LoadError().empty()) refused.push_back("Data/CommunityReward.json");
  for (auto& file : refused) engine::Log::Error("data asset refused at start: ", file);
  return refused;
}

}  // namespace game
