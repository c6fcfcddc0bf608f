// Recording a play and replaying it: the recorded script, played into a fresh
// level, reaches the same end.
#include "play/GameplayTestSupport.h"
#include "app/run/InputRecorder.h"
#include "app/run/ScriptedInput.h"
#include "engine/core/World.h"

namespace {

using bqtest::MapFixture;
using game::GameData;
using game::HudButtons;

class InputRecordingTest : public bqtest::GameplayTest {
 protected:
  void TearDown() override {
    game::InputRecorder::Stop();
    GameplayTest::TearDown();
  }
  static MapFixture Level() {
    MapFixture m;
    m.Rect(12, -2.5, 1, 0.5, MapFixture::Tag("Trap"), "Spikes");
    return m;
  }
};

TEST_F(InputRecordingTest, ARecordedWinReplaysToTheSameWin) {
  GameData::SetLife(3);
  std::string path = dir.File("solution.json");
  game::InputRecorder::Start(path);
  MapFixture m = Level();
  StartLevel(m);
  // Played as in a window: uneven frames, a jump at the spikes, then on to the door.
  HudButtons::Press("right");
  const double frames[] = {1 / 60.0, 1 / 48.0, 1 / 75.0};
  int f = 0;
  while (!GC().winLevel && engine::Time::time() < 20) {
    engine::Engine::Tick(frames[f++ % 3]);
    float x = Ball().transform().position().x;
    if (x > 10.2f && x < 11 && !HudButtons::IsPressed("jump")) HudButtons::Press("jump");
    if (x > 13) HudButtons::Release("jump");
  }
  ASSERT_TRUE(GC().winLevel);
  int hurts = game::Attempt::Current()->hurts;
  long wonAt = GC().StepsSinceStart();

  std::string error;
  auto script = game::InputScript::Load(path, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->expectResult, "won");
  EXPECT_EQ(script->expectStars, 3);
  ASSERT_GE(script->events.size(), 2u);
  EXPECT_EQ(script->events.front().button, "right");

  // Replay in a fresh scene, headless-style fixed frames.
  game::InputRecorder::Stop();
  engine::Engine::ResetForTests();
  SetUp();
  GameData::SetLife(3);
  game::LevelLoader::SetFileOverride(Level().Write(dir.File("replay.tmj")));
  engine::SceneManager::LoadScene(2);
  Frames(1);
  auto* input = engine::GameObject::Create("Replay")->AddComponent<game::ScriptedInput>();
  input->script = *script;
  ASSERT_TRUE(RunUntil([] { return game::GameController::instance && GC().winLevel; }, 20));
  EXPECT_EQ(game::Attempt::Current()->hurts, hurts);
  EXPECT_NEAR(GC().StepsSinceStart(), wonAt, 30) << "the same play, step for step up to frame pacing";
}

}  // namespace
