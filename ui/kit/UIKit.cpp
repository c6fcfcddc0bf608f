/*
 * Builds UI pieces by creating child objects, attaching engine components and returning the part a
 * caller is likely to change later. Node places the objects inside a box, MakeImage and MakeText
 * add the visuals, and the larger builders compose those. Clicks are wired through Bind, which
 * stores the subscription on the button's own object. Toggles and tabs keep their state in a
 * component whose setter updates the look first and then raises the event. Builders that use the
 * kit's art call KitArt::Register before naming a sprite, which is harmless to repeat.
 */
#include "ui/kit/UIKit.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/kit/KitArt.h"

namespace game::kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const char* IconSprite(IconKind kind) {
  switch (kind) {
    case IconKind::Coin: return "icon_coin";
    case IconKind::Gem: return "icon_gem";
    case IconKind::Key: return "icon_key";
    case IconKind::Life: return "icon_life";
    case IconKind::HeartItem: return "icon_item_heart";
    case IconKind::ShieldItem: return "icon_item_shield";
    case IconKind::Star: return "icon_star";
    case IconKind::Video: return "icon_video";
    case IconKind::Lock: return "icon_lock";
  }
  // Reached only by a value outside the enum. With no default label in the switch, a compiler that
  // checks switches can point out a new kind that has no sprite yet.
  return "icon_coin";
}

const char* ButtonSprite(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return "kit_button_primary";
    case ButtonStyle::Secondary: return "kit_button_secondary";
    case ButtonStyle::Gold: return "kit_button_gold";
    case ButtonStyle::Disabled: return "kit_button_disabled";
  }
  return "kit_button_primary";
}

Color TextDark() { return Color::Rgb(0x4A2F7A); }
Color TextYellow() { return Color{1, 0.92156863f, 0.015686275f, 1}; }
Color OutlineDark() { return Color{0.18f, 0.08f, 0.32f, 0.9f}; }

// Both anchors are the same point, so `size` is the real size and does not stretch with the
// parent. The pivot is the centre, so `pos` is where the middle of the node goes.
GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>()->Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
  return go;
}

engine::Image* MakeImage(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                         bool sliced) {
  KitArt::Register();
  GameObject* go = Node(name, parent, pos, size);
  auto* img = go->AddComponent<engine::Image>(sprite);
  if (sliced) img->type = engine::Image::Type::Sliced;
  // Images made here are decoration. If they took raycasts, an icon or knob lying on a button
  // would catch the click meant for the button.
  img->raycastTarget = false;
  return img;
}

engine::Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                       float fontSize, Color color, bool bold, float outline) {
  GameObject* go = Node(name, parent, pos, size);
  auto* t = go->AddComponent<engine::Text>(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  // Text that is too long for its rectangle may shrink to half the requested size, so a 62 point
  // title can go down to 31.
  t->bestFit = true;
  t->minSize = fontSize * 0.5f;
  t->outlineWidth = outline;
  t->outlineColor = OutlineDark();
  return t;
}

engine::Image* MakeIcon(GameObject* parent, const std::string& name, IconKind kind, Vec2 pos, float size) {
  auto* img = MakeImage(parent, name, IconSprite(kind), pos, {size, size});
  img->preserveAspect = true;
  return img;
}

BoxFrame BuildBoxFrame(const std::string& name, const std::string& title, Vec2 panelSize, bool withClose, int sortingOrder) {
  KitArt::Register();
  BoxFrame f;
  f.root = GameObject::Create(name);
  f.canvas = f.root->AddComponent<engine::Canvas>();
  f.canvas->sortingOrder = sortingOrder;
  // The backdrop is a raycast target over the whole screen: nothing beneath the box gets a touch or a click.
  GameObject* back = GameObject::Create("Backdrop", f.root);
  back->AddComponent<engine::RectTransform>()->Stretch();
  f.backdrop = back->AddComponent<engine::Image>("ui_white");
  f.backdrop->color = Color{0.04f, 0.02f, 0.1f, 0.62f};
  f.backdrop->raycastTarget = true;

  GameObject* panel = Node("Panel", f.root, {0, -10}, panelSize);
  f.panel = panel->GetComponent<engine::RectTransform>();
  auto* frame = panel->AddComponent<engine::Image>("kit_panel");
  frame->type = engine::Image::Type::Sliced;
  frame->raycastTarget = true;  // a click on the panel itself is not a click on the backdrop
  // The body has the panel's size and centre, so content coordinates are panel coordinates. The
  // ribbon and close button are its siblings, so clearing the body leaves them in place.
  f.body = Node("Body", panel, {0, 0}, panelSize);
  // The ribbon takes 82% of the panel's width, held between 560 and 900: a 900 wide panel gets
  // 738, a 600 wide one gets 560 and a 1760 wide one gets 900. With an empty title there is no
  // ribbon and `title` stays null.
  if (!title.empty()) {
    float w = std::max(560.f, std::min(panelSize.x * 0.82f, 900.f));
    auto* ribbon = MakeImage(panel, "Ribbon", "kit_ribbon", {0, panelSize.y / 2 - 6}, {w, 150}, true);
    f.title = MakeText(ribbon->gameObject(), "Title", title, {0, 14}, {w - 180, 90}, 62, Color::White(), true, 4);
  }
  // The centre sits 34 units in from the top right corner and the button is 124 across, so it
  // overhangs both edges by 28.
  if (withClose) f.close = MakeRoundButton(panel, "BtnClose", "kit_close", {panelSize.x / 2 - 34, panelSize.y / 2 - 34}, 124);
  return f;
}

// Lays out the icon and label from the left edge with a margin of 34. For a 360 by 130 button the
// icon is 80.6 wide and centred at x = -105.7, and the label runs from -53.4 to 146. Without an
// icon the label starts at -146 and is centred. Both sit 6 units above the middle.
engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, ButtonStyle style,
                           const std::string& iconSprite, Vec2 pos, Vec2 size) {
  KitArt::Register();
  GameObject* go = Node(name, parent, pos, size);
  auto* img = go->AddComponent<engine::Image>(ButtonSprite(style));
  img->type = engine::Image::Type::Sliced;
  auto* b = go->AddComponent<engine::Button>();
  float iconSize = size.y * 0.62f;
  float textLeft = -size.x / 2 + 34;
  if (!iconSprite.empty()) {
    auto* icon = MakeImage(go, "Icon", iconSprite, {-size.x / 2 + 34 + iconSize / 2, 6}, {iconSize, iconSize});
    icon->preserveAspect = true;
    textLeft += iconSize + 12;
  }
  float textRight = size.x / 2 - 34;
  MakeText(go, "Label", label, {(textLeft + textRight) / 2, 6}, {textRight - textLeft, size.y * 0.6f}, size.y * 0.4f,
           Color::White(), true, 3.5f);
  // The sprite is already right at this point; the call is needed for the interactable flag and
  // the disabled tint.
  SetButtonStyle(b, style);
  return b;
}

// Sets the interactable flag both ways: any style but Disabled turns clicks back on, even if the
// caller had switched them off separately. The label and icon are left as they are.
void SetButtonStyle(engine::Button* button, ButtonStyle style) {
  if (!button) return;
  if (auto* img = button->GetComponent<engine::Image>()) img->SetSprite(ButtonSprite(style));
  button->SetInteractable(style != ButtonStyle::Disabled);
  // The grey sprite is the disabled look; no extra tint on top of it.
  button->disabledColor = Color::White();
}

// Does not register the kit's art itself; BuildBoxFrame has done so before it calls this.
engine::Button* MakeRoundButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, float size) {
  GameObject* go = Node(name, parent, pos, {size, size});
  auto* img = go->AddComponent<engine::Image>(sprite);
  img->preserveAspect = true;
  return go->AddComponent<engine::Button>();
}

// The pill is the named object, with the icon and value as its children. At the default 260 by 84
// the icon is 75.6 wide and ends at x = -50.4, and the value runs from -40.4 to 120.
engine::Text* MakePriceTag(GameObject* parent, const std::string& name, IconKind kind, const std::string& value, Vec2 pos,
                           Vec2 size) {
  auto* pill = MakeImage(parent, name, "kit_inset", pos, size, true);
  float icon = size.y * 0.9f;
  MakeIcon(pill->gameObject(), "Icon", kind, {-size.x / 2 + icon / 2 + 4, 0}, icon);
  return MakeText(pill->gameObject(), "Value", value, {icon / 2 + 2, 0}, {size.x - icon - 24, size.y * 0.8f}, size.y * 0.55f,
                  Color::White(), true, 3);
}

// Unlike the price tag, the named object is a plain node holding pill, icon and value side by
// side, so the icon can stick out past the pill. At width 260 the pill spans -90 to 130, the icon
// -133 to -37 and the value -31 to 99.
engine::Text* MakeCounter(GameObject* parent, const std::string& name, IconKind kind, const std::string& value, Vec2 pos,
                          float width) {
  GameObject* go = Node(name, parent, pos, {width, 90});
  MakeImage(go, "Pill", "kit_inset", {20, 0}, {width - 40, 70}, true);
  MakeIcon(go, "Icon", kind, {-width / 2 + 45, 0}, 96);
  return MakeText(go, "Value", value, {34, 0}, {width - 130, 60}, 44, Color::White(), true, 3);
}

// A null button is ignored, so the close button of a frame built without one can be passed in.
// Handlers add up: binding the same button twice runs both functions on a click.
void Bind(engine::Button* button, std::function<void()> fn) {
  if (!button) return;
  auto* keep = button->GetComponent<Bindings>();
  if (!keep) keep = button->gameObject()->AddComponent<Bindings>();
  keep->subs.push_back(button->onClick.Subscribe(std::move(fn)));
}

// The sprite and knob are refreshed even when the value is unchanged, but the event needs a real
// change and `notify`. `on_` is stored before the event, so a listener that calls IsOn() sees the
// new value.
void KitToggle::SetIsOn(bool on, bool notify) {
  bool changed = on != on_;
  on_ = on;
  if (track) track->SetSprite(on ? "kit_toggle_on" : "kit_toggle_off");
  if (knob) {
    // Stops a slide still under way, so that two quick flips do not leave two tweens pulling the
    // knob in opposite directions.
    engine::Tween::KillTweensOf(&knob->transform());
    // Real time: toggles live in boxes that may stop the game.
    engine::Tween::LocalMoveX(knob->transform(), on ? knobTravel : -knobTravel, 0.15f).SetUpdate(true);
  }
  if (changed && notify) onValueChanged.Invoke(on);
}

KitToggle* MakeToggle(GameObject* parent, const std::string& name, const std::string& label, bool on, Vec2 pos, float width) {
  KitArt::Register();
  GameObject* go = Node(name, parent, pos, {width, 110});
  MakeText(go, "Label", label, {-width / 2 + (width - 220) / 2, 0}, {width - 220, 80}, 46, TextDark(), true);
  GameObject* sw = Node("Switch", go, {width / 2 - 90, 0}, {170, 86});
  auto* track = sw->AddComponent<engine::Image>(on ? "kit_toggle_on" : "kit_toggle_off");
  track->type = engine::Image::Type::Sliced;
  auto* btn = sw->AddComponent<engine::Button>();
  auto* knob = MakeImage(sw, "Knob", "ui_knob", {on ? 42.f : -42.f, 0}, {76, 76});
  auto* t = go->AddComponent<KitToggle>();
  t->track = track;
  t->knob = knob->rectTransform();
  // Must be set before SetIsOn, which reads it, and must equal the 42 used for the knob's
  // positions here. At 42 the 76 wide knob stops 5 units short of the end of the 170 wide track.
  t->knobTravel = 42;
  t->SetIsOn(on, false);
  knob->rectTransform()->SetAnchoredPosition({on ? 42.f : -42.f, 0});
  engine::Handle<KitToggle> h = t;
  Bind(btn, [h] {
    if (h) h->Flip();
  });
  return t;
}

// An index out of range keeps the current selection. Choosing the selected tab again restyles the
// row but raises no event.
void KitTabs::Select(int index) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  bool changed = index != selected_;
  selected_ = index;
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    auto* b = tabs[static_cast<size_t>(i)].Get();
    if (!b) continue;
    if (auto* img = b->GetComponent<engine::Image>()) img->SetSprite(i == index ? "kit_tab_on" : "kit_tab_off");
    // The lookup is by name, so it must match the "Label" child that MakeTabs creates; otherwise
    // the text keeps its old colour.
    if (auto* label = b->transform().Find("Label"))
      if (auto* t = label->gameObject()->GetComponent<engine::Text>()) t->color = i == index ? TextDark() : Color::White();
    b->transform().SetLocalScale(i == index ? Vec2{1.06f, 1.06f} : Vec2{1, 1});
  }
  if (changed) onSelected.Invoke(index);
}

KitTabs* MakeTabs(GameObject* parent, const std::string& name, const std::vector<std::string>& labels, Vec2 pos, float width) {
  KitArt::Register();
  GameObject* go = Node(name, parent, pos, {width, 110});
  auto* tabs = go->AddComponent<KitTabs>();
  // Leaves before the division by the number of labels. Such a row has no tabs and its selection
  // stays at -1.
  if (labels.empty()) return tabs;
  float w = width / static_cast<float>(labels.size());
  engine::Handle<KitTabs> h = tabs;
  for (size_t i = 0; i < labels.size(); ++i) {
    // Each tab is centred in an equal share of the width, less a gap of 12. With 780 and three
    // labels the share is 260, the centres are -260, 0 and 260, and the tabs are 248 wide.
    GameObject* tab = Node("Tab" + std::to_string(i), go, {-width / 2 + w * (static_cast<float>(i) + 0.5f), 0}, {w - 12, 100});
    auto* img = tab->AddComponent<engine::Image>("kit_tab_off");
    img->type = engine::Image::Type::Sliced;
    auto* b = tab->AddComponent<engine::Button>();
    MakeText(tab, "Label", labels[i], {0, 0}, {w - 40, 60}, 40, Color::White(), true);
    tabs->tabs.push_back(b);
    int index = static_cast<int>(i);
    Bind(b, [h, index] {
      if (h) h->Select(index);
    });
  }
  // This runs before the caller can subscribe to onSelected, so the first selection goes unheard;
  // the caller has to show the content of tab 0 itself.
  tabs->Select(0);
  return tabs;
}

}  // namespace game::kit
