// The home screen's panels in process: the rebinding rule (taken keys move,
// no action is stranded, reserved keys refused), the language choice with a
// language that is loaded but not offered, the edit popup's rename rule, the
// one-time community reward, the radio group and the composite format.
#include <memory>

#include "../UiStageTest.h"
#include "core/GameData.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Localization.h"
#include "progression/CommunityReward.h"
#include "services/ZTData.h"
#include "ui/SceneControllers.h"
#include "ui/UiBootstrap.h"
#include "ui/home/KeyBindings.h"
#include "ui/home/UISettingModule.h"
#include "ui/home/UIUserProfilePanel.h"
#include "ui/kit/Widgets.h"

namespace {

using namespace game;
using engine::InputActions;
using engine::KeyCode;

class HomeScreensTest : public bqtest::UiStageTest {
 protected:
  void SetUp() override {
    UiStageTest::SetUp();
    InputActions::ResetBindings();
  }
  void TearDown() override {
    InputActions::ResetBindings();
    engine::Localization::Reset();
    UiStageTest::TearDown();
  }
  static std::vector<KeyCode> Keys(const std::string& action) { return InputActions::Binding(action).keys; }
};

TEST_F(HomeScreensTest, RebindingMovesATakenKeyAndNeverStrandsAnAction) {
  struct Case {
    const char* action;
    KeyCode key;
    bool ok;
    std::vector<KeyCode> mine;
    const char* other;  // the action that held the key
    std::vector<KeyCode> otherAfter;
  };
  const Case cases[] = {
      // A free key: jump answers to it alone.
      {InputActions::JUMP, KeyCode::K, true, {KeyCode::K}, InputActions::LEFT, {KeyCode::Left, KeyCode::A}},
      // Taken from an action that keeps another key.
      {InputActions::JUMP, KeyCode::A, true, {KeyCode::A}, InputActions::LEFT, {KeyCode::Left}},
      // Taken from an action whose only key it was: that action gets jump's old key.
      {InputActions::JUMP, KeyCode::P, true, {KeyCode::P}, InputActions::PAUSE, {KeyCode::Space}},
      // The back key and fullscreen stay what they are.
      {InputActions::JUMP, KeyCode::Escape, false, {KeyCode::Space, KeyCode::Up, KeyCode::W}, InputActions::PAUSE, {KeyCode::P}},
      {InputActions::SKILL, KeyCode::F11, false, {KeyCode::LeftShift, KeyCode::F}, InputActions::PAUSE, {KeyCode::P}},
      {"fly", KeyCode::K, false, {}, InputActions::PAUSE, {KeyCode::P}},
  };
  for (const Case& c : cases) {
    InputActions::ResetBindings();
    EXPECT_EQ(KeyBindings::Rebind(c.action, c.key), c.ok) << c.action << " " << engine::KeyName(c.key);
    if (std::string(c.action) != "fly") EXPECT_EQ(Keys(c.action), c.mine) << c.action;
    EXPECT_EQ(Keys(c.other), c.otherAfter) << engine::KeyName(c.key);
    // Gamepad buttons are not the keyboard's to move.
    EXPECT_EQ(InputActions::Binding(InputActions::JUMP).buttons, InputActions::DefaultBinding(InputActions::JUMP).buttons);
  }
  // Kept in the store for the next run.
  KeyBindings::Rebind(InputActions::JUMP, KeyCode::K);
  InputActions::Load();
  EXPECT_EQ(Keys(InputActions::JUMP), std::vector<KeyCode>{KeyCode::K});
}

TEST_F(HomeScreensTest, ALanguageOutsideTheNineSelectsEnglishAndASwitchIsKept) {
  std::string error;
  ASSERT_TRUE(engine::Localization::LoadTable(
      R"({"code": "tlh", "name": "Klingon", "native": "tlhIngan", "terms": {"settings_music": "QoQ"}})", error))
      << error;
  ASSERT_TRUE(engine::Localization::SetCurrentLanguage("tlh"));
  auto* box = UISettingModule::Setup();
  box->Show();
  Frames(3);
  auto* handler = box->GetComponentInChildren<LanguageDropdownHandler>(true);
  ASSERT_TRUE(handler && handler->ddLanguage);
  EXPECT_EQ(handler->ddLanguage->value(), 0);
  EXPECT_EQ(handler->ddLanguage->captionText->GetText(), "English");
  // Every shipped language is offered under its own name.
  ASSERT_EQ(handler->ddLanguage->options.size(), 9u);
  EXPECT_EQ(handler->ddLanguage->options[2], "Français");
  handler->OnLanguageChanged(2);
  EXPECT_EQ(engine::Localization::CurrentLanguageCode(), "fr");
  EXPECT_EQ(engine::PlayerPrefs::GetString(engine::Localization::KEY_LANGUAGE), "fr");
  EXPECT_EQ(engine::Localization::Get("settings_music"), "Musique");
}

TEST_F(HomeScreensTest, TheEditPopupRenamesOnlyToADifferentPrintableName) {
  ZTData::SetPlayerName("Mia");
  int renames = 0;
  auto sub = ZTData::RegisterPlayerNameChangedListener([&] { ++renames; });
  struct Case {
    const char* typed;
    bool applicable;
    const char* stored;
    int renames;
  };
  const Case cases[] = {
      {"   ", false, "Mia", 0},      // blank
      {"\x01\x7f", false, "Mia", 0},  // nothing printable
      {" Mia ", true, "Mia", 0},     // the same name once trimmed: closes without a rename
      {"  Zoe  ", true, "Zoe", 1},
  };
  for (const Case& c : cases) {
    renames = 0;
    auto* edit = UIEditProfilePopup::Setup();
    edit->Show();
    Frames(2);
    EXPECT_FALSE(edit->btnApply->IsInteractive()) << "apply starts disabled";
    edit->inputName->SetText(c.typed);
    EXPECT_EQ(edit->btnApply->IsInteractive(), c.applicable) << c.typed;
    if (c.applicable) edit->ApplyChange();
    else edit->Close();
    Frames(2);
    EXPECT_FALSE(edit->IsOpen());
    EXPECT_EQ(ZTData::PlayerName(), c.stored) << c.typed;
    EXPECT_EQ(renames, c.renames) << c.typed;
  }
}

TEST_F(HomeScreensTest, TheCommunityRewardIsGrantedOnceWhoeverAsks) {
  ASSERT_TRUE(CommunityReward::Available());
  auto first = CommunityReward::Claim();  // the pause panel's way in
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(GameData::Coins(), first[0].quantity);
  auto* box = UISettingModule::Setup();
  box->Show();
  Frames(2);
  EXPECT_FALSE(box->coinsJoinGroup->activeInHierarchy()) << "the settings no longer offer it";
  box->SupportClick();
  EXPECT_TRUE(CommunityReward::Claim().empty());
  EXPECT_EQ(GameData::Coins(), 200);
  EXPECT_TRUE(GameData::JoinGroup());
}

TEST_F(HomeScreensTest, ARadioGroupKeepsExactlyOneButtonSelected) {
  auto* root = engine::GameObject::Create("Radios");
  auto* group = root->AddComponent<RadioImageButtonGroup>();
  std::vector<RadioImageButton*> radios;
  for (int i = 0; i < 3; ++i) {
    auto* go = engine::GameObject::Create("Radio" + std::to_string(i), root);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    radios.push_back(go->AddComponent<RadioImageButton>());
    group->buttons.push_back(radios.back());
  }
  group->selectedIndex = 1;
  std::vector<int> changes;
  auto sub = group->onRadioButtonGroupValueChanged.Subscribe([&](int i) { changes.push_back(i); });
  Frames(2);
  EXPECT_TRUE(radios[1]->IsSelected());
  EXPECT_FLOAT_EQ(radios[1]->transform().localScale().x, 1.05f);
  radios[2]->button->Press();
  EXPECT_EQ(group->selectedIndex, 2);
  EXPECT_FALSE(radios[1]->IsSelected());
  EXPECT_FLOAT_EQ(radios[1]->transform().localScale().x, 1.f);
  radios[2]->button->Press();  // already selected: nothing changes
  EXPECT_EQ(changes, std::vector<int>{2});
}

TEST(PlaceHolderTextTest, CompositeFormatFillsNumberedPlaceholders) {
  struct Case {
    const char* format;
    std::vector<std::string> values;
    const char* out;
  };
  const Case cases[] = {
      {"Level {0}", {"7"}, "Level 7"},
      {"{1} of {0}", {"3", "2"}, "2 of 3"},
      {"{0:N0} coins", {"1,200"}, "1,200 coins"},
      {"{{0}} is {0}", {"x"}, "{0} is x"},
      {"{2} missing", {"a"}, "{2} missing"},
      {"{x} {", {"a"}, "{x} {"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceHolderText::Format(c.format, c.values), c.out) << c.format;
}

}  // namespace
