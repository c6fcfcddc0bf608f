// Pausing the game with no life left schedules the lives-full notification at
// the stored refill moment, once; with lives left it schedules nothing; the
// end of the notification component clears the tutorial flag.
#include "TestSupport.h"
#include "core/GameData.h"
#include "core/LifeRefillNotifier.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/NotificationMobile.h"

namespace {

using namespace game;

class LifeRefillNotifierTest : public bqtest::DiskStoreTest {
 protected:
  void SetUp() override {
    DiskStoreTest::SetUp();
    NotificationMobile::SetDesktopDelivery(false);
    auto* go = engine::GameObject::Create("SDK");
    go->AddComponent<NotificationMobile>();
    go->AddComponent<LifeRefillNotifier>();
    sdk = go;
    Frames(1);
  }
  void TearDown() override {
    NotificationMobile::SetDesktopDelivery(true);
    DiskStoreTest::TearDown();
  }
  engine::GameObject* sdk = nullptr;
};

TEST_F(LifeRefillNotifierTest, PauseWithoutLivesSchedulesOneNoticeAtTheRefillTime) {
  auto refill = engine::GameClock::Now().AddSeconds(1500);
  GameData::SetNextRefillTime(refill);
  struct Case {
    int lives;
    size_t notices;
  } cases[] = {{2, 0}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lives);
    GameData::SetLife(c.lives);
    engine::Engine::Pause(true);
    engine::Engine::Pause(false);
    engine::Engine::Pause(true);  // a second pause keeps one notice
    auto s = NotificationMobile::Scheduled();
    ASSERT_EQ(s.size(), c.notices);
    if (c.notices) {
      EXPECT_EQ(s[0]["fire_at"], refill.ToIsoString());
      EXPECT_FALSE(s[0]["title"].get<std::string>().empty());
    }
    engine::Engine::Pause(false);
  }
  GameData::SetNewUserFinishTut(true);
  engine::Destroy(sdk);
  Frames(1);
  EXPECT_FALSE(GameData::NewUserFinishTut());
}

}  // namespace
