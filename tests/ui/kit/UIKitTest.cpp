// The kit's interactive pieces: a disabled button refuses clicks until its
// style changes, a toggle flips and reports once per change, tabs select one.
#include "TestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/kit/UIKit.h"

namespace {

using namespace game;

// Gives each test one fresh canvas to hang widgets on. The base SetUp runs first, before any
// object is created.
class UIKitTest : public bqtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
  }
  engine::GameObject* root = nullptr;
};

TEST_F(UIKitTest, ButtonsTogglesAndTabsBehaveAsTheyLook) {
  auto* b = kit::MakeButton(root, "Buy", "Buy", kit::ButtonStyle::Disabled, kit::IconSprite(kit::IconKind::Coin), {0, 0}, {300, 120});
  int clicks = 0;
  // The handler is bound while the button is disabled. The later restyle alone makes it live, with
  // no second Bind.
  kit::Bind(b, [&] { ++clicks; });
  b->Press();
  EXPECT_EQ(clicks, 0);
  kit::SetButtonStyle(b, kit::ButtonStyle::Gold);
  b->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->GetComponent<engine::Image>()->sprite()->name, "kit_button_gold");

  auto* t = kit::MakeToggle(root, "Music", "Music", true, {0, 0});
  std::vector<bool> seen;
  auto sub = t->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  // The press lands on the child named Switch, which carries the Button, and turns the toggle from
  // on to off.
  t->transform().Find("Switch")->gameObject()->GetComponent<engine::Button>()->Press();
  t->SetIsOn(false);  // already off: no event
  // Passing false as the second argument changes the state without an event, but the track sprite
  // must still follow. So seen holds just the one false from the press although the toggle ends
  // on.
  t->SetIsOn(true, false);
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_TRUE(t->IsOn());
  EXPECT_EQ(t->track->sprite()->name, "kit_toggle_on");

  auto* tabs = kit::MakeTabs(root, "Tabs", {"A", "B", "C"}, {0, 0}, 600);
  std::vector<int> picked;
  auto sub2 = tabs->onSelected.Subscribe([&](int i) { picked.push_back(i); });
  EXPECT_EQ(tabs->Selected(), 0);
  // Of the three calls, only this one reports: the next reselects tab 2 and the last leaves the
  // valid range 0 to 2.
  tabs->tabs[2]->Press();
  tabs->Select(2);
  tabs->Select(7);  // out of range: ignored
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(tabs->tabs[2]->GetComponent<engine::Image>()->sprite()->name, "kit_tab_on");
  EXPECT_EQ(kit::MakeTabs(root, "None", {}, {0, 0}, 100)->Selected(), -1);
}

}  // namespace
