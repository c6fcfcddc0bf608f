// The camera: drawn between physics steps like the bodies (no judder at 60 or
// 120 Hz), leading the ball in the direction it rolls, inside the bounds.
#include <cmath>

#include "play/CameraMove.h"
#include "play/GameplayTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using bqtest::MapFixture;
using game::CameraMove;
using game::GameData;

class CameraTest : public bqtest::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    GameData::SetLife(3);
  }
  static float CamX() { return CameraMove::instance->transform().position().x; }
  /// The ball's x as drawn this frame.
  static float BallDrawnX() {
    return Ball().body()->InterpolatedPosition(engine::Engine::InterpolationFactor()).x;
  }
};

TEST_F(CameraTest, DrawnPositionMovesEveryFrameWhileTheBallRuns) {
  for (int hz : {60, 120}) {
    SCOPED_TRACE(testing::Message() << hz << " Hz");
    engine::Engine::ResetForTests();
    SetUp();
    MapFixture m(200);
    StartLevel(m);
    game::HudButtons::Press("right");
    Seconds(1.5);  // up to speed
    float lastCam = CamX(), lastOffset = BallDrawnX() - CamX();
    int still = 0;
    float worstJump = 0;
    for (int i = 0; i < hz; ++i) {
      engine::Engine::Tick(1.0 / hz);
      float cam = CamX(), offset = BallDrawnX() - cam;
      if (cam - lastCam <= 1e-4f) ++still;
      worstJump = std::max(worstJump, std::fabs(offset - lastOffset));
      lastCam = cam;
      lastOffset = offset;
    }
    EXPECT_EQ(still, 0) << "frames on which the world stood still";
    // On screen the ball drifts against the camera only as the follow eases: well under a pixel-jump a frame.
    EXPECT_LT(worstJump, 0.05f);
  }
}

TEST_F(CameraTest, LeadsTheBallSoMoreCourseIsAheadAndStaysInBounds) {
  MapFixture m(200);
  StartLevel(m);
  game::HudButtons::Press("right");
  Seconds(5);
  auto* cam = CameraMove::instance;
  float share = (BallDrawnX() - (CamX() - cam->width / 2)) / cam->width;
  EXPECT_LT(share, 0.45f) << "the ball sits left of the middle when rolling right";
  EXPECT_GT(share, 0.2f);
  game::HudButtons::Release("right");
  game::HudButtons::Press("left");
  Seconds(2.5);
  share = (BallDrawnX() - (CamX() - cam->width / 2)) / cam->width;
  EXPECT_GT(share, 0.55f) << "and right of it when rolling left";
  // At the left end the bound wins over the lead.
  game::HudButtons::Press("left");
  ASSERT_TRUE(RunUntil([] { return Ball().transform().position().x < 3; }, 30));
  Seconds(2);
  EXPECT_NEAR(CamX() - cam->width / 2, 0.5f, 0.05f) << "the view never shows past the left bound";
}

}  // namespace
