// The game's own flow through the real executable, on a scratch data dir with
// the clock pinned: the first open and the second launch, the world map's
// strip, star gates and coming-soon levels, lives and their refill box, the
// refill across a relaunch, the whole loop map -> level 1 -> map, and world 2
// opening from the map once the factory boss is beaten.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "engine/platform/DateTime.h"

namespace {

using nlohmann::json;

std::string Quote(const std::string& s) { return "'" + s + "'"; }
const std::string SCRIPTS = std::string(BQ_TEST_ASSET_DIR) + "/../tests/e2e/ui/";

class GameFlowTest : public ::testing::Test {
 protected:
  json Run(const std::string& script, const std::string& now = "2026-12-24T12:00:00") {
    std::string report = dir.File("report.json");
    std::filesystem::remove(report);
    auto r = bqtest::RunGame("--headless --data-dir " + Quote(dir.path()) + " --now " + now + " --script " +
                                 Quote(SCRIPTS + script) + " --report " + Quote(report),
                             true);
    std::ifstream in(report);
    json j = json::parse(in, nullptr, false);
    EXPECT_EQ(r.exitCode, 0) << script << "\n" << r.out;
    EXPECT_EQ(j.value("result", ""), "passed") << script << "\n" << j.dump(1).substr(0, 4000);
    return j;
  }
  void Store(const std::string& key, const std::string& value) {
    ASSERT_EQ(bqtest::RunGame("store set " + key + " " + value + " --data-dir " + Quote(dir.path())).exitCode, 0);
  }
  /// A player who has been here before, with 3 lives, and earlier today took
  /// the daily reward (day 1) and the daily bonus.
  void ReturningPlayer() {
    Store("new_player", "int:0");
    Store("first_open_time", "str:0");
    Store("res_Life", "int:3");
    std::string earlierToday = "str:" + std::to_string(engine::DateTime::FromCivil(2026, 12, 24, 8, 0, 0).ToBinary());
    Store("last_daily_reward_day_index", "int:0");
    Store("last_daily_reward_claim", earlierToday);
    Store("last_daily_bonus", earlierToday);
  }
  static double TimeOf(const json& report, const std::string& event, const std::string& key, const json& value) {
    for (auto& e : report["log"])
      if (e["event"] == event && e.value(key, json()) == value) return e["t"];
    return -1;
  }
  bqtest::TempDir dir;
};

TEST_F(GameFlowTest, AFirstOpenGoesIntoLevelOneAboutThreeSecondsAfterTheBarAndTheNextLaunchToTheMap) {
  json first = Run("first_open.json");
  double barFull = TimeOf(first, "expect", "step", 0);
  double level = TimeOf(first, "scene_loaded", "scene", 2);
  ASSERT_GT(barFull, 0);
  // The 3 s intro panel, then the transition overlay's 1 s minimum.
  EXPECT_GE(level - barFull, 4.0);
  EXPECT_LT(level - barFull, 4.5);
  EXPECT_LT(TimeOf(first, "scene_loaded", "scene", 1), 0) << "a new player never sees the map first";

  json second = Run("second_open.json");
  EXPECT_LT(TimeOf(second, "scene_loaded", "scene", 1), 1.5) << "the preloaded map opens right after the bar";
}

TEST_F(GameFlowTest, TheStripOpensOnTheCurrentWorldAndStarGatesFollowTheRemoteValue) {
  ReturningPlayer();
  Run("map_strip.json");
  // With the remote value "" no world needs stars: level 31 goes on (to coming soon, as its map is not shipped).
  std::ofstream(dir.File("remote_config.json")) << R"({"stars_to_unlock_new_worlds": ""})";
  Run("stars_gate_free.json");
}

TEST_F(GameFlowTest, WinningTheFactoryBossOpensLevelSixteenFromTheMap) {
  ReturningPlayer();
  json r = Run("world2_opens.json");  // level 17 still padlocked, level 16 pressed into play and won
  std::vector<std::pair<int, std::string>> plays;
  for (auto& e : r["log"])
    if (e["event"] == "level") plays.emplace_back(e["report"]["level"], e["report"]["result"]);
  EXPECT_EQ(plays, (std::vector<std::pair<int, std::string>>{{15, "won"}, {16, "won"}}));
  EXPECT_EQ(TimeOf(r, "box_opened", "box", "ComingSoon"), -1) << "level 16's map is shipped";
}

TEST_F(GameFlowTest, LivesRefillOnTimeAreBoughtForMoreCoinsThanThePriceAndRefillAcrossARelaunch) {
  ReturningPlayer();
  Run("add_life.json");  // the add-life button: a video for one life, the refill box at 0
  Store("res_Life", "int:3");
  Run("lives.json");  // ends at 0 lives with the refill due at 12:15:00
  json relaunch = Run("lives_relaunch.json", "2026-12-24T13:00:00");
  EXPECT_GE(TimeOf(relaunch, "scene_loaded", "scene", 1), 0);
}

TEST_F(GameFlowTest, MapLevelOneWonWithItsSolutionReturnsToTheMapWithLevelTwoOpen) {
  ReturningPlayer();
  json loop = Run("full_loop.json");
  std::vector<std::string> results;
  for (auto& e : loop["log"])
    if (e["event"] == "level") results.push_back(e["report"]["result"]);
  EXPECT_EQ(results, std::vector<std::string>{"won"});
  auto dump = json::parse(bqtest::RunGame("store dump --data-dir " + Quote(dir.path())).out);
  EXPECT_GE(dump["level_star_1"]["value"].get<int>(), 1);
  EXPECT_EQ(dump["level_unlock"]["value"], 2);
  // The end of the level is logged in the order the player saw it: the gift
  // box, then the level-complete box.
  std::vector<std::string> appeared;
  std::ifstream in(dir.File("analytics.jsonl"));
  for (std::string line; std::getline(in, line);) {
    json e = json::parse(line, nullptr, false);
    if (e.is_object() && e.value("name", "") == "ui_appear")
      for (auto& p : e["params"])
        if (p["name"] == "name" && (p["value"] == "popup_gift" || p["value"] == "popup_complete_level"))
          appeared.push_back(p["value"]);
  }
  EXPECT_EQ(appeared, (std::vector<std::string>{"popup_gift", "popup_complete_level"}));
}

// Three lives for coins are one store transaction: a kill before any write of
// the purchase leaves the old wallet (101 coins, no life) or the new one (1
// coin, 3 lives), never the coins gone without the lives.
TEST_F(GameFlowTest, AKillDuringALifePurchaseLeavesTheOldWalletOrTheNewOne) {
  std::string start = dir.File("start");
  // Today's daily reward taken, so its panel leaves the map free.
  const std::string earlierToday = std::to_string(engine::DateTime::FromCivil(2026, 12, 24, 8, 0, 0).ToBinary());
  for (std::string kv : {std::string("new_player int:0"), std::string("first_open_time str:0"), std::string("res_Life int:3"),
                         std::string("last_daily_reward_day_index int:0"), "last_daily_reward_claim str:" + earlierToday})
    ASSERT_EQ(bqtest::RunGame("store set " + kv + " --data-dir " + Quote(start)).exitCode, 0);
  std::string script = dir.File("buy.json");
  std::ofstream(script) << R"({"scene": "map", "steps": [
    {"do": "press", "box": "ConsentForm", "button": "BtnPersonalized"},
    {"do": "add_resource", "type": "Life", "quantity": -3},
    {"do": "add_resource", "type": "Coin", "quantity": 101},
    {"do": "press", "path": "WorldMap/ContentWorld/World1/ContentLevel/Level1"},
    {"do": "press", "box": "UILifeRefillPopup", "button": "BtnBuyLife"},
    {"do": "expect_store", "key": "res_Life", "int": 3}]})";
  auto play = [&](const std::string& d, const char* env, const std::string& value) {
    setenv(env, value.c_str(), 1);
    auto r = bqtest::RunGame("--headless --data-dir " + Quote(d) + " --now 2026-12-24T12:00:00 --script " +
                                 Quote(script),
                             true);
    unsetenv(env);
    return r;
  };
  auto fresh = [&](const std::string& name) {
    std::string d = dir.File(name);
    std::filesystem::remove_all(d);
    std::filesystem::copy(start, d, std::filesystem::copy_options::recursive);
    return d;
  };
  // The traced, unkilled play tells which writes are the purchase's.
  std::string traced = fresh("traced");
  ASSERT_EQ(play(traced, "BQ_STORE_TRACE", dir.File("trace.jsonl")).exitCode, 0);
  long paid = 0;
  std::ifstream in(dir.File("trace.jsonl"));
  for (std::string line; std::getline(in, line);) {
    json t = json::parse(line);
    if (t["do"] == "set" && t["key"] == "res_Coin" && t["value"] == 1) paid = t["op"];
  }
  ASSERT_GT(paid, 0) << "the purchase's coin write is in the trace";
  for (long k = paid; k <= paid + 3; ++k) {
    SCOPED_TRACE("killed before write " + std::to_string(k));
    std::string d = fresh("killed");
    play(d, "BQ_STORE_FAULT", "kill@" + std::to_string(k));
    auto dump = json::parse(bqtest::RunGame("store dump --data-dir " + Quote(d)).out);
    int coins = dump["res_Coin"]["value"], lives = dump["res_Life"]["value"];
    EXPECT_TRUE((coins == 101 && lives == 0) || (coins == 1 && lives == 3)) << "coins " << coins << ", lives " << lives;
  }
}

}  // namespace
