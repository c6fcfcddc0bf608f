#include "ui/shop/ShopCatalog.h"

namespace game {
namespace {

ShopCatalogEntry Entry(ShopEntryKind kind, ResourceDetail d, ResourceType currency, int price, int adsPrice, int level = 0) {
  ShopCatalogEntry e;
  e.kind = kind;
  e.currency = currency;
  e.item.type = ResourceType::Character;
  e.item.detail = d;
  e.item.quantity = 1;
  e.item.countable = false;
  e.item.price = price;
  e.item.adsPrice = adsPrice;
  e.item.level = level;
  return e;
}

}  // namespace

const std::vector<ShopCatalogEntry>& ShopCatalog::Entries() {
  using D = ResourceDetail;
  using K = ShopEntryKind;
  constexpr auto C = ResourceType::Coin;
  constexpr auto G = ResourceType::Gem;
  static const std::vector<ShopCatalogEntry> table = {
      // Premium tab (gems); the table's premium characters are given to every player.
      Entry(K::Premium, D::CharacterDarkman, G, 60, 0), Entry(K::Premium, D::CharacterEvaX, G, 80, 0),
      Entry(K::Premium, D::CharacterRobox, G, 100, 0), Entry(K::Premium, D::CharacterMaler, G, 120, 0),
      Entry(K::Premium, D::CharacterKaona, G, 150, 0), Entry(K::Premium, D::CharacterDraman, G, 200, 0),
      // Skins tab (coins): some earned by videos, some only lent by one.
      Entry(K::Normal, D::CharacterColor, C, 0, 0), Entry(K::Normal, D::CharacterBigBomb, C, 1000, 3),
      Entry(K::Normal, D::CharacterJungleBoy, C, 1000, 0), Entry(K::Normal, D::CharacterAngryBall, C, 1500, 4),
      Entry(K::Normal, D::CharacterMummy, C, 2000, 0), Entry(K::Normal, D::CharacterChuckBolt, C, 2500, 6),
      Entry(K::Normal, D::CharacterPatrick, C, 3000, 0), Entry(K::Normal, D::CharacterIron, C, 3500, 8),
      Entry(K::Normal, D::CharacterSpider, C, 4000, 0), Entry(K::Normal, D::CharacterLittleAngel, C, 5000, 10),
      Entry(K::Normal, D::CharacterForzenPrincess, C, 6000, 12), Entry(K::Normal, D::CharacterMeow, C, 7500, 0),
      // Rescue tab: set free in levels, or unlocked here once the level is reached.
      Entry(K::Rescue, D::CharacterMisaki, C, 0, 0, 10), Entry(K::Rescue, D::CharacterBatBall, C, 0, 0, 25),
      Entry(K::Rescue, D::CharacterSnowMan, C, 0, 0, 40), Entry(K::Rescue, D::CharacterReindeer, C, 0, 0, 55),
      Entry(K::Rescue, D::CharacterSantaClaus, C, 0, 0, 70),
      // The Halloween character, owned by everyone from the first open.
      Entry(K::Halloween, D::CharacterHalloween, C, 0, 0),
  };
  return table;
}

std::vector<ShopCatalogEntry> ShopCatalog::OfKind(ShopEntryKind kind) {
  std::vector<ShopCatalogEntry> out;
  for (auto& e : Entries())
    if (e.kind == kind) out.push_back(e);
  return out;
}

const char* ShopCatalog::TabName(const ShopCatalogEntry& entry) {
  if (entry.kind == ShopEntryKind::Rescue || entry.kind == ShopEntryKind::Halloween) return "rescue";
  return entry.currency == ResourceType::Gem ? "premium" : "skin";
}

}  // namespace game
