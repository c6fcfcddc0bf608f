#pragma once
// The UI kit every box is built from, so all screens read as one game: a dimmed
// backdrop, a rounded panel with a title ribbon and a close button, chunky
// buttons (primary, secondary, gold, disabled) with an optional icon, price
// tags, counters, toggles and tabs, and the icons of the economy. All sizes are
// in the 1920x1080 reference units of the canvas, which scales to the window.
//
//   auto frame = kit::BuildBoxFrame("NotEnoughCoins", "Not enough coins", {900, 640});
//   auto* shop = kit::MakeButton(frame.body, "BtnShop", "Shop", kit::ButtonStyle::Primary,
//                                kit::IconSprite(kit::IconKind::Coin), {0, -200}, {420, 130});
//   kit::Bind(shop, [] { ... });
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"


#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game::kit {

enum class ButtonStyle { Primary, Secondary, Gold, Disabled };
enum class IconKind { Coin, Gem, Key, Life, HeartItem, ShieldItem, Star, Video, Lock };

/// The sprite of an icon ("icon_coin", "icon_item_heart", "icon_video", ...).
const char* IconSprite(IconKind kind);
const char* ButtonSprite(ButtonStyle style);

// Colours of the kit.
engine::Color TextDark();      // body text on the cream panel
engine::Color TextYellow();    // quantities (1, 0.92, 0.016)
engine::Color OutlineDark();   // outline of white titles and button labels

/// A child with a RectTransform placed by anchors, pivot, position and size.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                         engine::Vec2 anchor = {0.5f, 0.5f});
engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, const std::string& sprite, engine::Vec2 pos,
                         engine::Vec2 size, bool sliced = false);
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text, engine::Vec2 pos,
                       engine::Vec2 size, float fontSize, engine::Color color, bool bold = true, float outline = 0);
engine::Image* MakeIcon(engine::GameObject* parent, const std::string& name, IconKind kind, engine::Vec2 pos, float size);

/// What BuildBoxFrame made. `body` is the panel's content area (origin at the panel's centre).
struct BoxFrame {
  engine::GameObject* root = nullptr;  // carries the Canvas (and the box component)
  engine::Canvas* canvas = nullptr;
  engine::Image* backdrop = nullptr;
  engine::RectTransform* panel = nullptr;  // the box's mainPanel
  engine::GameObject* body = nullptr;
  engine::Text* title = nullptr;
  engine::Button* close = nullptr;  // null when built without one
};
/// The root of a box: a full-screen canvas, a dimmed backdrop that swallows
/// every touch and click beneath the box, and a panel of `panelSize` with a
/// ribbon carrying `title` (none when empty) and a close button at its corner.
BoxFrame BuildBoxFrame(const std::string& name, const std::string& title, engine::Vec2 panelSize, bool withClose = true,
                       int sortingOrder = 20);

engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& label, ButtonStyle style,
                           const std::string& iconSprite, engine::Vec2 pos, engine::Vec2 size);
/// Changes a kit button's look; Disabled also makes it non-interactable.
void SetButtonStyle(engine::Button* button, ButtonStyle style);
/// A round icon-only button (the close button's shape with any icon).
engine::Button* MakeRoundButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                engine::Vec2 pos, float size);

/// A pill with an icon and a value ("1000" next to a coin); returns the value text.
engine::Text* MakePriceTag(engine::GameObject* parent, const std::string& name, IconKind kind, const std::string& value,
                           engine::Vec2 pos, engine::Vec2 size = {260, 84});
/// A counter: an icon overlapping a dark pill with the value (the HUD-style coin total).
engine::Text* MakeCounter(engine::GameObject* parent, const std::string& name, IconKind kind, const std::string& value,
                          engine::Vec2 pos, float width = 300);

/// Keeps event subscriptions alive as long as its object lives.
class Bindings : public engine::Component {
 public:
  std::vector<engine::Subscription> subs;
};
/// Runs `fn` on every click of the button (the subscription lives with the button).
void Bind(engine::Button* button, std::function<void()> fn);

/// A labelled on/off switch: a track that turns green and a knob that slides.
class KitToggle : public engine::Component {
 public:
  engine::Event<bool> onValueChanged;
  bool IsOn() const { return on_; }
  void SetIsOn(bool on, bool notify = true);
  void Flip() { SetIsOn(!on_); }
  engine::Handle<engine::Image> track;
  engine::Handle<engine::RectTransform> knob;
  float knobTravel = 46;

 private:
  bool on_ = false;
};
KitToggle* MakeToggle(engine::GameObject* parent, const std::string& name, const std::string& label, bool on,
                      engine::Vec2 pos, float width = 560);

/// A row of tabs; the selected one is raised and light.
class KitTabs : public engine::Component {
 public:
  engine::Event<int> onSelected;
  std::vector<engine::Handle<engine::Button>> tabs;
  int Selected() const { return selected_; }
  void Select(int index);

 private:
  int selected_ = -1;
};
KitTabs* MakeTabs(engine::GameObject* parent, const std::string& name, const std::vector<std::string>& labels,
                  engine::Vec2 pos, float width);

}  // namespace game::kit
