// Level 1's free-character stand over the local ad network: the ball rolls
// into the stand, the full-screen video plays with the game stopped, "Close
// without reward" lends nothing and the stand asks again; a video watched to
// the end turns "Close" on and lends the character; a tap on the clip is one
// click. Also: the video door with
// the network offline opens the no-internet notice and grants nothing.
#include "engine/render/RenderTestSupport.h"
#include "ZentrofaFoundation/Ads/AdsMediationController.h"
#include "ZentrofaFoundation/Ads/LocalAdNetwork.h"
#include "ZentrofaFoundation/FirebaseManager.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "app/GameBootstrap.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/ui/Button.h"
#include "level/elements/RewardedVideo.h"
#include "level/elements/TryFreeCharacter.h"
#include "play/GameController.h"
#include "play/HudButtons.h"
#include "play/LevelPopups.h"
#include "ui/BoxController.h"
#include "ui/UiBootstrap.h"
#include "ui/ads/VideoAdOverlay.h"
#include "ui/boxes/SmallNotices.h"

namespace {

using namespace game;
using ZentrofaFoundation::AdsMediationController;

class TrialStandVideoTest : public bqtest::PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    ZentrofaFoundation::FirebaseManager::ResetForTests();
    engine::Http::SetReachable(true);
    GameData::ResetRunState();
    HudButtons::ResetForTests();
    LevelPopups::Set(nullptr);
    RegisterGame();
    RegisterUi();
    StartUi();
    GameData::SetLife(3);
    // The SDK's object as the game builds it, over the local ad network.
    AdsMediationController::SetAdapterFactory([] { return std::make_unique<ZentrofaFoundation::LocalAdNetwork>(); });
    auto* sdk = engine::GameObject::Create("ZentrofaSDK");
    sdk->AddComponent<ZentrofaFoundation::ZTFMainThreadDispatcher>();
    sdk->AddComponent<AdsMediationController>()->InitRewardedAds();
    engine::DontDestroyOnLoad(sdk);
    Seconds(AdsMediationController::RUNTIME_SETTINGS_WAIT_SECONDS + ZentrofaFoundation::LocalAdNetwork::LOAD_SECONDS + 0.2);
    ASSERT_TRUE(AdsMediationController::Instance()->IsRewardedAvailable());
    GameData::selectedLevel = 1;
    engine::SceneManager::LoadScene(2);
    Frames(3);
    ASSERT_TRUE(GameController::instance);
  }
  void TearDown() override {
    HudButtons::Release("right");
    AdsMediationController::SetAdapterFactory(nullptr);
    engine::Http::SetReachable(true);
    PresentTest::TearDown();
  }
  static VideoAdOverlay* Overlay() {
    auto* o = VideoAdOverlay::instance.Get();
    return o && o->gameObject()->activeInHierarchy() ? o : nullptr;
  }
  /// Rolls right until the video opens (the stand is a few metres from the start).
  bool RollIntoTheStand() {
    HudButtons::Press("right");
    for (int i = 0; i < 600 && !Overlay(); ++i) Frames(1);
    HudButtons::Release("right");
    return Overlay() != nullptr;
  }
  static engine::Button* Button(const char* name) {
    auto* go = engine::Find(name);
    return go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(TrialStandVideoTest, SkippingLendsNothingAndAWatchedVideoLendsTheCharacter) {
  auto* stand = engine::World::Get().FindObjectOfType<TryFreeCharacter>();
  ASSERT_TRUE(stand) << "level 1 has its free-character stand";
  ASSERT_TRUE(RollIntoTheStand());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);  // the game stands still under the video
  EXPECT_FALSE(engine::AudioManager::IsMusicAudible());
  ASSERT_TRUE(Button("BtnSkip"));
  EXPECT_FALSE(Button("BtnClose"));
  Button("BtnSkip")->Press();
  Frames(5);
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(GameData::TemporarySelectedCharacter(), ResourceDetail::None);
  EXPECT_TRUE(stand->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);

  // Wait for the next video, step off and back onto the stand, and watch it.
  Seconds(1);
  ASSERT_TRUE(AdsMediationController::Instance()->IsRewardedAvailable());
  HudButtons::Press("left");
  Seconds(0.6);
  HudButtons::Release("left");
  ASSERT_TRUE(RollIntoTheStand());
  // A tap on the clip is one click, however many taps.
  auto& firebase = ZentrofaFoundation::FirebaseManager::Instance();
  Frames(3);  // the impression's events have arrived
  size_t queued = firebase.QueuedEventCount();
  ASSERT_TRUE(Button("VideoClip"));
  Button("VideoClip")->Press();
  Button("VideoClip")->Press();
  Frames(3);
  EXPECT_EQ(firebase.QueuedEventCount(), queued + 1);  // "rewarded_click"
  Seconds(ZentrofaFoundation::LocalAdNetwork::VIDEO_SECONDS - 0.7);
  EXPECT_TRUE(Button("BtnSkip")) << "still running";
  Seconds(0.6);
  EXPECT_TRUE(Overlay()->Finished());
  EXPECT_FALSE(Button("BtnSkip"));
  ASSERT_TRUE(Button("BtnClose"));
  Button("BtnClose")->Press();
  Frames(5);
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(GameData::TemporarySelectedCharacter(), ResourceDetail::CharacterChuckBolt);
  EXPECT_FALSE(stand->gameObject()->activeSelf());
  EXPECT_TRUE(engine::AudioManager::IsMusicAudible() || engine::AudioManager::MusicMuted());
}

TEST_F(TrialStandVideoTest, OfflineTheDoorOpensTheNoInternetNoticeAndGrantsNothing) {
  engine::Http::SetReachable(false);
  std::vector<std::string> got;
  RewardedVideo::Show("in_game_lives", {[&] { got.push_back("not_available"); }, [&] { got.push_back("started"); },
                                        [&](bool ok) { got.push_back(ok ? "closed_true" : "closed_false"); }});
  Frames(2);
  EXPECT_EQ(got, std::vector<std::string>{"not_available"});
  auto* notice = PopupNoInternet::instance.Get();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->IsOpen());
  EXPECT_FALSE(Overlay());
}

}  // namespace
