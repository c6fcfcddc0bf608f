/*
 * Holds the player's saved progress in PlayerPrefs and the state of the current run in static
 * fields, and tells listeners about changes. Changes to a resource total go through
 * SetTotalResource, which writes the store and then calls the listeners of that type; totals per
 * detail and character choices have events of their own. Dates are stored as text and flags as 0
 * or 1. Two first-open answers are cached for the run, so the launch setters must settle them
 * before they overwrite the dates they depend on.
 */
#include "core/GameData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "core/Constants.h"
#include "core/DataHolder.h"
#include "engine/core/World.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigManager.h"

namespace game {
namespace {

using K = Constants::KEY;
using engine::DateTime;
using engine::PlayerPrefs;

// The two first-open answers are computed once per run and then kept.
std::optional<bool> g_firstOpen;
// SetLastOpened fills this from the previous launch date just before replacing that date.
std::optional<bool> g_todayFirstOpen;

// The engine's test reset drops run state, so one test's level or lent
// character never leaks into the next.
struct RunStateReset : engine::Subsystem {
  void OnReset() override { GameData::ResetRunState(); }
};
// The initialiser runs during static initialisation, so the reset is registered without any call
// from the game.
[[maybe_unused]] const bool g_resetRegistered = [] {
  static RunStateReset reset;
  engine::World::Get().AddSubsystem(&reset);
  return true;
}();

// Only a stored 1 is true; an absent key or another number is false.
bool ReadBoolAbsentFalse(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }
// For flags that start on: an absent key is true, and only a stored value other than 1 turns it
// off.
bool ReadBoolAbsentTrue(const char* key) { return !PlayerPrefs::HasKey(key) || PlayerPrefs::GetInt(key, 0) == 1; }
void WriteBool(const char* key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

void UserProperty(const char* name, int value) { GameAnalytics::LogFirebaseUserProperty(name, PropertyText(value)); }

// Day number of a date as the clock shows it (kinds are not converted, as the
// stored local dates and the local game clock share one zone).
int64_t DayOf(const DateTime& d) { return d.Date().Ticks() / DateTime::TICKS_PER_DAY; }

// Reads a whole decimal int or nothing: " +12 " gives 12, while "12a", a lone "+" and a number too
// big for int give nullopt.
std::optional<int> ParseInt32(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it can't use, so `end` must have reached the
  // end of the text.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Field `index` of a comma-separated list (empty fields kept), parsed.
std::optional<int> ListField(const std::string& list, int index) {
  if (index < 0) return std::nullopt;
  size_t start = 0;
  // Each step moves `start` past one comma. In "0,10,25" index 2 moves it from 0 to 2 to 5 and
  // reads "25"; index 3 finds no further comma and gives nullopt.
  for (int i = 0; i < index; ++i) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) return std::nullopt;
    start = comma + 1;
  }
  size_t end = list.find(',', start);
  // The view points into `list`, so no copy is made; a blank field such as the middle one of
  // "0,,25" fails to parse and gives nullopt.
  return ParseInt32(std::string_view(list).substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// Takes the value only if the entry holds a string; a default of another type is passed over.
std::string DefaultStarsToUnlock() {
  for (auto& [key, value] : RemoteConfigManager::Defaults())
    if (key == RemoteConfigManager::STARS_TO_UNLOCK_NEW_WORLDS)
      if (auto* s = std::get_if<std::string>(&value)) return *s;
  return "";
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// A static inside the function is built on first use, so code that subscribes during static
// initialisation still finds a finished event. The two accessors below work the same way.
engine::Event<>& GameData::selectedCharacterChanged() {
  static engine::Event<> e;
  return e;
}

GameData::ResourceDetailChangedEvent& GameData::resourceDetailChanged() {
  static ResourceDetailChangedEvent e;
  return e;
}

// A std::map keeps its elements in place when others are inserted, so a callback may register for
// a new type while another type's event is being invoked.
std::map<ResourceType, GameData::ResourceTypeEvent>& GameData::resourceListeners() {
  static std::map<ResourceType, ResourceTypeEvent> listeners;
  return listeners;
}

// Resets memory only: the store and the registered listeners stay as they are. A new run-state
// field needs its starting value here too, or it carries over from one test to the next.
void GameData::ResetRunState() {
  selectedLevel = 1;
  selectedLevelBonus = 0;
  selectedLevelNoel = 0;
  eventNoel = false;
  strNoel.clear();
  enableHalloween = false;
  canShowHalloween = true;
  startLevel = false;
  checkPoint = false;
  posCheckPoint = {};
  revive = false;
  posRevive = {};
  curScoreCheckPoint = 0;
  curScoreRevive = 0;
  objectsId.clear();
  curKey = 0;
  curCoins = 0;
  curBoss = 0;
  healthPerLife = 3;
  maxRealLifes = 4;
  bossterDamage = false;
  bossterHealth = false;
  onPopup = false;
  temporarySelectedCharacter = ResourceDetail::None;
  // The order counts, since IndexGift returns the position in this list: level 8 is gift 2.
  levelsGift = {3, 5, 8, 10};
  levelsRun = {3, 9};
  levelHard = {8, 15, 19, 22, 23, 28, 30, 34, 36, 41, 45, 49, 56, 58, 59, 60, 63, 64, 66, 69, 73, 75};
  // Once emptied, the next question works the answer out from the store again.
  g_firstOpen.reset();
  g_todayFirstOpen.reset();
}

// --- Generic resource operations ---------------------------------------------

std::string GameData::GetResourceKey(ResourceType type) { return K::RESOURCE_PREFIX + ToString(type); }

// Keys are built from the enum's text, so changing what ToString returns for a value would cut
// players off from the totals saved under the old text.
std::string GameData::GetResourceKeyDetail(ResourceType type, ResourceDetail detail) {
  return GetResourceKey(type) + "_" + ToString(detail);
}

int GameData::GetTotalResource(ResourceType type, int def) { return PlayerPrefs::GetInt(GetResourceKey(type), def); }

// The common way in for changes to a total. It always writes, but notifies only if the number
// differs: setting 10 coins over 10 calls no one.
void GameData::SetTotalResource(ResourceType type, int total) {
  std::string key = GetResourceKey(type);
  // Has to be read before the write, or the comparison at the end would never see a change. An
  // absent key counts as 0, so storing a first 0 is not a change.
  int previous = PlayerPrefs::GetInt(key, 0);
  PlayerPrefs::SetInt(key, total);
  // Life, gems and coins are reported here, so additions and subtractions reach analytics too;
  // keys, hearts and shields are reported only by their typed setters.
  if (type == ResourceType::Life) UserProperty(K::UP_TOTAL_HEART, total);
  else if (type == ResourceType::Gem) UserProperty(K::UP_TOTAL_GEM, total);
  else if (type == ResourceType::Coin) UserProperty(K::UP_TOTAL_COIN, total);
  if (total != previous) OnResourceTypeChange(type);
}

void GameData::AddResource(ResourceType type, int quantity) {
  SetTotalResource(type, GetTotalResource(type, 0) + quantity);
}

// Takes the amount without looking at the balance: 3 minus 5 stores -2. Use SubtractCurrency for a
// purchase.
void GameData::SubtractResource(ResourceType type, int quantity) {
  SetTotalResource(type, GetTotalResource(type, 0) - quantity);
}

bool GameData::CanSubtractCurrency(ResourceType currency, int amount) { return GetTotalResource(currency, 0) >= amount; }

// An exact balance is enough: 200 coins pay a price of 200 and leave 0. When short, it returns
// false and nothing changes.
bool GameData::SubtractCurrency(ResourceType currency, int amount) {
  if (!CanSubtractCurrency(currency, amount)) return false;
  SubtractResource(currency, amount);
  return true;
}

int GameData::GetTotalResourceDetail(ResourceType type, ResourceDetail detail) {
  return PlayerPrefs::GetInt(GetResourceKeyDetail(type, detail), 0);
}

// Unlike SetTotalResource, it notifies even if the total stays the same. The event carries only
// the detail, so a listener reads the new total itself.
void GameData::SetTotalResourceDetail(ResourceType type, ResourceDetail detail, int total) {
  PlayerPrefs::SetInt(GetResourceKeyDetail(type, detail), total);
  resourceDetailChanged().Invoke(detail);
}

void GameData::AddResourceDetail(ResourceType type, ResourceDetail detail, int quantity) {
  SetTotalResourceDetail(type, detail, GetTotalResourceDetail(type, detail) + quantity);
}

namespace {
// A prize period has a start and an end like golden time's, so it ends: a
// running period with time left is lengthened instead of cut short.
void StartUnlimitedLifePrize() {
  // Read once, so that a fresh period's start and end are measured from the same instant.
  DateTime now = engine::GameClock::Now();
  DateTime from = now;
  // At 12:00 with a period running until 12:30, the prize time is added to 12:30 and the stored
  // start stays. If the flag is set but the end has passed, a new period starts at 12:00.
  if (GameData::UnlimitedLife() && now < GameData::LastTimeUnlimitedLife()) from = GameData::LastTimeUnlimitedLife();
  else GameData::SetStartUnlimtedLifeFirstLevel(now);
  GameData::SetLastTimeUnlimitedLife(from.AddSeconds(static_cast<double>(GameData::UNLIMITED_LIFE_PRIZE_SECONDS)));
  GameData::SetUnlimitedLifePrize(true);
  GameData::SetUnlimitedLife(true);
}
}  // namespace

// Items with a detail and items without one follow different rules, and the quantity matters only
// for the second kind.
void GameData::ClaimResourceItems(std::span<const ResourceItem> items) {
  Transaction prize;  // every item of a prize, or none
  for (const ResourceItem& item : items) {
    if (item.detail != ResourceDetail::None) {
      // An item with a detail counts as one whatever its quantity; unlimited life is kept as a
      // period of time, not as a total.
      if (item.type == ResourceType::UnlimitedLife) StartUnlimitedLifePrize();
      else AddResourceDetail(item.type, item.detail, 1);
    } else {
      // An item that is not countable adds 1, so its quantity field is ignored.
      AddResource(item.type, item.countable ? item.quantity : 1);
    }
  }
}

bool GameData::HasCharacter(ResourceDetail detail) {
  return GetTotalResourceDetail(ResourceType::Character, detail) > 0;
}

// Sets 1 instead of adding, so claiming an owned character again does not raise the count.
void GameData::ClaimCharacter(ResourceDetail detail) { SetTotalResourceDetail(ResourceType::Character, detail, 1); }

// The rescue counter goes up even when the character is already owned; only the ownership stays at
// 1.
void GameData::RescueCharacter(ResourceDetail detail) {
  Transaction rescue;
  SetRescueCount(RescueCount() + 1);
  ClaimCharacter(detail);
}

// Creates the type's event on first use. The caller must keep the Subscription, since the callback
// is removed when it goes.
engine::Subscription GameData::RegisterResourceListener(ResourceType type, std::function<void(ResourceType)> callback) {
  return resourceListeners()[type].Subscribe(std::move(callback));
}

// Uses find rather than [], so a change in a type no one listens to adds no empty event to the
// map.
void GameData::OnResourceTypeChange(ResourceType type) {
  auto& listeners = resourceListeners();
  auto it = listeners.find(type);
  if (it != listeners.end()) it->second.Invoke(type);
}

// Calls listeners without any change to the store, which lets screens redraw from the current
// totals.
void GameData::TriggerAllResourceChanges() {
  for (ResourceType type : ALL_RESOURCE_TYPES) OnResourceTypeChange(type);
}

engine::Subscription GameData::RegisterResourceDetailChangedListener(std::function<void(ResourceDetail)> callback) {
  return resourceDetailChanged().Subscribe(std::move(callback));
}

// --- Typed totals --------------------------------------------------------------

int GameData::Coins() { return GetTotalResource(ResourceType::Coin, 0); }
void GameData::SetCoins(int value) {
  UserProperty(K::UP_TOTAL_COIN, value);
  SetTotalResource(ResourceType::Coin, value);
}
int GameData::Gems() { return GetTotalResource(ResourceType::Gem, 0); }
void GameData::SetGems(int value) {
  UserProperty(K::UP_TOTAL_GEM, value);
  SetTotalResource(ResourceType::Gem, value);
}
int GameData::Keys() { return GetTotalResource(ResourceType::Key, 0); }
// SetTotalResource has no branch for keys, so the user property is sent here; the heart and shield
// setters below do so for the same reason.
void GameData::SetKeys(int value) {
  UserProperty(K::UP_TOTAL_KEY, value);
  SetTotalResource(ResourceType::Key, value);
}
int GameData::Life() { return GetTotalResource(ResourceType::Life, 0); }
void GameData::SetLife(int value) {
  value = std::max(value, 0);  // a death at 0 lives must not store a debt
  UserProperty(K::UP_TOTAL_HEART, value);
  SetTotalResource(ResourceType::Life, value);
}
int GameData::ItemHeart() { return GetTotalResource(ResourceType::ItemHeart, 0); }
void GameData::SetItemHeart(int value) {
  UserProperty(K::UP_ITEM_HEART, value);
  SetTotalResource(ResourceType::ItemHeart, value);
}
int GameData::ItemShield() { return GetTotalResource(ResourceType::ItemShield, 0); }
void GameData::SetItemShield(int value) {
  UserProperty(K::UP_ITEM_SHIELD, value);
  SetTotalResource(ResourceType::ItemShield, value);
}
int GameData::TotalLevelStar() { return GetTotalResource(ResourceType::LevelStar, 0); }
// Any stored number other than 0 counts as true, unlike the flags read with ReadBoolAbsentFalse,
// which need exactly 1.
bool GameData::IsDoubleCoin() { return GetTotalResource(ResourceType::DoubleCoin, 0) != 0; }
void GameData::SetIsDoubleCoin(bool value) { SetTotalResource(ResourceType::DoubleCoin, value ? 1 : 0); }

// --- Level progress --------------------------------------------------------------

int GameData::LevelUnlock() { return PlayerPrefs::GetInt(K::LEVEL_UNLOCK, 1); }
// Stores the value as given, with no comparison, so a lower number would lock levels again. Until
// the first write the getter answers 1, which leaves the first level open.
void GameData::SetLevelUnlock(int value) {
  UserProperty(K::UP_LEVEL_MAX, value);
  PlayerPrefs::SetInt(K::LEVEL_UNLOCK, value);
}
int GameData::LevelUnlockBonusMap() { return PlayerPrefs::GetInt(K::LEVEL_UNLOCK_BONUS, 1); }
void GameData::SetLevelUnlockBonusMap(int value) { PlayerPrefs::SetInt(K::LEVEL_UNLOCK_BONUS, value); }
int GameData::LevelUnlockNoel() { return PlayerPrefs::GetInt(K::LEVEL_UNLOCK_NOEL, 1); }
void GameData::SetLevelUnlockNoel(int value) {
  UserProperty(K::UP_EVENT_NOEL_LEVEL, value);
  PlayerPrefs::SetInt(K::LEVEL_UNLOCK_NOEL, value);
}
bool GameData::LevelPassed() { return ReadBoolAbsentTrue(K::LEVEL_PASS); }
void GameData::SetLevelPassed(bool value) { WriteBool(K::LEVEL_PASS, value); }
bool GameData::FinishLevelNoel() { return ReadBoolAbsentFalse(K::FINISH_LEVEL_NOEL); }
void GameData::SetFinishLevelNoel(bool value) { WriteBool(K::FINISH_LEVEL_NOEL, value); }

// The bonus text goes at the end of the key, so a main level and a bonus level with the same
// number keep separate stars.
std::string GameData::GetLevelStarKey(int level, const std::string& bonus) {
  return K::LEVEL_STAR_PREFIX + std::to_string(level) + bonus;
}

// -1 means nothing is stored for the level, which is distinct from a stored 0.
int GameData::GetLevelStars(int level, const std::string& bonus) {
  return PlayerPrefs::GetInt(GetLevelStarKey(level, bonus), -1);
}

// Keeps the best result. Three stars over a stored 1 write 3 and raise the total by 2; an equal or
// lower result changes neither number.
void GameData::SetStarForLevel(int level, int star, const std::string& bonus) {
  Transaction stars;  // the level's stars and the star total move together
  int old = GetLevelStars(level, bonus);
  int total = TotalLevelStar();
  if (old < star) {
    PlayerPrefs::SetInt(GetLevelStarKey(level, bonus), star);
    total += star - old;
  }
  // Also called when nothing improved, but with an equal total SetTotalResource notifies no one.
  SetTotalResource(ResourceType::LevelStar, total);
}

// `world` is the position in the list, from 0. The remote list is tried first, then the shipped
// one, and 0 is the answer if neither has a usable number.
int GameData::TotalStarsToUnlockWorld(int world) {
  std::optional<std::string> remote = RemoteConfigManager::GetString(RemoteConfigManager::STARS_TO_UNLOCK_NEW_WORLDS);
  // A remote list that is present but blank opens every gate, so it must be caught before the
  // fallback to the shipped numbers.
  if (remote && remote->empty()) return 0;
  // The fallback works field by field: with "0,abc,25", world 1 takes the shipped number while
  // world 2 still takes the remote 25.
  if (remote)
    if (auto stars = ListField(*remote, world)) return *stars;
  // A missing, short or misspelt remote list falls back to the shipped gates.
  if (auto stars = ListField(DefaultStarsToUnlock(), world)) return *stars;
  return 0;
}

// Returns the gift's position in levelsGift, or -1 for a level without a gift, so check the sign
// before using it as an index.
int GameData::IndexGift(int level) {
  auto it = std::find(levelsGift.begin(), levelsGift.end(), level);
  return it == levelsGift.end() ? -1 : static_cast<int>(it - levelsGift.begin());
}
bool GameData::IsLevelRun(int level) { return Contains(levelsRun, level); }
bool GameData::IsLevelHard(int level) { return Contains(levelHard, level); }

// The prefix goes in front of the key, so levels of different modes with the same number don't
// share a gift box.
int GameData::GetLevelRecieveGiftBox(int level, const std::string& prefix) {
  return PlayerPrefs::GetInt(prefix + K::LEVEL_GIFT_BOX_PREFIX + std::to_string(level), 0);
}
void GameData::SetLevelRecieveGiftBox(int level, int value, const std::string& prefix) {
  PlayerPrefs::SetInt(prefix + K::LEVEL_GIFT_BOX_PREFIX + std::to_string(level), value);
}
// The underscore keeps the numbers apart: level 1 with id 12 ends in "1_12" and level 11 with id 2
// in "11_2", which would otherwise both end in "112".
int GameData::GetKeyLevelCollected(int level, int id, const std::string& prefix) {
  return PlayerPrefs::GetInt(prefix + K::LEVEL_KEY_PREFIX + std::to_string(level) + "_" + std::to_string(id), 0);
}
void GameData::SetKeyLevelCollected(int level, int id, int value, const std::string& prefix) {
  PlayerPrefs::SetInt(prefix + K::LEVEL_KEY_PREFIX + std::to_string(level) + "_" + std::to_string(id), value);
}
int GameData::GetReviveCountForLevel(int level) {
  return PlayerPrefs::GetInt(K::REVIVE_COUNT_LEVEL_PREFIX + std::to_string(level), 0);
}
void GameData::SetReviveCountLevel(int level, int value) {
  PlayerPrefs::SetInt(K::REVIVE_COUNT_LEVEL_PREFIX + std::to_string(level), value);
}
// The id comes first here and the level second, the reverse of the collected-key entries: id 2 in
// level 15 ends in "2_15". Swapping them would lose the saved hearts.
std::string GameData::GetEatHeartKey(int id, int level) {
  return K::EAT_HEART_PREFIX + std::to_string(id) + "_" + std::to_string(level);
}
int GameData::GetEatHeartLevel(int id, int level) { return PlayerPrefs::GetInt(GetEatHeartKey(id, level), 0); }
void GameData::SetEatHeartLevel(int id, int level, int value) { PlayerPrefs::SetInt(GetEatHeartKey(id, level), value); }

// --- Characters --------------------------------------------------------------------

ResourceDetail GameData::SelectedCharacter() {
  // A lent character hides the stored choice for as long as it is set; SelectedCharacterInfo
  // follows this too.
  if (temporarySelectedCharacter != ResourceDetail::None) return temporarySelectedCharacter;
  // The choice is saved as the enum's number, so renumbering ResourceDetail would change the
  // character of existing players.
  return static_cast<ResourceDetail>(
      PlayerPrefs::GetInt(K::SELECTED_CHARACTER, static_cast<int>(ResourceDetail::CharacterAngryBall)));
}
// Leaves a lent character in place: listeners are called, but SelectedCharacter goes on answering
// the lent one until it is cleared.
void GameData::SetSelectedCharacter(ResourceDetail value) {
  PlayerPrefs::SetInt(K::SELECTED_CHARACTER, static_cast<int>(value));
  selectedCharacterChanged().Invoke();
}
// With nothing stored the result is -1 cast to the enum, so compare before using it as a
// character.
ResourceDetail GameData::TryFreeCharacter() {
  return static_cast<ResourceDetail>(PlayerPrefs::GetInt(K::TRY_FREE_CHARACTER, -1));
}
void GameData::SetTryFreeCharacter(ResourceDetail value) {
  PlayerPrefs::SetInt(K::TRY_FREE_CHARACTER, static_cast<int>(value));
  selectedCharacterChanged().Invoke();
}
// Kept in memory only, so the loan ends with the run. Passing None ends it earlier and brings the
// stored choice back.
void GameData::SetTemporarySelectedCharacter(ResourceDetail value) {
  temporarySelectedCharacter = value;
  selectedCharacterChanged().Invoke();
}
// Null when the table has no row for the character, for example after a refused data file, so
// callers must check.
const CharacterInfo* GameData::SelectedCharacterInfo() {
  return DataHolder::Instance().GetCharacter(SelectedCharacter());
}
int GameData::GetAdsWatchesForCharacter(ResourceDetail detail) {
  return PlayerPrefs::GetInt(K::CHARACTER_ADS_WATCHES_PREFIX + ToString(detail), 0);
}
// Saved under the detail's text, while the selected character is saved as a number; the two depend
// on different parts of the enum staying the same.
void GameData::IncreaseAdsWatchsForCharacter(ResourceDetail detail) {
  PlayerPrefs::SetInt(K::CHARACTER_ADS_WATCHES_PREFIX + ToString(detail), GetAdsWatchesForCharacter(detail) + 1);
}

// --- Dates and first-open answers ------------------------------------------------------

DateTime GameData::GetDateTime(const std::string& key, const DateTime& def) {
  std::string text = PlayerPrefs::GetString(key, "");
  int64_t binary = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // The whole text must be one number; a damaged value gives the caller's default instead of a
  // date made from its first digits.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return def;
  return DateTime::FromBinary(binary);
}

// The 64-bit form doesn't fit the int entries of PlayerPrefs, so it is stored as decimal text.
void GameData::SetDateTime(const std::string& key, const DateTime& date) {
  PlayerPrefs::SetString(key, std::to_string(date.ToBinary()));
}

// The first answer holds for the run, so storing the first-open time later doesn't turn it to
// false.
bool GameData::IsFirstOpen() {
  if (!g_firstOpen) g_firstOpen = !PlayerPrefs::HasKey(K::FIRST_OPEN_TIME);
  return *g_firstOpen;
}

// Compares calendar days, not hours: a launch at 23:59 followed by one at 00:01 counts as a new
// day. Normally SetLastOpened has set the answer already.
bool GameData::IsTodayFirstOpen() {
  if (!g_todayFirstOpen) g_todayFirstOpen = DayOf(LastOpened()) < DayOf(engine::GameClock::Now());
  return *g_todayFirstOpen;
}

// The index runs from 0 to 6. After claiming day 2 it stays 2 for the rest of that date and is 3
// on any other date, so days missed in between don't start the row again; after 6 it returns to 0.
int GameData::CurrentDailyRewardDayIndex() {
  DateTime claim = LastDailyRewardClaim();
  // A date with zero ticks stands for no claim so far, and the row starts at 0 whatever index is
  // stored.
  if (claim.Ticks() == 0) return 0;
  int i = LastDailyRewardDayIndex();
  if (DayOf(claim) == DayOf(engine::GameClock::Now())) return i;
  return i >= 6 ? 0 : i + 1;
}

DateTime GameData::FirstOpenTime() { return GetDateTime(K::FIRST_OPEN_TIME, MinDate()); }
void GameData::SetFirstOpenTime(const DateTime& value) {
  g_firstOpen = true;  // the whole first run counts as the first open
  SetDateTime(K::FIRST_OPEN_TIME, value);
}
DateTime GameData::LastOpened() { return GetDateTime(K::LAST_OPENED, MinDate()); }
void GameData::SetLastOpened(const DateTime& value) {
  // Must come before the write: afterwards LastOpened() would return this launch, and the day
  // would no longer look new.
  g_todayFirstOpen = DayOf(engine::GameClock::Now()) > DayOf(LastOpened());
  SetDateTime(K::LAST_OPENED, value);
}
DateTime GameData::StartUnlimtedLifeFirstLevel() {
  // The default here is the device's present time, not MinDate as for the other dates, so a start
  // that was never stored reads as just now.
  return GetDateTime(K::START_UNLIMITED_LIFE_FIRST_LEVEL, engine::GameClock::DeviceNow());
}
void GameData::SetStartUnlimtedLifeFirstLevel(const DateTime& value) {
  SetDateTime(K::START_UNLIMITED_LIFE_FIRST_LEVEL, value);
}
// The default lies far in the past, so a period that was never stored has already ended when
// compared with the clock.
DateTime GameData::LastTimeUnlimitedLife() { return GetDateTime(K::LAST_UNLIMITED_LIFE_TIME, MinDate()); }
void GameData::SetLastTimeUnlimitedLife(const DateTime& value) { SetDateTime(K::LAST_UNLIMITED_LIFE_TIME, value); }
DateTime GameData::NextRefillTime() { return GetDateTime(K::NEXT_REFILL_TIME, MinDate()); }
void GameData::SetNextRefillTime(const DateTime& value) { SetDateTime(K::NEXT_REFILL_TIME, value); }
DateTime GameData::LastTimeRefillLife() { return GetDateTime(K::LAST_TIME_FILL_LIFE, MinDate()); }
void GameData::SetLastTimeRefillLife(const DateTime& value) { SetDateTime(K::LAST_TIME_FILL_LIFE, value); }
DateTime GameData::LastDailyRewardClaim() { return GetDateTime(K::LAST_DAILY_REWARD_CLAIM, MinDate()); }
void GameData::SetLastDailyRewardClaim(const DateTime& value) { SetDateTime(K::LAST_DAILY_REWARD_CLAIM, value); }
DateTime GameData::LastDailyBonus() { return GetDateTime(K::LAST_DAILY_BONUS, MinDate()); }
void GameData::SetLastDailyBonus(const DateTime& value) { SetDateTime(K::LAST_DAILY_BONUS, value); }
DateTime GameData::LastSpinFree() { return GetDateTime(K::LAST_DATE_TIME_FREE_SPIN, MinDate()); }
void GameData::SetLastSpinFree(const DateTime& value) { SetDateTime(K::LAST_DATE_TIME_FREE_SPIN, value); }

// --- Flags and counters --------------------------------------------------------------------

bool GameData::NewPlayer() { return ReadBoolAbsentTrue(K::NEW_PLAYER); }
void GameData::SetNewPlayer(bool value) { WriteBool(K::NEW_PLAYER, value); }
bool GameData::NewUserFinishTut() { return ReadBoolAbsentTrue(K::NEW_USER_FINISH_TUT); }
void GameData::SetNewUserFinishTut(bool value) { WriteBool(K::NEW_USER_FINISH_TUT, value); }
std::string GameData::SelectedLanguage() { return PlayerPrefs::GetString(K::SELECTED_LANGUAGE, ""); }
void GameData::SetSelectedLanguage(const std::string& value) { PlayerPrefs::SetString(K::SELECTED_LANGUAGE, value); }
bool GameData::VibrationEnabled() { return ReadBoolAbsentTrue(K::VIBRATION_ENABLED); }
void GameData::SetVibrationEnabled(bool value) { WriteBool(K::VIBRATION_ENABLED, value); }
bool GameData::Rated() { return ReadBoolAbsentFalse(K::RATED); }
void GameData::SetRated(bool value) { WriteBool(K::RATED, value); }
bool GameData::JoinGroup() { return ReadBoolAbsentFalse(K::JOIN_GROUP); }
void GameData::SetJoinGroup(bool value) { WriteBool(K::JOIN_GROUP, value); }
int GameData::Scores() { return PlayerPrefs::GetInt(K::SCORE, 0); }
void GameData::SetScores(int value) { PlayerPrefs::SetInt(K::SCORE, value); }
int GameData::Skin() { return PlayerPrefs::GetInt(K::SKIN, 1); }
void GameData::SetSkin(int value) {
  UserProperty(K::UP_TOTAL_HEART, value);
  PlayerPrefs::SetInt(K::SKIN, value);
}
int GameData::GemReceived() { return PlayerPrefs::GetInt(K::GEM_RECEIVED, 0); }
void GameData::SetGemReceived(int value) {
  UserProperty(K::UP_TOTAL_GEM_RECEIVE, value);
  PlayerPrefs::SetInt(K::GEM_RECEIVED, value);
}
int GameData::CoinReceived() { return PlayerPrefs::GetInt(K::COIN_RECEIVED, 0); }
void GameData::SetCoinReceived(int value) {
  UserProperty(K::UP_TOTAL_COINS_RECEIVE, value);
  PlayerPrefs::SetInt(K::COIN_RECEIVED, value);
}
int GameData::RescueCount() { return PlayerPrefs::GetInt(K::RESCUE_COUNT, 0); }
void GameData::SetRescueCount(int value) { PlayerPrefs::SetInt(K::RESCUE_COUNT, value); }
// Only a flag: nothing here clears it when the end date passes, so compare LastTimeUnlimitedLife
// as well, as StartUnlimitedLifePrize does.
bool GameData::UnlimitedLife() { return ReadBoolAbsentFalse(K::UNLIMITED_LIFE); }
void GameData::SetUnlimitedLife(bool value) { WriteBool(K::UNLIMITED_LIFE, value); }
bool GameData::UnlimitedLifePrize() { return ReadBoolAbsentFalse(K::UNLIMITED_LIFE_PRIZE); }
void GameData::SetUnlimitedLifePrize(bool value) { WriteBool(K::UNLIMITED_LIFE_PRIZE, value); }
bool GameData::UnlimitedLifeFirstLevel() { return ReadBoolAbsentFalse(K::UNLIMITED_LIFE_FIRST_LEVEL); }
void GameData::SetUnlimitedLifeFirstLevel(bool value) { WriteBool(K::UNLIMITED_LIFE_FIRST_LEVEL, value); }
bool GameData::ShowedGoldenTime() { return ReadBoolAbsentFalse(K::SHOWED_GOLDEN_TIME); }
void GameData::SetShowedGoldenTime(bool value) { WriteBool(K::SHOWED_GOLDEN_TIME, value); }
bool GameData::JoinedGoldenTime() { return ReadBoolAbsentFalse(K::JOINED_GOLDEN_TIME); }
void GameData::SetJoinedGoldenTime(bool value) { WriteBool(K::JOINED_GOLDEN_TIME, value); }
int GameData::CountShowGetMoreLife() { return PlayerPrefs::GetInt(K::COUNT_SHOW_GET_MORE_LIFE, 0); }
void GameData::SetCountShowGetMoreLife(int value) { PlayerPrefs::SetInt(K::COUNT_SHOW_GET_MORE_LIFE, value); }
// The -1 for nothing stored fits the step in CurrentDailyRewardDayIndex, where -1 + 1 gives the
// first day.
int GameData::LastDailyRewardDayIndex() { return PlayerPrefs::GetInt(K::LAST_DAILY_REWARD_DAY_INDEX, -1); }
// Write the claim date together with this index, since the current day is worked out from the two.
void GameData::SetLastDailyRewardDayIndex(int value) { PlayerPrefs::SetInt(K::LAST_DAILY_REWARD_DAY_INDEX, value); }
int GameData::CountSpinInDay() { return PlayerPrefs::GetInt(K::COUNT_SPIN_IN_DAY, 0); }
// The count isn't tied to a date here, so whoever notices a new day has to set it back to 0.
void GameData::SetCountSpinInDay(int value) { PlayerPrefs::SetInt(K::COUNT_SPIN_IN_DAY, value); }
int GameData::CountResetSpin() { return PlayerPrefs::GetInt(K::COUNT_RESET_SPIN, 0); }
void GameData::SetCountResetSpin(int value) { PlayerPrefs::SetInt(K::COUNT_RESET_SPIN, value); }
int GameData::SessionSpin() { return PlayerPrefs::GetInt(K::SESSION_SPIN, 0); }
void GameData::SetSessionSpin(int value) { PlayerPrefs::SetInt(K::SESSION_SPIN, value); }
int GameData::CountSpinLucky() { return PlayerPrefs::GetInt(K::COUNT_SPIN_LUCKY, 0); }
void GameData::SetCountSpinLucky(int value) { PlayerPrefs::SetInt(K::COUNT_SPIN_LUCKY, value); }
int GameData::CountSpinSlotUnlimitedLife() { return PlayerPrefs::GetInt(K::COUNT_SPIN_UNLIMITED_LIFE, 0); }
void GameData::SetCountSpinSlotUnlimitedLife(int value) { PlayerPrefs::SetInt(K::COUNT_SPIN_UNLIMITED_LIFE, value); }
// Saved under OLD_PRICES despite the name of the method; the key must stay for saved values to be
// found.
int GameData::CurrentPrices() { return PlayerPrefs::GetInt(K::OLD_PRICES, 0); }
void GameData::SetCurrentPrices(int value) { PlayerPrefs::SetInt(K::OLD_PRICES, value); }
int GameData::TreasurePopupOpenCount() { return PlayerPrefs::GetInt(K::TREASURE_POPUP_OPEN_COUNT, 0); }
void GameData::SetTreasurePopupOpenCount(int value) { PlayerPrefs::SetInt(K::TREASURE_POPUP_OPEN_COUNT, value); }
int GameData::LastGemReceiveInTreasure() { return PlayerPrefs::GetInt(K::TREASURE_LAST_GEM_RECEIVED, 0); }
void GameData::SetLastGemReceiveInTreasure(int value) { PlayerPrefs::SetInt(K::TREASURE_LAST_GEM_RECEIVED, value); }
int GameData::LastCharacterReceiveInTreasure() { return PlayerPrefs::GetInt(K::TREASURE_LAST_CHARACTER_RECEIVED, 0); }
void GameData::SetLastCharacterReceiveInTreasure(int value) {
  PlayerPrefs::SetInt(K::TREASURE_LAST_CHARACTER_RECEIVED, value);
}
// -1 stands for no level so far, so it can't be mistaken for a real level number.
int GameData::LastAskAttLevel() { return PlayerPrefs::GetInt(K::LAST_ASK_ATT_LEVEL, -1); }
void GameData::SetLastAskAttLevel(int value) { PlayerPrefs::SetInt(K::LAST_ASK_ATT_LEVEL, value); }

}  // namespace game
