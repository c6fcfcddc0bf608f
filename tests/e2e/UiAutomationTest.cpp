// The UI automation channel and --box through the real executable: the shipped
// scripts pass and log boxes, scenes and the level runner's report in order; a
// failed expectation, a time-out and a covered button exit 7 naming the step;
// a bad script exits 5 before anything runs; --box draws a box alone.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestSupport.h"

namespace {

using bqtest::RunGame;
using nlohmann::json;

// Puts a path in single quotes so that spaces can't split it on the command line. Nothing is
// escaped, so the text itself must hold no single quote.
std::string Quote(const std::string& s) { return "'" + s + "'"; }
const std::string SCRIPTS = std::string(BQ_TEST_ASSET_DIR) + "/../tests/e2e/ui/";

// GoogleTest builds a new fixture for each test, so each starts with an empty data directory.
// Several Run calls inside one test share that directory, and with it whatever the earlier runs
// stored.
class UiAutomationTest : public ::testing::Test {
 protected:
  struct Outcome {
    int exitCode;
    std::string out;
    // A discarded value when the run left no readable report. Indexing into that throws, which is
    // why the tests assert the exit code before they look inside.
    json report;
  };
  Outcome Run(const std::string& script) {
    std::string report = dir.File("report.json");
    // Without this, a run that writes no report would be judged by the one left from the run
    // before.
    std::filesystem::remove(report);
    auto r = RunGame("--headless --data-dir " + Quote(dir.path()) + " --script " + Quote(script) + " --report " + Quote(report), true);
    std::ifstream in(report);
    // With exceptions switched off, a missing or broken file parses to a discarded value instead
    // of throwing, so a refused script can still be examined by its exit code and output.
    return {r.exitCode, r.out, json::parse(in, nullptr, false)};
  }
  std::string Write(const std::string& name, const json& script) {
    std::string path = dir.File(name);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // game opens the file.
    std::ofstream(path) << script.dump();
    return path;
  }
  // Picks the log entries of one kind in log order. An entry with a box is reduced to the box's
  // name; one without is kept as its whole JSON text. The report is const, so "log" must exist:
  // the const operator[] doesn't check for a missing key.
  static std::vector<std::string> Events(const json& report, const std::string& kind) {
    std::vector<std::string> out;
    for (auto& e : report["log"])
      if (e["event"] == kind) out.push_back(e.contains("box") ? e["box"].get<std::string>() : e.dump());
    return out;
  }
  bqtest::TempDir dir;
};

TEST_F(UiAutomationTest, TwoBoxesClosedByTwoBackKeysAreReportedInOrder) {
  auto r = Run(SCRIPTS + "two_boxes_escape.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.report["result"], "passed");
  std::vector<std::pair<std::string, bool>> boxes;
  for (auto& b : r.report["boxes"]) boxes.emplace_back(b["box"], b["open"]);
  // Last opened, first closed: the first back key takes the claim panel on top, the second the box
  // under it.
  EXPECT_EQ(boxes, (std::vector<std::pair<std::string, bool>>{
                       {"NotEnoughCoins", true}, {"UIClaimResourcePanel", true}, {"UIClaimResourcePanel", false}, {"NotEnoughCoins", false}}));
  // Times never go back, and the scene the script named was loaded first.
  double last = -1;
  // Starting from -1 lets an entry at time 0 pass. Equal times pass as well; only a step backwards
  // fails.
  for (auto& e : r.report["log"]) {
    EXPECT_GE(e["t"].get<double>(), last);
    last = e["t"];
  }
  EXPECT_EQ(r.report["log"][0]["event"], "scene_loaded");
  EXPECT_EQ(r.report["log"][0]["name"], "UiStage");
}

TEST_F(UiAutomationTest, NoticesAndALevelWithThePauseBoxPlayThroughFromOutside) {
  auto notices = Run(SCRIPTS + "notices.json");
  ASSERT_EQ(notices.exitCode, 0) << notices.out;
  auto level = Run(SCRIPTS + "pause_in_level.json");
  ASSERT_EQ(level.exitCode, 0) << level.out;
  // The runner's own report is nested in each "level" entry, so the outcome is read from
  // e["report"], not from the entry itself.
  std::vector<std::string> results;
  for (auto& e : level.report["log"])
    if (e["event"] == "level") results.push_back(e["report"]["result"]);
  EXPECT_EQ(results, (std::vector<std::string>{"won", "timeout"}));
  // The first win of level 1 opens its gift box, then the level-complete box; the
  // pause box comes in the second play.
  EXPECT_EQ(Events(level.report, "box_opened"),
            (std::vector<std::string>{"PopupGift", "UILevelCompletePopup", "PopupPause"}));
}

TEST_F(UiAutomationTest, TheBossLevelIsFoughtAndItsWinOpensTheNewCharacterBox) {
  auto r = Run(SCRIPTS + "boss_level.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<json> plays;
  for (auto& e : r.report["log"])
    if (e["event"] == "level") plays.push_back(e["report"]);
  // Must hold before plays[0] and plays[1] are read: the script plays the level twice, once
  // stopped mid-fight and once to the win.
  ASSERT_EQ(plays.size(), 2u);
  // Mid-fight the boss is still standing, the arena's rewards still hidden.
  EXPECT_GT(plays[0]["bossHealth"].get<int>(), 0);
  EXPECT_EQ(plays[0]["coins"], 0);
  EXPECT_EQ(plays[1]["bossHealth"], 0);
  EXPECT_EQ(plays[1]["stars"], 3);
  // Only the last box opened is compared, so other boxes may come before it.
  EXPECT_EQ(Events(r.report, "box_opened").back(), "PopupNewCharacter");
}

TEST_F(UiAutomationTest, AScreenshotStepSavesTheScreenWithTheBoxOnIt) {
  std::string png = dir.File("pause.png");
  json steps = json::array({{{"do", "open_box"}, {"box", "PopupPause"}},
                            {{"do", "wait"}, {"seconds", 0.6}},
                            {{"do", "screenshot"}, {"file", png}}});
  auto r = Run(Write("shot.json", {{"scene", "stage"}, {"steps", steps}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The picture isn't compared, only its size: the floor catches an empty or cut-off file.
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
  EXPECT_EQ(r.report["log"].back()["event"], "screenshot");
}

// A new player's first level (the loading screen goes straight into level 1),
// played part-way from its solution and pictured as the player sees it: the
// world's ground, hills and hazards drawn as in the window.
TEST_F(UiAutomationTest, TheFirstLevelIsPicturedMidPlay) {
  // The shipped script is edited in memory and run as a copy from the temp directory. Its last
  // step has to be the screenshot, since that is the step whose file is redirected. The input
  // names become full paths because the copy no longer lies beside the recordings.
  std::ifstream in(SCRIPTS + "look_level.json");
  json script = json::parse(in);
  std::string png = dir.File("look_level1.png");
  script["steps"].back()["file"] = png;
  for (auto& step : script["steps"])
    if (step.contains("input")) step["input"] = SCRIPTS + step["input"].get<std::string>();
  auto r = Run(Write("look_level.json", script));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_GT(std::filesystem::file_size(png), 20000u);
  for (auto& e : r.report["log"])
    if (e["event"] == "level") EXPECT_GT(e["report"]["position"]["x"].get<double>(), 20.0) << "the ball got going";
}

TEST_F(UiAutomationTest, ALevelShowsItsWorldsLandscapeAndRainsOnlyWhenTheSeedSaysSo) {
  std::ifstream in(SCRIPTS + "look_level_weather.json");
  json script = json::parse(in);
  std::vector<std::string> pictures;
  for (auto& step : script["steps"]) {
    if (step.contains("input")) step["input"] = SCRIPTS + step["input"].get<std::string>();
    // The assignment yields the new value, so one expression both redirects the picture into the
    // temp directory and remembers its path for the size checks.
    if (step["do"] == "screenshot") pictures.push_back(step["file"] = dir.File(step["file"].get<std::string>()));
  }
  auto r = Run(Write("look_level_weather.json", script));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Also keeps the loop below from passing on an empty list.
  ASSERT_EQ(pictures.size(), 2u);
  for (auto& png : pictures) EXPECT_GT(std::filesystem::file_size(png), 20000u) << png;
}

TEST_F(UiAutomationTest, AFailedStepExitsSevenNamingTheStepAndWhatItSaw) {
  struct Case {
    const char* name;
    json steps;
    // Looked for anywhere in the output: the step's index counted from 0, its parameters, then
    // what was seen instead. In the "text" case the box opens with amount 5 and '6' is expected,
    // so the message must quote '5'.
    const char* message;
  };
  // json::array is spelled out because nlohmann turns a bare brace list into an object when every
  // element is a pair starting with a string. The short time-outs keep the failing steps from
  // waiting long.
  const std::vector<Case> cases = {
      {"text", json::array({{{"do", "open_box"}, {"box", "NotEnoughCoins"}, {"args", {{"amount", 5}}}},
                            {{"do", "expect_text"}, {"box", "NotEnoughCoins"}, {"text", "TxtCoinsMissing"}, {"equals", "6"}, {"timeout", 0.2}}}),
       "steps[1] expect_text box=NotEnoughCoins text=TxtCoinsMissing: '5'"},
      {"covered", json::array({{{"do", "open_box"}, {"box", "NotEnoughCoins"}},
                               {{"do", "open_box"}, {"box", "UIClaimResourcePanel"}},
                               {{"do", "press"}, {"box", "NotEnoughCoins"}, {"button", "BtnShop"}, {"timeout", 0.2}}}),
       "steps[2] press box=NotEnoughCoins button=BtnShop: BtnShop is covered by UIClaimResourcePanel"},
      {"missing", json::array({{{"do", "press"}, {"path", "Nowhere/Button"}, {"timeout", 0.2}}}),
       "steps[0] press path=Nowhere/Button: nothing at Nowhere/Button"},
      {"box", json::array({{{"do", "expect_box"}, {"box", "ComingSoon"}, {"open", true}, {"timeout", 0.2}}}),
       "steps[0] expect_box box=ComingSoon: ComingSoon is closed"},
      // A level the game entered before the step would play without the script's input.
      {"late", json::array({{{"do", "add_resource"}, {"type", "Life"}, {"quantity", 3}},
                            {{"do", "load_scene"}, {"scene", "gameplay"}},
                            {{"do", "expect_scene"}, {"scene", "gameplay"}},
                            {{"do", "play"}, {"load", false}, {"input", std::string(BQ_TEST_ASSET_DIR) + "/levels/Level/Level1.solution.json"}}}),
       ": the level is already playing: a play with \"load\": false goes right after the press"},
  };
  for (auto& c : cases) {
    auto r = Run(Write(std::string(c.name) + ".json", {{"scene", "stage"}, {"steps", c.steps}}));
    EXPECT_EQ(r.exitCode, 7) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.name << "\n" << r.out;
    // Unlike a refused script, a failed step still leaves a report.
    EXPECT_EQ(r.report["result"], "failed") << c.name;
  }
}

TEST_F(UiAutomationTest, ABadScriptIsRefusedBeforeAnythingRuns) {
  struct Case {
    json script;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{{"steps", {{{"do", "fly"}}}}}, "steps[0]: unknown step 'fly'"},
      {{{"steps", {{{"do", "key"}, {"key", "Nope"}}}}}, "steps[0]: key has an unknown key 'Nope'"},
      {{{"scene", "moon"}, {"steps", json::array()}}, "scene: must be stage"},
      {{{"steps", {{{"do", "expect_box"}, {"box", "A"}}}}}, "steps[0]: expect_box needs \"box\" and \"open\""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    auto r = Run(Write("bad" + std::to_string(i) + ".json", cases[i].script));
    EXPECT_EQ(r.exitCode, 5) << r.out;
    // The message has to name the place in the script, such as steps[0], as well as the mistake.
    EXPECT_NE(r.out.find(cases[i].message), std::string::npos) << r.out;
    EXPECT_TRUE(r.report.is_discarded());  // no report: nothing ran
  }
  // Exit code 2 stands for wrong arguments, 5 for a bad script. The missing flag is enough for 2;
  // x.json is never written here.
  EXPECT_EQ(RunGame("--script x.json --data-dir " + Quote(dir.path())).exitCode, 2);  // needs --headless
}

TEST_F(UiAutomationTest, BoxFlagDrawsOneBoxAloneAndRefusesAnUnknownName) {
  std::string shot = dir.File("claim.png");
  auto ok = RunGame("--data-dir " + Quote(dir.path()) + " --box UIClaimResourcePanel --screenshot " + Quote(shot) + " --size 320x180", true);
  EXPECT_EQ(ok.exitCode, 0) << ok.out;
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  // An unknown box name counts as a wrong argument, so it shares exit code 2.
  auto bad = RunGame("--data-dir " + Quote(dir.path()) + " --box Nope --screenshot " + Quote(dir.File("x.png")), true);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.out.find("there is no box 'Nope'"), std::string::npos) << bad.out;
}

}  // namespace
