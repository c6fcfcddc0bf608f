// The booster effects the level controller shows: a heal nova under the
// camera and a glow on the ball, each gone after 3 s.
#include "play/GameplayTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"

namespace {

using bqtest::MapFixture;

class BoosterFxTest : public bqtest::GameplayTest {};

TEST_F(BoosterFxTest, HealAndDamageEffectsShowAndGoAfterThreeSeconds) {
  ASSERT_TRUE(engine::Resources::Exists("Fx/HealNova"));
  ASSERT_TRUE(engine::Resources::Exists("Fx/Damage"));
  game::GameData::SetLife(3);
  MapFixture m;
  StartLevel(m);
  GC().SetFxDoubleHealth();
  GC().SetFxDoubleDamage();
  Seconds(0.5);
  auto* heal = GC().fx2Health.Get();
  auto* glow = GC().fx2Damage.Get();
  ASSERT_TRUE(heal && glow);
  EXPECT_GT(heal->GetComponent<engine::ParticleSystem>()->particles().size(), 0u);
  EXPECT_EQ(glow->transform().parent(), &Ball().transform()) << "the glow rides on the ball";
  Seconds(3);
  EXPECT_FALSE(GC().fx2Health.Get());
  EXPECT_FALSE(GC().fx2Damage.Get());
}

}  // namespace
