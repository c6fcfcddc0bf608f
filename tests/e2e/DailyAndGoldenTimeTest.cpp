// Daily rewards, the daily bonus and golden time through the real executable,
// clock pinned: the map's panel for a fresh player and after a wrap or a week
// away, a doubled claim, one bonus for two launches on one day, and golden
// time ended, kept or started by what the store and remote config say.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "TestSupport.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using nlohmann::json;

const std::string SCRIPTS = std::string(BQ_TEST_ASSET_DIR) + "/../tests/e2e/ui/";
std::string Quote(const std::string& s) { return "'" + s + "'"; }

class RewardsE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { Store("ztf_consent_popup_showed", "int:1"); }  // the consent form was answered
  void Store(const std::string& key, const std::string& value) {
    ASSERT_EQ(bqtest::RunGame("store set " + key + " " + value + " --data-dir " + Quote(dir.path())).exitCode, 0);
  }
  void Run(const std::string& script, const std::string& now = "2026-12-24T12:00:00") {
    std::string report = dir.File("report.json");
    std::filesystem::remove(report);
    auto r = bqtest::RunGame("--headless --now " + now + " --data-dir " + Quote(dir.path()) + " --script " +
                                 Quote(script) + " --report " + Quote(report),
                             true);
    std::ifstream in(report);
    json j = json::parse(in, nullptr, false);
    EXPECT_EQ(r.exitCode, 0) << script << "\n" << r.out;
    EXPECT_EQ(j.value("result", ""), "passed") << script << "\n" << r.out;
  }
  int StoredInt(const std::string& key) {
    std::string error;
    auto store = engine::KeyValueStore::Open(dir.File("store.db"), error);
    EXPECT_TRUE(store) << error;
    return store ? store->GetInt(key, 0) : 0;
  }
  /// The analytics events of that name, each as its parameters by name.
  std::vector<json> Events(const std::string& name) {
    return bqtest::AnalyticsEvents(dir.File("analytics.jsonl"), name);
  }
  bqtest::TempDir dir;
};

TEST_F(RewardsE2eTest, AFreshPlayerFindsDayOneOnTheMapAndTakesItOncePerDay) { Run(SCRIPTS + "daily_fresh.json"); }

TEST_F(RewardsE2eTest, TheCycleWrapsAfterDaySevenResumesAfterAWeekAndAVideoDoublesOnlyCoins) {
  Run(SCRIPTS + "daily_cycle.json");
  std::vector<json> got;
  for (auto& e : Events("get_item"))
    if (e["placement"] == "daily_reward") got.push_back(e);
  ASSERT_EQ(got.size(), 1u);  // the character is not counted, so not logged
  EXPECT_EQ(got[0]["name_item"], "Coin");
  EXPECT_EQ(got[0]["amount"], 200.0);
}

TEST_F(RewardsE2eTest, TwoLaunchesOnOneDayBringOneDailyBonusAndTheNextDayAnother) {
  Store("new_player", "int:0");
  Store("first_open_time", "str:0");
  Store("res_Life", "int:3");
  std::ofstream(dir.File("launch.json")) << R"({"scene": "loading", "steps": [{"do": "expect_scene", "scene": "map"},
                                                {"do": "wait", "seconds": 0.5}]})";
  Run(dir.File("launch.json"), "2026-12-24T09:00:00");
  Run(dir.File("launch.json"), "2026-12-24T22:00:00");
  EXPECT_EQ(StoredInt("res_Coin"), 1000);
  EXPECT_EQ(StoredInt("res_Gem"), 10);
  EXPECT_EQ(StoredInt("res_Life"), 3 + 5);
  // Every premium character of the table comes with it.
  EXPECT_EQ(StoredInt("res_Character_CharacterDarkman"), 1);
  Run(dir.File("launch.json"), "2026-12-25T07:00:00");
  EXPECT_EQ(StoredInt("res_Coin"), 2000);
  EXPECT_EQ(StoredInt("res_Character_CharacterDarkman"), 1);
  int bonuses = 0;
  for (auto& e : Events("get_item"))
    if (e["placement"] == "daily_bonus" && e["name_item"] == "Coin") ++bonuses;
  EXPECT_EQ(bonuses, 2);
}

// Each case: a script and whether remote config turns golden time on. A won
// period ends at its end, on the map or during a level.
TEST_F(RewardsE2eTest, GoldenTimeEndsAPastPeriodOnlyWhenOnOrWonAndStartsOnTime) {
  struct Case {
    const char* script;
    bool enabled;
  };
  for (Case c : {Case{"golden_end.json", true}, Case{"golden_flag_off.json", false}, Case{"golden_screens.json", true},
                 Case{"golden_in_level.json", false}}) {
    SCOPED_TRACE(c.script);
    bqtest::TempDir data;
    std::filesystem::copy_file(dir.File("store.db"), data.File("store.db"));
    if (c.enabled) std::ofstream(data.File("remote_config.json")) << R"({"golden_time_enabled": true})";
    auto home = std::filesystem::current_path();
    std::filesystem::current_path(data.path());  // screenshots land in the working directory
    auto r = bqtest::RunGame("--headless --now 2026-12-24T12:00:00 --data-dir " + Quote(data.path()) + " --script " +
                                 Quote(SCRIPTS + c.script),
                             true);
    std::filesystem::current_path(home);
    EXPECT_EQ(r.exitCode, 0) << r.out;
  }
}

TEST_F(RewardsE2eTest, TheDailyPanelIsDrawnWithTodaysCardRaised) {
  auto home = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  Run(SCRIPTS + "daily_screens.json");
  std::filesystem::current_path(home);
  EXPECT_GT(std::filesystem::file_size(dir.File("daily.png")), 10000u);
}

}  // namespace
