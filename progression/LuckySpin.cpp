/*
 * Runs one spin from payment to granted prize. TakeSpin takes the payment, makes two rolls, lets
 * IndexSpinRewardItem pick a slot and PrizeOf pick the prize, then grants it and moves the price
 * on with NextPrice, inside one transaction. The state lives in GameData: the count of spins ever
 * taken steers the draw, while the day's paid count and the current price form a ladder that a
 * daily free spin can reset.
 */
#include "progression/LuckySpin.h"

#include <algorithm>
#include <cmath>

#include "core/DataAssetReader.h"
#include "core/GameData.h"
#include "engine/core/Random.h"
#include "engine/platform/GameClock.h"
#include "progression/ShopPurchase.h"

namespace game {
namespace {

ResourceItem Item(ResourceType type, int quantity) { return ResourceItem{type, ResourceDetail::None, quantity}; }

SpinRewardItem Fixed(int weight, ResourceType type, int quantity) {
  return {weight, TypeGift::resource, {{Item(type, quantity), 100}}};
}

// The order matters as much as the weights, because IndexSpinRewardItem refers to slots 1, 4, 5,
// 6, 10 and 11 by number. The weights have to be kept at a sum of 100 by hand, as this table does
// not pass through LoadFromJson.
const std::vector<SpinRewardItem>& FallbackSlots() {
  // The shipped wheel's layout, so a broken asset still spins fairly.
  static const std::vector<SpinRewardItem> slots = {
      Fixed(16, ResourceType::Coin, 100),
      Fixed(12, ResourceType::Gem, 5),
      Fixed(12, ResourceType::Life, 2),
      Fixed(10, ResourceType::ItemHeart, 1),
      Fixed(5, ResourceType::FreeSpinTicket, 1),
      Fixed(12, ResourceType::Coin, 200),
      {5, TypeGift::gift, {{Item(ResourceType::ItemShield, 2), 50}, {Item(ResourceType::ItemHeart, 2), 50}}},
      Fixed(10, ResourceType::ItemShield, 1),
      {8, TypeGift::gift, {{Item(ResourceType::Coin, 300), 60}, {Item(ResourceType::Gem, 10), 30}, {Item(ResourceType::Life, 5), 10}}},
      Fixed(6, ResourceType::Coin, 500),
      Fixed(1, ResourceType::Gem, 50),
      Fixed(3, ResourceType::Gem, 20),
  };
  return slots;
}

}  // namespace

bool SpinData::LoadFromJson(const engine::Json& json, const std::string& file, std::string& error) {
  DataAssetReader reader(file);
  if (const engine::Json* list = reader.Member(json, "", "slots", true)) {
    if (!list->is_array()) reader.Fail("slots", "expected an array");
    else if (list->size() != static_cast<size_t>(LuckySpin::SLOT_COUNT))
      reader.Fail("slots", "the wheel has 12 slots, the asset " + std::to_string(list->size()));
    int total = 0;
    // The loop tests reader.ok(), so a wrong slot count skips it entirely and a wrong slot ends
    // it.
    for (size_t k = 0; list->is_array() && k < list->size() && reader.ok(); ++k) {
      const std::string at = DataAssetReader::Index("slots", k);
      SpinRewardItem slot;
      reader.Int((*list)[k], at, "percentItem", slot.percentItem, true);
      std::string kind = "resource";
      reader.String((*list)[k], at, "typeGift", kind);
      if (kind == "gift") slot.typeGift = TypeGift::gift;
      else if (kind != "resource") reader.Fail(at + ".typeGift", "expected \"resource\" or \"gift\", found \"" + kind + "\"");
      if (slot.percentItem < 0) reader.Fail(at + ".percentItem", "a weight cannot be negative");
      if (const engine::Json* prizes = reader.Member((*list)[k], at, "resourceItems", true)) {
        if (!prizes->is_array() || prizes->empty()) reader.Fail(at + ".resourceItems", "expected at least one prize");
        for (size_t p = 0; prizes->is_array() && p < prizes->size() && reader.ok(); ++p) {
          const std::string pat = DataAssetReader::Index(at + ".resourceItems", p);
          SlotGiftSpin entry;
          if (const engine::Json* item = reader.Member((*prizes)[p], pat, "resourceItem", true))
            entry.resourceItem = ResourceItem::FromJson(*item, reader, pat + ".resourceItem");
          if (const engine::Json* percent = reader.Member((*prizes)[p], pat, "percent", false)) {
            if (!percent->is_number()) reader.Fail(pat + ".percent", "expected a number");
            else entry.percent = percent->get<float>();
          }
          slot.resourceItems.push_back(entry);
        }
      }
      total += slot.percentItem;
      slots.push_back(std::move(slot));
    }
    if (reader.ok() && total != 100) reader.Fail("slots", "the weights add up to " + std::to_string(total) + ", not 100");
  }
  if (!reader.ok()) {
    error = reader.error();
    return false;
  }
  return true;
}

std::span<const SpinRewardItem> LuckySpin::Slots() {
  const auto& designed = SpinData::Instance().slots;
  // An exact count is required because the draw can answer any index up to 11, and TakeSpin
  // indexes the span without a check.
  if (designed.size() == static_cast<size_t>(SLOT_COUNT)) return designed;
  return FallbackSlots();
}

int LuckySpin::IndexSpinRewardItem(std::span<const SpinRewardItem> slots, int countSpinLucky, int roll) {
  if (countSpinLucky == 0) return 5;
  if (countSpinLucky == 1) return 1;
  // Subtracts each weight from the roll until the rest would fall below zero. With weights 16, 12,
  // 12, 10, 5, a roll of 52 has 2 left at slot 4 and stops there; with fewer than 5 spins taken
  // before, that becomes slot 5. A roll at or past the total weight keeps slot 0.
  int chosen = 0;
  int r = roll;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (r - slots[i].percentItem < 0) {
      chosen = static_cast<int>(i);
      break;
    }
    r -= slots[i].percentItem;
  }
  if (chosen == 4 && countSpinLucky < 5) chosen = 5;
  if (chosen == 6 && countSpinLucky < 6) chosen = 5;
  if (chosen == 10 && countSpinLucky < 25) chosen = 11;
  return chosen;
}

std::optional<ResourceItem> LuckySpin::PrizeOf(const SpinRewardItem& slot, int roll) {
  if (slot.resourceItems.empty()) return std::nullopt;
  if (slot.typeGift == TypeGift::resource) return slot.resourceItems.front().resourceItem;
  // Entries cover consecutive ranges and both ends count, so a roll on a shared edge goes to the
  // earlier entry. With 60, 30 and 10, rolls 0 to 60 give the first, 61 to 90 the second and 91 to
  // 100 the third. Fractions of a percent are cut off.
  int low = 0;
  for (const SlotGiftSpin& entry : slot.resourceItems) {
    int high = low + static_cast<int>(entry.percent);
    if (low <= roll && roll <= high) return entry.resourceItem;
    low = high;
  }
  return std::nullopt;
}

int LuckySpin::NextPrice(int current, int countSpinInDay) {
  // Single precision on purpose: the steps are 50, 60, 72, 86, 103, 124, 149.
  float factor = std::pow(1.2f, static_cast<float>(std::min(6, countSpinInDay)));
  // The cast drops the fraction. After two paid spins the step is 1.44 x 50 = 72, so a price of
  // 110 becomes 182. From the sixth on the step stays 149 until the sum meets MAX_PRICE.
  int step = static_cast<int>(factor * static_cast<float>(BASE_PRICE));
  return std::min(MAX_PRICE, current + step);
}

// LastSpinFree holds the moment the next free spin falls due, as TakeSpin stores it, and that
// exact moment already counts as due.
bool LuckySpin::FreeSpinDue() { return !(engine::GameClock::Now() < GameData::LastSpinFree()); }

int64_t LuckySpin::SecondsToFreeSpin() {
  double s = GameData::LastSpinFree().SecondsSince(engine::GameClock::Now());
  // Rounds up, so 59.2 s reads as 60; the millisecond taken off keeps 2.0005 s at 2 instead of 3.
  return s <= 0 ? 0 : static_cast<int64_t>(std::ceil(s - 0.001));
}

bool LuckySpin::HoldsTicket() { return GameData::GetTotalResource(ResourceType::FreeSpinTicket) > 0; }

std::optional<SpinOutcome> LuckySpin::TakeSpin(SpinPayment payment, std::optional<std::pair<int, int>> rolls) {
  GameData::Transaction spin(GameData::Transaction::Durability::Flush);
  SpinOutcome out;
  out.payment = payment;
  switch (payment) {
    case SpinPayment::Coins:
      out.price = std::max(BASE_PRICE, GameData::CurrentPrices());
      if (!GameData::SubtractCurrency(ResourceType::Coin, out.price)) return std::nullopt;
      ShopPurchase::KillPointMidPurchase();
      break;
    case SpinPayment::DailyFree:
      if (!FreeSpinDue()) return std::nullopt;
      // The next one is due a day after this one was taken, on the same clock
      // that every other timer reads.
      GameData::SetCountResetSpin(GameData::CountResetSpin() + 1);
      GameData::SetLastSpinFree(engine::GameClock::Now().AddSeconds(static_cast<double>(FREE_SPIN_INTERVAL_SECONDS)));
      if (!HoldsTicket()) {  // a new day's ladder, unless tickets still carry the old one
        // From 0 and 0, the NextPrice call near the end sets the next coin price to 50.
        GameData::SetCountSpinInDay(0);
        GameData::SetCurrentPrices(0);
      }
      break;
    case SpinPayment::Ticket:
      if (!HoldsTicket()) return std::nullopt;
      GameData::SubtractResource(ResourceType::FreeSpinTicket, 1);
      break;
    // Nothing is checked or charged here: the caller has to make sure the video was finished.
    case SpinPayment::Video:
      break;
  }
  int slotRoll = rolls ? rolls->first : engine::Random::Range(0, 100);
  int giftRoll = rolls ? rolls->second : engine::Random::Range(0, 101);
  auto slots = Slots();
  // Reads the lifetime count before it is raised, so the first spin sees 0 and lands on slot 5.
  out.index = IndexSpinRewardItem(slots, GameData::CountSpinLucky(), slotRoll);
  auto prize = PrizeOf(slots[static_cast<size_t>(out.index)], giftRoll);
  GameData::SetCountSpinLucky(GameData::CountSpinLucky() + 1);
  if (prize) {
    out.prize = *prize;
    out.hasPrize = true;
    ResourceItem one[] = {*prize};
    GameData::ClaimResourceItems(one);
    int amount = prize->countable ? prize->quantity : 1;
    if (prize->type == ResourceType::Gem) GameData::SetGemReceived(GameData::GemReceived() + amount);
    if (prize->type == ResourceType::Coin) GameData::SetCoinReceived(GameData::CoinReceived() + amount);
  }
  if (payment == SpinPayment::Coins) GameData::SetCountSpinInDay(GameData::CountSpinInDay() + 1);
  // Runs for every payment, after the paid count is raised. A ticket or video spin raises the
  // price too, but leaves the count, and with it the size of the next step, as it was.
  GameData::SetCurrentPrices(NextPrice(GameData::CurrentPrices(), GameData::CountSpinInDay()));
  if (!spin.ok()) return std::nullopt;
  return out;
}

}  // namespace game
