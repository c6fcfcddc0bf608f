// UI through injected pointers: anchors and hit testing at two window sizes,
// button events and looks, widgets, fills, and the scroll view's drag,
// inertia and snapping.
#include <numeric>

#include "../render/RenderTestSupport.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace engine;

// Tests inject input in window pixels with y pointing down, while widgets are placed in canvas
// units with y pointing up. At 1920x1080 the canvas scale is 1, so most tests set that size and
// need only flip y.
class UiTest : public bqtest::PresentTest {
 protected:
  GameObject* canvas = nullptr;
  void SetUp() override {
    PresentTest::SetUp();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // A null parent means the canvas. The Image gives the rectangle a graphic that pointers can hit,
  // so even a widget without a control on it blocks what lies beneath.
  GameObject* Widget(const char* name, GameObject* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvas);
    o->AddComponent<RectTransform>()->Set(amin, amax, pivot, pos, size);
    o->AddComponent<Image>();
    return o;
  }
  // A negative pointer means the mouse, any other value is a touch id. Press and release are
  // queued together and handled in one frame, so a test that must see the held state queues the
  // two itself.
  static void Click(Vec2 p, int pointer = -1) {
    if (pointer < 0) {
      Input::QueueMouseButton(0, true, p);
      Input::QueueMouseButton(0, false, p);
    } else {
      Input::QueueTouch(pointer, TouchPhase::Began, p);
      Input::QueueTouch(pointer, TouchPhase::Ended, p);
    }
    Frames(1);
  }
};

TEST_F(UiTest, AnchoredWidgetsAreHitWhereTheyAppearAtTwoWindowSizes) {
  // Where amin equals amax, size is the plain size. Where they differ, it is added to the
  // stretched span: the bar's -40 on a 1920-unit canvas gives 1880, an inset of 20 at each end.
  struct W { const char* name; Vec2 amin, amax, pivot, pos, size; };
  const W widgets[] = {
      {"topRight", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}},
      {"bottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}},  // stretches across
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {160, 160}},
  };
  std::map<std::string, int> clicks;
  for (const W& w : widgets) {
    auto* b = Widget(w.name, nullptr, w.amin, w.amax, w.pivot, w.pos, w.size)->AddComponent<Button>();
    std::string n = w.name;
    // Release keeps the handler connected after the temporary subscription is gone. The name is
    // captured by value because n dies with each pass of the loop, while clicks outlives them.
    b->onClick.Subscribe([&clicks, n] { ++clicks[n]; }).Release();
  }
  // The expected scale is the geometric mean of the width and height ratios to 1920x1080. For
  // 2560x1080 that is sqrt(1.333 * 1) = 1.155; for 1280x720 both ratios are 2/3.
  struct Size { int w, h; float scale; };
  // 16:9 at two thirds of the reference, and an ultra-wide one (scale blends width and height).
  for (Size s : {Size{1280, 720, 2.f / 3}, Size{2560, 1080, std::sqrt(2560.f / 1920.f)}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    Screen::SetSize(s.w, s.h);
    // The same buttons and handlers serve both sizes, so the counts must start again.
    clicks.clear();
    float k = s.scale, W = static_cast<float>(s.w), H = static_cast<float>(s.h);
    // Expected screen centres (pixels, y down) from the anchors.
    Vec2 topRight{W - (20 + 100) * k, (20 + 50) * k};
    // The bar's bottom edge is 10 units up and half its height is 60, so its centre is 70 units
    // above the window's edge. At 1280x720 that is 720 - 46.7 = 673.3.
    Vec2 bottomBar{W / 2, H - (10 + 60) * k};
    // The widget's y of -50 lies below the centre, which becomes +50 in pixels that count
    // downwards.
    Vec2 centre{W / 2 + 100 * k, H / 2 + 50 * k};
    // No frame has run since the size changed, so the rectangle has to follow the new screen size
    // without waiting for one.
    EXPECT_NEAR(Find("topRight")->GetComponent<RectTransform>()->ScreenCenter().x, topRight.x, 0.5f);
    Click(topRight);
    Click(bottomBar);
    // At scale 2/3 the bar begins at x = 13.3 and this click lands at 15.3. It would miss a bar
    // that kept a fixed width around its centre.
    Click({20 * k + 2, bottomBar.y});                  // the stretched bar's left end
    Click(centre);
    // Half the width is 80 units, so 81 is one unit outside and must not add to the count.
    Click(centre + Vec2{81 * k, 0});                   // just right of the centre widget
    Click({W - 10 * k, 10 * k});                       // in the top-right margin
    EXPECT_EQ(clicks["topRight"], 1);
    EXPECT_EQ(clicks["bottomBar"], 2);
    EXPECT_EQ(clicks["centre"], 1);
  }
}

TEST_F(UiTest, ButtonPressReleaseClickAndLooks) {
  Screen::SetSize(1920, 1080);
  auto* b = Widget("b", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 120})->AddComponent<Button>();
  int press = 0, release = 0, click = 0;
  b->onPress.Subscribe([&] { ++press; }).Release();
  b->onRelease.Subscribe([&] { ++release; }).Release();
  b->onClick.Subscribe([&] { ++click; }).Release();
  Vec2 c{960, 540};
  Input::QueueMouseButton(0, true, c);
  // The press gets a frame of its own so that the pressed state and the shrunken scale can be seen
  // before the release.
  Frames(1);
  EXPECT_EQ(press, 1);
  EXPECT_EQ(b->state(), Selectable::State::Pressed);
  EXPECT_LT(b->transform().localScale().x, 1.f);
  Input::QueueMouseMove({100, 100});
  Input::QueueMouseButton(0, false, {100, 100});  // released elsewhere: no click
  Frames(1);
  // The button that took the press hears of the release even when the pointer has left it; only
  // the click depends on where the release happens.
  EXPECT_EQ(release, 1);
  EXPECT_EQ(click, 0);
  EXPECT_EQ(b->transform().localScale().x, 1.f);
  Click(c);
  Click(c, 3);  // a finger works like the mouse
  EXPECT_EQ(click, 2);
  b->SetInteractable(false);
  Click(c);
  EXPECT_EQ(click, 2);
  EXPECT_EQ(b->state(), Selectable::State::Disabled);
  EXPECT_EQ(b->GetComponent<Image>()->stateTint, b->disabledColor);
  b->SetInteractable(true);
  b->shortcut = KeyCode::Return;
  Input::QueueKey(KeyCode::Return, true);
  Input::QueueKey(KeyCode::Return, false);
  Frames(1);
  EXPECT_EQ(click, 3);
  // A graphic drawn over the button (later sibling) takes the click.
  Widget("cover", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80});
  Click(c);
  EXPECT_EQ(click, 3);
}

TEST_F(UiTest, HudButtonsHoldActionsPerFinger) {
  Screen::SetSize(1920, 1080);
  // With a centred pivot 150 units from the corner, the button's centre is at pixel (150, 1080 -
  // 150) = (150, 930) and it spans x 50 to 250. The jump button mirrors it at x = 1770.
  auto* left = Widget("left", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {150, 150}, {200, 200})->AddComponent<OnScreenButton>();
  left->action = "left";
  auto* jump = Widget("jump", nullptr, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-150, 150}, {200, 200})->AddComponent<OnScreenButton>();
  jump->action = "jump";
  Input::QueueTouch(1, TouchPhase::Began, {150, 930});
  Frames(1);
  // Finger 2 lands a frame after finger 1, so Pressed("jump") is read right after the frame that
  // brought the press, while "left" is already being held.
  Input::QueueTouch(2, TouchPhase::Began, {1770, 930});
  Frames(1);
  EXPECT_TRUE(InputActions::Held("left"));
  EXPECT_TRUE(InputActions::Held("jump"));
  EXPECT_TRUE(InputActions::Pressed("jump"));
  Input::QueueTouch(2, TouchPhase::Ended, {1770, 930});
  Frames(1);
  EXPECT_TRUE(InputActions::Held("left"));
  EXPECT_FALSE(InputActions::Held("jump"));
  Input::QueueTouch(1, TouchPhase::Moved, {700, 700});  // slid off the button
  Frames(1);
  // Finger 1 has not been lifted, only moved, so leaving the button's rectangle is enough to let
  // go of the action.
  EXPECT_FALSE(InputActions::Held("left"));
  EXPECT_EQ(InputActions::Horizontal(), 0.f);
}

TEST_F(UiTest, ToggleSliderInputFieldAndDropdownFollowThePointer) {
  Screen::SetSize(1920, 1080);
  auto* toggle = Widget("t", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100})->AddComponent<Toggle>();
  std::vector<bool> toggled;
  toggle->onValueChanged.Subscribe([&](bool v) { toggled.push_back(v); }).Release();
  Click({50, 50});
  Click({50, 50});
  EXPECT_EQ(toggled, (std::vector<bool>{true, false}));

  // The track runs from x = 100 to 500. A click at 400 is 300 / 400 = 0.75 of the way, or 7.5 on a
  // range of 0 to 10.
  auto* slider = Widget("s", nullptr, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {100, 0}, {400, 60})->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Click({100 + 300, 540});
  EXPECT_EQ(slider->value(), 8.f);  // 7.5 rounds up
  Input::QueueMouseButton(0, true, {150, 540});
  Input::QueueMouseMove({2000, 400});  // dragging past the end clamps, and is not lost
  Frames(1);
  EXPECT_EQ(slider->value(), 10.f);
  Input::QueueMouseButton(0, false, {2000, 400});
  Frames(1);

  GameObject* fieldObj = Widget("f", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 100});
  auto* field = fieldObj->AddComponent<InputField>();
  field->characterLimit = 5;
  std::string ended;
  field->onEndEdit.Subscribe([&](const std::string& s) { ended = s; }).Release();
  bool textInput = false;
  // This event belongs to EventSystem and not to a widget of the test, so the subscription is held
  // in a local instead of being released: its handler writes to a local variable.
  auto sub = EventSystem::textInputRequested().Subscribe([&](bool on) { textInput = on; });
  Click({1720, 50});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(textInput);
  // In UTF-8 "héllo" is five characters but six bytes, so a limit of five bytes would have cut it
  // to "héll".
  Input::QueueText("héllo wörld");
  Frames(1);
  EXPECT_EQ(field->text(), "héllo") << "the limit counts characters, not bytes";
  Input::QueueKey(KeyCode::Backspace, true);
  Frames(1);
  Input::QueueKey(KeyCode::Backspace, false);
  Input::QueueKey(KeyCode::Return, true);
  Frames(1);
  EXPECT_EQ(ended, "héll");
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(textInput);

  GameObject* dropObj = Widget("d", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {400, 96});
  auto* drop = dropObj->AddComponent<Dropdown>();
  drop->options = {"A", "B", "C"};
  int chosen = -1;
  drop->onValueChanged.Subscribe([&](int v) { chosen = v; }).Release();
  Click({960, 340});
  // The box is centred at y = 340 and ends at 388. The first row starts 14 below that, and two
  // rows of 96 plus half a row lead to y = 642, the next click.
  ASSERT_TRUE(drop->isExpanded());
  // The list opens under the box: the third row's centre.
  Click({960, 340 + 48 + 6 + 8 + 96 * 2 + 48});
  EXPECT_EQ(chosen, 2);
  Frames(1);
  EXPECT_FALSE(drop->isExpanded());
  Click({960, 340});
  Click({100, 1000});  // outside: closes without a change
  Frames(1);
  EXPECT_FALSE(drop->isExpanded());
  EXPECT_EQ(drop->value(), 2);
}

TEST_F(UiTest, ImageFillsDrawOnlyTheirShare) {
  Screen::SetSize(200, 200);
  auto* cv = canvas->GetComponent<Canvas>();
  // With the reference equal to the window the scale is 1, so the sample points below are both
  // canvas units and pixels.
  cv->referenceResolution = {200, 200};
  auto* img = Widget("fill", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0})->GetComponent<Image>();
  img->type = Image::Type::Filled;
  img->color = Color::Rgb(0xFF0000);
  // The meaning of origin depends on the method: 0 is the left for Horizontal but the bottom for
  // Vertical and Radial360. The points lit and dark are pixels with y down.
  struct Case { FillMethod m; int origin; float amount; bool clockwise; Vec2 lit, dark; };
  // In the last case 0.7 of a turn is 252 degrees clockwise from the top. The point (60, 150) lies
  // at about 219 degrees and is filled; (60, 40) lies at about 326 and is not.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.5f, true, {50, 100}, {150, 100}},
      {FillMethod::Horizontal, 1, 0.5f, true, {150, 100}, {50, 100}},
      {FillMethod::Vertical, 0, 0.3f, true, {100, 180}, {100, 100}},   // bottom 30 %
      {FillMethod::Radial360, 2, 0.25f, true, {150, 50}, {50, 50}},    // from the top, clockwise: upper right
      {FillMethod::Radial360, 2, 0.25f, false, {50, 50}, {150, 50}},
      {FillMethod::Radial360, 0, 0.75f, true, {50, 50}, {150, 150}},   // from the bottom: all but the lower right
      {FillMethod::Radial360, 2, 0.7f, true, {60, 150}, {60, 40}},     // past half: the lower left too, not the upper left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.m) << " origin " << c.origin << " amount " << c.amount);
    img->fillMethod = c.m;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    img->fillClockwise = c.clockwise;
    // Shot runs a frame first, so the new fill settings are drawn, and its target is new, so no
    // red is left from the case before.
    auto shot = Shot();
    EXPECT_TRUE(Near(shot->ReadPixel(static_cast<int>(c.lit.x), static_cast<int>(c.lit.y)), Color::Rgb(0xFF0000)));
    EXPECT_FALSE(Near(shot->ReadPixel(static_cast<int>(c.dark.x), static_cast<int>(c.dark.y)), Color::Rgb(0xFF0000)));
  }
}

class ScrollTest : public UiTest {
 protected:
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<RectTransform*> items;
  std::vector<int> itemClicks = std::vector<int>(20, 0);
  // A 300-unit-tall viewport at the canvas centre over 20 rows of 100.
  void SetUp() override {
    UiTest::SetUp();
    Screen::SetSize(1920, 1080);
    GameObject* view = Widget("view", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300});
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* c = GameObject::Create("content", view);
    content = c->AddComponent<RectTransform>();
    // The content hangs from the viewport's top edge by its own top, so anchoredPosition.y is 0 at
    // the start of the list and grows as the list scrolls up. Its height of 0 is left for
    // fitContent to set.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
    auto* lg = c->AddComponent<LayoutGroup>();
    lg->childControlWidth = true;
    lg->fitContent = true;
    scroll->content = content;
    for (int i = 0; i < 20; ++i) {
      // The layout group places the rows, so the anchors and position passed here do not decide
      // where they end up.
      auto* b = Widget("row", c, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {400, 100})->AddComponent<Button>();
      b->onClick.Subscribe([this, i] { ++itemClicks[static_cast<size_t>(i)]; }).Release();
      items.push_back(b->GetComponent<RectTransform>());
    }
    // The rows need one frame of layout before a test can read their positions or snap to them.
    Frames(1);
  }
  // The result is in pixels with y down: negative means that the row is above the middle of the
  // viewport.
  float ItemOffsetFromViewCentre(int i) {
    return items[static_cast<size_t>(i)]->ScreenCenter().y - scroll->GetComponent<RectTransform>()->ScreenCenter().y;
  }
};

TEST_F(ScrollTest, SnappingCentresAChildOrStopsAtTheEnds) {
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4) << "a list starts at its top";
  // A normalizedY of 1 is the top of the list and 0 the bottom; -1 means that the position is not
  // checked.
  struct Case { int item; float offset; float normalizedY; };
  // At the top, row 0 has its centre 50 below the viewport's edge while the middle is at 150,
  // hence -100. Row 19 mirrors this at the bottom with +100.
  const Case cases[] = {
      {10, 0, -1},                // centred
      {0, -100, 1},               // the first row cannot come lower than the top
      {19, 100, 0},               // the last cannot go above the bottom
      {5, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    scroll->SnapTo(items[static_cast<size_t>(c.item)]);
    // Without a duration the snap takes effect inside the call; no frame runs before this check.
    EXPECT_NEAR(ItemOffsetFromViewCentre(c.item), c.offset, 0.5f);
    if (c.normalizedY >= 0) {
      EXPECT_NEAR(scroll->normalizedPosition().y, c.normalizedY, 1e-3);
    }
  }
  // Smooth snapping glides on real time, also while the game is paused.
  Time::SetTimeScale(0);
  scroll->SnapTo(items[15], 0.5f);
  // Half a second is 30 frames of 1/60 s, so the glide is still under way after 10 frames and over
  // after 40.
  Frames(10);
  EXPECT_TRUE(scroll->isSnapping());
  float mid = ItemOffsetFromViewCentre(15);
  Frames(30);
  EXPECT_FALSE(scroll->isSnapping());
  EXPECT_NEAR(ItemOffsetFromViewCentre(15), 0, 0.5f);
  EXPECT_GT(std::fabs(mid), 1.f);
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(ItemOffsetFromViewCentre(0), -100, 0.5f);
}

TEST_F(ScrollTest, DraggingScrollsCancelsTheButtonAndCoastsBackInBounds) {
  Vec2 start{960, 560};
  Input::QueueTouch(4, TouchPhase::Began, start);
  Frames(1);
  float before = content->anchoredPosition().y;
  // The finger crosses the viewport's top edge at y = 390 on the fifth move, and the drag must go
  // on following it out there. All 240 pixels count, including those moved before the drag was
  // recognised.
  for (int i = 1; i <= 6; ++i) {
    Input::QueueTouch(4, TouchPhase::Moved, start - Vec2{0, 40.f * i});  // finger moves up: content scrolls up
    Frames(1);
  }
  EXPECT_NEAR(content->anchoredPosition().y - before, 240, 1);
  EXPECT_TRUE(scroll->isDragging());
  Input::QueueTouch(4, TouchPhase::Ended, start - Vec2{0, 240});
  Frames(1);
  EXPECT_EQ(std::accumulate(itemClicks.begin(), itemClicks.end(), 0), 0) << "a drag is not a click";
  float released = content->anchoredPosition().y;
  Frames(10);
  EXPECT_GT(content->anchoredPosition().y, released + 5) << "inertia keeps it moving";
  Frames(240);
  // The speed must reach exactly zero within these four seconds, not just keep shrinking.
  EXPECT_EQ(scroll->velocity().y, 0);
  // Pull past the top: it springs back to the start.
  scroll->SetNormalizedPosition({0, 1});
  Input::QueueMouseButton(0, true, start);
  Frames(1);
  Input::QueueMouseMove(start + Vec2{0, 300});
  Frames(1);
  // Content at rest at the top has y = 0, so a negative value means that it has been pulled below
  // its start.
  EXPECT_LT(content->anchoredPosition().y, -1.f);
  EXPECT_GT(content->anchoredPosition().y, -300.f) << "elastic: it follows less than the pointer";
  Input::QueueMouseButton(0, false, start + Vec2{0, 300});
  Frames(120);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3);
  // A tap without moving still clicks the row under it.
  Click({960, 540});
  // The counts were never cleared, so a total of 1 also shows that the mouse drag above clicked no
  // row.
  EXPECT_EQ(std::accumulate(itemClicks.begin(), itemClicks.end(), 0), 1);
}

}  // namespace
