/*
 * Follows one object through a handle, which turns invalid once a frame has carried out Destroy.
 */
#include "TestSupport.h"
#include "engine/core/GameObject.h"

class SmokeTest : public bqtest::EngineTest {};

TEST_F(SmokeTest, ObjectLivesUntilDestroyed) {
  engine::Handle<engine::GameObject> h = engine::GameObject::Create("a");
  EXPECT_TRUE(h.IsValid());
  engine::Destroy(h.Get());
  Frames(1);
  EXPECT_FALSE(h.IsValid());
}
