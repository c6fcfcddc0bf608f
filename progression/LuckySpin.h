#pragma once
// The lucky spin's rules, apart from its box: the 12 slots of the wheel, which
// slot a spin lands on, the prize a slot gives, the price ladder and whether
// the daily free spin is due. TakeSpin is the whole of one spin in one flushed
// store transaction: what it costs (coins, a ticket or the day's free spin),
// the prize and every counter, so a kill while the wheel turns leaves either
// nothing spent or the prize granted, and killing the game cannot re-draw a
// prize that was already drawn.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/ResourceItem.h"
#include "core/SingletonScriptableObject.h"

namespace game {

/// How a slot pays: one fixed prize, or one drawn from its list.
enum class TypeGift { resource = 0, gift = 1 };

struct SlotGiftSpin {
  ResourceItem resourceItem;
  float percent = 0;  ///< chance in percent within a gift slot
};

struct SpinRewardItem {
  int percentItem = 0;  ///< weight of the slot among all slots (they add up to 100)
  TypeGift typeGift = TypeGift::resource;
  std::vector<SlotGiftSpin> resourceItems;
};

/// The wheel's slots as the designer set them (assets/Data/SpinData.json):
///   { "slots": [ { "percentItem": 16, "typeGift": "resource",
///                  "resourceItems": [ { "resourceItem": {"type": "Coin", "quantity": 100}, "percent": 100 } ] }, ... ] }
/// Exactly 12 slots, each with at least one prize, whose weights add up to 100.
class SpinData : public SingletonScriptableObject<SpinData> {
 public:
  std::vector<SpinRewardItem> slots;
  bool LoadFromJson(const engine::Json& json, const std::string& file, std::string& error);
};

/// What pays for a spin.
enum class SpinPayment { Coins, DailyFree, Ticket, Video };

struct SpinOutcome {
  int index = 0;          ///< the slot the wheel stops on
  ResourceItem prize;     ///< what was granted (an empty item when a gift slot drew nothing)
  bool hasPrize = false;
  SpinPayment payment = SpinPayment::Coins;
  int price = 0;          ///< coins paid (0 unless Coins)
};

class LuckySpin {
 public:
  static constexpr int SLOT_COUNT = 12;
  static constexpr int MAX_PRICE = 2000;
  static constexpr int BASE_PRICE = 50;
  static constexpr int64_t FREE_SPIN_INTERVAL_SECONDS = 86400;

  /// The wheel's slots, slot i centred at 30 x i degrees: SpinData's, or a
  /// built-in wheel (with an error in the log) when the asset did not load.
  static std::span<const SpinRewardItem> Slots();

  /// The slot of the next spin: 5 for the first spin ever, 1 for the second;
  /// then a draw by weight (`roll` in 0..99), with slots 4, 6 and 10 held back
  /// for the first 5, 6 and 25 spins.
  static int IndexSpinRewardItem(std::span<const SpinRewardItem> slots, int countSpinLucky, int roll);
  /// The prize of `slot`; `roll` in 0..100 picks within a gift slot. Nothing
  /// when a gift slot's chances do not reach the roll.
  static std::optional<ResourceItem> PrizeOf(const SpinRewardItem& slot, int roll);
  /// The price after `current` once `countSpinInDay` paid spins were made.
  static int NextPrice(int current, int countSpinInDay);
  /// The wheel's final angle for `index`: three turns, 15 degrees, 30 per slot.
  static int EndAngle(int index) { return 1095 + 30 * index; }

  /// Whether the day's free spin is due now (unbiased clock).
  static bool FreeSpinDue();
  /// Whole seconds until the day's free spin is due (0 when it is).
  static int64_t SecondsToFreeSpin();
  static bool HoldsTicket();

  /// One spin, paid by `payment` (a daily free spin or a ticket must be there;
  /// coins must cover the current price). Nothing, with nothing changed, when
  /// it cannot be paid. `rolls` overrides the random draws (tests).
  static std::optional<SpinOutcome> TakeSpin(SpinPayment payment, std::optional<std::pair<int, int>> rolls = std::nullopt);
};

}  // namespace game
