/*
 * Decides when the daily card and the daily bonus are due, and grants them. Both compare whole
 * calendar days and store the new date in the same transaction as the goods, so the date is what
 * stops a second grant. Cards come from the data asset or from a built-in list; Claim passes a
 * card's rewards through Granted before storing them. DailyBonusController only picks the moments
 * at which the bonus is checked.
 */
#include "progression/DailyRewards.h"

#include "core/DataAssetReader.h"
#include "core/DataHolder.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GameClock.h"
#include "services/GameAnalytics.h"

namespace game {
namespace {

ResourceItem Item(ResourceType type, int quantity) { return ResourceItem{type, ResourceDetail::None, quantity}; }

ResourceItem Character(ResourceDetail detail) {
  ResourceItem i{ResourceType::Character, detail, 1};
  i.countable = false;
  return i;
}

// Dropping the time of day makes dates compare by calendar day: 23:59 and 00:01 two minutes later
// are different days.
int64_t DayOf(const engine::DateTime& d) { return d.Date().Ticks() / engine::DateTime::TICKS_PER_DAY; }

}  // namespace

bool DailyRewardData::LoadFromJson(const engine::Json& json, const std::string& file, std::string& error) {
  DataAssetReader reader(file);
  if (const engine::Json* list = reader.Member(json, "", "cards", true)) {
    if (!list->is_array()) reader.Fail("cards", "expected an array");
    std::vector<bool> seen(DailyRewards::DAYS, false);
    // Fail records the problem but does not leave the function, so the loop tests the type again
    // and stops at the first error.
    for (size_t k = 0; list->is_array() && k < list->size() && reader.ok(); ++k) {
      const std::string at = DataAssetReader::Index("cards", k);
      DailyRewardCard card;
      reader.Int((*list)[k], at, "dayIndex", card.dayIndex, true);
      // The range is tested before seen is indexed: a dayIndex of 7 is refused without reading
      // seen[7].
      if (reader.ok() && (card.dayIndex < 0 || card.dayIndex >= DailyRewards::DAYS || seen[static_cast<size_t>(card.dayIndex)]))
        reader.Fail(at + ".dayIndex", "expected a day 0..6 not used before, found " + std::to_string(card.dayIndex));
      if (reader.ok()) seen[static_cast<size_t>(card.dayIndex)] = true;
      if (const engine::Json* rewards = reader.Member((*list)[k], at, "rewards", true)) {
        if (!rewards->is_array() || rewards->empty() || rewards->size() > 2)
          reader.Fail(at + ".rewards", "expected one or two rewards");
        for (size_t r = 0; rewards->is_array() && r < rewards->size() && reader.ok(); ++r)
          card.rewards.push_back(ResourceItem::FromJson((*rewards)[r], reader, DataAssetReader::Index(at + ".rewards", r)));
      }
      cards.push_back(std::move(card));
    }
    // Seven cards with distinct indexes from 0 to 6 mean that each day has exactly one card.
    if (reader.ok() && cards.size() != static_cast<size_t>(DailyRewards::DAYS))
      reader.Fail("cards", "expected 7 cards, found " + std::to_string(cards.size()));
  }
  if (!reader.ok()) {
    error = reader.error();
    return false;
  }
  return true;
}

std::span<const DailyRewardCard> DailyRewards::Cards() {
  const auto& designed = DailyRewardData::Instance().cards;
  // The returned span does not own its cards, so both sources must outlive the call: the asset's
  // singleton or the static list below.
  if (designed.size() == static_cast<size_t>(DAYS)) return designed;
  // The shipped cards, so a broken asset still rewards every day.
  static const std::vector<DailyRewardCard> fallback = {
      {0, {Item(ResourceType::Coin, 100)}},
      {1, {Item(ResourceType::Gem, 5)}},
      {2, {Item(ResourceType::Life, 3), Item(ResourceType::ItemHeart, 1)}},
      {3, {Item(ResourceType::Coin, 200)}},
      {4, {Item(ResourceType::ItemShield, 2)}},
      {5, {Item(ResourceType::Gem, 10), Item(ResourceType::Coin, 150)}},
      {6, {Item(ResourceType::Coin, 100), Character(ResourceDetail::CharacterMeow)}},
  };
  return fallback;
}

const DailyRewardCard* DailyRewards::CardOf(int dayIndex) {
  for (const DailyRewardCard& c : Cards())
    if (c.dayIndex == dayIndex) return &c;
  return nullptr;
}

bool DailyRewards::IsClaimable() {
  engine::DateTime last = GameData::LastDailyRewardClaim();
  // Zero ticks stand for never claimed. Otherwise the last claim must lie on a strictly earlier
  // day, so a clock set back to before the claim does not open the card again.
  return last.Ticks() == 0 || DayOf(last) < DayOf(engine::GameClock::Now());
}

std::vector<ResourceItem> DailyRewards::Granted(std::span<const ResourceItem> rewards, int factor) {
  std::vector<ResourceItem> out;
  for (const ResourceItem& r : rewards) {
    ResourceItem copy = r;
    // With factor 2 the built-in day 5 card gives 20 gems and 300 coins, while day 6 gives 200
    // coins and still one character.
    if (r.detail == ResourceDetail::None) copy.quantity = r.quantity * factor;
    out.push_back(copy);
  }
  return out;
}

// Only the date is checked here, not whether the card is today's; the caller must pass the right
// one.
std::vector<ResourceItem> DailyRewards::Claim(const DailyRewardCard& card, int factor) {
  if (!IsClaimable()) return {};
  auto list = Granted(card.rewards, factor);
  {
    GameData::Transaction claim(GameData::Transaction::Durability::Flush);
    GameData::ClaimResourceItems(list);
    GameData::SetLastDailyRewardDayIndex(card.dayIndex);
    // This date makes IsClaimable false for the rest of the day, so it must stay in the same
    // transaction as the rewards.
    GameData::SetLastDailyRewardClaim(engine::GameClock::Now());
    // A failed transaction returns an empty list and skips the analytics below.
    if (!claim.ok()) return {};
  }
  GameAnalytics::LogEarnVirtualCurrency("daily_reward", list);
  GameAnalytics::LogGetItem(list, 0, "watch_ads", "daily_reward", "daily_reward");
  return list;
}

bool DailyRewards::CheckAndReceiveDailyBonus() {
  bool granted = false;
  {
    GameData::Transaction bonus(GameData::Transaction::Durability::Flush);
    // Nothing is granted when the stored day is today or later, so repeated calls on one day add
    // nothing.
    if (DayOf(engine::GameClock::Now()) > DayOf(GameData::LastDailyBonus())) {
      GameData::SetLife(GameData::Life() + BONUS_LIVES);
      GameData::SetCoins(GameData::Coins() + BONUS_COINS);
      GameData::SetGems(GameData::Gems() + BONUS_GEMS);
      GameData::SetLastDailyBonus(engine::GameClock::Now());
      // Analytics and the log wait for this result, so a bonus that failed to store is not
      // reported.
      granted = bonus.ok();
    }
  }
  if (granted) {
    GameAnalytics::LogGetItem(ResourceType::Coin, BONUS_COINS, "daily_bonus", "daily_bonus", "daily_bonus");
    GameAnalytics::LogGetItem(ResourceType::Gem, BONUS_GEMS, "daily_bonus", "daily_bonus", "daily_bonus");
    engine::Log::Info("daily bonus: +", BONUS_LIVES, " lives, +", BONUS_COINS, " coins, +", BONUS_GEMS, " gems");
  }
  // Runs on each check, even when today's bonus was already taken, and does not affect the
  // returned value.
  ClaimAllPremiumCharacters();
  return granted;
}

int DailyRewards::ClaimAllPremiumCharacters() {
  std::vector<ResourceItem> missing;
  for (const CharacterInfo& c : DataHolder::Instance().characters)
    if (c.isPremium && !GameData::HasCharacter(c.detail)) missing.push_back(Character(c.detail));
  // When nothing is missing no transaction is opened, which spares a flush on each return to the
  // game.
  if (!missing.empty()) {
    GameData::Transaction grant(GameData::Transaction::Durability::Flush);
    GameData::ClaimResourceItems(missing);
  }
  return static_cast<int>(missing.size());
}

DailyBonusController* DailyBonusController::Ensure() {
  // A controller already being destroyed can still be reached through the handle but will not
  // last, so it counts as absent.
  if (auto* live = instance.Get(); live && !live->gameObject()->IsDestroying()) return live;
  engine::GameObject* go = engine::GameObject::Create("DailyBonusController");
  engine::DontDestroyOnLoad(go);
  return go->AddComponent<DailyBonusController>();
}

void DailyBonusController::Awake() {
  // A second live controller removes itself; one that finds the old one being destroyed takes its
  // place.
  if (auto* live = instance.Get(); live && live != this && !live->gameObject()->IsDestroying()) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void DailyBonusController::Start() {
  // The instance test keeps a duplicate from running the bonus check.
  if (instance.Get() == this) DailyRewards::CheckAndReceiveDailyBonus();
}

void DailyBonusController::OnApplicationPause(bool paused) {
  if (!paused && instance.Get() == this) DailyRewards::CheckAndReceiveDailyBonus();
}

void DailyBonusController::OnDestroy() {
  // A replaced controller must not clear the handle that already points to its successor.
  if (instance.Get() == this) instance = {};
}

}  // namespace game
