/*
 * Runs the character shop and the popup that hands over a new character. A click on a card passes
 * its item to ChangeSkin, which stores it as the character on display and redraws the preview, the
 * price and the buttons. The buy, video, use and unlock handlers act on that stored item, change
 * the player data and call Refresh. Cards reach the shop through its shared instance, and opening
 * a tab clicks the tab's first card. The templates at the end of each part build the boxes and
 * wire their buttons to these handlers.
 */
#include "ui/shop/UIShopCharacter.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/DataHolder.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Localization.h"
#include "level/MapLevel.h"
#include "level/elements/RewardedVideo.h"
#include "progression/ShopPurchase.h"
#include "services/GameAnalytics.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/kit/UIKit.h"
#include "ui/shop/TabController.h"

namespace game {

using engine::Color;
using engine::Localization;

namespace {

// Three skins have an analytics property of their own. The others give null, on which
// SetSkinProperty logs nothing.
const char* SkinProperty(const std::string& skin) {
  if (skin == "ball_chuck_bolt") return GameAnalytics::SKIN_CHUCK_BOLT;
  if (skin == "ball_frozen_princess") return GameAnalytics::BALL_FROZEN_PRINCESS;
  if (skin == "ball_little_angel") return GameAnalytics::BALL_LITTLE_ANGEL;
  return nullptr;
}

std::string SkinOf(ResourceDetail d) {
  const CharacterInfo* info = DataHolder::Instance().GetCharacter(d);
  return info ? info->skinName : "";
}

std::string NameOf(ResourceDetail d) {
  const CharacterInfo* info = DataHolder::Instance().GetCharacter(d);
  return info ? info->name : ToString(d);
}

void SetSkinProperty(ResourceDetail d, bool value) {
  if (const char* p = SkinProperty(SkinOf(d))) GameAnalytics::LogFirebaseUserProperty(p, value ? "True" : "False");
}

void Active(const engine::Handle<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}

UIShopCharacter* Shop() { return UIShopCharacter::instance.Get(); }

}  // namespace

// Puts a character on a ball graphic, for the cards, the preview and the popup alike. A character
// unknown to DataHolder gets the default skin, and one without an animation name plays "idle". The
// starting fields and the running state are set to the same values, so the two agree.
void ShowCharacterSkin(engine::SkeletonGraphic* sg, ResourceDetail detail) {
  if (!sg) return;
  const CharacterInfo* info = DataHolder::Instance().GetCharacter(detail);
  sg->initialSkinName = info ? info->skinName : "ball_default";
  sg->startingAnimation = info && !info->animName.empty() ? info->animName : "idle";
  sg->SetSkin(sg->initialSkinName);
  sg->state().SetAnimation(0, sg->startingAnimation, true);
}

// --- entries -------------------------------------------------------------------------

void ShopCharacterController::UpdateCharacterUnlocked() {
  bool owned = GameData::HasCharacter(resourceItem.detail);
  Active(lockScreen, !owned);
  Active(lockKey, !owned);
}

// Moves the pick frame to this card. It walks all four lists but touches just the cards of the
// given kind, so a frame in another tab stays where it was.
void ShopCharacterController::Highlight(ShopEntryKind among) {
  auto* shop = Shop();
  if (!shop) return;
  for (auto* list : {&shop->shopCharacters, &shop->premiumCharacters, &shop->rescueCharacters, &shop->halloweenCharacters})
    for (auto& h : *list)
      if (auto* e = h.Get(); e && e->kind == among) Active(e->bgPickCharacter, e == this);
}

// The shop's currency is set before ChangeSkin, and the event goes out last, when the new
// character is already on display. Each enabled card answers it through ChangeCurrencyType.
void ShopCharacterController::OnClick() {
  Highlight(ShopEntryKind::Normal);
  if (auto* shop = Shop()) {
    shop->currencyType = currencyType;
    shop->ChangeSkin(resourceItem, false, false, false);
  }
  if (auto* hub = EventDispatcher::Instance()) hub->PostEvent(EventID::CurrencyType);
}

void PremiumShopCharacter::OnClick() {
  Highlight(ShopEntryKind::Premium);
  if (auto* shop = Shop()) {
    // Closed by hand because UpdateUseButtonDisplay leaves the boxes and buttons alone for a
    // character that is selected but not owned. Coming from the rescue tab, the rescue hint would
    // then stay over a premium character.
    Active(shop->rescueBox, false);
    shop->currencyType = currencyType;
    shop->ChangeSkin(resourceItem, true, false, false);
  }
}

void ShopRescueCharacter::OnClick() {
  Highlight(ShopEntryKind::Rescue);
  if (auto* shop = Shop()) shop->ChangeSkin(resourceItem, false, true, false);
}

void HalloweenCharacter::OnClick() {
  if (auto* shop = Shop()) shop->ChangeSkin(resourceItem, false, false, true);
}

// Every subscribed card answers the event with its own currency, so the last one to answer decides
// the icon. That works because the cards of one tab share a currency: gems for all premium
// entries, coins for all skins and rescue entries.
void ShopCharacterController::ChangeCurrencyType() {
  if (auto* shop = Shop(); shop && (currencyType == ResourceType::Coin || currencyType == ResourceType::Gem))
    shop->ShowCurrency(currencyType);
}

void ShopCharacterController::OnEnable() {
  // The listener holds a bare this, so it must not outlive the card's enabled time; OnDisable
  // drops it. Cards that are not enabled therefore have no say in the currency icon.
  if (auto* hub = EventDispatcher::Instance())
    currencySub_ = hub->RegisterListener(EventID::CurrencyType, [this](const std::any&) { ChangeCurrencyType(); });
}

void ShopCharacterController::OnDisable() { currencySub_.Reset(); }

// --- the shop --------------------------------------------------------------------------

UIShopCharacter* UIShopCharacter::Setup() { return LoadBox(instance); }

void UIShopCharacter::OnStart() {
  // Selecting the character on display is skipped here, since UseCharacterClick calls Refresh
  // itself after the selection. A selection made elsewhere can turn "using" back into "use", so it
  // needs the redraw.
  selectedSub_ = GameData::selectedCharacterChanged().Subscribe([this] {
    if (GameData::SelectedCharacter() != resourceItem.detail) Refresh();
  });
  detailSub_ = GameData::RegisterResourceDetailChangedListener([this](ResourceDetail d) {
    if (d == resourceItem.detail) Refresh();
  });
  // With no character on display yet, this brings the locks and the owned count up to date and
  // stops before the buttons.
  UpdateButtonStatuses(false, false, false);
}

// The wallet listeners live from enabling to disabling, unlike the two from OnStart. Changes made
// while the box was closed went unheard, so RefreshWallet also runs once right here.
void UIShopCharacter::OnEnableBox() {
  BaseBox::OnEnableBox();
  adsCountWatch = 0;
  buySuccesful = false;
  Active(notVideo, false);
  coinSub_ = GameData::RegisterResourceListener(ResourceType::Coin, [this](ResourceType) { RefreshWallet(); });
  gemSub_ = GameData::RegisterResourceListener(ResourceType::Gem, [this](ResourceType) { RefreshWallet(); });
  RefreshWallet();
}

void UIShopCharacter::OnDisableBox() {
  BaseBox::OnDisableBox();
  coinSub_.Reset();
  gemSub_.Reset();
}

void UIShopCharacter::RefreshWallet() {
  if (auto* t = txtCoins.Get()) t->SetText(std::to_string(GameData::Coins()));
  if (auto* t = txtGems.Get()) t->SetText(std::to_string(GameData::Gems()));
}

// Redraws for the character on display by turning displayKind back into the three flags.
// ChangeSkin sets displayKind, so the flags match the last card clicked.
void UIShopCharacter::Refresh() {
  UpdateButtonStatuses(displayKind == ShopEntryKind::Premium, displayKind == ShopEntryKind::Rescue,
                       displayKind == ShopEntryKind::Halloween);
}

// Finds the card of a character in any of the four lists. Dead handles are passed over, and the
// result is null when no card sells the character.
ShopCharacterController* UIShopCharacter::EntryOf(ResourceDetail detail) {
  for (auto* list : {&shopCharacters, &premiumCharacters, &rescueCharacters, &halloweenCharacters})
    for (auto& h : *list)
      if (auto* e = h.Get(); e && e->resourceItem.detail == detail) return e;
  return nullptr;
}

void UIShopCharacter::ChangeSkin(const ResourceItem& item, bool premiumCharacter, bool rescueCharacter, bool isHallowween) {
  // The item is stored first because UpdateButtonStatuses and UpdateUseButtonDisplay read
  // resourceItem and not a parameter. Should several flags be set, premium wins over rescue and
  // rescue over Halloween; with none set the kind is Normal.
  resourceItem = item;
  displayKind = premiumCharacter ? ShopEntryKind::Premium
                : rescueCharacter ? ShopEntryKind::Rescue
                : isHallowween    ? ShopEntryKind::Halloween
                                  : ShopEntryKind::Normal;
  // The card's currency replaces whatever the click handler set. Rescue and Halloween clicks set
  // none, so without this line they would keep the currency of the character shown before.
  if (auto* e = EntryOf(item.detail)) currencyType = e->currencyType;
  ShowCharacterSkin(skeletonGraphic.Get(), item.detail);
  if (auto* t = txtCharacterName.Get()) t->SetText(NameOf(item.detail));
  if (auto* t = priceCharacterText.Get()) t->SetText(std::to_string(item.price));
  ShowCurrency(currencyType);
  UpdateButtonStatuses(premiumCharacter, rescueCharacter, isHallowween);
  changeBackGround(item);
}

void UIShopCharacter::ShowCurrency(ResourceType currency) {
  Active(sprCoin, currency == ResourceType::Coin);
  Active(sprGem, currency == ResourceType::Gem);
}

// Redraws every card's lock and counts the owned characters. Just the normal and premium lists
// count: a player with three skins, one premium and two rescue characters gets 4. The total is
// stored and logged on every call, so each Refresh also writes player data.
void UIShopCharacter::UpdateButtonStatuses(bool premiumCharacter, bool rescueCharacter, bool isHalloween) {
  int owned = 0;
  for (auto& h : shopCharacters)
    if (auto* e = h.Get()) {
      e->UpdateCharacterUnlocked();
      if (GameData::HasCharacter(e->resourceItem.detail)) ++owned;
    }
  for (auto* list : {&rescueCharacters, &halloweenCharacters})
    for (auto& h : *list)
      if (auto* e = h.Get()) e->UpdateCharacterUnlocked();
  for (auto& h : premiumCharacters)
    if (auto* e = h.Get()) {
      e->UpdateCharacterUnlocked();
      if (GameData::HasCharacter(e->resourceItem.detail)) ++owned;
    }
  GameData::SetSkin(owned);
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, owned);
  // Before the first card is clicked there is no character to judge, and the buttons are left as
  // they are.
  if (resourceItem.detail == ResourceDetail::None) return;
  UpdateUseButtonDisplay(GameData::HasCharacter(resourceItem.detail), GameData::SelectedCharacter() == resourceItem.detail,
                         premiumCharacter, rescueCharacter, isHalloween);
}

// Chooses what stands under the preview. The tests run in order: selected and owned, selected but
// lent, owned, rescue, and last everything still to be bought. An unowned premium or Halloween
// character therefore ends in the same branch as an unowned skin, and swapping the tests would
// change which buttons appear.
void UIShopCharacter::UpdateUseButtonDisplay(bool owned, bool selected, bool premiumCharacter, bool rescueCharacter,
                                             bool isHalloween) {
  (void)premiumCharacter;
  (void)isHalloween;
  const int watched = GameData::GetAdsWatchesForCharacter(resourceItem.detail);
  if (auto* t = txtLevel.Get()) t->SetText(Localization::Get("level_label", {{"LEVEL", std::to_string(resourceItem.level)}}));
  // For a character that costs 3 videos, with 2 watched, this reads "2/3". With a video price of 0
  // the text is hidden further down and the button's label sits lower, at 6 instead of 26.
  if (auto* t = txtAdsPrice.Get()) t->SetText(std::to_string(watched) + "/" + std::to_string(resourceItem.adsPrice));
  // With no video price the video only lends the character.
  if (auto* t = txtTryFree.Get()) {
    t->SetText(resourceItem.adsPrice > 0 ? Localization::Get("shop_watch") : Localization::Get("shop_try_free"));
    // With a video count under it the label moves up.
    t->rectTransform()->SetAnchoredPosition({30, resourceItem.adsPrice > 0 ? 26.f : 6.f});
  }
  Active(txtAdsPrice.Get() ? engine::Handle<engine::GameObject>(txtAdsPrice->gameObject()) : engine::Handle<engine::GameObject>{},
         resourceItem.adsPrice > 0);
  auto hideAll = [&] {
    // Each branch that changes the display calls this first and then turns on what it needs. A new
    // button group must be added to this list, or it would stay visible next to the others.
    for (auto* h : {&btnTryFree, &tryFreePremium, &btnUsing, &btnUse, &btnGroupBuy_Ads, &btnGroupRescue, &btnUnlock,
                    &btnHalloween, &rescueBox})
      Active(*h, false);
  };
  if (selected && owned) {
    hideAll();
    Active(btnUsing, true);
  } else if (selected) {
    // A lent character on display: nothing changes.
  } else if (owned) {
    hideAll();
    Active(btnUse, true);
  } else if (rescueCharacter) {
    hideAll();
    Active(rescueBox, true);
    // The required level itself is enough: for a character with level 10, LevelUnlock 9 shows the
    // level notice and 10 shows the unlock button.
    Active(GameData::LevelUnlock() < resourceItem.level ? btnGroupRescue : btnUnlock, true);
  } else {
    hideAll();
    Active(btnTryFree, true);
    Active(btnGroupBuy_Ads, true);
  }
}

void UIShopCharacter::changeBackGround(const ResourceItem& item) {
  const std::string skin = SkinOf(item.detail);
  // The numbers are positions in backgroundCharacter and must follow the order in which
  // RegisterTemplate adds the backgrounds. A skin without a backdrop of its own, or an unknown
  // one, gets number 0.
  size_t show = skin == "ball_chuck_bolt" ? 1 : skin == "ball_frozen_princess" ? 2 : skin == "ball_little_angel" ? 3 : 0;
  for (size_t i = 0; i < backgroundCharacter.size(); ++i) Active(backgroundCharacter[i], i == show);
}

void UIShopCharacter::BuyCharacterClick() {
  const ResourceDetail d = resourceItem.detail;
  if (d == ResourceDetail::None || GameData::HasCharacter(d)) return;  // nothing to buy
  const int price = resourceItem.price;
  const std::string name = ToString(d);
  // Logged as "False" before the payment and as "True" after it succeeds, so an attempt that fails
  // leaves the property at "False".
  SetSkinProperty(d, false);
  // The purchase works on a copy, so the item on display keeps its own values. The copy is made a
  // single, non-countable piece, which marks it as owned for good; a lent character is marked
  // countable in OnRewardedAdsClosed.
  ResourceItem bought[] = {resourceItem};
  bought[0].quantity = 1;
  bought[0].countable = false;
  bool ok = ShopPurchase::BuyWithCurrency(currencyType, price, bought);
  if (ok) {
    Refresh();
    buySuccesful = true;
    GameAnalytics::LogSpendVirtualCurrency("buy_character_" + name, currencyType, price, "");
    GameAnalytics::LogSpendItem("shop_character", ResourceType::Character, "spend_coin", price);
    SetSkinProperty(d, true);
    if (auto* panel = UIClaimResourcePanel::Setup(bought)) panel->Show();
  } else if (currencyType == ResourceType::Coin) {
    // The box is given the missing amount, not the price: at a price of 1000 with 640 coins in
    // hand it is 360.
    if (auto* box = NotEnoughCoins::Setup(price - GameData::Coins())) box->Show();
    GameAnalytics::LogUIAppear("popup_not_enoughcoins");
  }
  // A failed gem payment shows nothing.
  GameAnalytics::LogButtonClick("popup_shop", "buy_" + ToString(currencyType) + "_" + name + "_" + (ok ? "True" : "False"), "");
  if (currencyType == ResourceType::Gem) GameAnalytics::LogBuyInShopCharacter("premium", "spen_gem", price, d, 0, 0);
  else GameAnalytics::LogBuyInShopCharacter("skin", "spen_coin", price, d, 0, 0);
}

void UIShopCharacter::TryFreeClick() {
  // Counts presses of the button, not finished videos, and starts again from 0 each time the box
  // is enabled. The use and unlock handlers log it.
  ++adsCountWatch;
  const std::string name = ToString(resourceItem.detail);
  Active(notVideo, false);
  // The callbacks hold a handle and test it, because the video can end after the box is gone; a
  // bare this could then point to a destroyed object.
  engine::Handle<UIShopCharacter> h = this;
  RewardedVideo::Show("shop_character_shop_buy_character" + name,
                      {[h] { if (h) h->OnRewardedAdsNotAvailable(); }, nullptr,
                       [h](bool success) { if (h) h->OnRewardedAdsClosed(success); }});
  GameAnalytics::LogButtonClick("popup_shop", "buy_ads" + name, "");
  GameAnalytics::LogBuyInShopCharacter(currencyType == ResourceType::Gem ? "premium" : "skin", "watch_ads_free",
                                       resourceItem.price, resourceItem.detail, resourceItem.adsPrice,
                                       GameData::GetAdsWatchesForCharacter(resourceItem.detail));
}

// A video that wasn't completed changes nothing. A finished one counts toward the price when the
// character has a video price; otherwise the character is lent and the claim panel shows it.
void UIShopCharacter::OnRewardedAdsClosed(bool success) {
  if (!success) return;
  if (resourceItem.adsPrice > 0) {
    ShopPurchase::WatchTowardCharacter(resourceItem.detail, resourceItem.adsPrice);
  } else {
    ShopPurchase::LendCharacter(resourceItem.detail);
    ResourceItem lent[] = {resourceItem};
    lent[0].countable = true;  // a countable character reads "try it free" on the panel
    if (auto* panel = UIClaimResourcePanel::Setup(lent)) panel->Show();
  }
  Refresh();
}

void UIShopCharacter::OnRewardedAdsNotAvailable() {
  // The waiting state: the no-video message pops in over the buttons for a while.
  if (auto* n = notVideo.Get()) {
    n->SetActive(true);
    // The scale goes back to 0.6 on each call, so the message pops again even if it is already at
    // full size. TryFreeClick and OnEnableBox hide it.
    n->transform().SetLocalScale({0.6f, 0.6f});
    engine::Tween::Scale(n->transform(), {1, 1}, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
}

void UIShopCharacter::UseCharacterClick() {
  const ResourceDetail d = resourceItem.detail;
  // Pressing "use" on the selected character still has work to do while another one is lent, so
  // this returns just when no loan is running.
  if (GameData::SelectedCharacter() == d && GameData::TemporarySelectedCharacter() == ResourceDetail::None) return;
  // The loan ends even if the character on display turns out not to be owned; the selection then
  // stays as it was.
  GameData::SetTemporarySelectedCharacter(ResourceDetail::None);
  if (GameData::HasCharacter(d)) GameData::SetSelectedCharacter(d);
  Refresh();
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::CURRENT_SKIN, GameData::SelectedCharacter());
  GameAnalytics::LogButtonClick("popup_shop", "use_character_" + ToString(d), "");
  const char* tab = displayKind == ShopEntryKind::Rescue || displayKind == ShopEntryKind::Halloween ? "rescue"
                    : currencyType == ResourceType::Gem                                         ? "premium"
                                                                                                : "skin";
  GameAnalytics::LogBuyInShopCharacter(tab, "using", resourceItem.price, d, resourceItem.adsPrice, adsCountWatch);
  if (GameData::HasCharacter(d)) SetSkinProperty(d, true);
}

void UIShopCharacter::UnlockedCharacterClick() {
  const ResourceDetail d = resourceItem.detail;
  // Both conditions are checked again here, so the handler doesn't rely on the right button being
  // visible. Reaching the level is enough.
  if (GameData::HasCharacter(d) || GameData::LevelUnlock() < resourceItem.level) return;
  GameData::RescueCharacter(d);
  GameAnalytics::LogBuyInShopCharacter("rescue", "unlock", resourceItem.price, d, resourceItem.adsPrice, adsCountWatch);
  Refresh();
}

// --- the template ----------------------------------------------------------------------------

namespace {

constexpr float CARD_W = 200, CARD_H = 226;

// Builds one card and copies the catalog entry into it. Entry has to derive from
// ShopCharacterController, since the fields set here are the ones its click handlers read, and its
// type decides which OnClick the button runs.
template <typename Entry>
Entry* MakeEntryCard(engine::GameObject* parent, const ShopCatalogEntry& e, engine::Vec2 pos) {
  engine::GameObject* go = kit::Node("Entry_" + ToString(e.item.detail), parent, pos, {CARD_W, CARD_H});
  auto* entry = go->AddComponent<Entry>();
  entry->resourceItem = e.item;
  entry->currencyType = e.currency;
  entry->price = e.item.price;
  entry->kind = e.kind;
  entry->tabName = ShopCatalog::TabName(e);
  // The pick frame is 22 units larger than the card and made before it, so 11 units show on each
  // side as a rim. It starts hidden, and Highlight turns it on.
  auto* pick = kit::MakeImage(go, "BgPick", kit::ButtonSprite(kit::ButtonStyle::Gold), {0, 0}, {CARD_W + 22, CARD_H + 22}, true);
  entry->bgPickCharacter = pick->gameObject();
  pick->gameObject()->SetActive(false);
  auto* card = kit::MakeImage(go, "Card", "kit_panel", {0, 0}, {CARD_W, CARD_H}, true);
  card->color = e.kind == ShopEntryKind::Premium ? Color{0.92f, 0.86f, 1, 1} : Color::White();
  auto* btn = go->AddComponent<engine::Button>();
  kit::Bind(btn, [h = engine::Handle<Entry>(entry)] { if (h) h->OnClick(); });
  engine::GameObject* ball = kit::Node("Ball", go, {0, 22}, {150, 150});
  ShowCharacterSkin(ball->AddComponent<engine::SkeletonGraphic>(), e.item.detail);
  entry->txtName = kit::MakeText(go, "TxtName", NameOf(e.item.detail), {0, -84}, {CARD_W - 12, 44}, 28, kit::TextDark(), true);
  // The shade and the lock icon lie over the ball. Both are stored on the entry so that
  // UpdateCharacterUnlocked can hide them once the character is owned.
  auto* lock = kit::MakeImage(go, "LockScreen", "ui_round", {0, 22}, {150, 150});
  lock->color = Color{0.1f, 0.12f, 0.25f, 0.45f};
  entry->lockScreen = lock->gameObject();
  entry->lockKey = kit::MakeIcon(go, "LockKey", kit::IconKind::Lock, {62, 80}, 62)->gameObject();
  return entry;
}

// Cell `i` of a view's grid of four columns.
engine::Vec2 GridCell(size_t i) {
  // Columns are 216 apart and rows 242. Cell 5 is column 1 of row 1, at x = -1 * 108 and y = 250 -
  // 242 = 8. The views are 760 high, so three rows fit, or twelve cards; a thirteenth would land
  // at y = -476, below the view.
  constexpr size_t COLS = 4;
  float col = static_cast<float>(i % COLS), row = static_cast<float>(i / COLS);
  return {(col - 1.5f) * (CARD_W + 16), 250 - row * (CARD_H + 16)};
}

template <typename Entry>
void MakeGrid(engine::GameObject* view, ShopEntryKind kind, std::vector<engine::Handle<ShopCharacterController>>& out,
              size_t first = 0) {
  // Cards keep the catalog's order, so the first entry of a kind is also the one clicked when its
  // tab opens. A value in first moves the cards on by that many cells without changing their order
  // in out.
  auto entries = ShopCatalog::OfKind(kind);
  for (size_t i = 0; i < entries.size(); ++i) out.push_back(MakeEntryCard<Entry>(view, entries[i], GridCell(first + i)));
}

}  // namespace

void UIShopCharacter::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::SHOP_CHARACTER, [] {
    auto f = kit::BuildBoxFrame("ShopCharacter", Localization::Get("shop_title"), {1800, 1000});
    auto* box = f.root->AddComponent<UIShopCharacter>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    // The buttons keep this handle instead of the raw pointer, so a click that arrives after the
    // box is destroyed does nothing.
    engine::Handle<UIShopCharacter> h = box;
    kit::Bind(f.close, [h] { if (h) h->Close(); });
    engine::GameObject* body = f.body;

    // The wallet, top left.
    box->txtCoins = kit::MakeCounter(body, "Coins", kit::IconKind::Coin, "0", {-700, 400}, 260);
    box->txtGems = kit::MakeCounter(body, "Gems", kit::IconKind::Gem, "0", {-420, 400}, 220);

    // The preview: a stage with one of four backgrounds, the ball, its name.
    engine::GameObject* stage = kit::Node("Preview", body, {-500, 30}, {700, 620});
    kit::MakeImage(stage, "Frame", "kit_inset", {0, 0}, {700, 620}, true);
    const Color bgs[4] = {{0.55f, 0.8f, 1, 1}, {1, 0.78f, 0.3f, 1}, {0.7f, 0.9f, 1, 1}, {1, 0.86f, 0.94f, 1}};
    // The four backgrounds lie on top of each other, and changeBackGround leaves one of them
    // active. Their order here is the numbering it uses.
    for (int i = 0; i < 4; ++i) {
      auto* bg = kit::MakeImage(stage, "Background" + std::to_string(i), "kit_panel", {0, 0}, {670, 590}, true);
      bg->color = bgs[i];
      box->backgroundCharacter.push_back(bg->gameObject());
    }
    auto* glow = kit::MakeImage(stage, "Glow", "particle_soft", {0, 40}, {520, 520});
    glow->color = Color{1, 1, 1, 0.7f};
    auto* shadow = kit::MakeImage(stage, "Shadow", "ui_round", {0, -140}, {300, 60});
    shadow->color = Color{0, 0, 0, 0.22f};
    engine::GameObject* preview = kit::Node("SkeletonGraphic", stage, {0, 40}, {380, 380});
    box->skeletonGraphic = preview->AddComponent<engine::SkeletonGraphic>();
    box->txtCharacterName =
        kit::MakeText(stage, "TxtName", "", {0, 250}, {640, 80}, 58, Color::White(), true, 5);
    box->rescueBox = kit::MakeImage(stage, "RescueBox", "kit_inset", {0, -232}, {560, 100}, true)->gameObject();
    kit::MakeIcon(box->rescueBox.Get(), "Lock", kit::IconKind::Lock, {-220, 0}, 70);
    kit::MakeText(box->rescueBox.Get(), "TxtRescue", Localization::Get("shop_rescue_hint"), {40, 0}, {460, 70}, 34,
                  Color::White(), true, 3);

    // The buttons under the preview.
    engine::GameObject* buttons = kit::Node("Buttons", body, {-500, -370}, {700, 150});
    auto* groupBuy = kit::Node("BtnGroupBuy_Ads", buttons, {0, 0}, {700, 150});
    box->btnGroupBuy_Ads = groupBuy;
    auto* buy = kit::MakeButton(groupBuy, "BtnBuy", "", kit::ButtonStyle::Gold, "", {-180, 0}, {320, 136});
    kit::Bind(buy, [h] { if (h) h->BuyCharacterClick(); });
    // Both currency icons share one place on the button, and ShowCurrency turns on the one that
    // fits.
    box->sprCoin = kit::MakeIcon(buy->gameObject(), "SprCoin", kit::IconKind::Coin, {-95, 6}, 80)->gameObject();
    box->sprGem = kit::MakeIcon(buy->gameObject(), "SprGem", kit::IconKind::Gem, {-95, 6}, 80)->gameObject();
    box->priceCharacterText = kit::MakeText(buy->gameObject(), "PriceCharacterText", "0", {40, 6}, {190, 70}, 54,
                                            Color::White(), true, 4);
    // The video button is a sibling of the buy group, not its child, so each has to be switched on
    // by itself. They stand side by side: buy from -340 to -20, video from 20 to 340.
    auto* tryFree = kit::MakeButton(buttons, "BtnTryFree", "", kit::ButtonStyle::Primary, kit::IconSprite(kit::IconKind::Video),
                                    {180, 0}, {320, 136});
    box->btnTryFree = tryFree->gameObject();
    kit::Bind(tryFree, [h] { if (h) h->TryFreeClick(); });
    if (auto* label = tryFree->transform().Find("Label"))
      box->txtTryFree = label->gameObject()->GetComponent<engine::Text>();
    if (auto* t = box->txtTryFree.Get()) {
      t->rectTransform()->SetAnchoredPosition({30, 26});
      t->fontSize = 34;
    }
    box->txtAdsPrice = kit::MakeText(tryFree->gameObject(), "TxtAdsPrice", "0/0", {30, -28}, {200, 50}, 36,
                                     kit::TextYellow(), true, 3);
    box->tryFreePremium = kit::Node("TryFreePremium", buttons, {0, 0}, {10, 10});
    // The use, using, unlock and level parts all sit at the centre of the same row and would cover
    // each other, so no two of them may be active together. UpdateUseButtonDisplay keeps that
    // rule.
    auto* use = kit::MakeButton(buttons, "BtnUse", Localization::Get("shop_use"), kit::ButtonStyle::Primary, "", {0, 0},
                                {420, 140});
    box->btnUse = use->gameObject();
    kit::Bind(use, [h] { if (h) h->UseCharacterClick(); });
    auto* using_ = kit::MakeButton(buttons, "BtnUsing", Localization::Get("shop_using"), kit::ButtonStyle::Disabled, "",
                                   {0, 0}, {420, 140});
    box->btnUsing = using_->gameObject();
    auto* unlock = kit::MakeButton(buttons, "BtnUnlock", Localization::Get("shop_unlock"), kit::ButtonStyle::Gold, "",
                                   {0, 0}, {420, 140});
    box->btnUnlock = unlock->gameObject();
    kit::Bind(unlock, [h] { if (h) h->UnlockedCharacterClick(); });
    engine::GameObject* rescue = kit::Node("BtnGroupRescue", buttons, {0, 0}, {520, 140});
    box->btnGroupRescue = rescue;
    kit::MakeImage(rescue, "Bg", kit::ButtonSprite(kit::ButtonStyle::Disabled), {0, 0}, {520, 140}, true);
    box->txtLevel = kit::MakeText(rescue, "TxtLevel", "", {0, 6}, {460, 70}, 48, Color::White(), true, 4);
    box->btnHalloween = kit::Node("BtnHalloween", buttons, {0, 0}, {10, 10});
    auto* notVideo = kit::MakeText(body, "TxtNotVideo", Localization::Get("common_video_not_available"), {-500, -260},
                                   {700, 60}, 32, Color{0.85f, 0.15f, 0.1f, 1}, true);
    box->notVideo = notVideo->gameObject();

    // The lists, one view per tab.
    auto* tabs = MakeTabController(body, "TabController",
                                   {Localization::Get("shop_tab_premium"), Localization::Get("shop_tab_skins"),
                                    Localization::Get("shop_tab_rescue")},
                                   {400, 400}, 900);
    // Each time the tab row is enabled it opens the skins tab. The labels, the views and the tests
    // in onTabOpened share one numbering, so a tab that is added or moved must change in all
    // three.
    tabs->defaultTabIndex = 1;
    box->tabController = tabs;
    std::vector<engine::GameObject*> views;
    for (const char* name : {"ViewPremium", "ViewSkins", "ViewRescue"}) {
      engine::GameObject* v = kit::Node(name, body, {400, -60}, {900, 760});
      views.push_back(v);
    }
    MakeGrid<PremiumShopCharacter>(views[0], ShopEntryKind::Premium, box->premiumCharacters);
    MakeGrid<ShopCharacterController>(views[1], ShopEntryKind::Normal, box->shopCharacters);
    MakeGrid<ShopRescueCharacter>(views[2], ShopEntryKind::Rescue, box->rescueCharacters);
    // The Halloween entry follows the rescue entries in their view.
    MakeGrid<HalloweenCharacter>(views[2], ShopEntryKind::Halloween, box->halloweenCharacters, box->rescueCharacters.size());
    // MakeTabController left the views empty; from here on SelectTab can show and hide them.
    for (size_t i = 0; i < views.size(); ++i) tabs->tabs[i].detailView = views[i];
    // Opening a tab clicks its first entry: 0 premium, 1 normal, 2 rescue.
    tabs->onTabOpened = [h](int tab) {
      if (!h) return;
      auto& list = tab == 0 ? h->premiumCharacters : tab == 2 ? h->rescueCharacters : h->shopCharacters;
      if (!list.empty())
        if (auto* e = list.front().Get()) e->OnClick();
      // Posted after the click because the premium and rescue handlers send no event of their own.
      // SelectTab has already shown the new view, so its cards can answer with their currency.
      if (auto* hub = EventDispatcher::Instance()) hub->PostEvent(EventID::CurrencyType);
    };
    return f.root;
  });
}

// --- the new character after a boss level ------------------------------------------------------

PopupNewCharacter* PopupNewCharacter::Setup(ResourceDetail detail) {
  auto* box = LoadBox(instance);
  // Init runs before the caller can show the box, so the name and the ball are ready when it
  // appears. The result is null if the box could not be loaded.
  if (box) box->Init(detail);
  return box;
}

void PopupNewCharacter::Init(ResourceDetail detail) {
  // A caller may pass None to mean the current level's rescue character. If there is no level, or
  // it names none, the popup keeps its old picture and nothing is given.
  if (detail == ResourceDetail::None && MapLevel::instance) detail = MapLevel::instance->rescueCharacter;
  given = detail;
  if (detail == ResourceDetail::None) {
    engine::Log::Warn("PopupNewCharacter: the level names no rescue character; nothing is given");
    return;
  }
  ShowCharacterSkin(character.Get(), detail);
  if (auto* t = txtName.Get()) t->SetText(NameOf(detail));
  // The character is given and selected here, while the popup is being set up, and not when the
  // claim button is pressed. Leaving the popup some other way doesn't take it back.
  ShopPurchase::GiveAndSelectCharacter(detail);
}

void PopupNewCharacter::Show() {
  // Read before BaseBox::Show, which may make the object active. If the popup was open already,
  // the sound and the confetti are not started a second time.
  bool wasOpen = gameObject()->activeSelf();
  BaseBox::Show();
  if (wasOpen) return;
  engine::AudioManager::PlaySound("GiftGreeting");
  // An earlier showing leaves the confetti on, so it is hidden first and comes back half a second
  // later.
  if (auto* c = confetti.Get()) c->SetActive(false);
  StartCoroutine([](PopupNewCharacter* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.5f);
    if (auto* c = self->confetti.Get()) c->SetActive(true);
  }(this));
}

void PopupNewCharacter::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_NEW_CHARACTER, [] {
    auto f = kit::BuildBoxFrame("PopupNewCharacter", Localization::Get("new_character_title"), {1000, 820}, false);
    auto* box = f.root->AddComponent<PopupNewCharacter>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    auto* rays = kit::MakeImage(f.body, "Rays", "particle_star", {0, 60}, {760, 760});
    rays->color = Color{1, 0.86f, 0.35f, 0.4f};
    // The even pace keeps the rays from slowing down where one full turn runs into the next.
    engine::Tween::LocalRotate(rays->transform(), 360, 12).SetEase(engine::Ease::Linear).SetLoops(-1).SetUpdate(true);
    engine::GameObject* ball = kit::Node("Character", f.body, {0, 60}, {380, 380});
    box->character = ball->AddComponent<engine::SkeletonGraphic>();
    box->txtName = kit::MakeText(f.body, "TxtName", "", {0, -170}, {800, 80}, 56, kit::TextDark(), true);
    engine::GameObject* confetti = kit::Node("Confetti", f.body, {0, 120}, {900, 500});
    const Color colors[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.5f, 1, 0.4f, 1}};
    for (int i = 0; i < 16; ++i) {
      // Spreads the bits by fixed arithmetic, so they lie the same way every time. x falls between
      // -430 and 429 and y between -160 and 259; bit 7 gives 959 % 860 - 430 = -331 and 497 % 420
      // - 160 = -83.
      float x = static_cast<float>((i * 137) % 860) - 430, y = static_cast<float>((i * 71) % 420) - 160;
      kit::MakeImage(confetti, "Bit" + std::to_string(i), "ui_round", {x, y}, {22, 22})->color = colors[i % 4];
    }
    box->confetti = confetti;
    auto* claim = kit::MakeButton(f.body, "BtnClaim", Localization::Get("common_claim"), kit::ButtonStyle::Primary, "",
                                  {0, -300}, {460, 140});
    kit::Bind(claim, [h = engine::Handle<PopupNewCharacter>(box)] { if (h) h->Claim(); });
    return f.root;
  });
}

}  // namespace game
