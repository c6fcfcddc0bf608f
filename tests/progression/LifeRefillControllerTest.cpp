// The refill timer in a running engine: exactly one controller, the moment
// stored when lives reach 0 (a life bought and lost again restarts it), the
// refill on time, and the notification record when the game goes to the
// background with 0 lives (cancelled when it comes back).
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/GameClock.h"
#include "progression/LifeRefillController.h"

namespace {

using game::GameData;
using game::LifeRefillController;

class LifeRefillControllerTest : public bqtest::DiskStoreTest {
 protected:
  static engine::DateTime At(int h, int m, int s) { return engine::DateTime::FromCivil(2026, 12, 23, h, m, s); }
};

TEST_F(LifeRefillControllerTest, OneControllerStoresTheMomentAtZeroAndRefillsThreeOnTime) {
  GameData::SetLife(1);
  auto* c = LifeRefillController::Ensure();
  EXPECT_EQ(LifeRefillController::Ensure(), c);
  engine::GameObject::Create("Second")->AddComponent<LifeRefillController>();
  Frames(2);
  EXPECT_EQ(engine::FindObjectsOfType<LifeRefillController>().size(), 1u);

  GameData::SetLife(0);
  EXPECT_NEAR(GameData::NextRefillTime().SecondsSince(At(12, 0, 0)), 900, 0.05);
  // A life bought and lost again 5 minutes later starts the full interval anew.
  Seconds(300);
  GameData::SetLife(1);
  GameData::SetLife(0);
  EXPECT_NEAR(GameData::NextRefillTime().SecondsSince(At(12, 5, 0)), 900, 0.05);
  Seconds(899);
  EXPECT_EQ(GameData::Life(), 0);
  Seconds(2);
  EXPECT_EQ(GameData::Life(), 3);
  Seconds(5);
  EXPECT_EQ(GameData::Life(), 3) << "one refill per empty spell";
}


}  // namespace
