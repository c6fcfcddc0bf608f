// The lives-full notification, the review prompt with its store-page
// fallback, and the tracking check: pausing with no life schedules one
// notification at the refill moment (again: still one), with lives none; a
// due notice is marked shown or skipped, a stale one expires at start; the
// second review request opens the store link; the ATT check finishes at once.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "services/InAppReview.h"
#include "services/NotificationMobile.h"
#include "services/ServicesTestSupport.h"

namespace {

using namespace game;

class NotificationsTest : public bqtest::ServicesTest {
 protected:
  void SetUp() override {
    bqtest::ServicesTest::SetUp();
    NotificationMobile::SetDesktopDelivery(false);  // never disturb the desktop of whoever runs the tests
    InAppReviewService::SetReviewPrompt(nullptr);
  }
  void TearDown() override {
    InAppReviewService::SetReviewPrompt(nullptr);
    NotificationMobile::SetDesktopDelivery(true);
    bqtest::ServicesTest::TearDown();
  }
};

TEST_F(NotificationsTest, RescheduledLivesNoticeKeepsOneSlotAndDueNoticesLeaveTheSchedule) {
  auto* n = sdk->AddComponent<NotificationMobile>();
  n->liveRefillTitle = "Full";
  n->liveRefillContent = "Come back";
  auto now = engine::GameClock::Now();
  n->NotificationAllLivesRefill(now.AddSeconds(600));
  n->NotificationAllLivesRefill(now.AddSeconds(1200));  // a second pause before the first fired
  n->CancelNoti();  // opened from no notification: nothing is cancelled
  auto s = NotificationMobile::Scheduled();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["fire_at"], now.AddSeconds(1200).ToIsoString());
  EXPECT_EQ(s[0]["title"], "Full");
  EXPECT_EQ(s[0]["channel"], "channel_id");
  auto channels = NotificationMobile::Records()["channels"];
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0]["name"], "Default Channel");
  EXPECT_EQ(channels[0]["importance"], 3);
  EXPECT_EQ(channels[0]["description"], "Generic notifications");

  // Cancelling the one the game was opened from.
  int other = n->PushNoti("Other", "Body", now.AddSeconds(5));
  n->CancelNoti(other);
  EXPECT_EQ(NotificationMobile::Scheduled().size(), 1u);

  // Due while running: taken off the schedule (no desktop service in tests: skipped).
  Seconds(1201);
  EXPECT_TRUE(NotificationMobile::Scheduled().empty());
  auto states = [] {
    std::vector<std::string> out;
    const engine::Json records = NotificationMobile::Records();
    for (auto& r : records["scheduled"]) out.push_back(r["state"]);
    return out;
  };
  EXPECT_EQ(states(), (std::vector<std::string>{"cancelled", "skipped", "cancelled"}));

  // Due while the game was closed: expired at the next start, never shown late.
  n->PushNoti("Late", "Body", engine::GameClock::Now().AddSeconds(60));
  engine::GameClock::Advance(120);
  engine::GameObject::Create("Next")->AddComponent<NotificationMobile>();
  EXPECT_EQ(states().back(), "expired");
}

TEST_F(NotificationsTest, ADueNoticeGoesToTheDesktopServiceWithoutBlockingAndIsSkippedWhenNoneAnswers) {
  // A session bus that does not exist: the hand-off runs for real and finds no service.
  const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  std::string saved = old ? old : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + dir.File("no-bus")).c_str(), 1);
  NotificationMobile::SetDesktopDelivery(true);
  auto* n = sdk->AddComponent<NotificationMobile>();
  n->PushNoti("Full", "Come back", engine::GameClock::Now().AddSeconds(1));
  Seconds(2.1);
  auto state = [] { return NotificationMobile::Records()["scheduled"].back()["state"].get<std::string>(); };
  EXPECT_TRUE(state() == "sending" || state() == "skipped") << state();
  for (int i = 0; i < 100 && state() == "sending"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Seconds(1);
  }
  EXPECT_EQ(state(), "skipped");
  if (old) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(NotificationsTest, TheSecondReviewOpensTheStorePageAndAttFinishesAtOnce) {
  int prompts = 0;
  InAppReviewService::SetReviewPrompt([&](std::function<void(bool)> done) {
    ++prompts;
    done(true);
  });
  auto* controller = engine::GameObject::Create("Review")->AddComponent<InAppReviewController>();
  Frames(1);  // its first frame initialises the service
  controller->StartReview();  // waits for the ticket
  Frames(3);
  EXPECT_EQ(prompts, 1);
  EXPECT_TRUE(InAppReviewService::OpenedUrls().empty());
  controller->StartReview();
  Frames(3);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(InAppReviewService::OpenedUrls(), std::vector<std::string>{InAppReviewService::StorePageUrl()});
  EXPECT_EQ(InAppReviewService::StorePageUrl().rfind("market://details?id=", 0), 0u);

  // A failed launch falls back to the store page too.
  InAppReviewService::SetReviewPrompt([&](std::function<void(bool)> done) { done(false); });
  InAppReviewService::Instance().Init();
  InAppReviewService::Instance().StartReview();
  Frames(3);
  EXPECT_EQ(InAppReviewService::OpenedUrls().size(), 2u);

  auto* att = engine::GameObject::Create("Att")->AddComponent<AskAttController>();
  int finished = 0, settings = 0;
  att->CheckAndShowATTPopup([&] { ++finished; }, [&] { ++settings; });
  EXPECT_EQ(finished, 1);  // within the same frame
  Frames(2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(settings, 0);
}

}  // namespace
