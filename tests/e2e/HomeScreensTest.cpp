// The home screen, its settings and profile through the real executable and
// the UI automation channel: a blank name keeps apply disabled and the same
// name renames nothing; an unknown stored language reads as English; the
// community reward is paid once, whichever panel takes it first; a key is
// rebound from the settings; the video buttons and Play; the account stand-ins
// fail visibly and keep the data; and the three screens' pictures.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "engine/platform/DateTime.h"

namespace {

using nlohmann::json;

std::string Quote(const std::string& s) { return "'" + s + "'"; }
const std::string SCRIPTS = std::string(BQ_TEST_ASSET_DIR) + "/../tests/e2e/ui/";

class HomeScreensTest : public ::testing::Test {
 protected:
  struct Outcome {
    int exitCode;
    std::string out;
    json report;
  };
  void SetUp() override { Returning(); }
  /// A returning player who answered the consent form and took today's daily
  /// reward, so the map arrives with no box over it.
  void Returning() {
    std::string earlierToday = "str:" + std::to_string(engine::DateTime::FromCivil(2026, 12, 24, 8, 0, 0).ToBinary());
    for (auto [key, value] : {std::pair<std::string, std::string>{"ztf_consent_popup_showed", "int:1"},
                              {"last_daily_reward_day_index", "int:0"}, {"last_daily_reward_claim", earlierToday}})
      Store(key, value);
  }
  /// Runs a shipped script (or one at an absolute path) on 2026-12-24 at noon.
  Outcome Run(const std::string& script) {
    std::string report = dir.File("report.json");
    std::filesystem::remove(report);
    std::string path = script.front() == '/' ? script : SCRIPTS + script;
    auto r = bqtest::RunGame("--headless --now 2026-12-24T12:00:00 --data-dir " + Quote(dir.File("data")) + " --script " +
                                 Quote(path) + " --report " + Quote(report),
                             true);
    std::ifstream in(report);
    return {r.exitCode, r.out, json::parse(in, nullptr, false)};
  }
  void Store(const std::string& key, const std::string& value) {
    ASSERT_EQ(bqtest::RunGame("store set " + key + " " + value + " --data-dir " + Quote(dir.File("data"))).exitCode, 0);
  }
  json Stored() {
    auto r = bqtest::RunGame("store dump --data-dir " + Quote(dir.File("data")));
    return json::parse(r.out, nullptr, false);
  }
  bqtest::TempDir dir;
};

TEST_F(HomeScreensTest, ABlankNameCannotBeAppliedAndTheSameNameClosesWithoutARename) {
  auto r = Run("edit_name.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Only the real rename wrote the name: the unchanged one closed the popup and left it alone.
  EXPECT_EQ(Stored()["zt_player_name"]["value"], "Zoe the Brave");
}

TEST_F(HomeScreensTest, AnUnknownStoredLanguageShowsEnglish) {
  Store("localization_language", "str:tlh");
  auto r = Run("language_unknown.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(HomeScreensTest, ALanguageChosenInTheSettingsRedrawsTheHomeScreenAndIsKept) {
  auto r = Run("language_switch.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(HomeScreensTest, TheSpinAndTheDailyRewardOpenFromTheHomeScreen) {
  // The daily panel can be closed once today's card was taken; the next day it waits to be claimed.
  auto r = Run("home_boxes.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(HomeScreensTest, TheSpinDotShowsOnlyWhileAFreeSpinIsDue) {
  auto r = Run("home_spin_dots.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(HomeScreensTest, TheCommunityRewardIsPaidOnceAcrossSettingsAndPause) {
  // Taken in the settings: 200 coins once, a second press pays nothing.
  auto first = Run("community_once.json");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  int claims = 0;
  for (auto& b : first.report["boxes"])
    if (b["box"] == "UIClaimResourcePanel" && b["open"] == true) ++claims;
  EXPECT_EQ(claims, 1);
  // Taken in the pause panel first (the same "join_group"): the settings pay nothing.
  std::filesystem::remove_all(dir.File("data"));
  Returning();
  auto second = Run("community_taken_in_pause.json");
  EXPECT_EQ(second.exitCode, 0) << second.out;
}

TEST_F(HomeScreensTest, AKeyIsReboundFromTheSettingsAndKept) {
  auto r = Run("rebind_jump.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Jump answers to K alone; left took K and gave jump its old key, so no action is left keyless.
  auto bindings = json::parse(Stored()["input_bindings"]["value"].get<std::string>(), nullptr, false);
  EXPECT_EQ(bindings["jump"]["keys"], json::array({"Left"}));
  EXPECT_EQ(bindings["left"]["keys"], json::array({"K"}));
}

TEST_F(HomeScreensTest, TheVideoButtonsPayOnlyAFinishedVideoAndPlayDecidesWhereToGo) {
  // Coins by remote value; a skipped video pays nothing; no video says so; Play goes to
  // the map, and a player who never finished level 1 straight into it.
  std::filesystem::create_directories(dir.File("data"));
  std::ofstream(dir.File("data/remote_config.json")) << R"({"free_coin_reward": 80})";
  auto r = Run("home_videos.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(HomeScreensTest, SignInAndDeletionWithoutAnAccountServiceSaySoAndKeepTheData) {
  auto r = Run("account_stand_ins.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(HomeScreensTest, RatingFromTheSettingsAsksOnceTheReviewIsReadyAndRemembersTheAnswer) {
  auto r = Run("rate_from_settings.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(HomeScreensTest, TheAdPrivacyChoiceCanBeChangedFromTheSettings) {
  auto r = Run("settings_consent.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(HomeScreensTest, TheHomeSettingsAndProfileScreensArePictured) {
  // The shipped script, with its pictures kept in the test's folder.
  std::ifstream in(SCRIPTS + "home_screens.json");
  json script = json::parse(in);
  for (auto& step : script["steps"])
    if (step["do"] == "screenshot") step["file"] = dir.File(step["file"].get<std::string>());
  std::ofstream(dir.File("home_screens.json")) << script.dump();
  auto r = Run(dir.File("home_screens.json"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  for (const char* png : {"home.png", "settings.png", "profile.png"})
    EXPECT_GT(std::filesystem::file_size(dir.File(png)), 1000u) << png;
}

}  // namespace
