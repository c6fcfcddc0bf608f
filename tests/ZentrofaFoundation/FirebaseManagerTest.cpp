// The Firebase manager: initialisation and its failure, the drain order of the
// queues, the user id, messaging topics and the notification permission rule.
#include <string>
#include <vector>

#include "ZentrofaFoundation/ZTFData.h"
#include "engine/core/Log.h"
#include "services/ServicesTestSupport.h"

namespace {

using ZentrofaFoundation::FirebaseManager;
using engine::Json;

class FirebaseManagerTest : public bqtest::ServicesTest {};

// The calls are deliberately interleaved, so the expected list shows that draining groups by kind
// and keeps call order only within a kind. The user id holds one pending value: "second" replaces
// "first", and a single user record appears.
TEST_F(FirebaseManagerTest, QueuesDrainInOrderEventsPropertiesBreadcrumbsKeysThenUserId) {
  auto& fb = Firebase();
  fb.SetCrashlyticsCustomKey("level", "3");
  fb.LogCrashlytics("opened map");
  fb.SetFirebaseUserId("first");
  fb.SetFirebaseProperty("total_coin", "10");
  fb.LogFirebaseEvent("e1", {});
  fb.SetFirebaseUserId("second");
  fb.LogFirebaseEvent("e2", {});
  fb.LogCrashlytics("started level");
  // Before the start, calls are only queued; nothing may reach the log yet.
  EXPECT_TRUE(Log().empty());
  StartFirebase();
  std::vector<std::string> got;
  for (auto& r : Log()) {
    // Records of other kinds are skipped, so the comparison covers just the five queued kinds.
    std::string kind = r["kind"];
    if (kind == "event") got.push_back("event " + r["name"].get<std::string>());
    if (kind == "user_property") got.push_back("property " + r["name"].get<std::string>());
    if (kind == "crash_breadcrumb") got.push_back("breadcrumb " + r["message"].get<std::string>());
    if (kind == "crash_custom_key") got.push_back("key " + r["key"].get<std::string>());
    if (kind == "user_id") got.push_back("user " + r["value"].get<std::string>());
  }
  EXPECT_EQ(got, (std::vector<std::string>{"event e1", "event e2", "property total_coin", "breadcrumb opened map",
                                           "breadcrumb started level", "key level", "user second"}));
  // From now on calls go straight through.
  fb.LogFirebaseEvent("e3", {});
  EXPECT_EQ(Records("event").back()["name"], "e3");
}

// One event is logged before the failed check and one after it. Both must still be queued, giving
// a count of 2, with nothing written to the log.
TEST_F(FirebaseManagerTest, FailedDependencyCheckLogsTheErrorAndKeepsQueueing) {
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Error) errors.push_back(m);
  });
  // The status has to be set before StartFirebase, which is where the check reads it.
  Firebase().SetDependencyStatus(FirebaseManager::DependencyStatus::UnavailableMissing);
  Firebase().LogFirebaseEvent("early", {});
  StartFirebase(true);
  Firebase().LogFirebaseEvent("late", {});
  // Comparing the whole vector also proves that the failure is logged as an error exactly once.
  EXPECT_EQ(errors, std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableMissing"});
  EXPECT_FALSE(Firebase().IsInitialized());
  EXPECT_EQ(Firebase().QueuedEventCount(), 2u);
  EXPECT_TRUE(Log().empty());
}

TEST_F(FirebaseManagerTest, TimezoneTopicIsTheSignedWholeHourOffset) {
  // The offset is cut toward zero: 19800 s is 5.5 h and gives 5, while -12600 s is -3.5 h and
  // gives -3, where rounding down would give -4. Positive offsets carry no plus sign.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {7 * 3600, "timezone_offset7"}, {-5 * 3600, "timezone_offset-5"}, {0, "timezone_offset0"},
      {5 * 3600 + 1800, "timezone_offset5"}, {-(3 * 3600 + 1800), "timezone_offset-3"}, {14 * 3600, "timezone_offset14"}};
  for (auto& [seconds, topic] : cases) EXPECT_EQ(FirebaseManager::TimezoneTopic(seconds), topic) << seconds;

  // Set before the start because the topic subscription happens during it; -18000 s becomes
  // "timezone_offset-5".
  Firebase().SetStandardUtcOffsetSeconds(-5 * 3600);
  StartFirebase(true);
  std::vector<std::string> topics;
  for (auto& r : Records("topic")) topics.push_back(r["name"]);
  EXPECT_EQ(topics, (std::vector<std::string>{"all", "timezone_offset-5"}));
  // Messaging is set up once.
  Firebase().InitializeFirebaseMessaging();
  EXPECT_EQ(Records("topic").size(), 2u);
}

// A request is made only when the API level is at least 33, the permission is not already granted
// and no earlier refusal is stored. Both kinds of denial store a refusal; Granted and NotAsked
// leave the flag alone.
TEST_F(FirebaseManagerTest, NotificationPermissionIsAskedOnlyOnNewDevicesThatDidNotRefuse) {
  using Answer = FirebaseManager::PermissionAnswer;
  // The first four fields are the inputs of a row, and the last two are the expected request count
  // and stored refusal flag. In the third row the answer would be Granted, but the earlier refusal
  // prevents the request, so the count is 0 and the flag stays true.
  struct Case {
    int api;
    bool granted, refusedBefore;
    Answer answer;
    int requests;
    bool refusedAfter;
  };
  const std::vector<Case> cases = {
      {33, false, false, Answer::Denied, 1, true},
      {33, false, false, Answer::DeniedAndDontAskAgain, 1, true},
      {33, false, false, Answer::Granted, 1, false},
      {33, false, true, Answer::Granted, 0, true},
      {33, true, false, Answer::Denied, 0, false},
      {32, false, false, Answer::Denied, 0, false},
      {33, false, false, Answer::NotAsked, 1, false},  // no prompt on a desktop: no refusal stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "api " << c.api << " granted " << c.granted << " refused " << c.refusedBefore);
    // Each row starts from a reset manager, so request counts don't add up across rows. The
    // refusal flag lives in ZTFData and is set explicitly, or the refusal stored by the first row
    // could suppress the request in the second.
    FirebaseManager::ResetForTests();
    ZentrofaFoundation::ZTFData::SetIsUserDeniedNotificationPermission(c.refusedBefore);
    // API level, grant and answer must be in place before StartFirebase, as the request belongs to
    // messaging set-up.
    Firebase().SetAndroidApiLevel(c.api);
    Firebase().SetNotificationPermissionGranted(c.granted);
    Firebase().SetPermissionAnswer(c.answer);
    StartFirebase(true);
    EXPECT_TRUE(Firebase().IsMessagingInitialized());  // set-up does not wait for the answer
    // The request count and the stored refusal are checked after a frame has run, whereas
    // messaging must already be initialised before it.
    Frames(1);
    EXPECT_EQ(Firebase().permissionRequests(), c.requests);
    EXPECT_EQ(ZentrofaFoundation::ZTFData::IsUserDeniedNotificationPermission(), c.refusedAfter);
  }
  // Untouched, the stand-in asks nobody and so stores nothing.
  FirebaseManager::ResetForTests();
  ZentrofaFoundation::ZTFData::SetIsUserDeniedNotificationPermission(false);
  // Level 33 puts the device in the range where a request is possible, so the flag staying false
  // is not merely the result of an old API level.
  Firebase().SetAndroidApiLevel(33);
  StartFirebase(true);
  Frames(1);
  EXPECT_FALSE(ZentrofaFoundation::ZTFData::IsUserDeniedNotificationPermission());
}

}  // namespace
