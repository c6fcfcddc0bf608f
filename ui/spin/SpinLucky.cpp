/*
 * Builds, draws and runs the prize wheel box and the offer that opens when coins fall short. The
 * spin buttons end in Take, which has LuckySpin settle the spin, locks the box through spinning_
 * and starts the Spin routine; Spin turns the wheel to the settled slot and FinishSpin unlocks the
 * box and shows the prize. Because the balance already holds the prize while the wheel turns,
 * spinning_ also mutes the wallet listeners and the countdown. The offer hands control back
 * through a stored action that leads to SpinAds. RegisterTemplate must have run for a box before
 * its Setup can load it.
 */
#include "ui/spin/SpinLucky.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "core/DataHolder.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/audio/AudioManager.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Localization.h"
#include "level/elements/RewardedVideo.h"
#include "services/GameAnalytics.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/fx/UIEffects.h"
#include "ui/kit/UIKit.h"
#include "ui/shop/UIShopPanel.h"

namespace game {

using engine::Color;
using engine::Localization;
using engine::Vec2;

namespace {

constexpr float PI = 3.14159265f;
constexpr float WHEEL_SIZE = 640;
constexpr int LEDS = 20;

// An empty handle, or one whose object is gone, is skipped, so callers can pass optional parts
// such as a close button the frame did not supply.
void Active(const engine::Handle<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}

// Picks the icon in order: the item's own sprite, the default of its type, then a star. An empty
// default counts as missing.
std::string SpriteOf(const ResourceItem& item) {
  if (!item.spriteUI.empty()) return item.spriteUI;
  auto& defaults = DataHolder::Instance().defaultResourceTypeSprites;
  if (auto it = defaults.find(item.type); it != defaults.end() && !it->second.empty()) return it->second;
  return "icon_star";
}

// Slot i sits clockwise from the pointer, so a turn of 15 + 30 i degrees
// (counter-clockwise) brings its centre under the pointer at the top.
float SlotAngle(int i) { return 75.f - 30.f * static_cast<float>(i); }

// Wedge i covers 30i to 30i + 30 degrees, so its centre lies at 30i + 15. That has to agree with
// SlotAngle: slot 0 at 75 degrees is the centre of wedge 2 (60 to 90). Changing the wedge count or
// the start angle here moves the painted borders away from the icons.
void PaintWheel(engine::Painter& p) {
  using engine::Paint;
  const unsigned cols[] = {0xFF6B6B, 0xFFD36B, 0x6FD86B, 0x6BB8FF, 0xC47DFF, 0xFF9E5C};
  p.FillCircle({0.02f, -0.05f}, 0.99f, Paint::Solid(Color{0.05f, 0.03f, 0.12f, 0.35f}).Soft(0.03f));
  p.FillCircle({}, 0.98f, Paint::Solid(Color::Rgb(0xF2B233)));
  p.FillCircle({}, 0.93f, Paint::Solid(Color::Rgb(0x5A2A8C)));
  for (int i = 0; i < 12; ++i) {
    std::vector<Vec2> fan = {{0, 0}};
    // Nine rim points, 3.75 degrees apart, stand in for the arc; with the hub point they make a
    // ten-cornered polygon.
    for (int k = 0; k <= 8; ++k) {
      float a = (30.f * static_cast<float>(i) + 30.f * static_cast<float>(k) / 8.f) * PI / 180.f;
      fan.push_back(Vec2{std::cos(a), std::sin(a)} * 0.9f);
    }
    // Six colours over twelve wedges: neighbours differ, and opposite wedges (i and i + 6) share a
    // colour.
    Color c = Color::Rgb(cols[i % 6]);
    p.FillPolygon(fan, Paint::Radial(engine::Lighter(c, 0.25f), c, {0, 0}, 0.9f));
    float a = 30.f * static_cast<float>(i) * PI / 180.f;
    p.Line({0, 0}, Vec2{std::cos(a), std::sin(a)} * 0.9f, 0.018f, Paint::Solid(Color{1, 1, 1, 0.85f}));
  }
  p.FillCircle({}, 0.2f, Paint::Solid(Color::Rgb(0xF2B233)));
  p.FillCircle({}, 0.15f, Paint::Linear(Color::Rgb(0xFFF3C4), Color::Rgb(0xE8A21E), {0, 0.15f}, {0, -0.15f}));
}

void PaintPointer(engine::Painter& p) {
  using engine::Paint;
  p.FillPolygon({{-0.55f, 0.7f}, {0.55f, 0.7f}, {0, -0.85f}}, Paint::Solid(Color::Rgb(0x8E1E1E)));
  p.FillPolygon({{-0.42f, 0.6f}, {0.42f, 0.6f}, {0, -0.68f}}, Paint::Linear(Color::Rgb(0xFF7A6B), Color::Rgb(0xD62F2F), {0, 0.6f}, {0, -0.6f}));
  p.FillCircle({0, 0.5f}, 0.16f, Paint::Solid(Color::White()));
}

void RegisterArt() {
  static bool done = false;
  if (done) return;
  done = true;
  for (auto [name, size, paint] : {std::tuple{"spin_wheel", 512, &PaintWheel}, std::tuple{"spin_pointer", 128, &PaintPointer}}) {
    engine::ArtRecipe r;
    r.width = r.height = size;
    // Half the size as the unit lets the paint functions work in coordinates from -1 to 1: at 512
    // pixels, 1.0 is 256 pixels from the centre.
    r.unit = static_cast<float>(size) / 2.f;
    r.pixelsPerUnit = static_cast<float>(size);
    r.paint = paint;
    engine::Sprites::RegisterArt(name, r);
  }
}

}  // namespace

// --- SpinLucky ----------------------------------------------------------------------

SpinLucky* SpinLucky::Setup() { return LoadBox(instance); }

void SpinLucky::OnAwake() {
  if (!instance) instance = this;
  if (auto* b = btnInfo.Get()) b->SetActive(false);
}

void SpinLucky::OnEnableBox() {
  BaseBox::OnEnableBox();
  // A flag left true would make Close and every spin button return at once, so each opening starts
  // unlocked.
  spinning_ = false;
  Active(btnClose, true);
  if (auto* b = btnSpin.Get()) b->SetInteractable(true);
  // A free spin is there when the day's is due or a ticket is held; the day's
  // is only spent when it is taken.
  RefreshButtons();
  // Silent during a turn, since ShowWallet would print the full balance and give the prize away
  // early. FinishSpin calls ShowWallet itself to catch up.
  coinSub_ = GameData::RegisterResourceListener(ResourceType::Coin, [this](ResourceType) { if (!spinning_) ShowWallet(); });
  gemSub_ = GameData::RegisterResourceListener(ResourceType::Gem, [this](ResourceType) { if (!spinning_) ShowWallet(); });
  ShowWallet();
  // Started after RefreshButtons, because the routine reads isFreeSpin: with a ticket in hand it
  // must find the flag set and leave the free button alone.
  countdown_ = StartCoroutine(CountDownTime());
}

// Undoes what OnEnableBox set up. The countdown loop has no end of its own, so without the stop
// each reopening would add another one.
void SpinLucky::OnDisableBox() {
  coinSub_.Reset();
  gemSub_.Reset();
  engine::Routines::Stop(countdown_);
  countdown_ = {};
  isFreeSpin = false;
  BaseBox::OnDisableBox();
}

void SpinLucky::Close() {
  if (spinning_) return;  // the back key too: the wheel finishes first
  BaseBox::Close();
}

void SpinLucky::RefreshButtons() {
  isFreeSpin = LuckySpin::FreeSpinDue() || LuckySpin::HoldsTicket();
  if (isFreeSpin) SetFreeSpin();
  else {
    Active(btnFreeSpin, false);
    if (auto* b = btnSpin.Get()) b->gameObject()->SetActive(true);
    Active(timerPanel, true);
  }
  SetTextPrices();
}

// Changes only what is visible; the caller sets isFreeSpin. RefreshButtons and the countdown share
// it.
void SpinLucky::SetFreeSpin() {
  if (auto* b = btnSpin.Get()) b->gameObject()->SetActive(false);
  Active(btnFreeSpin, true);
  Active(timerPanel, false);
}

void SpinLucky::SetTextPrices() {
  // BASE_PRICE is the floor, so a stored price of 0 still shows and tests as the base price.
  // SpinCoins compares the wallet with this field, which is why it calls this first.
  prices = std::max(LuckySpin::BASE_PRICE, GameData::CurrentPrices());
  if (auto* t = txtCoinsSpin.Get()) t->SetText(Helper::FormatCount(prices));
}

void SpinLucky::ShowWallet() {
  if (auto* t = txtCoins.Get()) t->SetText(Helper::FormatCount(GameData::Coins()));
  if (auto* t = txtGems.Get()) t->SetText(Helper::FormatCount(GameData::Gems()));
  int tickets = GameData::GetTotalResource(ResourceType::FreeSpinTicket);
  if (auto* t = txtTickets.Get()) {
    t->gameObject()->SetActive(tickets > 0);
    t->SetText(Localization::Get("spin_tickets", {{"COUNT", std::to_string(tickets)}}));
  }
}

// Asks LuckySpin for the remaining seconds on each pass instead of counting down, so a late tick
// causes no drift. When the time reaches 0 with the box open, the free button appears without a
// reopening. The wait sits outside the condition, so passes with nothing to do also yield.
engine::Routine SpinLucky::CountDownTime() {
  for (;;) {
    if (!spinning_ && !isFreeSpin) {
      totalTime = LuckySpin::SecondsToFreeSpin();
      if (totalTime <= 0) {
        isFreeSpin = true;
        SetFreeSpin();
      } else if (auto* t = txtTimer.Get()) {
        t->SetText(Localization::Get("spin_next_free_in", {{"TIME", Helper::getFormattedTimeFromSeconds(static_cast<double>(totalTime))}}));
      }
    }
    co_await engine::WaitSecondsRealtime(1);
  }
}

void SpinLucky::SpinCoins() {
  if (spinning_) return;
  if (isFreeSpin) return FreeSpinClick();
  SetTextPrices();
  if (GameData::Coins() < prices) {
    // The offer may run the action long after this call, so it keeps a handle that can be tested,
    // not a bare pointer.
    engine::Handle<SpinLucky> h = this;
    if (auto* offer = UINotEnoughCoinsSpin::Setup()) offer->Show([h] { if (h) h->SpinAds(); });
    return;
  }
  Take(SpinPayment::Coins);
}

void SpinLucky::FreeSpinClick() {
  if (spinning_) return;
  // The day's spin goes first, so a ticket is kept for as long as that one is due.
  if (LuckySpin::FreeSpinDue()) return Take(SpinPayment::DailyFree);
  if (LuckySpin::HoldsTicket()) return Take(SpinPayment::Ticket);
  // Neither is there any more (a ticket spent elsewhere): back to the paid button.
  RefreshButtons();
}

void SpinLucky::SpinAds() {
  if (spinning_) return;
  isFreeSpin = true;
  Take(SpinPayment::Video);
}

// Common end of all four payments. When LuckySpin refuses, nothing is locked and only the price
// and wallet labels are refreshed. Otherwise the result is final before the wheel moves;
// everything after that is display and logging.
void SpinLucky::Take(SpinPayment payment) {
  auto outcome = LuckySpin::TakeSpin(payment);
  if (!outcome) {
    SetTextPrices();
    ShowWallet();
    return;
  }
  spinning_ = true;
  Active(btnClose, false);
  endValueRot = LuckySpin::EndAngle(outcome->index);
  if (payment == SpinPayment::Coins) {
    GameAnalytics::LogSpendVirtualCurrency("spin_coins", ResourceType::Coin, outcome->price, "");
  } else {
    // The free button gives way to the paid one, which is greyed out below, so no spin button can
    // be pressed during the turn. For a coin spin the paid button is already showing.
    Active(btnFreeSpin, false);
    if (auto* b = btnSpin.Get()) b->gameObject()->SetActive(true);
    Active(timerPanel, true);
  }
  if (auto* b = btnSpin.Get()) b->SetInteractable(false);
  // The wallet shows the price gone but not yet the prize: the wheel reveals it.
  const ResourceItem& p = outcome->prize;
  // Only plain coins or gems are held back; a prize with another detail counts as 0. Example: 100
  // coins, price 50, prize 20 coins. The balance is already 70, the label shows 70 - 20 = 50, and
  // FinishSpin brings it to 70.
  int prizeCoins = outcome->hasPrize && p.type == ResourceType::Coin && p.detail == ResourceDetail::None ? p.quantity : 0;
  int prizeGems = outcome->hasPrize && p.type == ResourceType::Gem && p.detail == ResourceDetail::None ? p.quantity : 0;
  if (auto* t = txtCoins.Get()) t->SetText(Helper::FormatCount(GameData::Coins() - prizeCoins));
  if (auto* t = txtGems.Get()) t->SetText(Helper::FormatCount(GameData::Gems() - prizeGems));
  if (auto* led = ledFx.Get()) {
    led->stopLed = false;
    led->OnOffLed();
  }
  // Written here because the countdown skips its update while the wheel turns, and the panel may
  // just have become visible.
  if (auto* t = txtTimer.Get())
    t->SetText(Localization::Get("spin_next_free_in", {{"TIME", Helper::getFormattedTimeFromSeconds(static_cast<double>(LuckySpin::SecondsToFreeSpin()))}}));
  StartCoroutine(Spin(*outcome));
}

// Takes the outcome by value: the caller's copy is gone after the first wait, while the routine
// still needs it at the end.
engine::Routine SpinLucky::Spin(SpinOutcome outcome) {
  engine::AudioManager::PlaySound("wheel");
  // Each turn counts up from 0, so endValueRot is an absolute angle and not an addition to where
  // the last spin stopped.
  angle = 0;
  float step = 10;
  while (static_cast<float>(endValueRot) - angle > 0) {
    step *= 0.995f;
    // The step shrinks by 0.5 percent a frame: 9.95 degrees, then 9.90, and so on. The floor of 1
    // takes over after about 460 frames and 1790 degrees. Without it the sum would level off near
    // 1990 degrees, and a larger end angle would never be reached.
    angle += std::max(1.f, step);
    // The last step can pass the target, so the drawn angle is capped and the wheel does not swing
    // back when the exact angle is set below.
    if (auto* w = wheelLucky.Get()) w->transform().SetLocalRotation(std::min(angle, static_cast<float>(endValueRot)));
    co_await engine::WaitFrames(1);
  }
  angle = static_cast<float>(endValueRot);
  if (auto* w = wheelLucky.Get()) w->transform().SetLocalRotation(angle);
  if (auto* led = ledFx.Get()) {
    led->stopLed = true;
    led->OnOffAllLed();
  }
  engine::AudioManager::PauseSoundGroup("wheel");
  // spinning_ is still true during this pause, so the box stays locked while the player sees the
  // winning slot.
  co_await engine::WaitSecondsRealtime(1);
  FinishSpin(outcome);
}

// Grants nothing, as the prize was booked in Take. It logs the spin, unlocks the box and shows the
// prize.
void SpinLucky::FinishSpin(const SpinOutcome& outcome) {
  const ResourceItem& prize = outcome.prize;
  // Day, ticket and video spins are all logged as free; only coin spins add a spend entry.
  const bool free = outcome.payment != SpinPayment::Coins;
  if (outcome.hasPrize) {
    GameAnalytics::LogGetItem(prize.type, prize.quantity, free ? "free_spin" : "spend_coin", "popup_spin_lucky", "spin_lucky");
    if (!free) GameAnalytics::LogSpendItem("popup_spin_lucky", prize.type, "spend_coin", outcome.price);
  }
  GameAnalytics::LogSpinLucky(GameData::CountResetSpin(), outcome.price, GameData::SessionSpin(),
                              outcome.hasPrize ? prize.quantity : 0, prize.type);
  spinning_ = false;
  ShowWallet();
  if (auto* b = btnSpin.Get()) b->SetInteractable(true);
  // Works out isFreeSpin afresh, which SpinAds had set without a due spin or a ticket, and shows
  // the price for the next spin.
  RefreshButtons();
  Active(btnClose, true);
  if (!outcome.hasPrize) return;
  ResourceItem shown[] = {prize};
  if (auto* panel = UIClaimResourcePanel::Setup(shown)) panel->Show();
}

void SpinLucky::RegisterTemplate() {
  RegisterArt();
  RegisterBoxTemplate(Constants::PathPrefabs::SPIN_LUCKY, [] {
    auto f = kit::BuildBoxFrame("SpinLucky", Localization::Get("spin_title"), {1560, 960});
    auto* box = f.root->AddComponent<SpinLucky>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    // The button callbacks hold this handle and test it, so a click after the box is gone does
    // nothing.
    engine::Handle<SpinLucky> h = box;
    if (f.close) {
      box->btnClose = f.close->gameObject();
      kit::Bind(f.close, [h] { if (h) h->Close(); });
    }

    // The wheel with its slots, the lights around it and the pointer on top.
    const Vec2 centre{-330, -40};
    engine::GameObject* ring = kit::Node("LedFx", f.body, centre, {10, 10});
    for (int i = 0; i < LEDS; ++i) {
      // Twenty lights, 18 degrees apart, at radius 355: just outside the wheel, whose radius is
      // 320. Even lights start lit and odd ones dark.
      float a = 2 * PI * static_cast<float>(i) / LEDS;
      engine::GameObject* light = kit::Node("Led" + std::to_string(i), ring, {std::cos(a) * 355, std::sin(a) * 355}, {50, 50});
      kit::MakeImage(light, "Off", "ui_round", {0, 0}, {30, 30})->color = Color::Rgb(0x8C6A3C);
      auto* on = kit::MakeImage(light, "On", "particle_soft", {0, 0}, {64, 64});
      on->color = Color::Rgb(0xFFE45C);
      (i % 2 ? on->gameObject() : light->transform().GetChild(0)->gameObject())->SetActive(false);
    }
    box->ledFx = ring->AddComponent<LedFx>();
    auto* wheel = kit::MakeImage(f.body, "WheelLucky", "spin_wheel", centre, {WHEEL_SIZE, WHEEL_SIZE});
    box->wheelLucky = wheel->rectTransform();
    auto slots = LuckySpin::Slots();
    // The position in Slots() is the same index that a spin outcome carries, so the order must
    // match or the wheel stops on the wrong icon.
    for (int i = 0; i < LuckySpin::SLOT_COUNT; ++i) {
      const SpinRewardItem& slot = slots[static_cast<size_t>(i)];
      float a = SlotAngle(i) * PI / 180.f;
      // The icon inside, the quantity towards the rim where the slot is widest.
      engine::GameObject* node = kit::Node("Slot" + std::to_string(i), wheel->gameObject(), {std::cos(a) * 200, std::sin(a) * 200}, {100, 100});
      // Points the node's up direction away from the hub. Slot 0 gets 75 - 90 = -15 degrees, so
      // the 15 degree turn that brings it to the pointer leaves it upright. The label then sits at
      // 200 + 78 = 278, inside the wedge edge at 0.9 * 320 = 288.
      node->transform().SetLocalRotation(SlotAngle(i) - 90.f);
      std::string sprite = "icon_gift", label = "?";
      // Anything but a filled resource slot keeps the gift icon and the question mark. Of several
      // items only the first is drawn.
      if (slot.typeGift == TypeGift::resource && !slot.resourceItems.empty()) {
        const ResourceItem& item = slot.resourceItems.front().resourceItem;
        sprite = SpriteOf(item);
        label = item.countable ? "x" + std::to_string(item.quantity) : "";
      }
      kit::MakeImage(node, "Icon", sprite, {0, 0}, {84, 84})->preserveAspect = true;
      kit::MakeText(node, "Txt", label, {0, 78}, {120, 42}, 32, Color::White(), true, 3);
    }
    // A child of the body and not of the wheel, so it stays at the top while the wheel turns.
    kit::MakeImage(f.body, "Pointer", "spin_pointer", {centre.x, centre.y + WHEEL_SIZE / 2 - 10}, {110, 110})->preserveAspect = true;

    // The right column: wallet, the spin buttons and the timer.
    box->txtCoins = kit::MakeCounter(f.body, "Coins", kit::IconKind::Coin, "0", {330, 300}, 300);
    box->txtGems = kit::MakeCounter(f.body, "Gems", kit::IconKind::Gem, "0", {330, 180}, 300);
    box->txtTickets = kit::MakeText(f.body, "TxtTickets", "", {400, 70}, {560, 56}, 38, kit::TextDark(), true);
    auto* spin = kit::MakeButton(f.body, "BtnSpin", Localization::Get("home_spin"), kit::ButtonStyle::Primary, "",
                                 {400, -90}, {520, 170});
    if (auto* label = spin->transform().Find("Label")) label->SetLocalPosition({0, 30});
    box->txtCoinsSpin = kit::MakePriceTag(spin->gameObject(), "Price", kit::IconKind::Coin, "50", {0, -38}, {240, 70});
    kit::Bind(spin, [h] { if (h) h->SpinCoins(); });
    box->btnSpin = spin;
    // Same place and size as the paid button; RefreshButtons shows one of the two at a time.
    auto* free = kit::MakeButton(f.body, "BtnFreeSpin", Localization::Get("spin_free"), kit::ButtonStyle::Gold,
                                 "icon_free_spin", {400, -90}, {520, 170});
    kit::Bind(free, [h] { if (h) h->FreeSpinClick(); });
    box->btnFreeSpin = free->gameObject();
    engine::GameObject* timer = kit::Node("TimerPanel", f.body, {400, -260}, {600, 70});
    timer->AddComponent<engine::Image>("kit_inset")->type = engine::Image::Type::Sliced;
    box->txtTimer = kit::MakeText(timer, "TxtTimer", "", {0, 0}, {580, 60}, 34, Color::White(), true, 3);
    box->timerPanel = timer;
    return f.root;
  });
}

// --- UINotEnoughCoinsSpin -------------------------------------------------------------

UINotEnoughCoinsSpin* UINotEnoughCoinsSpin::Setup() { return LoadBox(instance); }

void UINotEnoughCoinsSpin::OnAwake() {
  if (!instance) instance = this;
}

// Stores the action before the box opens, replacing one left from an earlier offer that was closed
// without a video.
void UINotEnoughCoinsSpin::Show(std::function<void()> action) {
  watchAdsFinished = std::move(action);
  BaseBox::Show();
}

void UINotEnoughCoinsSpin::OnEnableBox() {
  BaseBox::OnEnableBox();
  if (popupCanvas) popupCanvas->SetSortingOrder(26);  // above the wheel, also in gameplay
  Active(txtNotVideo, false);
}

// The stored action is not run on this path; the player comes back to the wheel and spins by hand.
void UINotEnoughCoinsSpin::ShowShop() {
  Close();
  if (auto* shop = UIShopPanel::Setup()) shop->Show(UIShopPanel::TAB_PACK, UIShopPanel::SCROLL_TO_COIN);
}

void UINotEnoughCoinsSpin::WatchVideo() {
  Active(txtNotVideo, false);
  engine::Handle<UINotEnoughCoinsSpin> h = this;
  // The callbacks stand for no video available, an unused one, and the video closed. They can
  // arrive after the box is gone, hence the handle tests.
  RewardedVideo::Show(Constants::RewardedAdsPlacements::FREE_SPIN,
                      {[h] { if (h) Active(h->txtNotVideo, true); }, nullptr,
                       [h](bool success) { if (h) h->OnRewardedAdsClosed(success); }});
}

void UINotEnoughCoinsSpin::OnRewardedAdsClosed(bool success) {
  // A video that did not count leaves the box open and the action stored, so the player can try
  // again.
  if (!success) return;
  // Moved into a local and cleared, so a second callback cannot pay out another spin and the
  // action does not depend on the box after Close. Closing first takes the offer away before the
  // wheel starts.
  auto action = std::move(watchAdsFinished);
  watchAdsFinished = nullptr;
  Close();
  if (action) action();
}

void UINotEnoughCoinsSpin::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::NOT_ENOUGH_COINS_SPIN, [] {
    auto f = kit::BuildBoxFrame("NotEnoughCoinsSpin", Localization::Get("not_enough_coins"), {1000, 720});
    auto* box = f.root->AddComponent<UINotEnoughCoinsSpin>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<UINotEnoughCoinsSpin> h = box;
    if (f.close) kit::Bind(f.close, [h] { if (h) h->Close(); });
    kit::MakeImage(f.body, "Wheel", "icon_free_spin", {0, 130}, {220, 220})->preserveAspect = true;
    kit::MakeText(f.body, "TxtOffer", Localization::Get("spin_not_enough_coins"), {0, -40}, {880, 110}, 40, kit::TextDark(), true);
    // Keeps the object and not the text, because the message is only shown or hidden; OnEnableBox
    // hides it at each opening.
    box->txtNotVideo = kit::MakeText(f.body, "TxtNotVideo", Localization::Get("common_video_not_available"), {0, -125},
                                     {900, 50}, 30, Color{0.85f, 0.15f, 0.1f, 1}, true)->gameObject();
    auto* shop = kit::MakeButton(f.body, "BtnShop", Localization::Get("home_shop"), kit::ButtonStyle::Secondary,
                                 kit::IconSprite(kit::IconKind::Coin), {-220, -240}, {380, 130});
    kit::Bind(shop, [h] { if (h) h->ShowShop(); });
    auto* watch = kit::MakeButton(f.body, "BtnWatch", Localization::Get("spin_watch_to_spin"), kit::ButtonStyle::Primary,
                                  kit::IconSprite(kit::IconKind::Video), {220, -240}, {380, 130});
    kit::Bind(watch, [h] { if (h) h->WatchVideo(); });
    return f.root;
  });
}

}  // namespace game
