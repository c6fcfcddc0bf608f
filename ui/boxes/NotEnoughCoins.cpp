/*
 * Tells the player how many coins a purchase lacks and keeps that figure current while the notice
 * is enabled. Setup stores the shortfall together with the coins held at that moment. From
 * OnEnableBox to OnDisableBox a listener then recomputes the rest on each coin change, rewrites
 * the tag and closes the box once nothing is missing.
 */
#include "ui/boxes/NotEnoughCoins.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"
#include "ui/shop/UIShopPanel.h"

namespace game {

NotEnoughCoins* NotEnoughCoins::Setup(int coinsMissing) {
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  box->coisMissing = std::max(0, coinsMissing);
  // Taken together with coisMissing as one snapshot: their sum is the balance that Missing
  // measures against, so the two must be set at the same time.
  box->currCoins = GameData::Coins();
  if (box->txtCoinsMissing) box->txtCoinsMissing->SetText(std::to_string(box->coisMissing));
  return box;
}

// Opened with 50 missing and 250 held, the target is 300: holding 280 gives 20 and holding 320
// gives -20. The result can be negative, so it is clamped before display.
int NotEnoughCoins::Missing() const { return coisMissing + currCoins - GameData::Coins(); }

void NotEnoughCoins::OnEnableBox() {
  BaseBox::OnEnableBox();
  if (popupCanvas) popupCanvas->SetSortingOrder(22);  // above the popup it covers
  // The listener captures a raw `this`, so it must not outlive the box; OnDisableBox drops it
  // through coinSub_.
  coinSub_ = GameData::RegisterResourceListener(ResourceType::Coin, [this](ResourceType) { OnCoinsChanged(); });
}

void NotEnoughCoins::OnDisableBox() {
  BaseBox::OnDisableBox();
  coinSub_.Reset();
}

void NotEnoughCoins::OnCoinsChanged() {
  int missing = Missing();
  if (txtCoinsMissing) txtCoinsMissing->SetText(std::to_string(std::max(0, missing)));
  // The IsOpen test keeps a further coin change from closing the box a second time.
  if (missing <= 0 && IsOpen()) Close();
}

void NotEnoughCoins::ShopClick() {
  // The shop panel opens on its coin packs.
  if (IsOpen()) Close();
  if (auto* shop = UIShopPanel::Setup()) shop->Show(UIShopPanel::TAB_PACK, UIShopPanel::SCROLL_TO_COIN);
}

void NotEnoughCoins::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::NOT_ENOUGH_COINS, [] {
    using engine::Color;
    auto f = kit::BuildBoxFrame("NotEnoughCoins", engine::Localization::Get("not_enough_coins"), {1000, 700});
    auto* box = f.root->AddComponent<NotEnoughCoins>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    kit::Bind(f.close, [h = engine::Handle<NotEnoughCoins>(box)] { if (h) h->Close(); });
    kit::MakeText(f.body, "TxtHint", engine::Localization::Get("not_enough_coins_hint"), {0, 170}, {820, 80}, 46,
                  kit::TextDark(), true);
    // A pile of coins with the missing amount on a tag.
    kit::MakeImage(f.body, "Glow", "particle_soft", {0, 20}, {420, 300})->color = Color{1, 0.85f, 0.3f, 0.55f};
    kit::MakeIcon(f.body, "Coin1", kit::IconKind::Coin, {-70, 0}, 150);
    kit::MakeIcon(f.body, "Coin2", kit::IconKind::Coin, {70, 0}, 150);
    kit::MakeIcon(f.body, "Coin3", kit::IconKind::Coin, {0, 50}, 170);
    kit::MakeText(f.body, "TxtMissingLabel", engine::Localization::Get("not_enough_coins_missing"), {-150, -120},
                  {300, 70}, 40, kit::TextDark(), true);
    // "0" is a placeholder that Setup replaces with the shortfall.
    box->txtCoinsMissing = kit::MakePriceTag(f.body, "TxtCoinsMissing", kit::IconKind::Coin, "0", {130, -120}, {300, 90});
    auto* shop = kit::MakeButton(f.body, "BtnShop", engine::Localization::Get("home_shop"), kit::ButtonStyle::Primary,
                                 kit::IconSprite(kit::IconKind::Coin), {0, -250}, {440, 140});
    box->btnShop = shop->gameObject();
    kit::Bind(shop, [h = engine::Handle<NotEnoughCoins>(box)] { if (h) h->ShopClick(); });
    return f.root;
  });
}

}  // namespace game
