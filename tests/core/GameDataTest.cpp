// The player data store against the real SQLite store in a temporary data dir.
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/Constants.h"
#include "core/FirstOpenSetup.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/RemoteConfigManager.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using game::GameData;
using game::ResourceDetail;
using game::ResourceItem;
using game::ResourceType;

// Checks GameData's static accessors from both sides: what a getter returns and, where the key or
// the write matters, what PlayerPrefs holds. Most tests walk a table of cases, and in several of
// them each row builds on the state the row before left, so the order of rows counts. Some answers
// are kept in memory for the run apart from the store; ResetRunState drops those, while Reopen
// renews the store, and a simulated restart needs both. Dates come from GameClock, which the daily
// reward test sets and advances itself.
class GameDataTest : public coretest::StoreTest {};

TEST_F(GameDataTest, NewInstallReadsItsDefaultsAndFirstOpenSetsUpThePlayer) {
  // Each reader runs twice, before and after FirstOpenSetup::Run. A row whose two numbers differ
  // shows something the setup writes: lives go from 0 to 3, the selection moves from the angry
  // ball to Color, and Color and Halloween become owned.
  struct Reading {
    const char* what;
    std::function<int()> read;
    int fresh;
    int afterFirstOpen;
  };
  const int angry = static_cast<int>(ResourceDetail::CharacterAngryBall);
  const int color = static_cast<int>(ResourceDetail::CharacterColor);
  const std::vector<Reading> table = {
      {"coins", GameData::Coins, 0, 0},
      {"gems", GameData::Gems, 0, 0},
      {"keys", GameData::Keys, 0, 0},
      {"lives", GameData::Life, 0, 3},
      {"level unlock", GameData::LevelUnlock, 1, 1},
      {"bonus unlock", GameData::LevelUnlockBonusMap, 1, 1},
      {"selected", [] { return static_cast<int>(GameData::SelectedCharacter()); }, angry, color},
      {"try free", [] { return static_cast<int>(GameData::TryFreeCharacter()); }, -1, -1},
      {"vibration", [] { return int(GameData::VibrationEnabled()); }, 1, 1},
      {"new player", [] { return int(GameData::NewPlayer()); }, 1, 1},
      {"tutorial", [] { return int(GameData::NewUserFinishTut()); }, 1, 1},
      {"level passed", [] { return int(GameData::LevelPassed()); }, 1, 1},
      {"rated", [] { return int(GameData::Rated()); }, 0, 0},
      {"unlimited", [] { return int(GameData::UnlimitedLife()); }, 0, 0},
      {"skin count", GameData::Skin, 1, 1},
      {"daily index", GameData::LastDailyRewardDayIndex, -1, -1},
      {"ask att level", GameData::LastAskAttLevel, -1, -1},
      {"stars of level 1", [] { return GameData::GetLevelStars(1); }, -1, -1},
      {"stars of level 75", [] { return GameData::GetLevelStars(75); }, -1, -1},
      {"stars of bonus 2", [] { return GameData::GetLevelStars(2, "_bonus"); }, -1, -1},
      {"owns Color", [] { return int(GameData::HasCharacter(ResourceDetail::CharacterColor)); }, 0, 1},
      {"owns Halloween", [] { return int(GameData::HasCharacter(ResourceDetail::CharacterHalloween)); }, 0, 1},
      {"owns Meow", [] { return int(GameData::HasCharacter(ResourceDetail::CharacterMeow)); }, 0, 0},
      {"first open", [] { return int(GameData::IsFirstOpen()); }, 1, 1},
  };
  // This pass also asks IsFirstOpen for the first time. The answer is then kept for the run, so
  // that row still reads 1 after the setup has been done.
  for (auto& r : table) EXPECT_EQ(r.read(), r.fresh) << r.what;
  EXPECT_EQ(GameData::FirstOpenTime().Ticks(), 0);

  DateTime now = engine::GameClock::Now();
  EXPECT_TRUE(game::FirstOpenSetup::Run(now));
  for (auto& r : table) EXPECT_EQ(r.read(), r.afterFirstOpen) << r.what;
  // The stored moment is the one passed in, not a second reading of the clock.
  EXPECT_EQ(GameData::FirstOpenTime().ToBinary(), now.ToBinary());

  // A restart of the game: the first-open answer is asked afresh and is now false.
  Reopen();
  GameData::ResetRunState();
  EXPECT_FALSE(GameData::IsFirstOpen());
  EXPECT_FALSE(game::FirstOpenSetup::Run(now.AddSeconds(60)));
  EXPECT_EQ(GameData::Life(), 3);
}

TEST_F(GameDataTest, ListenersHearRealChangesOnlyAfterTheStoreHoldsThem) {
  std::vector<int> heard;
  auto sub = GameData::RegisterResourceListener(ResourceType::Coin, [&](ResourceType t) {
    EXPECT_EQ(t, ResourceType::Coin);
    // Reading the store inside the callback proves the order: had the event come before the write,
    // the old total would be recorded, or -1 for a key not yet written.
    heard.push_back(PlayerPrefs::GetInt("res_Coin", -1));  // what the store holds when we hear
  });
  // The -100 is a marker that would show up in a step's list if a coin change reached the gem
  // listener.
  auto gems = GameData::RegisterResourceListener(ResourceType::Gem, [&](ResourceType) { heard.push_back(-100); });

  struct Step { std::function<void()> act; std::vector<int> expectHeard; };
  // Steps build on each other and expectHeard holds the total after the change: 0, 50, 50, 50, 75,
  // then 75 - 100 = -25. A call that leaves the total as it was raises nothing.
  const std::vector<Step> steps = {
      {[] { GameData::SetCoins(0); }, {}},           // absent reads 0: no change
      {[] { GameData::SetCoins(50); }, {50}},
      {[] { GameData::SetCoins(50); }, {}},
      {[] { GameData::AddResource(ResourceType::Coin, 0); }, {}},
      {[] { GameData::AddResource(ResourceType::Coin, 25); }, {75}},
      {[] { GameData::SubtractResource(ResourceType::Coin, 100); }, {-25}},  // no floor at 0
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    heard.clear();
    steps[i].act();
    EXPECT_EQ(heard, steps[i].expectHeard) << "step " << i;
  }

  // A removed listener hears nothing; TriggerAllResourceChanges raises every type that has listeners.
  GameData::RemoveResourceListener(sub);
  heard.clear();
  // A real change from -25 to 1, yet unheard because the coin listener is gone. The trigger then
  // reaches the gem listener although gems never changed, leaving just the marker.
  GameData::SetCoins(1);
  GameData::TriggerAllResourceChanges();
  EXPECT_EQ(heard, std::vector<int>{-100});
}

TEST_F(GameDataTest, SubtractCurrencyRefusesWhatTheTotalCannotCover) {
  struct Case { int held; int price; bool paid; int left; };
  // The price is paid when the total is at least as large, so 100 for 100 succeeds and leaves 0. A
  // refusal leaves the total untouched, and a price of 0 counts as paid even with nothing held.
  const Case cases[] = {{99, 100, false, 99}, {100, 100, true, 0}, {250, 100, true, 150}, {0, 0, true, 0}};
  for (const Case& c : cases) {
    // Set before the listener is registered, so this write is not counted among the events of the
    // purchase.
    GameData::SetTotalResource(ResourceType::Coin, c.held);
    int events = 0;
    auto sub = GameData::RegisterResourceListener(ResourceType::Coin, [&](ResourceType) { ++events; });
    EXPECT_EQ(GameData::SubtractCurrency(ResourceType::Coin, c.price), c.paid) << c.held << " - " << c.price;
    EXPECT_EQ(GameData::Coins(), c.left);
    // Covers both quiet cases: the refused purchase and the free one change nothing and so raise
    // no event.
    EXPECT_EQ(events, c.held != c.left ? 1 : 0);
  }
}

TEST_F(GameDataTest, StarTotalCountsAFirstWinAsItsStarsPlusOne) {
  struct Win { int level; int star; const char* bonus; int totalAfter; int storedAfter; };
  // The total grows by the new stars minus the stored ones, and an unplayed level reads -1. The
  // rows share one running total: 3, then 3 + (3 - 2) = 4, unchanged twice, 4 + (0 + 1) = 5, and
  // finally 5 + (3 + 1) = 9.
  const Win wins[] = {
      {5, 2, "", 3, 2},         // first win: 2 - (-1)
      {5, 3, "", 4, 3},         // improvement by 1
      {5, 1, "", 4, 3},         // worse: nothing changes
      {5, 3, "", 4, 3},         // equal: nothing changes
      {6, 0, "", 5, 0},         // a zero-star first win still adds one
      {5, 3, "_bonus", 9, 3},   // bonus levels have their own key
  };
  for (const Win& w : wins) {
    int events = 0;
    auto sub = GameData::RegisterResourceListener(ResourceType::LevelStar, [&](ResourceType) { ++events; });
    int before = GameData::TotalLevelStar();
    GameData::SetStarForLevel(w.level, w.star, w.bonus);
    EXPECT_EQ(GameData::TotalLevelStar(), w.totalAfter) << w.level << w.bonus << " " << w.star;
    EXPECT_EQ(GameData::GetLevelStars(w.level, w.bonus), w.storedAfter);
    EXPECT_EQ(events, before != w.totalAfter ? 1 : 0);
  }
  // The bonus suffix follows the level number, so level 5 and bonus level 5 keep separate stars
  // while feeding the same total.
  EXPECT_EQ(PlayerPrefs::GetInt("level_star_5", -9), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("level_star_5_bonus", -9), 3);
}

TEST_F(GameDataTest, ClaimingGrantsCharactersOnceAndNonCountablesAsOne) {
  std::vector<ResourceDetail> detailEvents;
  auto sub = GameData::RegisterResourceDetailChangedListener([&](ResourceDetail d) { detailEvents.push_back(d); });
  GameData::SetTotalResourceDetail(ResourceType::Character, ResourceDetail::CharacterMeow, 2);
  // Drops whatever the preparing write above raised, so the list holds only events caused by the
  // claim.
  detailEvents.clear();

  auto item = [](ResourceType t, ResourceDetail d, int q, bool countable) {
    ResourceItem i;
    i.type = t, i.detail = d, i.quantity = q, i.countable = countable;
    return i;
  };
  const std::vector<ResourceItem> items = {
      item(ResourceType::Character, ResourceDetail::CharacterMeow, 5, true),
      item(ResourceType::Coin, ResourceDetail::None, 250, false),
      item(ResourceType::Gem, ResourceDetail::None, 7, true),
      item(ResourceType::UnlimitedLife, ResourceDetail::None, 3, true),
      item(ResourceType::Key, ResourceDetail::None, 2, true),
  };
  // Three rules show in one claim. A character adds one whatever its quantity, so 2 becomes 3 and
  // not 7; an item marked non-countable adds one, so 250 coins give 1; the others add their full
  // quantity.
  GameData::ClaimResourceItems(items);
  EXPECT_EQ(PlayerPrefs::GetInt("res_Character_CharacterMeow"), 3);
  // A quantity of 5 still raises a single detail event.
  EXPECT_EQ(detailEvents, std::vector<ResourceDetail>{ResourceDetail::CharacterMeow});
  EXPECT_EQ(GameData::Coins(), 1);
  EXPECT_EQ(GameData::Gems(), 7);
  EXPECT_EQ(GameData::Keys(), 2);
  // Without a detail the unlimited-lives item only raises its total.
  EXPECT_EQ(GameData::GetTotalResource(ResourceType::UnlimitedLife), 3);
  EXPECT_FALSE(GameData::UnlimitedLife());
  // With a detail it switches the flag on and adds nothing.
  const ResourceItem withDetail[] = {item(ResourceType::UnlimitedLife, ResourceDetail::CharacterAny, 1, true)};
  GameData::ClaimResourceItems(withDetail);
  EXPECT_TRUE(GameData::UnlimitedLife());
  EXPECT_EQ(GameData::GetTotalResource(ResourceType::UnlimitedLife), 3);
  // ... for a period with a start and an end, marked as a prize so it ends; a
  // second prize while it runs lengthens it.
  const DateTime now = engine::GameClock::Now();
  EXPECT_TRUE(GameData::UnlimitedLifePrize());
  // The moment was read after the claim, so the comparison allows a hundredth of a second for time
  // that passed in between.
  EXPECT_NEAR(GameData::StartUnlimtedLifeFirstLevel().SecondsSince(now), 0, 0.01);
  EXPECT_NEAR(GameData::LastTimeUnlimitedLife().SecondsSince(now), GameData::UNLIMITED_LIFE_PRIZE_SECONDS, 0.01);
  // The second prize is added to the end already stored, not to the present moment: the end lies
  // two periods after now, while the start stays where the first claim put it.
  GameData::ClaimResourceItems(withDetail);
  EXPECT_NEAR(GameData::LastTimeUnlimitedLife().SecondsSince(now), 2 * GameData::UNLIMITED_LIFE_PRIZE_SECONDS, 0.01);
  EXPECT_NEAR(GameData::StartUnlimtedLifeFirstLevel().SecondsSince(now), 0, 0.01);

  GameData::RescueCharacter(ResourceDetail::CharacterSpider);
  EXPECT_EQ(GameData::RescueCount(), 1);
  EXPECT_TRUE(GameData::HasCharacter(ResourceDetail::CharacterSpider));
}

TEST_F(GameDataTest, DailyRewardIndexCyclesAndIgnoresMissedDays) {
  EXPECT_EQ(GameData::CurrentDailyRewardDayIndex(), 0);  // never claimed
  struct Case { int claimedIndex; double daysLater; int expected; };
  // What counts is whether the calendar day changed, not how many hours passed. From 10:00, 0.4
  // days is 19:36 the same day and keeps index 0; 0.6 days is 00:24 the next day and gives 1. A
  // gap moves the index by one step only, so 2 after 40 days is 3, and 6 wraps to 0.
  const Case cases[] = {
      {6, 0, 6}, {6, 1, 0}, {6, 9, 0}, {2, 0, 2}, {2, 1, 3}, {2, 40, 3}, {0, 0.4, 0}, {0, 0.6, 1},
  };
  DateTime claimAt = engine::GameClock::Now().Date().AddSeconds(10 * 3600);  // 10:00
  for (const Case& c : cases) {
    // Puts the clock back for each case, since the Advance below would otherwise add up from one
    // case to the next.
    engine::GameClock::SetDeviceTime(DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
    GameData::SetLastDailyRewardClaim(claimAt);
    GameData::SetLastDailyRewardDayIndex(c.claimedIndex);
    engine::GameClock::Advance(c.daysLater * 86400);
    EXPECT_EQ(GameData::CurrentDailyRewardDayIndex(), c.expected) << c.claimedIndex << " +" << c.daysLater << "d";
  }
}

TEST_F(GameDataTest, StarsToUnlockAWorldNeverThrowAndFallBackToTheShippedGates) {
  // The shipped gates are "0,35,80,130,175, 220".
  struct Case { std::optional<std::string> remote; int world; int expected; };
  // Fallback works field by field: in "0,twelve,30" only world 1 takes its shipped gate, 35. World
  // is a zero-based index into the list, and an index that neither list covers, such as 6 or -1,
  // gives 0.
  const Case cases[] = {
      {"0,12,30", 1, 12},
      {"0,12,30", 0, 0},
      {"", 1, 0},                  // an empty list opens every world
      {"0, 12 ,30", 1, 12},        // fields are trimmed
      {"0,,30", 1, 35},            // empty field: shipped gate of that world
      {"0,twelve,30", 1, 35},      // not a number
      {"0,99999999999,30", 1, 35}, // not a 32-bit number
      {"0,12,30", 5, 220},         // past the end of the remote list
      {"0,12,30", 6, 0},           // past the end of both
      {"0,12,30", -1, 0},
      {std::nullopt, 5, 220},      // no value at all
      {std::nullopt, 2, 80},
  };
  for (const Case& c : cases) {
    // Without this reset, the list from an earlier case would still be in force for the rows that
    // have no remote value.
    ZentrofaFoundation::FirebaseManager::ResetForTests();
    if (c.remote)
      ZentrofaFoundation::FirebaseManager::Instance().InitializeFirebaseRemoteConfig(
          {{game::RemoteConfigManager::STARS_TO_UNLOCK_NEW_WORLDS, *c.remote}});
    EXPECT_EQ(GameData::TotalStarsToUnlockWorld(c.world), c.expected)
        << (c.remote ? *c.remote : "<none>") << " world " << c.world;
  }
}

TEST_F(GameDataTest, DatesKeepTheirInstantAndUnreadableTextReadsAsTheDefault) {
  DateTime local = DateTime::FromCivil(2026, 12, 23, 9, 30, 15, engine::DateTimeKind::Local);
  GameData::SetNextRefillTime(local);
  // Dates are stored as the decimal text of ToBinary(). The checks after Reopen compare the ISO
  // text as well, so a local time must also read the same when it comes back.
  EXPECT_EQ(PlayerPrefs::GetString("next_refill_time"), std::to_string(local.ToBinary()));
  Reopen();
  EXPECT_EQ(GameData::NextRefillTime().ToBinary(), local.ToBinary());
  EXPECT_EQ(GameData::NextRefillTime().ToIsoString(), local.ToIsoString());

  const char* unreadable[] = {"", "soon", "12abc", " 5", "99999999999999999999999"};
  // The whole text has to be a number that fits: "12abc" and " 5" are refused rather than read in
  // part, and the 23-digit value exceeds 64 bits. Each reads as the zero date.
  for (const char* text : unreadable) {
    PlayerPrefs::SetString("last_time_fill_life", text);
    EXPECT_EQ(GameData::LastTimeRefillLife().Ticks(), 0) << '"' << text << '"';
  }
  // The one date key whose default is the device's current time.
  PlayerPrefs::SetString("start_date_time_first_level_in_day", "junk");
  EXPECT_EQ(GameData::StartUnlimtedLifeFirstLevel().ToBinary(), engine::GameClock::DeviceNow().ToBinary());
}

TEST_F(GameDataTest, TodayFirstOpenIsDecidedOncePerRun) {
  DateTime now = engine::GameClock::Now();
  struct Case { double lastOpenedDaysAgo; bool expected; };
  const Case cases[] = {{0, false}, {1, true}, {30, true}};
  for (const Case& c : cases) {
    GameData::ResetRunState();
    PlayerPrefs::DeleteKey("last_opened");
    EXPECT_TRUE(GameData::IsTodayFirstOpen()) << "never opened before reads as a new day";
    // Needed again because the question just asked fixed the answer for the run; without it the
    // stored date below would have no effect.
    GameData::ResetRunState();
    PlayerPrefs::SetString("last_opened", std::to_string(now.AddDays(-c.lastOpenedDaysAgo).ToBinary()));
    // The question comes after the new date is written but must be answered from the old one. With
    // a stored date one day back, the result is still true although last_opened now holds today.
    GameData::SetLastOpened(now);  // the loading screen writes it at every start
    EXPECT_EQ(GameData::IsTodayFirstOpen(), c.expected) << c.lastOpenedDaysAgo;
    // The answer is kept for the run: the stored value changing under it does not move it.
    PlayerPrefs::SetString("last_opened", std::to_string(now.AddDays(c.expected ? 0 : -3).ToBinary()));
    // The date just written would give the opposite answer if it were read again: today where true
    // is expected, three days back where false is.
    EXPECT_EQ(GameData::IsTodayFirstOpen(), c.expected);
  }
}

TEST_F(GameDataTest, LentCharacterOverridesTheSelectionUntilCleared) {
  GameData::SetSelectedCharacter(ResourceDetail::CharacterColor);
  int changes = 0;
  auto sub = GameData::selectedCharacterChanged().Subscribe([&] { ++changes; });
  // The lent character wins in SelectedCharacter() but is not written to selected_character, so
  // the player's own choice comes back by itself once the loan is cleared with None.
  GameData::SetTemporarySelectedCharacter(ResourceDetail::CharacterMeow);
  EXPECT_EQ(GameData::SelectedCharacter(), ResourceDetail::CharacterMeow);
  EXPECT_EQ(PlayerPrefs::GetInt("selected_character"), static_cast<int>(ResourceDetail::CharacterColor));
  ASSERT_NE(GameData::SelectedCharacterInfo(), nullptr);
  EXPECT_EQ(GameData::SelectedCharacterInfo()->skinName, "ball_meow");
  GameData::SetTemporarySelectedCharacter(ResourceDetail::None);
  EXPECT_EQ(GameData::SelectedCharacter(), ResourceDetail::CharacterColor);
  // One change for lending and one for clearing; the first selection was made before the
  // subscription.
  EXPECT_EQ(changes, 2);
}

TEST_F(GameDataTest, PerLevelKeysAreDistinctForEveryIdAndLevel) {
  // The separator in "Life1_11" keeps the number pairs apart. Joined directly, 1 with 11 and 11
  // with 1 would both give Life111 and share one value.
  GameData::SetEatHeartLevel(1, 11, 1);
  EXPECT_EQ(GameData::GetEatHeartLevel(11, 1), 0) << "id 11 of level 1 is not id 1 of level 11";
  EXPECT_EQ(GameData::GetEatHeartLevel(1, 11), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Life1_11"), 1);

  GameData::SetKeyLevelCollected(12, 3, 1, game::Constants::KEY::EVENT_NOEL);
  GameData::SetLevelRecieveGiftBox(4, 1);
  GameData::SetReviveCountLevel(9, 2);
  // Called twice because each call adds one to the stored count, under a key that ends in the
  // character's enum name.
  GameData::IncreaseAdsWatchsForCharacter(ResourceDetail::CharacterIron);
  GameData::IncreaseAdsWatchsForCharacter(ResourceDetail::CharacterIron);
  const std::pair<const char*, int> stored[] = {
      {"event_noel_level_key_collected_12_3", 1},
      {"level_gift_box_4", 1},
      {"revive_count_level9", 2},
      {"character_ads_watches_CharacterIron", 2},
  };
  for (auto& [key, value] : stored) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
  EXPECT_EQ(GameData::GetKeyLevelCollected(12, 3), 0) << "the main-level key is separate";
  EXPECT_EQ(GameData::IndexGift(8), 2);
  EXPECT_EQ(GameData::IndexGift(4), -1);
  EXPECT_TRUE(GameData::IsLevelHard(75));
  EXPECT_FALSE(GameData::IsLevelHard(1));
  EXPECT_TRUE(GameData::IsLevelRun(9));
}

}  // namespace
