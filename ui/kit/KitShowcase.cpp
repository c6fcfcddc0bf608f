/*
 * Builds one popup that lays out samples of the kit's buttons, price tags, counters, toggles, tabs
 * and icons. Create makes the frame first, adds the box component to its root, then fills the
 * frame's body at fixed coordinates measured from the panel's centre. The finished box is handed
 * back inactive, so the caller has to show it.
 */
#include "ui/kit/KitShowcase.h"

#include "ui/kit/UIKit.h"

namespace game {

KitShowcase* KitShowcase::Create() {
  using kit::ButtonStyle;
  using kit::IconKind;
  engine::BuildScope scope;
  auto f = kit::BuildBoxFrame("UiKit", "UI kit", {1760, 940});
  auto* box = f.root->AddComponent<KitShowcase>();
  box->isPopup = true;
  box->mainPanel = f.panel;
  // The callback holds a handle rather than the raw pointer and tests it, so a click after the box
  // is gone does nothing.
  kit::Bind(f.close, [h = engine::Handle<KitShowcase>(box)] { if (h) h->Close(); });
  engine::GameObject* b = f.body;
  const struct {
    const char* name;
    const char* label;
    ButtonStyle style;
    IconKind icon;
  } buttons[] = {{"BtnPrimary", "Play", ButtonStyle::Primary, IconKind::Star},
                 {"BtnSecondary", "Watch", ButtonStyle::Secondary, IconKind::Video},
                 {"BtnGold", "Buy", ButtonStyle::Gold, IconKind::Coin},
                 {"BtnDisabled", "Locked", ButtonStyle::Disabled, IconKind::Lock}};
  // The bound must match the length of `buttons`. Centres fall at x = -600, -200, 200 and 600,
  // leaving 40 units between buttons 360 wide.
  for (int i = 0; i < 4; ++i)
    kit::MakeButton(b, buttons[i].name, buttons[i].label, buttons[i].style, kit::IconSprite(buttons[i].icon),
                    {-600 + i * 400.f, 250}, {360, 130});
  kit::MakePriceTag(b, "PriceCoin", IconKind::Coin, "1000", {-560, 90});
  kit::MakePriceTag(b, "PriceGem", IconKind::Gem, "25", {-260, 90});
  kit::MakePriceTag(b, "PriceVideo", IconKind::Video, "Free", {40, 90});
  kit::MakeCounter(b, "CounterLife", IconKind::Life, "5", {420, 90}, 260);
  kit::MakeCounter(b, "CounterKey", IconKind::Key, "3", {700, 90}, 240);
  kit::MakeToggle(b, "ToggleOn", "Music", true, {-460, -60}, 520);
  kit::MakeToggle(b, "ToggleOff", "Vibration", false, {-460, -170}, 520);
  kit::MakeTabs(b, "Tabs", {"Characters", "Coins", "Items"}, {380, -110}, 780);
  const IconKind icons[] = {IconKind::Coin, IconKind::Gem, IconKind::Key, IconKind::Life, IconKind::HeartItem,
                            IconKind::ShieldItem, IconKind::Star, IconKind::Video, IconKind::Lock};
  for (int i = 0; i < 9; ++i) kit::MakeIcon(b, "Icon" + std::to_string(i), icons[i], {-720 + i * 180.f, -320}, 130);
  f.root->SetActive(false);
  return box;
}

}  // namespace game
