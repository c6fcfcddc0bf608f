// Asynchronous scene loads with activation held back.
#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

// Each test begins with scene 0 active. LoadScene is applied at the end of a frame, so SetUp has
// to run one before the test body starts.
class SceneLoadTest : public bqtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::RegisterScene(0, "Loading", [] { engine::GameObject::Create("loading"); });
    engine::SceneManager::RegisterScene(1, "Map", [] { engine::GameObject::Create("map"); });
    engine::SceneManager::LoadScene(0);
    Frames(1);
  }
};

TEST_F(SceneLoadTest, ActivationWaitsUntilAllowed) {
  // The load takes 4 frames and the loop below runs 10, so progress has time to reach 0.9 and must
  // hold there while activation is refused.
  engine::SceneManager::SetAsyncLoadFrames(4);
  auto op = engine::SceneManager::LoadSceneAsync(1);
  op->allowSceneActivation = false;
  int completed = 0;
  // The handle is kept in a variable because the subscription ends with it.
  auto sub = op->completed.Subscribe([&] { ++completed; });
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(engine::Find("loading"), nullptr);
  EXPECT_EQ(engine::Find("map"), nullptr);

  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 1);
  EXPECT_EQ(engine::Find("loading"), nullptr);
  EXPECT_NE(engine::Find("map"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsRefusedWithoutChange) {
  engine::SceneManager::LoadScene(7);
  // A refused load still returns an operation, already finished after these frames, so code
  // waiting on isDone does not hang.
  auto op = engine::SceneManager::LoadSceneAsync(7);
  Frames(2);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 0);
  EXPECT_NE(engine::Find("loading"), nullptr);
}

}  // namespace
