// The analytics catalogue, checked against the analytics log: event names,
// parameter names, order and kinds, the Christmas prefix, list forms, user
// property texts, attribution tokens and the queue before initialisation.
#include <functional>
#include <string>
#include <vector>

#include "services/GameAnalytics.h"
#include "services/ServicesTestSupport.h"

namespace game {
namespace {
// Stand-ins for the game's resource enumerations, written by name.
enum class FakeResource { Coin, Gem };
// One value is enough, since these tests only need some character name to appear in the log.
enum class FakeDetail { CharacterAngryBall };
// These overloads sit in the same namespace as the enums, so a call with such a value can find
// them by argument-dependent lookup.
std::string ToString(FakeResource r) { return r == FakeResource::Coin ? "Coin" : "Gem"; }
std::string ToString(FakeDetail) { return "CharacterAngryBall"; }
// The list forms of the log calls read these fields. An item that is not countable produces no
// event.
struct FakeItem {
  FakeResource type;
  int quantity;
  bool countable;
};
}  // namespace
}  // namespace game

namespace {

using game::FakeDetail;
using game::FakeResource;
using game::GameAnalytics;
using engine::Json;

// [name, kind, value] of each parameter as the log writes them.
Json P(const char* name, const char* kind, Json value) { return {{"name", name}, {"kind", kind}, {"value", value}}; }
// The kind has to be written out, because the JSON library treats 50 and 50.0 as equal. Without it
// an integer logged as a floating value would pass unnoticed.
Json I(const char* name, int64_t v) { return P(name, "integer", v); }
Json F(const char* name, double v) { return P(name, "floating", v); }
// Flags go through this helper too, since the log holds them as the texts True and False.
Json T(const char* name, const char* v) { return P(name, "text", v); }

// One row of the table: a call and everything it may write. An empty token list is a check as
// well, meaning that the call must send no attribution event.
struct Case {
  const char* what;
  // The call is stored and not made at once, so it runs inside the loop, after both services have
  // started.
  std::function<void()> log;
  // A list, because the forms that take several items log one event for each countable item.
  std::vector<std::pair<std::string, std::vector<Json>>> events;  // expected name and params, in order
  std::vector<std::string> tokens;                   // expected attribution tokens
};

class GameAnalyticsTest : public bqtest::ServicesTest {};

// Runs each call by itself and compares only the records it added to the log. Parameter order
// counts, so moving a parameter in a log call fails here even when its name and value are right.
TEST_F(GameAnalyticsTest, EveryOperationLogsItsExactEvent) {
  // The lambdas hold this by reference, so it has to outlive the loop that calls them.
  const std::string noel = "event_noel_";
  // The middle item is not countable. The list forms must therefore log 250 coins and 3 gems and
  // skip the 9.
  const std::vector<game::FakeItem> items = {
      {FakeResource::Coin, 250, true}, {FakeResource::Gem, 9, false}, {FakeResource::Gem, 3, true}};
  // Level end takes two times: the first is logged unchanged as time_spent, the second loses its
  // fraction, so 47.9 becomes duration 47 and 1.99 becomes 1. Passing and failing send different
  // tokens. The reward ad case passes true for the connection but logs False, since the real
  // reachability is used. In the item list case the argument 999 is ignored in favour of each
  // item's own quantity. The prefix changes only some events: lucky_spin and the earn list keep
  // their plain names.
  const std::vector<Case> cases = {
      {"loading", [] { GameAnalytics::LogLoadingFinished(); }, {{"loading_finished", {}}}, {}},
      {"gameplay loading", [] { GameAnalytics::LogGamePlayLoadingFinished(7, 2); },
       {{"loading_finished", {I("level", 7), I("duration", 2)}}}, {}},
      {"ui appear", [] { GameAnalytics::LogUIAppear("popup_revive"); }, {{"ui_appear", {T("name", "popup_revive")}}}, {}},
      {"level start, noel prefix", [&] { GameAnalytics::LogLevelStart(4, FakeDetail::CharacterAngryBall, "play_button", true, noel); },
       {{"event_noel_level_start", {I("level", 4), T("character", "CharacterAngryBall"), T("from", "play_button"),
                                    T("is_restart", "True")}}},
       {"q7tk2w"}},
      {"level end, pass",
       [] { GameAnalytics::LogLevelEnd(5, FakeDetail::CharacterAngryBall, true, "win_level1", 40.5, 47.9, 3, false, 2, ""); },
       {{"level_end", {I("level", 5), T("character", "CharacterAngryBall"), T("pass", "True"), T("from", "win_level1"),
                       I("duration", 47), I("star", 3), T("popup_open_chest", "False"), I("receivedKey", 2),
                       F("time_spent", 40.5)}}},
       {"m3vz8h"}},
      {"level end, no pass",
       [] { GameAnalytics::LogLevelEnd(5, FakeDetail::CharacterAngryBall, false, "popup_pause_restart", 1.25, 1.99, 0, true, 0, ""); },
       {{"level_end", {I("level", 5), T("character", "CharacterAngryBall"), T("pass", "False"),
                       T("from", "popup_pause_restart"), I("duration", 1), I("star", 0), T("popup_open_chest", "True"),
                       I("receivedKey", 0), F("time_spent", 1.25)}}},
       {"x5dp4g"}},
      {"revive", [] { GameAnalytics::LogRevive(9, "spend_coins_revive", 300, ""); },
       {{"revive", {I("level", 9), T("method", "spend_coins_revive"), I("amount", 300)}}}, {"w2hn6s"}},
      {"upgrade click", [] { GameAnalytics::LogClickButtonUpgradePower("damage", "spend_coins", 1000); },
       {{"click_button_upgrade_power", {T("name_item", "damage"), T("method", "spend_coins"), I("price", 1000)}}}, {}},
      {"upgrade", [] { GameAnalytics::LogUpgradePower(true, false); },
       {{"upgrade_power", {T("double_damage", "True"), T("double_health", "False")}}}, {}},
      {"open chest", [] { GameAnalytics::LogOpenChest(2, 11, FakeResource::Gem, 5); },
       {{"open_chest", {T("position", "2"), T("chestth", "11"), T("currency", "Gem"), I("amount", 5)}}}, {}},
      {"shop", [] { GameAnalytics::LogBuyInShopCharacter("skin", "using", 500, FakeDetail::CharacterAngryBall, 3, 1); },
       {{"buy_in_shop_character", {T("tab_Name", "skin"), T("method", "using"), I("price", 500),
                                   T("name_item", "CharacterAngryBall"), I("total_ads", 3), I("watch_ads", 1)}}}, {}},
      {"player die", [] { GameAnalytics::LogPlayerDie(3, FakeDetail::CharacterAngryBall, 1.5, -2.25, "die_to_revive", ""); },
       {{"player_die", {I("level", 3), T("character", "CharacterAngryBall"), F("x_position", 1.5),
                        F("y_position", -2.25), T("type_of_dying", "die_to_revive")}}}, {}},
      {"reward ad done, reachability not the argument",
       [] { engine::Http::SetReachable(false); GameAnalytics::LogWatchRewardAdsDone("in_game_try_free", true, true, "false", ""); },
       {{"watch_reward_ads_done", {T("scenarios", "in_game_try_free"), T("has_video", "True"),
                                   T("internet_available", "False"), T("network", "none"), T("result", "false")}}},
       {"k9fq3b"}},
      {"button click, prefix", [&] { GameAnalytics::LogButtonClick("world_map", "level_event", noel); },
       {{"event_noel_button_click", {T("name", "level_event"), T("screen_name", "world_map")}}}, {}},
      {"spend currency", [] { GameAnalytics::LogSpendVirtualCurrency("revive", FakeResource::Coin, 300, ""); },
       {{"spend_virtual_currency", {T("item", "revive"), T("virtual_currency_name", "Coin"), I("value", 300)}}}, {}},
      {"spend item", [] { GameAnalytics::LogSpendItem("revive_popup", FakeResource::Coin, "spend_coin", 300); },
       {{"spend_item", {T("placement", "revive_popup"), T("name_received_item", "Coin"), T("method", "spend_coin"),
                        I("amount", 300)}}}, {}},
      {"lucky spin ignores the prefix", [&] { GameAnalytics::LogSpinLucky(1, 100, 2, 50, FakeResource::Coin, noel); },
       {{"lucky_spin", {I("resetth", 1), I("fee", 100), I("session_spin", 2), F("amount", 50),
                        T("received_item", "Coin")}}}, {}},
      {"get item", [] { GameAnalytics::LogGetItem(FakeResource::Coin, 1000, "watch_ads", "free_coin_world_map", "watch_reward"); },
       {{"get_item", {T("name_item", "Coin"), F("amount", 1000), T("method", "watch_ads"),
                      T("placement", "free_coin_world_map"), T("name_button", "watch_reward")}}}, {}},
      {"earn currency", [&] { GameAnalytics::LogEarnVirtualCurrency("daily_reward", FakeResource::Gem, 10, noel); },
       {{"event_noel_earn_virtual_currency", {T("location", "daily_reward"), T("virtual_currency_name", "Gem"),
                                              I("value", 10)}}}, {}},
      {"get item list: countable items only, own quantity",
       [&] { GameAnalytics::LogGetItem(items, 999, "watch_ads", "daily_reward", "daily_reward"); },
       {{"get_item", {T("name_item", "Coin"), F("amount", 250), T("method", "watch_ads"), T("placement", "daily_reward"),
                      T("name_button", "daily_reward")}},
        {"get_item", {T("name_item", "Gem"), F("amount", 3), T("method", "watch_ads"), T("placement", "daily_reward"),
                      T("name_button", "daily_reward")}}},
       {}},
      {"earn list: never prefixed", [&] { GameAnalytics::LogEarnVirtualCurrency("gift_box_noel", items, noel); },
       {{"earn_virtual_currency", {T("location", "gift_box_noel"), T("virtual_currency_name", "Coin"), I("value", 250)}},
        {"earn_virtual_currency", {T("location", "gift_box_noel"), T("virtual_currency_name", "Gem"), I("value", 3)}}},
       {}},
  };
  // Both services start before the first case, so each call writes its records at once and nothing
  // is left waiting in a queue.
  StartFirebase();
  ZentrofaFoundation::MMPManager::Instance().Initialize();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps growing through the cases. Its size at this point marks where the records of
    // this case begin.
    size_t before = Log().size();
    // The reward ad case switches reachability off, so it is switched on again ahead of each case.
    engine::Http::SetReachable(true);
    c.log();
    // The log is read into one variable because both iterators below must come from the same
    // container.
    std::vector<Json> all = Log();
    std::vector<Json> added(all.begin() + static_cast<long>(before), all.end());
    std::vector<std::pair<std::string, Json>> events;
    std::vector<std::string> tokens;
    // One call can write an analytics event and an attribution event. They are sorted by kind and
    // checked apart, so their order relative to each other is not tested.
    for (auto& r : added) {
      if (r["kind"] == "event") events.emplace_back(r["name"], r["params"]);
      if (r["kind"] == "attribution_event") tokens.push_back(r["token"]);
      // The time only has to be present, as its value is not part of the catalogue.
      EXPECT_TRUE(r.contains("time"));
    }
    // The loop below indexes both lists with the same counter, so a difference in length has to
    // stop the test first.
    ASSERT_EQ(events.size(), c.events.size());
    for (size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].first, c.events[i].first);
      // The expected list becomes a JSON array, which is compared element by element in order. An
      // event without parameters must hold an empty array.
      EXPECT_EQ(events[i].second, Json(c.events[i].second)) << events[i].second.dump();
    }
    // Comparing the whole list also catches a token sent where none is expected.
    EXPECT_EQ(tokens, c.tokens);
  }
}

// Each call passes a different type: a whole number, a flag, an enum, a string and a 64-bit
// number. All are stored as text, with false written as False and the enum by its name.
TEST_F(GameAnalyticsTest, UserPropertiesUseTheValuesTextForm) {
  StartFirebase();
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_COIN, 1250);
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::SKIN_CHUCK_BOLT, false);
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::CURRENT_SKIN, FakeDetail::CharacterAngryBall);
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::USER_NAME, std::string("No Name"));
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, int64_t{-3});
  std::vector<std::pair<std::string, std::string>> got;
  // Records picks the entries of one kind. They keep the order of the calls, which the comparison
  // below relies on.
  for (auto& r : Records("user_property")) got.emplace_back(r["name"], r["value"]);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"total_coin", "1250"},
                                                                   {"skin_chuck_bolt", "False"},
                                                                   {"current_skin", "CharacterAngryBall"},
                                                                   {"user_name", "No Name"},
                                                                   {"total_heart", "-3"}}));
}

// Nothing reaches the log until Firebase starts, and then the waiting records are written in one
// go. Events keep their own order, and the user property follows them although it was set first.
TEST_F(GameAnalyticsTest, QueuedBeforeInitArriveAfterInitInOrderEventsFirst) {
  // Set ahead of the events on purpose, so that its last place in the result shows the reordering.
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_COIN, 5);
  GameAnalytics::LogUIAppear("a");
  GameAnalytics::LogUIAppear("b");
  GameAnalytics::LogGamePlayLoadingFinished(3, 1);
  EXPECT_TRUE(Records("event").empty());
  // Four calls were made, but the count covers events only and leaves out the property.
  EXPECT_EQ(Firebase().QueuedEventCount(), 3u);
  StartFirebase();
  std::vector<std::string> order;
  // The full log is walked, not one kind at a time, because the order between events and
  // properties is what is being tested.
  for (auto& r : Log()) {
    // Each event is reduced to its name and first parameter. dump keeps the quotes around text, so
    // "a" appears quoted while the level 3 appears bare.
    if (r["kind"] == "event") order.push_back(r["name"].get<std::string>() + (r["params"].empty() ? "" : ":" + r["params"][0]["value"].dump()));
    if (r["kind"] == "user_property") order.push_back("property " + r["name"].get<std::string>());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ui_appear:\"a\"", "ui_appear:\"b\"", "loading_finished:3",
                                             "property total_coin"}));
  // Starting the service has to empty the queue, otherwise the same events could be sent again.
  EXPECT_EQ(Firebase().QueuedEventCount(), 0u);
}

// Attribution events wait for their own platform, separately from Firebase, which is not started
// in this test. Initialize releases them in the order of the calls.
TEST_F(GameAnalyticsTest, AttributionEventsBeforeThePlatformStartsAreBufferedInOrder) {
  GameAnalytics::LogRevive(1, "no_thanks_revive", 0, "");
  // The character is passed as plain text here, a form that the log call accepts as well as an
  // enum.
  GameAnalytics::LogLevelStart(1, "CharacterColor", "level_button", false, "");
  EXPECT_TRUE(Records("attribution_event").empty());
  ZentrofaFoundation::MMPManager::Instance().Initialize();
  std::vector<std::string> tokens;
  for (auto& r : Records("attribution_event")) tokens.push_back(r["token"]);
  // The revive token comes first because revive was logged first, even though a level start would
  // normally precede it in play.
  EXPECT_EQ(tokens, (std::vector<std::string>{"w2hn6s", "q7tk2w"}));
}

}  // namespace
