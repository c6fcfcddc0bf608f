// The window's notice once the store could not save: hidden while writes
// land, shown with its message from the frame after one fails.
#include "TestSupport.h"
#include "core/SaveFailureNotice.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

class SaveFailureNoticeTest : public bqtest::EngineTest {
 protected:
  void TearDown() override {
    engine::KeyValueStore::SetFaultPlan({});
    bqtest::EngineTest::TearDown();
  }
};

TEST_F(SaveFailureNoticeTest, AppearsOnceAWriteFailsAndSaysProgressIsNotSaved) {
  game::SaveFailureNotice::Install();
  Frames(2);
  engine::GameObject* canvas = engine::Find("NoticeCanvas");
  ASSERT_TRUE(canvas);
  ASSERT_EQ(canvas->transform().childCount(), 1);
  engine::GameObject* panel = canvas->transform().GetChild(0)->gameObject();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(engine::PlayerPrefs::SetInt("res_Coin", 5));
  Frames(2);
  EXPECT_FALSE(panel->activeSelf()) << "writes that land show nothing";

  engine::KeyValueStore::SetFaultPlan({.failFrom = 1});
  EXPECT_FALSE(engine::PlayerPrefs::SetInt("res_Coin", 6));
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  auto* text = panel->GetComponentInChildren<engine::Text>();
  ASSERT_TRUE(text);
  EXPECT_NE(text->GetText().find("cannot be saved"), std::string::npos) << text->GetText();
}

}  // namespace
