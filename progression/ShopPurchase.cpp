#include "progression/ShopPurchase.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "core/GameData.h"
#include "engine/core/Log.h"
#include "progression/GiftData.h"

namespace game {
namespace {

// The scope every function below opens first, so each is one store
// transaction, flushed at its end: a purchase survives a kill, and a power cut.
struct StoreTransaction : GameData::Transaction {
  StoreTransaction() : GameData::Transaction(GameData::Transaction::Durability::Flush) {}
};

}  // namespace

// The kill tests of tests/e2e/ShopTest.cpp and SpinTest.cpp: SIGKILL, as
// `kill -9` would, after a purchase has paid and before it has granted.
void ShopPurchase::KillPointMidPurchase() {
  const char* v = std::getenv("BQ_KILL_MID_PURCHASE");
  if (v && std::strcmp(v, "1") == 0) {
    engine::Log::Warn("BQ_KILL_MID_PURCHASE: killing the process between paying and granting");
    std::raise(SIGKILL);
  }
}

bool ShopPurchase::BuyWithCurrency(ResourceType currency, int price, std::span<const ResourceItem> items) {
  StoreTransaction transaction;
  if (price < 0 || !GameData::SubtractCurrency(currency, price)) return false;
  KillPointMidPurchase();
  GameData::ClaimResourceItems(items);
  return true;
}

void ShopPurchase::GrantForVideo(std::span<const ResourceItem> items) {
  StoreTransaction transaction;
  GameData::ClaimResourceItems(items);
}

int ShopPurchase::WatchTowardCharacter(ResourceDetail detail, int adsPrice) {
  StoreTransaction transaction;
  GameData::IncreaseAdsWatchsForCharacter(detail);
  int watched = GameData::GetAdsWatchesForCharacter(detail);
  if (adsPrice > 0 && watched >= adsPrice && !GameData::HasCharacter(detail)) {
    GameData::ClaimCharacter(detail);
    GameData::SetTemporarySelectedCharacter(ResourceDetail::None);
    GameData::SetSelectedCharacter(detail);
  }
  return watched;
}

void ShopPurchase::LendCharacter(ResourceDetail detail) {
  StoreTransaction transaction;
  GameData::SetTemporarySelectedCharacter(detail);
  GameData::SetTryFreeCharacter(detail);
}

void ShopPurchase::GiveAndSelectCharacter(ResourceDetail detail) {
  StoreTransaction transaction;
  if (!GameData::HasCharacter(detail)) GameData::ClaimCharacter(detail);
  GameData::SetSelectedCharacter(detail);
}

void ShopPurchase::ClaimGift(int level, const ResourceItem& prize) {
  StoreTransaction transaction;
  GameData::SetLevelRecieveGiftBox(level, 1, GameData::strNoel);
  ResourceItem one[] = {prize};
  GameData::ClaimResourceItems(one);
  // The gift box counts the coins it gives (gems count only in the chest room).
  if (prize.type == ResourceType::Coin) CountReceived(prize);
}

std::optional<ResourceItem> ShopPurchase::OpenChest(GiftData& gifts, int level, int time, bool spendKey) {
  StoreTransaction transaction;
  auto prize = gifts.GetTreasureChestReward(level, time);
  if (!prize) return std::nullopt;
  ResourceItem one[] = {*prize};
  GameData::ClaimResourceItems(one);
  CountReceived(*prize);
  if (spendKey) GameData::SetKeys(GameData::Keys() - 1);
  return prize;
}

void ShopPurchase::CountReceived(const ResourceItem& prize) {
  int amount = prize.countable ? prize.quantity : 1;
  if (prize.type == ResourceType::Coin) GameData::SetCoinReceived(GameData::CoinReceived() + amount);
  if (prize.type == ResourceType::Gem) GameData::SetGemReceived(GameData::GemReceived() + amount);
}

}  // namespace game
