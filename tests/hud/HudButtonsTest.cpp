// The HUD a touch or mouse player uses: quick taps on the jump button are not
// lost, the item buttons spend an item once (a video when none is held, the
// shield's rest after use), and the skill button shows for the characters with
// a skill, its ring filling with their energy, with the character pictured.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "hud/UIGameController.h"
#include "hud/UIItemButtons.h"
#include "level/elements/RewardedVideo.h"
#include "play/AbilityHolder.h"
#include "play/GameplayTestSupport.h"
#include "play/ItemUsing.h"
#include "play/SkillUI.h"

namespace {

using bqtest::MapFixture;
using game::GameData;
using game::ResourceDetail;

class Video : public game::RewardedVideoSource {
 public:
  bool watch = true;
  std::vector<std::string> placements;
  void Show(const std::string& placement, Callbacks c) override {
    placements.push_back(placement);
    if (c.started) c.started();
    if (c.closed) c.closed(watch);
  }
};

class HudButtonsTest : public bqtest::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    engine::Input::Reset();
    engine::InputActions::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(1280, 720);
    GameData::SetLife(3);
    video = std::make_shared<Video>();
    game::RewardedVideo::Install(video);
  }
  void TearDown() override {
    game::RewardedVideo::Install(nullptr);
    GameplayTest::TearDown();
  }
  void Start(ResourceDetail who = ResourceDetail::CharacterColor) {
    GameData::ClaimCharacter(who);
    GameData::SetSelectedCharacter(who);
    MapFixture m(200);
    StartLevel(m);
    Seconds(0.5);  // at rest on the floor
  }
  static engine::Vec2 CenterOf(const char* name) {
    engine::GameObject* o = engine::Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::RectTransform>()->ScreenCenter() : engine::Vec2{};
  }
  /// A mouse click on a HUD button that lasts `seconds` (a frame of that length each way).
  static void Click(const char* name, double seconds = 0.004) {
    engine::Vec2 p = CenterOf(name);
    engine::Input::QueueMouseButton(0, true, p);
    engine::Engine::Tick(seconds);
    engine::Input::QueueMouseButton(0, false, p);
    engine::Engine::Tick(seconds);
  }
  std::shared_ptr<Video> video;
};

TEST_F(HudButtonsTest, ThreeQuickJumpTapsEachShorterThanAStepEachJump) {
  Start();
  auto& jumps = GC().attempt.jumpSteps;
  for (int tap = 1; tap <= 3; ++tap) {
    SCOPED_TRACE(tap);
    size_t before = jumps.size();
    long steps = engine::Time::fixedStepCount();
    Click("BtnJump");  // down and up within 8 ms, less than one 20 ms step
    EXPECT_LE(engine::Time::fixedStepCount() - steps, 1) << "the tap is over before a second step";
    Frames(2);
    EXPECT_EQ(jumps.size(), before + 1) << "the press was kept until a step saw it";
    Seconds(1.2);  // back on the floor
  }
}

TEST_F(HudButtonsTest, AnItemButtonSpendsOneItemOrPlaysAVideoWhenNoneIsHeld) {
  struct Case {
    const char* button;
    int held;
    bool watched;
    int heldAfter;
    bool effect;
    size_t videos;
  };
  const Case cases[] = {
      {"BtnItemHeart", 2, true, 1, true, 0},   // one spent, not two
      {"BtnItemHeart", 0, true, 0, true, 1},   // a video heals; no item appears
      {"BtnItemHeart", 0, false, 0, false, 1}, // a skipped video changes nothing
      {"BtnItemShield", 2, true, 1, true, 0},
      {"BtnItemShield", 0, true, 0, true, 1},
      {"BtnItemShield", 0, false, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " held " + std::to_string(c.held) + (c.watched ? " watched" : " skipped"));
    SetUp();
    Start();
    bool heart = std::string(c.button) == "BtnItemHeart";
    (heart ? GameData::SetItemHeart : GameData::SetItemShield)(c.held);
    video->watch = c.watched;
    GC().realHealth = 1;
    Click(c.button);
    Frames(2);
    EXPECT_EQ(heart ? GameData::ItemHeart() : GameData::ItemShield(), c.heldAfter);
    EXPECT_EQ(video->placements.size(), c.videos);
    if (heart) EXPECT_EQ(GC().realHealth, c.effect ? 3 : 1);
    else EXPECT_EQ(game::ItemUsing::instance->usingShieldItem, c.effect);
    auto* b = heart ? static_cast<game::UIItemButton*>(game::UIItemGP::instance) : game::UIItemShield::instance;
    ASSERT_TRUE(b);
    EXPECT_EQ(b->count, c.heldAfter) << "the button shows what is left";
    TearDown();
  }
}

TEST_F(HudButtonsTest, TheShieldButtonRestsFifteenSecondsOfGameTimeAfterUse) {
  Start();
  GameData::SetItemShield(2);
  Click("BtnItemShield");
  Frames(1);
  auto* b = game::UIItemShield::instance;
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->interactable);
  EXPECT_GT(b->circleLoading, 0.95f);
  Seconds(7.5);
  EXPECT_NEAR(b->circleLoading, 0.5f, 0.05f) << "the fill empties with the rest";
  engine::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_NEAR(b->circleLoading, 0.5f, 0.05f) << "a pause holds the rest";
  engine::Time::SetTimeScale(1);
  Click("BtnItemShield");
  EXPECT_EQ(GameData::ItemShield(), 1) << "no second shield while it rests";
  Seconds(8);
  EXPECT_TRUE(b->interactable);
  EXPECT_FLOAT_EQ(b->circleLoading, 0);
  Click("BtnItemShield");
  Frames(2);
  EXPECT_EQ(GameData::ItemShield(), 0);
}

TEST_F(HudButtonsTest, TheSkillButtonAndItsRingShowForTheCharactersWithASkill) {
  struct Case {
    ResourceDetail who;
    bool button;
  };
  for (Case c : {Case{ResourceDetail::CharacterColor, false}, Case{ResourceDetail::CharacterChuckBolt, true},
                 Case{ResourceDetail::CharacterForzenPrincess, true}, Case{ResourceDetail::CharacterLittleAngel, true}}) {
    SCOPED_TRACE(game::ToString(c.who));
    SetUp();
    Start(c.who);
    // Looked up under the HUD canvas: Find sees only shown objects.
    engine::Transform* t = game::UIGameController::instance->transform().Find("HudCanvas/BtnSkill");
    ASSERT_TRUE(t);
    engine::GameObject* skill = t->gameObject();
    EXPECT_EQ(skill->activeInHierarchy(), c.button);
    auto* portrait = engine::Find("Character")->GetComponent<engine::SkeletonGraphic>();
    EXPECT_EQ(portrait->skeleton().skinName, game::AbilityHolder::SelectedSkin()) << "the character playing is pictured";
    if (c.who == ResourceDetail::CharacterChuckBolt) {
      // Rolling charges the ring; a click on the full button dashes.
      game::HudButtons::Press("right");
      ASSERT_TRUE(RunUntil([] { return game::SkillUI::instance->isFullEnergy; }, 25));
      Frames(1);
      auto* ring = engine::Find("ProcessEnergy")->GetComponent<engine::Image>();
      EXPECT_FLOAT_EQ(ring->fillAmount, 1);
      Click("BtnSkill");
      Frames(1);
      EXPECT_TRUE(game::AbilityHolder::instance->isDashing);
      Frames(1);
      EXPECT_LT(ring->fillAmount, 0.05f);
    }
    TearDown();
  }
}

}  // namespace
