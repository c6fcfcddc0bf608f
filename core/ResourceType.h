#pragma once
// The resource vocabulary shared by rewards, shops, gifts and chests. The
// numbers are part of the stored data (selected character) and never change;
// keys and analytics use the enumerator names (ToString), never the numbers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class ResourceType : int32_t {
  Coin = 2,
  Gem = 4,
  Character = 6,
  LevelStar = 8,
  Key = 10,
  Health = 12,
  Life = 14,
  DoubleCoin = 20,
  DiscountShop = 21,
  UnlimitedLife = 22,
  FreeSpinTicket = 23,
  DoubleDamage = 24,
  DoubleHealth = 25,
  ItemHeart = 26,
  ItemShield = 27,
  WatchAds = 28,
};

enum class ResourceDetail : int32_t {
  None = 0,
  CharacterAny = 100,  ///< placeholder: a random character not yet owned
  CharacterAngryBall = 101,
  CharacterBigBomb = 102,
  CharacterJungleBoy = 103,
  CharacterChuckBolt = 104,
  CharacterMummy = 105,
  CharacterLittleAngel = 106,
  CharacterPatrick = 107,
  CharacterIron = 108,
  CharacterSpider = 109,
  CharacterForzenPrincess = 110,
  CharacterMeow = 111,
  CharacterMisaki = 112,
  CharacterMaler = 113,
  CharacterKaona = 114,
  CharacterBatBall = 115,
  CharacterDraman = 116,
  CharacterDarkman = 117,
  CharacterEvaX = 118,
  CharacterRobox = 119,
  CharacterColor = 120,
  CharacterHalloween = 121,
  CharacterSnowMan = 122,
  CharacterReindeer = 123,
  CharacterSantaClaus = 124,
};

/// Every resource type in ascending order.
inline constexpr std::array<ResourceType, 16> ALL_RESOURCE_TYPES = {
    ResourceType::Coin,         ResourceType::Gem,           ResourceType::Character,      ResourceType::LevelStar,
    ResourceType::Key,          ResourceType::Health,        ResourceType::Life,           ResourceType::DoubleCoin,
    ResourceType::DiscountShop, ResourceType::UnlimitedLife, ResourceType::FreeSpinTicket, ResourceType::DoubleDamage,
    ResourceType::DoubleHealth, ResourceType::ItemHeart,     ResourceType::ItemShield,     ResourceType::WatchAds,
};

/// The 24 characters (CharacterAngryBall .. CharacterSantaClaus) in ascending order.
inline constexpr int FIRST_CHARACTER = 101;
inline constexpr int LAST_CHARACTER = 124;

/// Enumerator names ("Coin", "CharacterMeow"). A value without a name is
/// written as its number, as an enum outside its declared values would print.
std::string ToString(ResourceType type);
std::string ToString(ResourceDetail detail);
/// By exact enumerator name; nothing for an unknown name.
std::optional<ResourceType> ParseResourceType(std::string_view name);
std::optional<ResourceDetail> ParseResourceDetail(std::string_view name);

}  // namespace game
