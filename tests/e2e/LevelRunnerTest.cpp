// The headless level runner through the real executable: a win and what it
// stores, deaths and the decisions they ask for, refused level files, and the
// same report for the same script.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "level/MapFixture.h"

namespace {

using bqtest::MapFixture;
using bqtest::RunGame;
using nlohmann::json;

// Quotes a path for the shell command line. Nothing is escaped, so the string must not contain a
// single quote itself.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Googletest builds a new fixture for each test, so the store, the report and the analytics log
// carry over between the runs of one test but never into another test.
class LevelRunnerTest : public ::testing::Test {
 protected:
  std::string dd() const { return " --data-dir " + Quote(dir.path()); }
  // The value carries its type as a prefix, as in "int:3". A failed ASSERT here leaves only this
  // helper; the calling test goes on.
  void Set(const std::string& key, const std::string& value) {
    ASSERT_EQ(RunGame("store set " + key + " " + value + dd()).exitCode, 0);
  }
  json Dump() { return json::parse(RunGame("store dump" + dd()).out); }
  // The stream is a temporary, closed at the end of its statement, so the script is completely on
  // disk before a run reads it.
  std::string Script(const std::string& name, const std::vector<json>& events) {
    std::string path = dir.File(name);
    json script = json::object();
    script["events"] = json(events);
    std::ofstream(path) << script.dump();
    return path;
  }
  // For runs that should succeed. The old report is removed first, so a run that writes none can't
  // pass with the previous run's results; parsing then yields a discarded value instead of
  // throwing.
  json Run(const std::string& args) {
    std::string report = dir.File("report.json");
    std::filesystem::remove(report);
    auto r = RunGame("--headless" + dd() + " " + args + " --report " + Quote(report), true);
    EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.out;
    std::ifstream in(report);
    return json::parse(in, nullptr, false);
  }
  static json Press(long step, const char* button) { return {{"step", step}, {"button", button}, {"action", "press"}}; }
  bqtest::TempDir dir;
};

TEST_F(LevelRunnerTest, WinningLevelOneStoresStarsCoinsUnlockAndLogsTheEnd) {
  Set("res_Life", "int:3");
  // Level 1's own solution (the level checker keeps it winning).
  std::string solution = std::string(BQ_TEST_ASSET_DIR) + "/levels/Level/Level1.solution.json";
  auto report = Run("--level 1 --input " + Quote(solution));
  EXPECT_EQ(report["result"], "won");
  EXPECT_EQ(report["level"], 1);
  auto store = Dump();
  EXPECT_EQ(store["level_star_1"]["value"], report["stars"]);
  EXPECT_GE(report["stars"].get<int>(), 1);
  EXPECT_EQ(store["level_unlock"]["value"], 2);
  std::ifstream rewards(std::string(BQ_TEST_ASSET_DIR) + "/Data/LevelRewardData.json");
  int reward = json::parse(rewards)["levelRewards"][0]["totalCoin"];
  EXPECT_GT(reward, 0);
  // An exact sum: the test sets no coins beforehand, so any other grant during the run would break
  // it.
  EXPECT_EQ(store["res_Coin"]["value"].get<int>(), reward + report["coins"].get<int>())
      << "the level's reward on top of the coins picked up";
  std::ifstream log(dir.File("analytics.jsonl"));
  bool logged = false;
  // Stays at -1 if no duration was logged, which the comparison with the report's seconds then
  // catches.
  double duration = -1;
  for (std::string line; std::getline(log, line);) {
    auto e = json::parse(line, nullptr, false);
    if (e.is_discarded() || e.value("name", "") != "level_end") continue;
    for (auto& p : e["params"]) {
      if (p["name"] == "level" && p["value"] == 1) logged = true;
      if (p["name"] == "duration") duration = p["value"].get<double>();
    }
  }
  EXPECT_TRUE(logged) << "level_end for level 1 in analytics.jsonl";
  // Headless without --now: the play's own time, not the wall clock's fraction of a second.
  EXPECT_NEAR(duration, report["seconds"].get<double>(), 1.0);
}

TEST_F(LevelRunnerTest, DeathsAskForReviveOrFailAndSpendStoredLives) {
  // A wall of spikes: holding right runs into it again after every knockback.
  MapFixture m;
  m.Rect(6, 0, 1, 3, MapFixture::Tag("Trap"), "SpikeWall");
  std::string level = m.Write(dir.File("spikes.tmj"));
  std::string hold = Script("hold.json", {Press(0, "right")});
  struct Case {
    int lives;
    bool unlimited;
    const char* popup;
    int livesAfter;
  };
  // A death takes one life: 3 leaves 2 and offers a revive, while 1 leaves 0 and fails. With
  // unlimited lives the 2 stay 2.
  for (const Case& c : {Case{3, false, "revive", 2}, Case{1, false, "fail", 0}, Case{2, true, "revive", 2}}) {
    SCOPED_TRACE(std::to_string(c.lives) + (c.unlimited ? " unlimited" : ""));
    Set("res_Life", "int:" + std::to_string(c.lives));
    // Written in every round, even as 0, because the rounds share one data dir and would inherit
    // the earlier flag.
    Set("unlimited_life", c.unlimited ? "int:1" : "int:0");
    auto r = Run("--level-file " + Quote(level) + " --input " + Quote(hold));
    EXPECT_EQ(r["result"], "dead");
    EXPECT_EQ(r["hurts"], 3) << "three 1-point hurts end a 3-point life";
    // Must stop the test on a mismatch, since the lines below index the first decision.
    ASSERT_EQ(r["decisions"].size(), 1u) << r.dump();
    EXPECT_EQ(r["decisions"][0]["popup"], c.popup);
    // The popup follows the death by 1.85 s: for a death at 4.00 it must come between 5.82 and
    // 5.88.
    EXPECT_NEAR(r["decisions"][0]["time"].get<double>() - r["deathTime"].get<double>(), 1.85, 0.03);
    EXPECT_EQ(r["lives"], c.livesAfter);
    EXPECT_EQ(Dump()["res_Life"]["value"], c.livesAfter);
  }
}

TEST_F(LevelRunnerTest, HoldingJumpHopsOncePerLandingNeverWithinALock) {
  MapFixture flat;
  std::string level = flat.Write(dir.File("flat.tmj"));
  // The single press has no release, so jump stays held for the whole run. Nothing steers towards
  // the level's end, hence the timeout after 4 seconds.
  auto r = Run("--level-file " + Quote(level) + " --max-seconds 4 --input " + Quote(Script("jump.json", {Press(0, "jump")})));
  EXPECT_EQ(r["result"], "timeout");
  auto steps = r["jumpSteps"].get<std::vector<long>>();
  ASSERT_GE(steps.size(), 4u);
  // Jumps at steps 20 and 30 pass, 20 and 29 fail. The size check above keeps this loop from
  // passing on an empty list.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i] - steps[i - 1], 10);
}

TEST_F(LevelRunnerTest, MalformedLevelFilesAreRefusedAndChangeNothing) {
  Set("res_Life", "int:3");
  auto before = Dump();
  MapFixture good;
  good.Rect(6, 0, 1, 1, {}, "Ghost", "Phantom");
  // Each text is paired with a fragment of the message it must cause: an unknown class, JSON cut
  // short, and a well-formed map without an end.
  const std::pair<std::string, std::string> cases[] = {
      {good.Json().dump(), "object 7 \"Ghost\": unknown class 'Phantom'"},
      {"{\"type\": \"map\"", "not valid JSON"},
      {MapFixture().Json(false).dump(), "the level has no end"},
  };
  int i = 0;
  for (auto& [text, problem] : cases) {
    std::string file = dir.File("bad" + std::to_string(i++) + ".tmj");
    std::ofstream(file) << text;
    // Calls RunGame directly because Run expects exit code 0.
    auto r = RunGame("--headless" + dd() + " --level-file " + Quote(file) + " --report -", true);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(file + ": "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(problem), std::string::npos) << r.out;
  }
  auto missing = RunGame("--headless" + dd() + " --level 99", true);
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.out.find("Level99.tmj"), std::string::npos) << missing.out;
  // Level 1 loads in other tests, so the refusal here comes from the button name.
  auto badScript = RunGame("--headless" + dd() + " --level 1 --input " +
                               Quote(Script("bad.json", {Press(0, "fly")})),
                           true);
  EXPECT_NE(badScript.exitCode, 0);
  EXPECT_NE(badScript.out.find("unknown button 'fly'"), std::string::npos) << badScript.out;
  // One comparison covers all five refused runs, so a write by any of them shows up here.
  EXPECT_EQ(Dump(), before);
}

TEST_F(LevelRunnerTest, SameScriptAndSeedGiveTheSameReport) {
  // Two plays from the same store: a fresh data dir each, with 3 lives.
  std::string solution = std::string(BQ_TEST_ASSET_DIR) + "/levels/Level/Level2.solution.json";
  json reports[2];
  for (json& report : reports) {
    bqtest::TempDir fresh;
    std::string data = " --data-dir " + Quote(fresh.path());
    ASSERT_EQ(RunGame("store set res_Life int:3" + data).exitCode, 0);
    std::string file = fresh.File("report.json");
    ASSERT_EQ(RunGame("--headless" + data + " --level 2 --seed 7 --input " + Quote(solution) + " --report " + Quote(file))
                  .exitCode,
              0);
    report = json::parse(std::ifstream(file));
  }
  EXPECT_EQ(reports[0], reports[1]);
  // Two identical failures would also compare equal, so the win is checked separately.
  EXPECT_EQ(reports[0]["result"], "won");
}

// A replay is the checker's run: the same script gives the same report, and a
// picture of it can be taken part-way.
TEST_F(LevelRunnerTest, ReplayGivesTheCheckersResultAndTakesAPicture) {
  std::string solution = std::string(BQ_TEST_ASSET_DIR) + "/levels/Level/Level1.solution.json";
  json reports[2];
  // The two runs differ only in this option and in their data dirs.
  const char* how[] = {" --input ", " --replay "};
  for (int i = 0; i < 2; ++i) {
    bqtest::TempDir fresh;
    std::string data = " --data-dir " + Quote(fresh.path());
    ASSERT_EQ(RunGame("store set res_Life int:3" + data).exitCode, 0);
    std::string file = fresh.File("report.json");
    ASSERT_EQ(RunGame("--headless" + data + " --level 1" + how[i] + Quote(solution) + " --report " + Quote(file)).exitCode, 0);
    reports[i] = json::parse(std::ifstream(file));
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(reports[1]["result"], "won");
  EXPECT_EQ(reports[1]["stars"], 3);

  Set("res_Life", "int:3");
  std::string shot = dir.File("replay.png");
  // Runs without --headless, unlike the two above, and on the fixture's own data dir. Being cut
  // off at 4 seconds must still exit with 0.
  auto r = RunGame("--level 1 --replay " + Quote(solution) + " --max-seconds 4 --screenshot " + Quote(shot) + dd(), true);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The size floor rules out an empty or stub image; file_size throws if no picture was written.
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

}  // namespace
