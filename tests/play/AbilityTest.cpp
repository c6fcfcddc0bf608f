// Skills charged by rolling and fired from the skill button; the heart and
// shield items.
#include "play/AbilityHolder.h"
#include "core/Constants.h"
#include "play/GameplayTestSupport.h"
#include "play/ItemUsing.h"
#include "play/SkillUI.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/RegisterElements.h"

namespace {

using bqtest::MapFixture;
using game::AbilityHolder;
using game::GameData;
using game::ResourceDetail;
using game::SkillUI;

// Rolls, taps and waits in real levels, then reads the skill gauge, the active skill flags and the
// hit points. Holder and Gauge dereference their instance unchecked, so they need a started level.
class AbilityTest : public bqtest::GameplayTest {
 protected:
  // Runs again for each character in the looping test, so registering the content has to bear
  // repetition.
  void SetUp() override {
    GameplayTest::SetUp();
    game::RegisterContent();
    GameData::SetLife(3);
  }
  static AbilityHolder& Holder() { return *AbilityHolder::instance; }
  static SkillUI& Gauge() { return *SkillUI::instance; }
  // The button stays down for one whole frame so that the frame's update can see it; released at
  // once, the press could be missed.
  static void Tap(const std::string& b) {
    game::HudButtons::Press(b);
    Frames(1);
    game::HudButtons::Release(b);
  }
};

TEST_F(AbilityTest, EachChargingSkillFillsWhileRollingAndFiresOnlyWhenFull) {
  for (ResourceDetail who : {ResourceDetail::CharacterChuckBolt, ResourceDetail::CharacterForzenPrincess}) {
    SCOPED_TRACE(game::ToString(who));
    SetUp();
    GameData::SetSelectedCharacter(who);
    // A long runway: 25 s at 9 m/s is 225 units, so the whole charging wait fits in before the far
    // wall would stop the ball.
    MapFixture m(260);
    StartLevel(m);
    ASSERT_TRUE(AbilityHolder::instance && SkillUI::instance);
    EXPECT_FLOAT_EQ(Gauge().curEnergy, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(Gauge().curEnergy, 0) << "standing still charges nothing";
    game::HudButtons::Press("right");
    // Stops just short of 100 to catch the gauge where a tap must still be refused.
    ASSERT_TRUE(RunUntil([] { return Gauge().curEnergy >= 99.5f; }, 25));
    EXPECT_FALSE(Gauge().isFullEnergy);
    Tap("skill");
    EXPECT_FALSE(Holder().isDashing || Holder().isShield) << "not yet full";
    ASSERT_TRUE(RunUntil([] { return Gauge().isFullEnergy; }, 1));
    EXPECT_FLOAT_EQ(Gauge().curEnergy, 100);
    EXPECT_TRUE(Gauge().imageChuck[3] && Gauge().imageFrozen[3]);
    Tap("skill");
    EXPECT_LT(Gauge().curEnergy, 1.f) << "firing empties the gauge (rolling refills it from 0)";
    if (who == ResourceDetail::CharacterChuckBolt) {
      EXPECT_TRUE(Holder().isDashing);
      EXPECT_GT(Ball().body()->velocity().x, 15.f) << "the dash outruns the 9 m/s roll";
      // At 1 hit point an unblocked hit would show as 0, and the later rise to 3 can be told from
      // health that was full all along.
      GC().realHealth = 1;
      Ball().Hurt(1);
      EXPECT_EQ(GC().realHealth, 1) << "no damage while dashing";
      ASSERT_TRUE(RunUntil([] { return !Holder().isDashing; }, Holder().timeEnd + 0.5));
      EXPECT_EQ(GC().realHealth, 3) << "a dash ends at 3 hit points";
    } else {
      EXPECT_TRUE(Holder().isShield);
      Ball().Hurt(1);
      EXPECT_EQ(GC().realHealth, 3) << "no damage under the shield";
      ASSERT_TRUE(RunUntil([] { return !Holder().isShield; }, Holder().timeEnd + 0.5));
    }
    TearDown();
  }
}

TEST_F(AbilityTest, TheAngelFliesWithoutCharging) {
  GameData::SetSelectedCharacter(ResourceDetail::CharacterLittleAngel);
  MapFixture m;
  StartLevel(m);
  Seconds(0.5);
  float y = Ball().transform().position().y;
  // No rolling came before this tap, so the gauge has had nothing to charge it.
  Tap("skill");
  EXPECT_TRUE(Holder().isFlying);
  Seconds(0.3);
  EXPECT_GT(Ball().transform().position().y, y + 0.5f);
  ASSERT_TRUE(RunUntil([] { return !Holder().isFlying; }, 3));
  EXPECT_FLOAT_EQ(Ball().body()->gravityScale(), 3);
}

TEST_F(AbilityTest, ShieldItemBlocksAllDamageForFifteenSeconds) {
  MapFixture m;
  m.Rect(6, -2.6, 2, 0.4, MapFixture::Tag("Trap"), "Spikes");
  StartLevel(m);
  GameData::SetItemShield(1);
  Tap("item_shield");
  EXPECT_EQ(GameData::ItemShield(), 0);
  Ball().PlaceAt({7, -2.6f});
  Seconds(1);
  engine::GameObject* spikes = engine::Find("Spikes");
  ASSERT_NE(spikes, nullptr);
  EXPECT_EQ(spikes->layer(), game::Constants::LAYER::LAND) << "under the shield the trap stays solid ground";
  // With the second before it this makes 14.5 s, so the instant death below still meets the
  // shield; one more second passes the 15 s mark.
  Seconds(13.5);
  EXPECT_EQ(game::Attempt::Current()->hurts, 0);
  EXPECT_EQ(GC().realHealth, 3);
  Ball().DieInstant();
  EXPECT_FALSE(Ball().checkDie) << "not even an instant death";
  Seconds(1);
  EXPECT_FALSE(game::ItemUsing::instance->usingShieldItem);
  EXPECT_GE(game::Attempt::Current()->hurts, 1) << "the trap bites once the shield is gone";
}

TEST_F(AbilityTest, HeartItemRefillsTheLifeWithoutTouchingTheLives) {
  MapFixture m;
  StartLevel(m);
  GameData::SetItemHeart(1);
  Ball().Hurt(1);
  Seconds(0.5);
  Ball().Hurt(1);
  ASSERT_EQ(GC().realHealth, 1);
  // Lives and hit points are separate counters; the item refills the second.
  int lives = GameData::Life();
  Tap("item_heart");
  EXPECT_EQ(GC().realHealth, 3);
  EXPECT_EQ(GameData::Life(), lives);
  EXPECT_EQ(GameData::ItemHeart(), 0);
  // The count is 0 by now; a use without a check would take it to -1.
  Tap("item_heart");
  EXPECT_EQ(GameData::ItemHeart(), 0) << "nothing to spend";
}

}  // namespace
