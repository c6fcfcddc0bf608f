#pragma once
// GameData: the player's progress and wallet. Every persistent value is one
// entry of the engine's key-value store, read on every access from the store's
// in-memory copy, which costs no SQLite call (so a value
// written by one screen, or restored from a snapshot, is seen everywhere at
// once) and written immediately. Run-time level state lives in static fields
// that start fresh with the program and survive scene loads.
//
// Resource totals announce real changes through per-type events, after the
// store already holds the new value; subscriptions are RAII handles that a
// component keeps as a member so no listener outlives its owner.
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CharacterInfo.h"
#include "core/ResourceItem.h"
#include "core/ResourceType.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/KeyValueStore.h"

namespace game {

/// A 3D position as the level controller keeps it (z is carried, not used by physics).
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vector3&) const = default;
};

class GameData {
 public:
  using ResourceTypeEvent = engine::Event<ResourceType>;
  using ResourceDetailChangedEvent = engine::Event<ResourceDetail>;

  // --- Run-time state (never stored) --------------------------------------
  static inline int selectedLevel = 1;
  static inline int selectedLevelBonus = 0;       ///< 0: not a bonus level
  static inline int selectedLevelNoel = 0;
  static inline bool eventNoel = false;
  static inline std::string strNoel;              ///< "event_noel_" while a Christmas level plays
  static inline bool enableHalloween = false;
  static inline bool canShowHalloween = true;
  static inline bool startLevel = false;          ///< the start popup was shown for this level
  static inline bool checkPoint = false;
  static inline Vector3 posCheckPoint;
  static inline bool revive = false;
  static inline Vector3 posRevive;
  static inline int curScoreCheckPoint = 0;
  static inline int curScoreRevive = 0;
  static inline std::vector<int> objectsId;       ///< key objects already taken in this level
  static inline int curKey = 0;
  static inline int curCoins = 0;
  static inline int curBoss = 0;
  static inline int healthPerLife = 3;
  static inline int maxRealLifes = 4;
  static inline bool bossterDamage = false;
  static inline bool bossterHealth = false;
  static inline bool onPopup = false;
  static inline ResourceDetail temporarySelectedCharacter = ResourceDetail::None;
  static inline std::vector<int> levelsGift = {3, 5, 8, 10};
  static inline std::vector<int> levelsRun = {3, 9};
  static inline std::vector<int> levelHard = {8,  15, 19, 22, 23, 28, 30, 34, 36, 41, 45,
                                              49, 56, 58, 59, 60, 63, 64, 66, 69, 73, 75};

  /// Raised when the selected, lent or try-free character changes.
  static engine::Event<>& selectedCharacterChanged();
  /// Raised with the character (or detail) whose stored count was written.
  static ResourceDetailChangedEvent& resourceDetailChanged();

  /// Puts every run-time field and the kept first-open answers back to their
  /// values at program start (the engine's test reset calls it too).
  static void ResetRunState();

  /// Writes that belong together (a win, a revive, a purchase, a prize, a
  /// pickup's score and coins) go in one scope: all of them land or none do.
  /// Scopes nest (the outermost commits); a failed write or an exception rolls
  /// the whole of it back and listeners of every resource hear the restored totals.
  class Transaction {
   public:
    enum class Durability { Commit, Flush };  ///< Flush: also safe from a power cut (purchases, level end)
    explicit Transaction(Durability durability = Durability::Commit);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Cancel() { tx_->Cancel(); }
    bool ok() const { return tx_->ok(); }

   private:
    std::optional<engine::KeyValueStore::Transaction> tx_;
    bool outermost_;
  };

  // --- Generic resource operations ----------------------------------------
  static std::string GetResourceKey(ResourceType type);
  static std::string GetResourceKeyDetail(ResourceType type, ResourceDetail detail);
  static int GetTotalResource(ResourceType type, int def = 0);
  /// Stores the total; listeners of the type hear of it only if it changed.
  static void SetTotalResource(ResourceType type, int total);
  static void AddResource(ResourceType type, int quantity);
  /// No floor at 0: use SubtractCurrency for payments.
  static void SubtractResource(ResourceType type, int quantity);
  static bool CanSubtractCurrency(ResourceType currency, int amount);
  /// Pays `amount` if the total covers it; otherwise changes nothing and returns false.
  static bool SubtractCurrency(ResourceType currency, int amount);
  static int GetTotalResourceDetail(ResourceType type, ResourceDetail detail);
  /// Stores the count and always raises resourceDetailChanged.
  static void SetTotalResourceDetail(ResourceType type, ResourceDetail detail, int total);
  static void AddResourceDetail(ResourceType type, ResourceDetail detail, int quantity);
  /// Grants items in order: a character counts 1, a non-countable item 1,
  /// an UnlimitedLife item with a detail switches the flag on for
  /// UNLIMITED_LIFE_PRIZE_SECONDS (start and end stored, marked as a prize).
  static void ClaimResourceItems(std::span<const ResourceItem> items);
  static bool HasCharacter(ResourceDetail detail);
  static void ClaimCharacter(ResourceDetail detail);
  static void RescueCharacter(ResourceDetail detail);

  /// Listeners of one resource type; keep the subscription as long as you listen.
  [[nodiscard]] static engine::Subscription RegisterResourceListener(ResourceType type,
                                                                     std::function<void(ResourceType)> callback);
  static void RemoveResourceListener(engine::Subscription& subscription) { subscription.Reset(); }
  static void OnResourceTypeChange(ResourceType type);
  /// Raises every type's event in ascending order (after the store was replaced).
  static void TriggerAllResourceChanges();
  [[nodiscard]] static engine::Subscription RegisterResourceDetailChangedListener(
      std::function<void(ResourceDetail)> callback);
  static void RemoveResourceDetailChangedListener(engine::Subscription& subscription) { subscription.Reset(); }

  // --- Typed resource totals ------------------------------------------------
  static int Coins();
  static void SetCoins(int value);
  static int Gems();
  static void SetGems(int value);
  static int Keys();
  static void SetKeys(int value);
  static int Life();
  static void SetLife(int value);
  static int ItemHeart();
  static void SetItemHeart(int value);
  static int ItemShield();
  static void SetItemShield(int value);
  static int TotalLevelStar();
  static bool IsDoubleCoin();
  static void SetIsDoubleCoin(bool value);

  // --- Level progress --------------------------------------------------------
  static int LevelUnlock();
  static void SetLevelUnlock(int value);
  static int LevelUnlockBonusMap();
  static void SetLevelUnlockBonusMap(int value);
  static int LevelUnlockNoel();
  static void SetLevelUnlockNoel(int value);
  static bool LevelPassed();
  static void SetLevelPassed(bool value);
  static bool FinishLevelNoel();
  static void SetFinishLevelNoel(bool value);

  /// "level_star_" + level + bonus, where bonus is "" or "_bonus".
  static std::string GetLevelStarKey(int level, const std::string& bonus = "");
  /// Best stars of a level; -1 when never won.
  static int GetLevelStars(int level, const std::string& bonus = "");
  /// Keeps the best result; the star total grows by the improvement, and since
  /// an unplayed level reads -1 a first win adds its stars plus one.
  static void SetStarForLevel(int level, int star, const std::string& bonus = "");
  /// Stars needed to open world `world` (0-based), from remote configuration.
  static int TotalStarsToUnlockWorld(int world);
  /// Position of a Christmas level in levelsGift, or -1.
  static int IndexGift(int level);
  static bool IsLevelRun(int level);
  static bool IsLevelHard(int level);

  static int GetLevelRecieveGiftBox(int level, const std::string& prefix = "");
  static void SetLevelRecieveGiftBox(int level, int value, const std::string& prefix = "");
  static int GetKeyLevelCollected(int level, int id, const std::string& prefix = "");
  static void SetKeyLevelCollected(int level, int id, int value, const std::string& prefix = "");
  static int GetReviveCountForLevel(int level);
  static void SetReviveCountLevel(int level, int value);
  /// "Life" + id + "_" + level: the separator keeps (1, 11) and (11, 1) apart.
  static std::string GetEatHeartKey(int id, int level);
  static int GetEatHeartLevel(int id, int level);
  static void SetEatHeartLevel(int id, int level, int value);

  // --- Characters --------------------------------------------------------------
  /// The lent character while there is one, else the stored selection.
  static ResourceDetail SelectedCharacter();
  static void SetSelectedCharacter(ResourceDetail value);
  static ResourceDetail TryFreeCharacter();
  static void SetTryFreeCharacter(ResourceDetail value);
  static ResourceDetail TemporarySelectedCharacter() { return temporarySelectedCharacter; }
  static void SetTemporarySelectedCharacter(ResourceDetail value);
  /// The table row of SelectedCharacter, or null when the table lacks it.
  static const CharacterInfo* SelectedCharacterInfo();
  static int GetAdsWatchesForCharacter(ResourceDetail detail);
  static void IncreaseAdsWatchsForCharacter(ResourceDetail detail);

  // --- Dates and first-open answers ---------------------------------------------
  /// Reads a date stored as the decimal text of its binary form; an absent,
  /// empty or unreadable entry reads as `def`.
  static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& def);
  static void SetDateTime(const std::string& key, const engine::DateTime& date);
  /// The minimum date (0001-01-01), the default of most date keys.
  static constexpr engine::DateTime MinDate() { return {}; }

  /// Whether this run is the first open; asked once per run and then kept.
  static bool IsFirstOpen();
  /// Whether this is the first open of the day; asked once per run and then kept.
  static bool IsTodayFirstOpen();
  /// Day (0-6) of the 7-day reward cycle to show today.
  static int CurrentDailyRewardDayIndex();

  static engine::DateTime FirstOpenTime();
  static void SetFirstOpenTime(const engine::DateTime& value);
  static engine::DateTime LastOpened();
  static void SetLastOpened(const engine::DateTime& value);
  static engine::DateTime StartUnlimtedLifeFirstLevel();
  static void SetStartUnlimtedLifeFirstLevel(const engine::DateTime& value);
  static engine::DateTime LastTimeUnlimitedLife();
  static void SetLastTimeUnlimitedLife(const engine::DateTime& value);
  static engine::DateTime NextRefillTime();
  static void SetNextRefillTime(const engine::DateTime& value);
  static engine::DateTime LastTimeRefillLife();
  static void SetLastTimeRefillLife(const engine::DateTime& value);
  static engine::DateTime LastDailyRewardClaim();
  static void SetLastDailyRewardClaim(const engine::DateTime& value);
  static engine::DateTime LastDailyBonus();
  static void SetLastDailyBonus(const engine::DateTime& value);
  static engine::DateTime LastSpinFree();
  static void SetLastSpinFree(const engine::DateTime& value);

  // --- Flags and counters ---------------------------------------------------------
  static bool NewPlayer();
  static void SetNewPlayer(bool value);
  static bool NewUserFinishTut();
  static void SetNewUserFinishTut(bool value);
  static std::string SelectedLanguage();
  static void SetSelectedLanguage(const std::string& value);
  static bool VibrationEnabled();
  static void SetVibrationEnabled(bool value);
  static bool Rated();
  static void SetRated(bool value);
  static bool JoinGroup();
  static void SetJoinGroup(bool value);
  static int Scores();
  static void SetScores(int value);
  static int Skin();
  static void SetSkin(int value);
  static int GemReceived();
  static void SetGemReceived(int value);
  static int CoinReceived();
  static void SetCoinReceived(int value);
  static int RescueCount();
  static void SetRescueCount(int value);
  static bool UnlimitedLife();
  static void SetUnlimitedLife(bool value);
  /// Unlimited lives won as a prize (an UnlimitedLife item with a detail) run
  /// this long from the claim, or this much longer when a period runs already.
  static constexpr int64_t UNLIMITED_LIFE_PRIZE_SECONDS = 3600;
  static bool UnlimitedLifePrize();
  static void SetUnlimitedLifePrize(bool value);
  static bool UnlimitedLifeFirstLevel();
  static void SetUnlimitedLifeFirstLevel(bool value);
  static bool ShowedGoldenTime();
  static void SetShowedGoldenTime(bool value);
  static bool JoinedGoldenTime();
  static void SetJoinedGoldenTime(bool value);
  static int CountShowGetMoreLife();
  static void SetCountShowGetMoreLife(int value);
  static int LastDailyRewardDayIndex();
  static void SetLastDailyRewardDayIndex(int value);
  static int CountSpinInDay();
  static void SetCountSpinInDay(int value);
  static int CountResetSpin();
  static void SetCountResetSpin(int value);
  static int SessionSpin();
  static void SetSessionSpin(int value);
  static int CountSpinLucky();
  static void SetCountSpinLucky(int value);
  static int CountSpinSlotUnlimitedLife();
  static void SetCountSpinSlotUnlimitedLife(int value);
  static int CurrentPrices();
  static void SetCurrentPrices(int value);
  static int TreasurePopupOpenCount();
  static void SetTreasurePopupOpenCount(int value);
  static int LastGemReceiveInTreasure();
  static void SetLastGemReceiveInTreasure(int value);
  static int LastCharacterReceiveInTreasure();
  static void SetLastCharacterReceiveInTreasure(int value);
  static int LastAskAttLevel();
  static void SetLastAskAttLevel(int value);

 private:
  static std::map<ResourceType, ResourceTypeEvent>& resourceListeners();
};

}  // namespace game
