// Rewarded video through the real executable: level 1's free-character stand
// asks for a video on the scripted network (watched, failed to show, offline)
// and reports each in the analytics; a bad --ads file is refused before
// anything runs; the consent form opens once on the home scene and its answer
// is stored.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestSupport.h"

namespace {

using bqtest::RunGame;
using nlohmann::json;

// Starts the real program in a scratch data directory for each run and judges it from outside, by
// its exit code, printed text, report, analytics log and store. The command line is one string
// read by a shell, so paths go through Quote, which escapes nothing and needs a path without
// single quotes. The analytics tests pick log lines by event name with Events and then read single
// values with Param.
std::string Quote(const std::string& s) { return "'" + s + "'"; }
const std::string ASSETS = BQ_TEST_ASSET_DIR;

// Gives an empty list when the log does not exist, so a caller that needs an event must check the
// size before indexing.
std::vector<json> Events(const std::string& dataDir, const std::string& name) {
  std::vector<json> out;
  std::ifstream in(dataDir + "/analytics.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions off, a broken line parses to a discarded value, which is not an object and
    // is skipped below.
    auto j = json::parse(line, nullptr, false);
    if (j.is_object() && j.value("kind", "") == "event" && j.value("name", "") == name) out.push_back(j);
  }
  return out;
}
// Values that are not strings come back as JSON text, so a boolean true reads as "true". A missing
// parameter gives "", the same as an empty one.
std::string Param(const json& e, const std::string& name) {
  for (auto& p : e["params"])
    if (p["name"] == name) return p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
  return "";
}

TEST(AdsEndToEnd, TheTrialStandOfLevel1GoesThroughTheVideoDoor) {
  struct Case {
    const char* name;
    json network;  // null: the headless default (watched to the end)
    bool offline;
    std::string result;
    size_t impressions;
  } cases[] = {{"watched", nullptr, false, "true", 1},
               {"display failed", {{"show", {"display_failed"}}}, false, "false", 0},
               {"offline", nullptr, true, "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bqtest::TempDir dir;
    std::string args = "--headless --level 1 --input " + Quote(ASSETS + "/levels/Level/Level1.solution.json") +
                       " --data-dir " + Quote(dir.path()) + " --report " + Quote(dir.File("report.json"));
    if (!c.network.is_null()) {
      // The temporary stream closes at the end of this statement, so the file is complete before
      // the program starts.
      std::ofstream(dir.File("ads.json")) << c.network.dump();
      args += " --ads " + Quote(dir.File("ads.json"));
    }
    if (c.offline) args += " --offline";
    auto r = RunGame(args, true);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream rep(dir.File("report.json"));
    // The level must be won in all three cases: a video that fails or is never offered may not
    // block play.
    EXPECT_EQ(json::parse(rep, nullptr, false)["result"], "won");
    auto will = Events(dir.path(), "will_show_rewarded");
    // The request is logged even when offline; only the events after it differ.
    ASSERT_EQ(will.size(), 1u);
    EXPECT_EQ(Param(will[0], "placement"), "in_game_try_freeCharacterChuckBolt");
    EXPECT_EQ(Param(will[0], "has_internet"), c.offline ? "False" : "True");
    EXPECT_EQ(Events(dir.path(), "ad_impression").size(), c.impressions);
    EXPECT_EQ(Events(dir.path(), "rewarded_show_success").size(), c.impressions);
    auto done = Events(dir.path(), "watch_reward_ads_done");
    // An empty result means the done event must be absent, which differs from "false", where a
    // video was asked for and failed.
    if (c.result.empty()) {
      EXPECT_TRUE(done.empty()) << "no video was offered";
    } else {
      ASSERT_EQ(done.size(), 1u);
      EXPECT_EQ(Param(done[0], "result"), c.result);
    }
  }
}

TEST(AdsEndToEnd, ABadAdsFileIsRefusedNamingTheField) {
  bqtest::TempDir dir;
  std::ofstream(dir.File("ads.json")) << R"({"show": ["reward"]})";
  auto r = RunGame("--headless --frames 1 --data-dir " + Quote(dir.path()) + " --ads " + Quote(dir.File("ads.json")), true);
  // A refused ads file has its own exit code, apart from the 2 that a bad command line gives.
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_NE(r.out.find("show[0]: unknown result 'reward'"), std::string::npos) << r.out;
}

TEST(AdsEndToEnd, TheConsentFormOpensOnceOnTheHomeSceneAndItsAnswerIsStored) {
  bqtest::TempDir dir;
  std::string script = ASSETS + "/../tests/e2e/ui/consent_once.json";
  auto r = RunGame("--headless --data-dir " + Quote(dir.path()) + " --script " + Quote(script) + " --report " +
                       Quote(dir.File("report.json")),
                   true);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(dir.File("report.json"));
  json report = json::parse(in, nullptr, false);
  int opened = 0;
  // Only entries with open set to true are counted, so the form closing again does not add to the
  // total.
  for (auto& b : report["boxes"]) opened += b["box"] == "ConsentForm" && b["open"] == true;
  EXPECT_EQ(opened, 1);
  // The store is read by a new process after the run has ended, so the answer must have reached
  // the disk.
  auto shown = RunGame("store get ztf_consent_popup_showed --data-dir " + Quote(dir.path()));
  EXPECT_EQ(shown.out, "int:1\n");
  auto choice = RunGame("store get ztf_consent_personalized_ads --data-dir " + Quote(dir.path()));
  // The printed type shows that 0 is a stored answer and not a missing key.
  EXPECT_EQ(choice.out, "int:0\n");
}

}  // namespace
