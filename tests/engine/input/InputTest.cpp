// The action layer over keyboard, gamepad, stick, HUD and scripts; stored
// bindings; one-frame edges; the back key from every source.
#include "../render/RenderTestSupport.h"

namespace {

using namespace engine;
using InputTest = bqtest::PresentTest;

// Drives the input layer by queueing device events or calling the script and HUD entry points,
// then running a frame and reading the result. Queued events reach the actions during that frame,
// so a check made before Frames(1) would still see the old state. Input, InputActions and
// PlayerPrefs are used through static calls, so whatever a step leaves pressed or bound carries on
// into the next step of the same test.
TEST_F(InputTest, DefaultBindingsDriveTheActionsFromEverySource) {
  struct Case { const char* name; std::function<void(bool)> press; const char* action; };
  const Case cases[] = {
      {"arrow", [](bool d) { Input::QueueKey(KeyCode::Left, d); }, InputActions::LEFT},
      {"WASD", [](bool d) { Input::QueueKey(KeyCode::D, d); }, InputActions::RIGHT},
      {"space", [](bool d) { Input::QueueKey(KeyCode::Space, d); }, InputActions::JUMP},
      {"pad A", [](bool d) { Input::QueueGamepadButton(GamepadButton::A, d); }, InputActions::JUMP},
      {"d-pad", [](bool d) { Input::QueueGamepadButton(GamepadButton::DPadLeft, d); }, InputActions::LEFT},
      {"stick", [](bool d) { Input::QueueGamepadStick({d ? 0.8f : 0.f, 0}); }, InputActions::RIGHT},
      {"script", [](bool d) { d ? InputActions::InjectPress(InputActions::ITEM1) : InputActions::InjectRelease(InputActions::ITEM1); },
       InputActions::ITEM1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.press(true);
    Frames(1);
    EXPECT_TRUE(InputActions::Held(c.action));
    EXPECT_TRUE(InputActions::Pressed(c.action));
    Frames(1);
    EXPECT_TRUE(InputActions::Held(c.action));
    EXPECT_FALSE(InputActions::Pressed(c.action)) << "an edge lasts one frame";
    // Letting go is also clean-up: space and pad A share JUMP, so a space left down would start
    // the pad case with the action already held.
    c.press(false);
    Frames(1);
    EXPECT_FALSE(InputActions::Held(c.action));
    EXPECT_TRUE(InputActions::Released(c.action));
  }
  Input::QueueGamepadStick({-0.5f, 0.1f});  // inside the dead zone on y, half left on x
  Frames(1);
  // An exact -0.5 means the x axis passes through unscaled, with no stretching to make up for the
  // dead zone.
  EXPECT_FLOAT_EQ(InputActions::Horizontal(), -0.5f);
}

TEST_F(InputTest, TwoSourcesHoldAnActionUntilBothLetGo) {
  // HUD holds carry a source name, so releasing "hud:1" later drops that hold and leaves the space
  // key's.
  InputActions::SetHeld(InputActions::JUMP, "hud:1", true);
  Input::QueueKey(KeyCode::Space, true);
  Frames(1);
  InputActions::SetHeld(InputActions::JUMP, "hud:1", false);
  Frames(1);
  EXPECT_TRUE(InputActions::Held(InputActions::JUMP));
  Input::QueueKey(KeyCode::Space, false);
  Frames(1);
  EXPECT_FALSE(InputActions::Held(InputActions::JUMP));
  // An unplugged gamepad lets go of what it held.
  Input::SetGamepadCount(1);
  Input::QueueGamepadButton(GamepadButton::A, true);
  Frames(1);
  Input::SetGamepadCount(0);
  Frames(1);
  EXPECT_FALSE(InputActions::Held(InputActions::JUMP));
}

TEST_F(InputTest, BindingsAreStoredAndBrokenStoredBindingsKeepTheDefaults) {
  ActionBinding b;
  b.keys = {KeyCode::K};
  b.buttons = {GamepadButton::LeftShoulder};
  InputActions::SetBinding(InputActions::JUMP, b);
  InputActions::Reset();  // as after a restart: read back from the store
  Input::QueueKey(KeyCode::K, true);
  Frames(1);
  EXPECT_TRUE(InputActions::Held(InputActions::JUMP));
  Input::QueueKey(KeyCode::K, false);
  // K goes up and Space goes down before the same frame, so the check below covers both the
  // release of K and the loss of the default key.
  Input::QueueKey(KeyCode::Space, true);
  Frames(1);
  EXPECT_FALSE(InputActions::Held(InputActions::JUMP)) << "the old key no longer jumps";
  Input::QueueKey(KeyCode::Space, false);
  for (const char* bad : {"{not json", "[1,2]", R"({"jump": {"keys": ["NoSuchKey", 7]}})"}) {
    SCOPED_TRACE(bad);
    PlayerPrefs::SetString(InputActions::STORE_KEY, bad);
    InputActions::Load();
    // The third text alone starts with a brace and a quote. It is valid JSON whose jump entry
    // lists an unknown name and a number; both are dropped and the key list ends up empty. The
    // first two cannot be used at all, so jump has its three default keys.
    bool defaults = std::string(bad).starts_with("{\"") ? InputActions::Binding(InputActions::JUMP).keys.empty()
                                                         : InputActions::Binding(InputActions::JUMP).keys.size() == 3;
    EXPECT_TRUE(defaults);
    // None of the stored texts names the left action, so it keeps its two default keys each time.
    EXPECT_EQ(InputActions::Binding(InputActions::LEFT).keys.size(), 2u);
  }
  InputActions::ResetBindings();
  EXPECT_EQ(InputActions::Binding(InputActions::JUMP).keys.front(), KeyCode::Space);
}

TEST_F(InputTest, BackKeyComesFromEscapeGamepadBAndAndroidBackOnRelease) {
  int raised = 0;
  auto sub = Input::backPressed().Subscribe([&] { ++raised; });
  struct Case { const char* name; std::function<void(bool)> key; };
  const Case cases[] = {
      {"escape", [](bool d) { Input::QueueKey(KeyCode::Escape, d); }},
      {"pad B", [](bool d) { Input::QueueGamepadButton(GamepadButton::B, d); }},
      {"android", [](bool d) { Input::QueueKey(KeyCode::AndroidBack, d); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read before the press, so an event raised on the press as well as on the release would give
    // before + 2 and fail.
    int before = raised;
    c.key(true);
    Frames(1);
    EXPECT_FALSE(Input::GetBackKeyUp()) << "the press alone is not the back key";
    c.key(false);
    Frames(1);
    EXPECT_TRUE(Input::GetBackKeyUp());
    EXPECT_EQ(raised, before + 1);
    Frames(1);
    EXPECT_FALSE(Input::GetBackKeyUp());
  }
}

}  // namespace
