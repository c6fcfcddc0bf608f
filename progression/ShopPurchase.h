#pragma once
// Every money change of the shops, the gift box and the chest room, one
// function per change. Each function is one store transaction: a kill at any
// point leaves either the wallet before it or the wallet after it with what it
// bought, never a mix. Screens call these and only show what they did.
#include <optional>
#include <span>

#include "core/ResourceItem.h"

namespace game {

class GiftData;

class ShopPurchase {
 public:
  /// Pays `price` in `currency` (an equal amount is enough) and grants `items`.
  /// False, with nothing changed, when the wallet cannot cover it.
  static bool BuyWithCurrency(ResourceType currency, int price, std::span<const ResourceItem> items);
  /// Grants `items` that a finished video paid for.
  static void GrantForVideo(std::span<const ResourceItem> items);
  /// One more finished video toward `detail`; the `adsPrice`-th claims and
  /// selects it. Returns the videos watched toward it now.
  static int WatchTowardCharacter(ResourceDetail detail, int adsPrice);
  /// Lends `detail` for the next level (the try-free video).
  static void LendCharacter(ResourceDetail detail);
  /// Claims a character the player has not got yet and selects it (the new
  /// character after a boss level).
  static void GiveAndSelectCharacter(ResourceDetail detail);
  /// The gift of `level`: marks it received and grants `prize` together.
  static void ClaimGift(int level, const ResourceItem& prize);
  /// Opens chest number `time` of the room for `level`: draws its prize, grants
  /// it, counts coins and gems received and, when `spendKey`, spends one key.
  static std::optional<ResourceItem> OpenChest(GiftData& gifts, int level, int time, bool spendKey);

  /// The kill test's hook: with BQ_KILL_MID_PURCHASE=1 in the environment the
  /// process kills itself here (callers put it between paying and granting).
  static void KillPointMidPurchase();

 private:
  static void CountReceived(const ResourceItem& prize);
};

}  // namespace game
