// The lucky spin through the real executable, clock pinned: the fixed first
// prizes, the price ladder charged exactly as shown (also after a new scene),
// the video offer when coins fall short, the day's free spin spent only when
// taken, a kill while the wheel turns, and the wheel drawn mid-turn.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "TestSupport.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using nlohmann::json;

const std::string SCRIPTS = std::string(BQ_TEST_ASSET_DIR) + "/../tests/e2e/ui/";
std::string Quote(const std::string& s) { return "'" + s + "'"; }

class SpinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A player who answered the consent form and took today's daily reward, so the map is free to press.
    std::string earlierToday = "str:" + std::to_string(engine::DateTime::FromCivil(2026, 12, 24, 8, 0, 0).ToBinary());
    for (auto [key, value] : {std::pair<std::string, std::string>{"ztf_consent_popup_showed", "int:1"},
                              {"last_daily_reward_day_index", "int:0"}, {"last_daily_reward_claim", earlierToday}})
      ASSERT_EQ(bqtest::RunGame("store set " + key + " " + value + " --data-dir " + Quote(dir.path())).exitCode, 0);
  }
  bqtest::RunResult Run(const std::string& script) {
    std::string report = dir.File("report.json");
    std::filesystem::remove(report);
    auto r = bqtest::RunGame("--headless --now 2026-12-24T12:00:00 --data-dir " + Quote(dir.path()) + " --script " +
                                 Quote(SCRIPTS + script) + " --report " + Quote(report),
                             true);
    std::ifstream in(report);
    json j = json::parse(in, nullptr, false);
    EXPECT_EQ(j.value("result", ""), "passed") << script << "\n" << r.out;
    return r;
  }
  /// The analytics events of that name, each as its parameters by name.
  std::vector<json> Events(const std::string& name) {
    return bqtest::AnalyticsEvents(dir.File("analytics.jsonl"), name);
  }
  bqtest::TempDir dir;
};

TEST_F(SpinTest, TheFirstPrizesAreFixedAndEachPaidSpinChargesThePriceShown) {
  auto r = Run("spin_ladder.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<int> charged;
  for (auto& e : Events("spend_virtual_currency"))
    if (e["item"] == "spin_coins") charged.push_back(e["value"]);
  // 182 after a new scene; the ladder's later rungs from a stored price.
  EXPECT_EQ(charged, (std::vector<int>{50, 110, 182, 495, 644, 1900}));
  auto spins = Events("lucky_spin");
  ASSERT_EQ(spins.size(), 7u);
  EXPECT_EQ(spins[0]["received_item"], "Coin");
  EXPECT_EQ(spins[0]["fee"], 0);
  EXPECT_EQ(spins[1]["received_item"], "Gem");
  EXPECT_EQ(spins[1]["fee"], 50);
}

TEST_F(SpinTest, ShortOfCoinsAWatchedVideoSpinsWithoutAChargeAndTicketsSpinFree) {
  auto r = Run("spin_video.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Events("spend_virtual_currency").empty());
  auto spins = Events("lucky_spin");
  ASSERT_EQ(spins.size(), 3u);  // the video's, then two tickets'
  int prizeCoins = 0;
  for (auto& got : Events("get_item")) {
    EXPECT_EQ(got["method"], "free_spin");
    if (got["name_item"] == "Coin") prizeCoins += static_cast<int>(got["amount"].get<double>());
  }
  for (auto& spin : spins) EXPECT_EQ(spin["fee"], 0);
  std::string error;
  auto store = engine::KeyValueStore::Open(dir.File("store.db"), error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetInt("res_Coin", 0), 40 + prizeCoins);
}

// A kill -9 between paying and granting leaves the coins and no spin, or the
// spin with its prize: the charge and the prize are one store transaction.
TEST_F(SpinTest, AKillDuringAPaidSpinLeavesTheCoinsOrThePrize) {
  std::ofstream(dir.File("kill.json")) << R"({"scene": "stage", "steps": [
    {"do": "set_store", "key": "last_date_time_free_spin", "date": "2026-12-24T18:00:00"},
    {"do": "set_store", "key": "res_Coin", "int": 50},
    {"do": "open_box", "box": "SpinLucky"},
    {"do": "press", "path": "SpinLucky/Panel/Body/BtnSpin"},
    {"do": "wait", "seconds": 6}]})";
  setenv("BQ_KILL_MID_PURCHASE", "1", 1);
  auto r = bqtest::RunGame("--headless --now 2026-12-24T12:00:00 --data-dir " + Quote(dir.path()) + " --script " +
                               Quote(dir.File("kill.json")),
                           true);
  unsetenv("BQ_KILL_MID_PURCHASE");
  ASSERT_TRUE(r.exitCode == 137 || r.exitCode == -1) << "the process was not killed: " << r.exitCode << r.out;
  std::string error;
  auto store = engine::KeyValueStore::Open(dir.File("store.db"), error);
  ASSERT_TRUE(store) << error;
  int coins = store->GetInt("res_Coin", 0), spins = store->GetInt("count_spin_lucky", 0);
  // The first spin ever lands on 200 coins.
  EXPECT_TRUE((coins == 50 && spins == 0) || (coins == 200 && spins == 1)) << "coins " << coins << ", spins " << spins;
}

TEST_F(SpinTest, TheWheelIsDrawnMidTurnAndTheOfferOverIt) {
  bqtest::TempDir shots;
  auto home = std::filesystem::current_path();
  std::filesystem::current_path(shots.path());  // screenshots land in the working directory
  auto r = Run("spin_screens.json");
  std::filesystem::current_path(home);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  for (const char* png : {"spin.png", "spin_not_enough_coins.png"})
    EXPECT_GT(std::filesystem::file_size(shots.File(png)), 10000u) << png;
}

}  // namespace
