#pragma once
// What the character shop sells: each entry's character, its list (tab), its
// price and currency, the videos that earn it (0: a video only lends it for
// one level) and, for rescue entries, the level that unlocks it. The shop's
// template is built from this table.
#include <vector>

#include "core/ResourceItem.h"

namespace game {

enum class ShopEntryKind { Normal, Premium, Rescue, Halloween };

struct ShopCatalogEntry {
  ShopEntryKind kind = ShopEntryKind::Normal;
  ResourceType currency = ResourceType::Coin;
  ResourceItem item;  ///< type Character; detail, price, adsPrice, level
};

class ShopCatalog {
 public:
  static const std::vector<ShopCatalogEntry>& Entries();
  static std::vector<ShopCatalogEntry> OfKind(ShopEntryKind kind);
  /// "skin" for coin entries, "premium" for gem entries, "rescue" otherwise (analytics).
  static const char* TabName(const ShopCatalogEntry& entry);
};

}  // namespace game
