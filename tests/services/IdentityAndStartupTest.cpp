// Player identity, the account facade, and the one-service-per-frame start-up.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/FacebookPlatform.h"
#include "services/GameServices.h"
#include "services/SDKInitializer.h"
#include "services/ServicesTestSupport.h"
#include "services/ZTData.h"

namespace {

using game::ZTData;

// Adds to the base fixture the two process-wide services it does not reset itself, GameServices
// and FacebookPlatform, so that a test here cannot inherit sign-in or availability state from the
// one before.
class IdentityTest : public bqtest::ServicesTest {
 protected:
  void SetUp() override {
    bqtest::ServicesTest::SetUp();
    game::GameServices::ResetForTests();
    game::FacebookPlatform::ResetForTests();
  }
};

TEST_F(IdentityTest, FreshInstallDefaultsAndStoredFlagRules) {
  EXPECT_EQ(ZTData::PlayerName(), "No Name");
  EXPECT_EQ(ZTData::PlayerId(), -1);
  EXPECT_FALSE(ZTData::UserLoggedIn());
  EXPECT_EQ(ZTData::AppleUserId(), std::nullopt);
  EXPECT_EQ(ZTData::LastSaveData().Ticks(), 0);
  // Only a stored 1 counts as logged in: 2 and -1 read as false, so the rule is equality with 1
  // and not "non-zero". The player id stays -1 throughout, which leaves the Facebook flag alone to
  // decide UserLoggedIn().
  const std::vector<std::pair<int, bool>> stored = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (auto [value, loggedIn] : stored) {
    engine::PlayerPrefs::SetInt("user_logged_in_facebook", value);
    EXPECT_EQ(ZTData::UserLoggedInFacebook(), loggedIn) << value;
    EXPECT_EQ(ZTData::UserLoggedIn(), loggedIn) << value;
  }
  // The time is stored as the decimal text of ToBinary(), so the test checks both the raw stored
  // string and the value parsed back from it.
  engine::DateTime when = engine::DateTime::FromCivil(2026, 12, 24, 18, 30, 0);
  ZTData::SetLastSaveDataSuccess(when);
  EXPECT_EQ(engine::PlayerPrefs::GetString("save_data_last_success_time"), std::to_string(when.ToBinary()));
  EXPECT_EQ(ZTData::LastSaveDataSuccess().ToBinary(), when.ToBinary());
}

TEST_F(IdentityTest, SettingTheNameNotifiesEveryTimeAfterWriting) {
  std::vector<std::string> seen;
  // The listener gets no argument and reads the name back through the getter, so seeing "Mia"
  // proves that the write comes before the notification. Setting the same name again still
  // notifies, hence two entries.
  auto sub = ZTData::RegisterPlayerNameChangedListener([&] { seen.push_back(ZTData::PlayerName()); });
  ZTData::SetPlayerName("Mia");
  ZTData::SetPlayerName("Mia");
  EXPECT_EQ(seen, (std::vector<std::string>{"Mia", "Mia"}));
  // Once the subscription is reset, the change to "Noa" must leave the count at 2.
  sub.Reset();
  ZTData::SetPlayerName("Noa");
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(IdentityTest, GameServicesFetchesTheAdvertisingIdOnceAndAnswersAccountCallsWithFailure) {
  auto& gs = game::GameServices::Instance();
  gs.Initialize();
  EXPECT_TRUE(gs.initializing);
  Frames(1);
  std::string id = ZTData::AdvertisingId();
  EXPECT_EQ(id.size(), 36u);
  gs.Initialize();  // still initialising: nothing more happens
  EXPECT_FALSE(gs.initialized);

  // The callbacks append to this one vector by reference, so it records both whether each answer
  // came and in what order. It has to outlive the frame that delivers them.
  std::vector<std::string> answers;
  gs.SendFacebookLogin("fb", "token", [&](bool ok) { answers.push_back(std::string("facebook ") + (ok ? "ok" : "failed")); });
  gs.SendAppleSignin("apple", "id", "Mia", [&](bool ok) { answers.push_back(std::string("apple ") + (ok ? "ok" : "failed")); });
  gs.GetGameData([&](bool ok, const engine::Json&) { answers.push_back(std::string("restore ") + (ok ? "ok" : "failed")); });
  gs.SaveGameData(5, engine::Json::object(), [&](bool ok, const engine::Json&) { answers.push_back(std::string("save ") + (ok ? "ok" : "failed")); });
  gs.DeleteAccountData([&](bool ok) { answers.push_back(std::string("delete ") + (ok ? "ok" : "failed")); });
  EXPECT_TRUE(answers.empty());  // never inside the call
  // A single frame delivers all five answers, in the order the calls were made.
  Frames(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"facebook failed", "apple failed", "restore failed", "save failed",
                                               "delete failed"}));

  // A player with a backend identity is initialised at once; the same id stays for the install.
  game::GameServices::ResetForTests();
  // An id other than the default -1 has to be stored before Initialize(), which then finishes
  // without a frame passing. Instance() is asked afresh after the reset instead of going through
  // gs.
  ZTData::SetPlayerId(42);
  game::GameServices::Instance().Initialize();
  EXPECT_TRUE(game::GameServices::Instance().initialized);
  EXPECT_FALSE(game::GameServices::Instance().initializing);
}

TEST_F(IdentityTest, StartUpRunsOneServicePerFrameInOrder) {
  std::vector<std::pair<std::string, int64_t>> steps;
  int64_t rewardedFrame = -1;
  // The starter is a process-wide hook. This one only notes the frame in which it is called, to be
  // compared with the logged "rewarded" step.
  game::SDKInitializer::SetRewardedAdsStarter([&] { rewardedFrame = engine::Time::frameCount(); });
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel l, const std::string& m) {
    if (l == engine::LogLevel::Error) errors.push_back(m);
  });
  sdk->AddComponent<game::SDKInitializer>();
  // Eight frames leave room for the whole sequence, whose last step comes four frames after the
  // first.
  Frames(8);
  for (auto& r : Records("startup_step")) steps.emplace_back(r["step"], r["frame"]);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].first, "mmp");
  // Frames are compared relative to the first step, so the test does not depend on the absolute
  // frame count. With "mmp" in frame 10, the others fall in 11, 12 and 14: frame 13 has no step.
  EXPECT_EQ(steps[1], std::make_pair(std::string("firebase"), steps[0].second + 1));
  EXPECT_EQ(steps[2], std::make_pair(std::string("facebook"), steps[0].second + 2));
  EXPECT_EQ(steps[3], std::make_pair(std::string("rewarded"), steps[0].second + 4));
  EXPECT_EQ(rewardedFrame, steps[0].second + 4);
  EXPECT_TRUE(ZentrofaFoundation::MMPManager::Instance().IsStarted());
  EXPECT_TRUE(Firebase().IsInitialized());
  // No URL and no local document: nothing to fetch, so the fetch ends unactivated.
  EXPECT_TRUE(Firebase().IsRemoteConfigFetchError());
  EXPECT_FALSE(Firebase().IsRemoteConfigFetched());
  EXPECT_TRUE(errors.empty()) << "the unavailable social platform is no error";
  // The hook captures a local by reference, so it must be cleared before this test returns.
  game::SDKInitializer::SetRewardedAdsStarter(nullptr);

  // The platform's screens pause the game while they hide it.
  game::FacebookPlatform::SimulateHide(false);
  // The argument tells whether the game is visible: false stops time at scale 0, true brings it
  // back to 1.
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  game::FacebookPlatform::SimulateHide(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(IdentityTest, ConfiguredSocialPlatformActivatesTheApp) {
  // Availability is set before the component exists, so it is already in place when the "facebook"
  // step runs, two frames after the first step.
  game::FacebookPlatform::SetAvailable(true);
  sdk->AddComponent<game::SDKInitializer>();
  Frames(5);
  EXPECT_TRUE(game::FacebookPlatform::IsInitialized());
  EXPECT_EQ(Records("social_activate_app").size(), 1u);
}

TEST_F(IdentityTest, AttributionIdBecomesTheAnalyticsUserIdWithinAPoll) {
  StartFirebase();
  ZentrofaFoundation::MMPManager::Instance().Initialize();
  // Waits for the id delay plus one full poll interval. The extra 0.05 s puts the poll inside the
  // wait and not on its edge.
  Seconds(ZentrofaFoundation::MMPManager::ADID_DELAY_SECONDS + ZentrofaFoundation::MMPManager::ID_POLL_SECONDS + 0.05);
  auto tokens = Records("attribution_token");
  auto ids = Records("user_id");
  // Exactly one record of each kind is required before index 0 is read. It also shows that polling
  // does not log the user id repeatedly.
  ASSERT_EQ(tokens.size(), 1u);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0]["value"], tokens[0]["value"]);
}

}  // namespace
