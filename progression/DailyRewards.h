#pragma once
// The two daily rewards' rules, apart from their screens.
//
// The reward cycle: seven cards, one per calendar day of the unbiased clock
// (GameData::CurrentDailyRewardDayIndex says which); a claim takes today's
// card once, or twice its countable rewards after a video, and stores the
// card's index and the moment in the same flushed transaction as the rewards.
//
// The daily bonus (DailyBonusController): 5 lives, 1000 coins and 10 gems once
// per calendar day, at start-up and whenever the game comes back from the
// background, and every premium character the player lacks.
#include <span>
#include <vector>

#include "core/ResourceItem.h"
#include "core/SingletonScriptableObject.h"
#include "engine/core/Component.h"

namespace game {

struct DailyRewardCard {
  int dayIndex = 0;
  std::vector<ResourceItem> rewards;  ///< one or two
};

/// The seven cards as the designer set them (assets/Data/DailyRewardData.json):
///   { "cards": [ { "dayIndex": 0, "rewards": [ {"type": "Coin", "quantity": 100} ] }, ... ] }
/// Days 0 to 6, each once, with one or two rewards.
class DailyRewardData : public SingletonScriptableObject<DailyRewardData> {
 public:
  std::vector<DailyRewardCard> cards;
  bool LoadFromJson(const engine::Json& json, const std::string& file, std::string& error);
};

class DailyRewards {
 public:
  static constexpr int DAYS = 7;
  static constexpr int BONUS_LIVES = 5, BONUS_COINS = 1000, BONUS_GEMS = 10;

  /// The seven cards, day 0 to 6: DailyRewardData's, or built-in ones (with an
  /// error in the log) when the asset did not load.
  static std::span<const DailyRewardCard> Cards();
  /// The card of `dayIndex`, or null.
  static const DailyRewardCard* CardOf(int dayIndex);
  /// Whether today's card may still be taken: never claimed, or last claimed
  /// on an earlier calendar day.
  static bool IsClaimable();
  /// What a claim of `rewards` with `factor` grants: characters and other
  /// items with a detail once, countable items times the factor.
  static std::vector<ResourceItem> Granted(std::span<const ResourceItem> rewards, int factor);
  /// Grants card `dayIndex` times `factor`, stores the index and now; returns
  /// what was granted (empty, with nothing changed, when not claimable).
  static std::vector<ResourceItem> Claim(const DailyRewardCard& card, int factor);

  /// The bonus of the day if today is later than its last date; true when granted.
  static bool CheckAndReceiveDailyBonus();
  /// Grants every premium character not owned yet; returns how many.
  static int ClaimAllPremiumCharacters();
};

/// Runs the daily bonus at start-up and on every return from the background;
/// one kept-alive instance for the whole run.
class DailyBonusController : public engine::Component {
 public:
  static inline engine::Handle<DailyBonusController> instance;
  /// Creates the kept-alive controller unless one runs already.
  static DailyBonusController* Ensure();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
};

}  // namespace game
