// The level's boxes driven from outside through UI scripts (tests/e2e/ui/):
// the revive offer's countdown, price and "no thanks", the fail box, and the
// level-complete box's reward, video and buttons; checked on what the game
// wrote (analytics, the store).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "TestSupport.h"

namespace {

using nlohmann::json;
using bqtest::RunGame;

// Each test plays the real executable headless against a temporary data directory and judges it
// from outside, by the script's report, the analytics log and a dump of the store. Most tests hand
// a shipped script to Run, then read Events and Store; a few build their own script or data
// folders and launch the game directly. The data directory lives as long as one test, so stored
// values carry over from one launch to the next within it. Values a script depends on must
// therefore be stored before it is played. Paths go to the shell in single quotes, so they must
// not contain one.
std::string Quote(const std::string& s) { return "'" + s + "'"; }
const std::string SCRIPTS = std::string(BQ_TEST_ASSET_DIR) + "/../tests/e2e/ui/";

class LevelPopupsTest : public ::testing::Test {
 protected:
  // A non-zero exit is recorded but doesn't stop the test, which is why callers also assert on
  // "result". Parsing is told not to throw, so a missing or broken report comes back as a
  // discarded value.
  json Run(const std::string& script) {
    std::string report = dir.File("report.json");
    auto r = RunGame("--headless --data-dir " + Quote(dir.path()) + " --script " + Quote(SCRIPTS + script) + " --report " +
                         Quote(report),
                     true);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(report);
    return json::parse(in, nullptr, false);
  }
  // Analytics events of `name`, each as {param name: value}.
  std::vector<json> Events(const std::string& name) {
    return bqtest::AnalyticsEvents(dir.File("analytics.jsonl"), name);
  }
  // Launches the executable again on each call, so it shows what reached the disk and not what a
  // finished run held in memory.
  json Store() { return json::parse(RunGame("store dump --data-dir " + Quote(dir.path())).out); }
  bqtest::TempDir dir;
};

TEST_F(LevelPopupsTest, ADeclinedReviveCountsDownPausesForTheNoticeAndEndsOnTheMapWithOneLifeSpent) {
  json r = Run("revive_declined.json");
  ASSERT_EQ(r["result"], "passed") << r.dump();
  std::vector<std::string> methods;
  for (auto& e : Events("revive")) methods.push_back(e["method"]);
  // The countdown only logs when it runs out; the box stayed until "no thanks".
  EXPECT_EQ(methods, (std::vector<std::string>{"count_time_revive", "no_thanks_revive"}));
  EXPECT_EQ(Events("revive")[0]["amount"], 0);
  EXPECT_EQ(Store()["res_Life"]["value"], 1) << "two lives, one death";
  EXPECT_TRUE(Events("spend_virtual_currency").empty()) << "nothing charged while short of coins";
}

TEST_F(LevelPopupsTest, TheRevivePriceIsTheEntryOfThePlayedLevelsReviveCount) {
  // Level 2's row is 100, 150, 200, 300, 400; from five revives on the last entry.
  for (auto [count, price] : {std::pair{0, "100"}, {2, "200"}, {5, "400"}, {9, "400"}}) {
    SCOPED_TRACE(count);
    ASSERT_EQ(RunGame("store set revive_count_level2 int:" + std::to_string(count) + " --data-dir " + Quote(dir.path())).exitCode, 0);
    // The rounds share one data directory and each play ends in a death, so the lives are set
    // afresh every time.
    ASSERT_EQ(RunGame("store set res_Life int:3 --data-dir " + Quote(dir.path())).exitCode, 0);
    std::string script = dir.File("price.json");
    json steps = json::array({{{"do", "play"}, {"level", 2}, {"input", SCRIPTS + "level2_hop_right.input.json"}, {"expect", "dead"}},
                              {{"do", "expect_text"}, {"box", "UIPopupRevive"}, {"text", "TxtCoinPrice"}, {"equals", price}}});
    std::ofstream(script) << json{{"scene", "stage"}, {"steps", steps}}.dump();
    // Launched directly because Run looks only in the shipped scripts' folder, and this script was
    // just written to the temporary one.
    auto r = RunGame("--headless --data-dir " + Quote(dir.path()) + " --script " + Quote(script), true);
    EXPECT_EQ(r.exitCode, 0) << r.out;
  }
}

TEST_F(LevelPopupsTest, LevelCompleteShowsTheRewardTriplesItByVideoAndReplaysOrMovesOn) {
  json r = Run("level_complete.json");
  ASSERT_EQ(r["result"], "passed") << r.dump();
  auto got = Events("get_item");
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back()["method"], "watch_ads");
  EXPECT_EQ(got.back()["amount"], 90.0);
  // The whole list is compared, so an extra start or a swapped order fails too: first the replay
  // of 12, then 12 + 1 = 13.
  std::vector<std::pair<int, std::string>> starts;
  for (auto& e : Events("level_start")) starts.emplace_back(e["level"].get<int>(), e["from"].get<std::string>());
  EXPECT_EQ(starts, (std::vector<std::pair<int, std::string>>{{12, "popup_complete_restart"},
                                                               {13, "popup_complete_continue_level"}}));
}

TEST_F(LevelPopupsTest, TheCommunityRewardOfThePauseBoxIsPaidOnce) {
  json r = Run("pause_community.json");
  ASSERT_EQ(r["result"], "passed") << r.dump();
  int claims = 0;
  // Only entries with "open" true count, so an entry for the panel in another state isn't taken
  // for a second claim.
  for (auto& b : r["boxes"]) claims += b["box"] == "UIClaimResourcePanel" && b["open"] == true;
  EXPECT_EQ(claims, 1);
  std::vector<std::string> grants;
  for (auto& e : Events("get_item")) grants.push_back(e["method"]);
  EXPECT_EQ(std::count(grants.begin(), grants.end(), "join_group"), 1);
  EXPECT_EQ(Store()["join_group"]["value"], 1);
}

TEST_F(LevelPopupsTest, BoostersChargeOnlyWhenTheCoinsCoverThePriceAndBothCloseTheBox) {
  // An ASSERT inside a lambda leaves only the lambda, so a failed store write marks the test
  // failed but the steps after it still run.
  auto coins = [&](int n) {
    ASSERT_EQ(RunGame("store set res_Coin int:" + std::to_string(n) + " --data-dir " + Quote(dir.path())).exitCode, 0);
  };
  coins(999);  // one short: the shop panel, nothing charged
  ASSERT_EQ(Run("booster_short.json")["result"], "passed");
  EXPECT_EQ(Store()["res_Coin"]["value"], 999);
  EXPECT_TRUE(Events("spend_virtual_currency").empty());

  coins(1000);  // damage for coins, health for a (scripted, watched) video: both taken, the box closes
  ASSERT_EQ(Run("booster_both.json")["result"], "passed");
  // The price is 1000 and an equal balance is enough here: 1000 - 1000 = 0.
  EXPECT_EQ(Store()["res_Coin"]["value"], 0);
  auto spent = Events("spend_virtual_currency");
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0]["item"], "double_damage");
  EXPECT_EQ(spent[0]["virtual_currency_name"], "Coin");
  EXPECT_EQ(spent[0]["value"], 1000);
  auto power = Events("upgrade_power");
  ASSERT_EQ(power.size(), 1u);
  // The flags are logged as the text "True", not as JSON booleans.
  EXPECT_EQ(power[0]["double_damage"], "True");
  EXPECT_EQ(power[0]["double_health"], "True");
}

TEST_F(LevelPopupsTest, TheTenHeartPackNeedsMoreCoinsThanItsPriceAndLandsWithItsPrice) {
  auto set = [&](const std::string& key, int n) {
    ASSERT_EQ(RunGame("store set " + key + " int:" + std::to_string(n) + " --data-dir " + Quote(dir.path())).exitCode, 0);
  };
  set("res_ItemHeart", 2);
  set("res_Coin", 2400);  // equal to the price: not enough, missing 0
  ASSERT_EQ(Run("heart_pack_short.json")["result"], "passed");
  EXPECT_EQ(Store()["res_Coin"]["value"], 2400);
  EXPECT_EQ(Store()["res_ItemHeart"]["value"], 2);
  set("res_Coin", 2500);
  ASSERT_EQ(Run("heart_pack.json")["result"], "passed");
  // 2500 - 2400 leaves 100 coins, and the hearts go from 2 to 2 + 10 = 12.
  EXPECT_EQ(Store()["res_Coin"]["value"], 100);
  EXPECT_EQ(Store()["res_ItemHeart"]["value"], 12);
  EXPECT_FALSE(Store().contains("item_heart")) << "the stored key is res_ItemHeart";
}

TEST_F(LevelPopupsTest, AChristmasReviveCostsTwoHundredAndFiveRevivesUseTheLastPrice) {
  // Only the verdict is read here, so any check of a price has to be a step of the script.
  ASSERT_EQ(Run("revive_noel.json")["result"], "passed");
}

TEST_F(LevelPopupsTest, TheLevelBoxesAndTheHudArePicturedInPlay) {
  // The script names its pictures relative to the working directory.
  auto before = std::filesystem::current_path();
  // The game inherits the working directory of the test process. The scripts' folder must be an
  // absolute path to be found from here.
  std::filesystem::current_path(dir.path());
  json r = Run("level_shots.json");
  // Restored ahead of the assertion, which would otherwise return with the whole test process
  // still in the temporary folder.
  std::filesystem::current_path(before);
  ASSERT_EQ(r["result"], "passed") << r.dump().substr(0, 3000);
  for (const char* shot : {"hud.png", "pause.png", "revive.png", "level_complete.png", "booster.png", "start_level_hard.png"})
    EXPECT_GT(std::filesystem::file_size(dir.File(shot)), 10000u) << shot;
}

// A kill (from the store's fault hook) at every write of a pack purchase and of
// a coin revive leaves the price and what it bought both old or both new.
TEST_F(LevelPopupsTest, AKillDuringAPackOrACoinReviveLeavesAllOfItOrNone) {
  struct Case {
    const char* script;
    const char* price;  // the coins key
    const char* bought;
    int coins;
  };
  for (const Case& c : {Case{"heart_pack.json", "res_Coin", "res_ItemHeart", 2500},
                        Case{"revive_coins.json", "res_Coin", "revive_count_level2", 0}}) {
    SCOPED_TRACE(c.script);
    bqtest::TempDir work;
    std::string start = work.File("start");
    std::filesystem::create_directories(start);
    ASSERT_EQ(RunGame("store set res_Coin int:" + std::to_string(c.coins) + " --data-dir " + Quote(start)).exitCode, 0);
    auto play = [&](const std::string& d) {
      return RunGame("--headless --data-dir " + Quote(d) + " --script " + Quote(SCRIPTS + c.script), true);
    };
    auto pair = [&](const std::string& d) {
      json st = json::parse(RunGame("store dump --data-dir " + Quote(d)).out);
      // A key not yet stored counts as 0, so a purchase that never happened can still be compared.
      auto v = [&](const char* k) { return st.contains(k) ? st[k]["value"].get<int>() : 0; };
      return std::pair{v(c.price), v(c.bought)};
    };
    // One traced play: where the purchase's transaction begins and commits.
    std::string traced = work.File("traced");
    std::filesystem::copy(start, traced);
    // The variable reaches the game through the inherited environment and is cleared straight
    // after, so the store dumps that follow run without it.
    setenv("BQ_STORE_TRACE", work.File("trace.jsonl").c_str(), 1);
    auto r = play(traced);
    unsetenv("BQ_STORE_TRACE");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto after = pair(traced);
    long first = 0, commit = 0;
    bool open = false, ours = false;
    std::ifstream in(work.File("trace.jsonl"));
    // Finds the first committed transaction that sets the bought key. If its sets are writes 7 and
    // 8 and its commit is 9, first becomes 7 and commit 9. Each begin clears both marks, so a
    // transaction without that key is passed over.
    for (std::string line; commit == 0 && std::getline(in, line);) {
      json t = json::parse(line);
      if (t["do"] == "begin") open = true, ours = false, first = 0;
      if (open && t["do"] == "set" && !first) first = t["op"];
      if (open && t["do"] == "set" && t["key"] == c.bought) ours = true;
      if (open && t["do"] == "commit") {
        if (ours) commit = t["op"];
        open = false;
      }
    }
    ASSERT_GT(first, 0);
    ASSERT_GT(commit, first) << "the purchase is one transaction";
    std::pair<int, int> before{-1, -1};
    // Relies on every play making the same writes in the same order as the traced one. The range
    // runs one past the commit, to cover a kill just after it.
    for (long k = first; k <= commit + 1; ++k) {
      SCOPED_TRACE("killed before write " + std::to_string(k));
      std::string d = work.File("k" + std::to_string(k));
      // A new copy for each kill, so nothing left by one round reaches the next.
      std::filesystem::copy(start, d);
      setenv("BQ_STORE_FAULT", ("kill@" + std::to_string(k)).c_str(), 1);
      // The exit code is ignored, since a killed run is expected to fail.
      play(d);
      unsetenv("BQ_STORE_FAULT");
      auto got = pair(d);
      // Taken from a killed run and not from the starting folder, because writes ahead of the
      // purchase may already have changed either value.
      if (k == first) before = got;  // killed at the first write of the purchase: nothing of it
      EXPECT_TRUE(got == before || got == after) << got.first << ", " << got.second;
    }
    // Without a difference between the two states, the all-or-nothing check above would prove
    // nothing.
    EXPECT_NE(before, after);
  }
}

}  // namespace
