/*
 * Converts resource types and details to and from their text names. Each enum has one constant
 * table, and both directions search it in order, so writing and parsing agree on the spelling. The
 * public functions at the end only choose the table.
 */
#include "core/ResourceType.h"

#include <utility>

namespace game {
namespace {

// A new enumerator needs a row here as well as in the enum; without one it is written as a number
// and its name cannot be parsed.
constexpr std::pair<ResourceType, std::string_view> TYPE_NAMES[] = {
    {ResourceType::Coin, "Coin"},
    {ResourceType::Gem, "Gem"},
    {ResourceType::Character, "Character"},
    {ResourceType::LevelStar, "LevelStar"},
    {ResourceType::Key, "Key"},
    {ResourceType::Health, "Health"},
    {ResourceType::Life, "Life"},
    {ResourceType::DoubleCoin, "DoubleCoin"},
    {ResourceType::DiscountShop, "DiscountShop"},
    {ResourceType::UnlimitedLife, "UnlimitedLife"},
    {ResourceType::FreeSpinTicket, "FreeSpinTicket"},
    {ResourceType::DoubleDamage, "DoubleDamage"},
    {ResourceType::DoubleHealth, "DoubleHealth"},
    {ResourceType::ItemHeart, "ItemHeart"},
    {ResourceType::ItemShield, "ItemShield"},
    {ResourceType::WatchAds, "WatchAds"},
};

// These strings are matched exactly, so changing the spelling of one changes what ToString writes
// and stops data that uses the former spelling from parsing.
constexpr std::pair<ResourceDetail, std::string_view> DETAIL_NAMES[] = {
    {ResourceDetail::None, "None"},
    {ResourceDetail::CharacterAny, "CharacterAny"},
    {ResourceDetail::CharacterAngryBall, "CharacterAngryBall"},
    {ResourceDetail::CharacterBigBomb, "CharacterBigBomb"},
    {ResourceDetail::CharacterJungleBoy, "CharacterJungleBoy"},
    {ResourceDetail::CharacterChuckBolt, "CharacterChuckBolt"},
    {ResourceDetail::CharacterMummy, "CharacterMummy"},
    {ResourceDetail::CharacterLittleAngel, "CharacterLittleAngel"},
    {ResourceDetail::CharacterPatrick, "CharacterPatrick"},
    {ResourceDetail::CharacterIron, "CharacterIron"},
    {ResourceDetail::CharacterSpider, "CharacterSpider"},
    {ResourceDetail::CharacterForzenPrincess, "CharacterForzenPrincess"},
    {ResourceDetail::CharacterMeow, "CharacterMeow"},
    {ResourceDetail::CharacterMisaki, "CharacterMisaki"},
    {ResourceDetail::CharacterMaler, "CharacterMaler"},
    {ResourceDetail::CharacterKaona, "CharacterKaona"},
    {ResourceDetail::CharacterBatBall, "CharacterBatBall"},
    {ResourceDetail::CharacterDraman, "CharacterDraman"},
    {ResourceDetail::CharacterDarkman, "CharacterDarkman"},
    {ResourceDetail::CharacterEvaX, "CharacterEvaX"},
    {ResourceDetail::CharacterRobox, "CharacterRobox"},
    {ResourceDetail::CharacterColor, "CharacterColor"},
    {ResourceDetail::CharacterHalloween, "CharacterHalloween"},
    {ResourceDetail::CharacterSnowMan, "CharacterSnowMan"},
    {ResourceDetail::CharacterReindeer, "CharacterReindeer"},
    {ResourceDetail::CharacterSantaClaus, "CharacterSantaClaus"},
};

// Taking the array by reference lets the compiler deduce its length, so adding a row needs no
// count to be updated.
template <typename E, size_t N>
std::string NameOf(const std::pair<E, std::string_view> (&table)[N], E value) {
  for (auto& [v, name] : table)
    if (v == value) return std::string(name);
  // Fallback for a value with no row: ResourceType 3 gives "3". Parsing does not reverse this,
  // because ValueOf searches names only.
  return std::to_string(static_cast<int32_t>(value));
}

// The comparison is case sensitive and does no trimming: "Coin" gives ResourceType::Coin, while
// "coin" or "2" gives nothing. Callers must handle the empty result.
template <typename E, size_t N>
std::optional<E> ValueOf(const std::pair<E, std::string_view> (&table)[N], std::string_view name) {
  for (auto& [v, n] : table)
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace

std::string ToString(ResourceType type) { return NameOf(TYPE_NAMES, type); }
std::string ToString(ResourceDetail detail) { return NameOf(DETAIL_NAMES, detail); }
std::optional<ResourceType> ParseResourceType(std::string_view name) { return ValueOf(TYPE_NAMES, name); }
std::optional<ResourceDetail> ParseResourceDetail(std::string_view name) { return ValueOf(DETAIL_NAMES, name); }

}  // namespace game
