/*
 * Runs the shop panel: three tabbed views of cards that are paid for with gems, coins or rewarded
 * videos. A tap on a card goes to ShopPurchase or RewardedVideo, and once the goods are granted
 * the claim box shows them. The wallet counters follow the purchase through resource listeners
 * that live while the box is enabled. Opening the panel selects the packs tab and may snap its row
 * to the coins or the gems; the snaps and the per-frame clamp share one formula for how far the
 * row may move. The box template at the end builds the whole tree and wires its handles.
 */
#include "ui/shop/UIShopPanel.h"

#include "ui/spin/SpinLucky.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/DataHolder.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "level/elements/RewardedVideo.h"
#include "progression/ShopPurchase.h"
#include "services/GameAnalytics.h"
#include "ui/BoxSetup.h"
#include "hud/UIGameController.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/kit/UIKit.h"
#include "ui/shop/TabController.h"
#include "ui/spin/SpinLucky.h"

namespace game {

using engine::Color;
using engine::Localization;

namespace {

// An empty handle is skipped, so an offer need not have each of its buttons wired.
void Active(const engine::Handle<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}

// Called after the purchase or grant has gone through: if the box can't be set up, the player
// still keeps the items.
void ShowClaim(std::span<const ResourceItem> items) {
  if (auto* panel = UIClaimResourcePanel::Setup(items)) panel->Show();
}

// Both events go out whatever was bought, a pure coin pack included, so a listener can't conclude
// from them that a shield or heart was in the offer.
void PostItemsBought() {
  if (auto* hub = EventDispatcher::Instance()) {
    hub->PostEvent(EventID::BuyItemShield);
    hub->PostEvent(EventID::BuyItemHeart);
  }
}

// The no-video message pops in (the spinner's waiting state of the offers).
void PopNotVideo(const engine::Handle<engine::GameObject>& go) {
  if (auto* n = go.Get()) {
    n->SetActive(true);
    // The scale is put back to 0.6 each time, so a repeated message pops again instead of tweening
    // from full size to full size.
    n->transform().SetLocalScale({0.6f, 0.6f});
    engine::Tween::Scale(n->transform(), {1, 1}, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
}

// `price` carries no currency of its own: the offer's currencyType decides what it is paid in.
// `adsPrice` is a number of videos.
ResourceItem Item(ResourceType type, int quantity, int price = 0, int adsPrice = 0) {
  ResourceItem i;
  i.type = type;
  i.quantity = quantity;
  i.price = price;
  i.adsPrice = adsPrice;
  return i;
}

// Tries the picture for this quantity of the type first, then the type's default sprite, and last
// a star, so a card gets a sprite name even for a type that has neither.
std::string PictureOf(const ResourceItem& item) {
  if (auto pile = DataHolder::Instance().GetSpriteResource(item.type, item.quantity)) return *pile;
  auto& d = DataHolder::Instance().defaultResourceTypeSprites;
  auto it = d.find(item.type);
  return it != d.end() ? it->second : "icon_star";
}

}  // namespace

// --- offers ------------------------------------------------------------------------------

void Shopitem::OnEnable() {
  // Video progress lasts only while the component stays enabled; each enabling starts again at 0.
  adsCount = 0;
  Refresh();
}

void Shopitem::Refresh() {
  // Everything below reads the first item, which an empty list does not have.
  if (resourceItems.empty()) return;
  const ResourceItem& first = resourceItems.front();
  if (auto* t = txtadsPrice.Get()) t->SetText(std::to_string(adsCount) + "/" + std::to_string(first.adsPrice));
  if (auto* t = txtQuantity.Get()) t->SetText("x" + std::to_string(first.quantity));
  if (auto* t = txtPrice.Get()) t->SetText(std::to_string(first.price));
  // The three buttons sit on the same spot of the card, so exactly the one matching the currency
  // may be active.
  Active(btnWatchAds, currencyType == ResourceType::WatchAds);
  Active(btnBuyGem, currencyType == ResourceType::Gem);
  Active(btnBuyCoin, currencyType == ResourceType::Coin);
  // A no-video message stays up until the next refresh clears it.
  Active(notVideo, false);
}

void Shopitem::BuyClick() {
  if (resourceItems.empty()) return;
  if (currencyType == ResourceType::WatchAds) return WatchClick();  // paid with videos, not a wallet
  // The first item's price pays for the whole list: the starter pack's 40 gems buy 3000 coins, 3
  // hearts and 3 shields.
  const int price = resourceItems.front().price;
  if (ShopPurchase::BuyWithCurrency(currencyType, price, resourceItems)) {
    buySuccesful = true;
    ShowClaim(resourceItems);
    PostItemsBought();
  } else if (currencyType == ResourceType::Coin) {
    // The box is given the shortfall, not the price: with 650 coins and a price of 900 it gets
    // 250. A failed gem purchase ends without a message.
    if (auto* box = NotEnoughCoins::Setup(price - GameData::Coins())) box->Show();
  }
}

void Shopitem::WatchClick() {
  // The video's callbacks arrive later, when the card may be gone. They hold a handle and test it,
  // where a captured `this` could dangle.
  engine::Handle<Shopitem> h = this;
  RewardedVideo::Show("shop_item_" + ToString(resourceItems.empty() ? ResourceType::Coin : resourceItems.front().type),
                      {[h] { if (h) h->OnRewardedAdsNotAvailable(); }, nullptr,
                       [h](bool success) { if (h) h->OnRewardedAdsClosed(success); }});
}

// Counts finished videos until the offer's adsPrice is reached, then grants the list and starts
// over. With adsPrice 3 the first two videos only move the label to 1/3 and 2/3; the third grants
// the items and brings it back to 0/3. An adsPrice of 0 grants on every finished video.
void Shopitem::OnRewardedAdsClosed(bool success) {
  if (!success || resourceItems.empty()) return;
  engine::Time::SetTimeScale(1);
  PostItemsBought();
  ++adsCount;
  const int adsPrice = resourceItems.front().adsPrice;
  Refresh();
  if (adsPrice > 0 && adsCount < adsPrice) return;
  // Reset before the last Refresh, which would otherwise leave a full count on the label.
  if (adsPrice > 0) adsCount = 0;
  ShopPurchase::GrantForVideo(resourceItems);
  ShowClaim(resourceItems);
  Refresh();
}

void Shopitem::OnRewardedAdsNotAvailable() {
  engine::Time::SetTimeScale(1);
  PopNotVideo(notVideo);
}

// packId becomes part of the name handed to RewardedVideo, for example "shop_free_coins". As with
// the offers, the callbacks go through a tested handle.
void FreeVideoPack::WatchClick() {
  engine::Handle<FreeVideoPack> h = this;
  RewardedVideo::Show("shop_" + packId, {[h] { if (h) PopNotVideo(h->notVideo); }, nullptr,
                                         [h](bool success) { if (h) h->OnRewardedAdsClosed(success); }});
}

// There is no counter here: one finished video grants the whole list, and the pack can be watched
// again straight away.
void FreeVideoPack::OnRewardedAdsClosed(bool success) {
  if (!success) return;
  ShopPurchase::GrantForVideo(resourceItems);
  GameAnalytics::LogEarnVirtualCurrency("shop_" + packId, resourceItems);
  for (auto& item : resourceItems)
    GameAnalytics::LogGetItem(item.type, item.quantity, "watch_ads", "shop_", "shop_");
  GameData::SetCoinReceived(GameData::CoinReceived() + 50);
  ShowClaim(resourceItems);
}

// --- the panel ------------------------------------------------------------------------------

UIShopPanel* UIShopPanel::Setup() { return LoadBox(instance); }

// The row is snapped after the box is shown. A `scrollTo` that is neither of the two constants
// leaves the row where it last rested.
void UIShopPanel::Show(int preferTabIndex, int scrollTo) {
  (void)preferTabIndex;  // the panel always opens on its packs
  if (auto* tc = tabController.Get()) {
    tc->defaultTabIndex = TAB_PACK;
    tc->SelectTab(TAB_PACK);
  }
  BaseBox::Show();
  if (scrollTo == SCROLL_TO_GEM) SnapToGem();
  else if (scrollTo == SCROLL_TO_COIN) SnapToCoin();
}

namespace {
// How far the pack row's centre may sit from the view's centre (local units,
// so the box's appear scale does not matter).
float RowReach(const engine::RectTransform& content, const engine::RectTransform& view) {
  // Both rects are centred, so the row can shift by half of its extra width to either side. The
  // 2670 wide pack row in its 1660 wide view gives 505. A row narrower than the view gives 0 and
  // stays centred.
  return std::max(0.f, (content.rect().w - view.rect().w) / 2);
}
}  // namespace

void UIShopPanel::SnapToCoin() {
  auto* c = packContentTransform.Get();
  auto* s = scrollRectPack.Get();
  if (!c || !s) return;
  // Leftover scroll speed would carry the row away from the position set next.
  s->StopMovement();
  // The full positive reach shows the row's left end: shifted by 505, its left edge at -1335 lands
  // on -830, the view's left edge.
  c->SetAnchoredPosition({RowReach(*c, *s->GetComponent<engine::RectTransform>()), c->anchoredPosition().y});
}

void UIShopPanel::SnapToGem() {
  auto* c = packContentTransform.Get();
  auto* s = scrollRectPack.Get();
  auto* gem = gemTargetTransform.Get();
  if (!c || !s || !gem) return;
  s->StopMovement();
  // The gem section's start comes to the view's left edge, as far as the row reaches.
  auto& view = *s->GetComponent<engine::RectTransform>();
  float reach = RowReach(*c, view);
  // The marker stands at -15 in the row, so x is -830 + 15 = -815. The clamp stops that at -505,
  // the row's right end, where the free gems card is centred at -340, second from the left.
  float x = -view.rect().w / 2 - gem->anchoredPosition().x;
  c->SetAnchoredPosition({std::clamp(x, -reach, reach), c->anchoredPosition().y});
}

void UIShopPanel::SpinClick() {
  // Counts openings of the spin box from this panel, before it is known whether the box can be set
  // up.
  GameData::SetSessionSpin(GameData::SessionSpin() + 1);
  const bool inGameplay = UIGameController::instance != nullptr;
  // During a level the shop stays open below the spin box, which is why the box is raised further
  // down; elsewhere the shop closes first.
  if (!inGameplay) Close();
  if (auto* spin = SpinLucky::Setup()) {
    spin->Show();
    // Over the HUD and the panel it came from.
    if (inGameplay && spin->popupCanvas) spin->popupCanvas->SetSortingOrder(25);
  }
}

void UIShopPanel::OnEnableBox() {
  BaseBox::OnEnableBox();
  // These listeners capture a bare `this`, so they must not outlive the box; OnDisableBox drops
  // them.
  coinSub_ = GameData::RegisterResourceListener(ResourceType::Coin, [this](ResourceType) { RefreshWallet(); });
  gemSub_ = GameData::RegisterResourceListener(ResourceType::Gem, [this](ResourceType) { RefreshWallet(); });
  // Changes made while the box was disabled reached no listener, so the counters are read once
  // here.
  RefreshWallet();
}

void UIShopPanel::OnDisableBox() {
  BaseBox::OnDisableBox();
  coinSub_.Reset();
  gemSub_.Reset();
}

void UIShopPanel::RefreshWallet() {
  if (auto* t = txtCoins.Get()) t->SetText(std::to_string(GameData::Coins()));
  if (auto* t = txtGems.Get()) t->SetText(std::to_string(GameData::Gems()));
}

// --- the template -----------------------------------------------------------------------------

namespace {

// CARD_W also serves the row's spacing and PackRowClip's edge test, so a card of another width in
// the row would be shown and hidden at the wrong places.
constexpr float CARD_W = 300, CARD_H = 500, CARD_GAP = 30;

// Keeps the pack row inside its reach and hides cards that have left the
// view (there is no clipping mask), all in local units.
class PackRowClip : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> view, content;
  void LateUpdate() override {
    // Both handles are filled in after the component is added, so a frame without them does
    // nothing.
    if (!view || !content) return;
    float reach = RowReach(*content, *view);
    engine::Vec2 at = content->anchoredPosition();
    if (at.x > reach || at.x < -reach) {
      content->SetAnchoredPosition({std::clamp(at.x, -reach, reach), at.y});
      // Without this the scroll's remaining speed would push against the end again on the next
      // frame. The lookup works because the clip sits on the same object as the ScrollRect.
      if (auto* s = GetComponent<engine::ScrollRect>()) s->StopMovement();
    }
    // Read after the clamp, so that the cards are judged by the corrected position.
    const float half = view->rect().w / 2, x0 = content->anchoredPosition().x;
    for (auto* child : content->transform().children()) {
      auto* rt = child->gameObject()->GetComponent<engine::RectTransform>();
      // Only children whose name starts with "Card" are switched. The snap markers stay active,
      // and a new card in the row needs that prefix to be hidden at the edges.
      if (!rt || child->gameObject()->name().rfind("Card", 0) != 0) continue;
      // With the row at 280, the card centred at 495 spans 625 to 925. The view ends at 830, so
      // 205 units are inside, above the 198 needed, and it shows. With the row at 300 only 185 are
      // inside and it hides.
      float l = x0 + rt->anchoredPosition().x - CARD_W / 2, r = l + CARD_W;
      // A card shows while at least two thirds of it are inside the view.
      child->gameObject()->SetActive(std::min(r, half) - std::max(l, -half) >= CARD_W * 0.66f);
    }
  }
};

// The frame common to offers and free packs. It pictures a single item, so a bundle is represented
// by the one its caller passes.
engine::GameObject* MakeCard(engine::GameObject* parent, const std::string& name, const ResourceItem& shown,
                             const std::string& title, engine::Vec2 pos, Color tint) {
  engine::GameObject* card = kit::Node(name, parent, pos, {CARD_W, CARD_H});
  kit::MakeImage(card, "Bg", "kit_panel", {0, 0}, {CARD_W, CARD_H}, true)->color = tint;
  kit::MakeText(card, "TxtTitle", title, {0, 200}, {CARD_W - 20, 60}, 36, kit::TextDark(), true);
  kit::MakeImage(card, "Glow", "particle_soft", {0, 50}, {260, 260})->color = Color{1, 0.95f, 0.6f, 0.7f};
  auto* icon = kit::MakeImage(card, "Icon", PictureOf(shown), {0, 50}, {190, 190});
  icon->preserveAspect = true;
  return card;
}

Shopitem* MakeOffer(engine::GameObject* parent, const std::string& name, std::vector<ResourceItem> items,
                    ResourceType currency, const std::string& title, engine::Vec2 pos, Color tint) {
  // Reads the first item, so `items` must not be empty, and this has to come before the list is
  // moved into the offer below.
  engine::GameObject* card = MakeCard(parent, name, items.front(), title, pos, tint);
  auto* offer = card->AddComponent<Shopitem>();
  offer->resourceItems = std::move(items);
  offer->currencyType = currency;
  offer->txtQuantity = kit::MakeText(card, "GoQuantity", "", {0, -90}, {CARD_W - 20, 64}, 50, kit::TextYellow(), true, 4);
  offer->goQuantity = offer->txtQuantity->gameObject();
  engine::Handle<Shopitem> h = offer;
  auto* coin = kit::MakeButton(card, "BtnBuyCoin", "", kit::ButtonStyle::Gold, kit::IconSprite(kit::IconKind::Coin),
                               {0, -190}, {260, 100});
  kit::Bind(coin, [h] { if (h) h->BuyClick(); });
  auto* gem = kit::MakeButton(card, "BtnBuyGem", "", kit::ButtonStyle::Primary, kit::IconSprite(kit::IconKind::Gem),
                              {0, -190}, {260, 100});
  kit::Bind(gem, [h] { if (h) h->BuyClick(); });
  auto* video = kit::MakeButton(card, "BtnWatchAds", "", kit::ButtonStyle::Primary, kit::IconSprite(kit::IconKind::Video),
                                {0, -190}, {260, 100});
  kit::Bind(video, [h] { if (h) h->WatchClick(); });
  offer->btnBuyCoin = coin->gameObject();
  offer->btnBuyGem = gem->gameObject();
  offer->btnWatchAds = video->gameObject();
  // Gives null when the button has no "Label" child; Refresh then skips that text.
  auto label = [](engine::Button* b) {
    auto* l = b->transform().Find("Label");
    return l ? l->gameObject()->GetComponent<engine::Text>() : nullptr;
  };
  // One price text shows on whichever buy button the currency picks.
  offer->txtPrice = currency == ResourceType::Gem ? label(gem) : label(coin);
  offer->txtadsPrice = label(video);
  offer->notVideo = kit::MakeText(card, "TxtNotVideo", Localization::Get("shop_no_video"), {0, -120}, {CARD_W, 40}, 26,
                                  Color{0.85f, 0.15f, 0.1f, 1}, true)->gameObject();
  // Comes last because it fills the texts and picks the button through the handles set above.
  offer->Refresh();
  return offer;
}

// `id` names both the card and the pack. The quantity and button text are fixed here, since a free
// pack has no count or price to refresh.
FreeVideoPack* MakeFreePack(engine::GameObject* parent, const std::string& id, ResourceItem item, engine::Vec2 pos) {
  engine::GameObject* card = MakeCard(parent, "Card_" + id, item, Localization::Get("common_free"), pos, Color{0.8f, 1, 0.82f, 1});
  auto* pack = card->AddComponent<FreeVideoPack>();
  pack->packId = id;
  pack->resourceItems = {item};
  kit::MakeText(card, "GoQuantity", "x" + std::to_string(item.quantity), {0, -90}, {CARD_W - 20, 64}, 50,
                kit::TextYellow(), true, 4);
  auto* video = kit::MakeButton(card, "BtnWatchAds", Localization::Get("common_watch_video"), kit::ButtonStyle::Primary,
                                kit::IconSprite(kit::IconKind::Video), {0, -190}, {260, 100});
  kit::Bind(video, [h = engine::Handle<FreeVideoPack>(pack)] { if (h) h->WatchClick(); });
  pack->notVideo = kit::MakeText(card, "TxtNotVideo", Localization::Get("shop_no_video"), {0, -120}, {CARD_W, 40}, 26,
                                 Color{0.85f, 0.15f, 0.1f, 1}, true)->gameObject();
  // Offers hide this message in Refresh; a free pack has none, so it is hidden by hand.
  pack->notVideo->SetActive(false);
  return pack;
}

}  // namespace

void UIShopPanel::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::SHOP_BOX, [] {
    auto f = kit::BuildBoxFrame("PanelShop", Localization::Get("home_shop"), {1800, 1000});
    auto* box = f.root->AddComponent<UIShopPanel>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    // The button handlers below share this handle, so a click that arrives after the box is gone
    // does nothing.
    engine::Handle<UIShopPanel> h = box;
    kit::Bind(f.close, [h] { if (h) h->Close(); });
    engine::GameObject* body = f.body;
    box->txtCoins = kit::MakeCounter(body, "Coins", kit::IconKind::Coin, "0", {-700, 400}, 260);
    box->txtGems = kit::MakeCounter(body, "Gems", kit::IconKind::Gem, "0", {-420, 400}, 220);
    auto* spin = kit::MakeButton(body, "BtnSpin", Localization::Get("home_spin"), kit::ButtonStyle::Gold, "icon_free_spin",
                                 {690, 400}, {300, 110});
    kit::Bind(spin, [h] { if (h) h->SpinClick(); });
    auto* tabs = MakeTabController(body, "TabController",
                                   {Localization::Get("shop_tab_premium"), Localization::Get("shop_tab_packs"),
                                    Localization::Get("shop_tab_items")},
                                   {130, 400}, 840);
    tabs->defaultTabIndex = TAB_PACK;
    box->tabController = tabs;
    const Color coinTint{1, 0.94f, 0.75f, 1}, gemTint{0.85f, 0.9f, 1, 1}, itemTint{1, 0.86f, 0.86f, 1};

    // Premium: bundles for gems.
    engine::GameObject* premium = kit::Node("ViewPremium", body, {0, -70}, {1700, 760});
    // The price sits on the first item of a bundle because that is the one the offer reads; the
    // hearts and shields after it carry none.
    ResourceItem bundle = Item(ResourceType::Coin, 3000, 40);
    MakeOffer(premium, "CardStarter", {bundle, Item(ResourceType::ItemHeart, 3), Item(ResourceType::ItemShield, 3)},
              ResourceType::Gem, Localization::Get("shop_starter_pack"), {-330, 0}, gemTint);
    ResourceItem big = Item(ResourceType::Coin, 8000, 90);
    MakeOffer(premium, "CardHero", {big, Item(ResourceType::ItemHeart, 6), Item(ResourceType::ItemShield, 6),
                                    Item(ResourceType::FreeSpinTicket, 2)},
              ResourceType::Gem, Localization::Get("shop_hero_pack"), {0, 0}, gemTint);
    ResourceItem dbl = Item(ResourceType::DoubleCoin, 1, 120);
    dbl.countable = false;
    MakeOffer(premium, "CardDoubleCoin", {dbl}, ResourceType::Gem, Localization::Get("shop_double_coin"), {330, 0}, gemTint);

    // Packs: a side-scrolling row, coins first, then gems.
    engine::GameObject* packs = kit::Node("ViewPacks", body, {0, -70}, {1700, 760});
    engine::GameObject* viewport = kit::Node("ScrollRectPack", packs, {0, -20}, {1660, 560});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;  // PackRowClip keeps it in reach
    // Must equal the number of slots filled below, at(0) to at(7). The width is 8 * 300 for the
    // cards plus 9 * 30 for the gaps, one at each end included: 2670.
    constexpr int CARDS = 8;
    const float contentW = CARDS * CARD_W + (CARDS + 1) * CARD_GAP;
    engine::GameObject* content = kit::Node("PackContent", viewport, {0, 0}, {contentW, 560});
    auto* crt = content->GetComponent<engine::RectTransform>();
    scroll->content = crt;
    box->scrollRectPack = scroll;
    box->packContentTransform = crt;
    // Card centres measured from the row's centre: slot 0 is at -1335 + 30 + 150 = -1155 and each
    // further one 330 to the right, which puts slot 7 at 1155.
    auto at = [&](int i) { return engine::Vec2{-contentW / 2 + CARD_GAP + CARD_W / 2 + i * (CARD_W + CARD_GAP), 0}; };
    box->coinTargetTransform = kit::Node("CoinTarget", content, at(0) - engine::Vec2{CARD_W / 2 + CARD_GAP, 0}, {10, 10})
                                   ->GetComponent<engine::RectTransform>();
    MakeFreePack(content, "free_coins", Item(ResourceType::Coin, 100), at(0));
    MakeOffer(content, "CardCoins1", {Item(ResourceType::Coin, 1000, 10)}, ResourceType::Gem,
              Localization::Get("shop_coins_small"), at(1), coinTint);
    MakeOffer(content, "CardCoins2", {Item(ResourceType::Coin, 5500, 50)}, ResourceType::Gem,
              Localization::Get("shop_coins_medium"), at(2), coinTint);
    MakeOffer(content, "CardCoins3", {Item(ResourceType::Coin, 12000, 100)}, ResourceType::Gem,
              Localization::Get("shop_coins_large"), at(3), coinTint);
    // Half a card and a gap left of slot 4: 165 - 180 = -15, just past the last coin card. It has
    // to move along if cards are added before the gems.
    box->gemTargetTransform = kit::Node("GemTarget", content, at(4) - engine::Vec2{CARD_W / 2 + CARD_GAP, 0}, {10, 10})
                                  ->GetComponent<engine::RectTransform>();
    MakeFreePack(content, "free_gems", Item(ResourceType::Gem, 3), at(4));
    // The price stays 0 and the fourth argument asks for three videos for the 10 gems.
    MakeOffer(content, "CardGemsVideo", {Item(ResourceType::Gem, 10, 0, 3)}, ResourceType::WatchAds,
              Localization::Get("shop_gems_video"), at(5), gemTint);
    MakeOffer(content, "CardGems1", {Item(ResourceType::Gem, 25, 2500)}, ResourceType::Coin,
              Localization::Get("shop_gems_small"), at(6), gemTint);
    MakeOffer(content, "CardGems2", {Item(ResourceType::Gem, 60, 5500)}, ResourceType::Coin,
              Localization::Get("shop_gems_medium"), at(7), gemTint);
    // Needs scrollRectPack and packContentTransform, both set above; without them it would return
    // and leave the row centred.
    box->SnapToCoin();  // the row rests on the coins
    auto* clip = viewport->AddComponent<PackRowClip>();
    clip->view = viewport->GetComponent<engine::RectTransform>();
    clip->content = crt;
    auto* toCoins = kit::MakeButton(packs, "BtnSnapCoin", Localization::Get("shop_coins"), kit::ButtonStyle::Secondary,
                                    kit::IconSprite(kit::IconKind::Coin), {-200, 330}, {320, 90});
    kit::Bind(toCoins, [h] { if (h) h->SnapToCoin(); });
    auto* toGems = kit::MakeButton(packs, "BtnSnapGem", Localization::Get("shop_gems"), kit::ButtonStyle::Secondary,
                                   kit::IconSprite(kit::IconKind::Gem), {200, 330}, {320, 90});
    kit::Bind(toGems, [h] { if (h) h->SnapToGem(); });

    // Items: hearts and shields for coins or videos.
    engine::GameObject* items = kit::Node("ViewItems", body, {0, -70}, {1700, 760});
    // One video is enough here: the label starts at 0/1 and the first finished video grants the
    // heart.
    MakeOffer(items, "CardHeart1", {Item(ResourceType::ItemHeart, 1, 0, 1)}, ResourceType::WatchAds,
              Localization::Get("item_heart"), {-495, 0}, itemTint);
    MakeOffer(items, "CardHeart3", {Item(ResourceType::ItemHeart, 3, 900)}, ResourceType::Coin,
              Localization::Get("item_heart"), {-165, 0}, itemTint);
    MakeOffer(items, "CardShield1", {Item(ResourceType::ItemShield, 1, 0, 1)}, ResourceType::WatchAds,
              Localization::Get("item_shield"), {165, 0}, itemTint);
    MakeOffer(items, "CardShield3", {Item(ResourceType::ItemShield, 3, 900)}, ResourceType::Coin,
              Localization::Get("item_shield"), {495, 0}, itemTint);

    // The views must follow the order of the titles given to MakeTabController, or a tab would
    // open another tab's cards.
    tabs->tabs[0].detailView = premium;
    tabs->tabs[1].detailView = packs;
    tabs->tabs[2].detailView = items;
    return f.root;
  });
}

}  // namespace game
