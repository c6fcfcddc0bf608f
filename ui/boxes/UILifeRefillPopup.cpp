/*
 * Sells or gives lives to a player who has run out. Opening the box fixes the price, subscribes to
 * life changes and to the refill countdown, and stops time; closing drops the subscriptions and
 * lets time run. The button handlers only write to GameData and open the reward panel, while the
 * life listener calls Refresh, which swaps the offers for Continue. Video results arrive later
 * through callbacks that hold a handle, so they do nothing once the box is gone.
 */
#include "ui/boxes/UILifeRefillPopup.h"

#include <cmath>

#include "core/Constants.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/ui/Localization.h"
#include "level/elements/RewardedVideo.h"
#include "play/GameController.h"
#include "progression/LifeRefillData.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigManager.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/kit/UIKit.h"

namespace game {

using engine::Handle;

// Returns null when the box can't be loaded, so callers test the result. A caller adds its
// continue listener to the returned box: one added before this call is wiped here, which keeps an
// earlier opener's action from running on the next Continue.
UILifeRefillPopup* UILifeRefillPopup::Setup() {
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  box->onContinueClick.Clear();
  return box;
}

void UILifeRefillPopup::Init() { onContinueClick.Clear(); }

void UILifeRefillPopup::OnEnableBox() {
  BaseBox::OnEnableBox();
  // Must come before Refresh, which prints this field. FillHeartByCoins charges the same field, so
  // the player pays the price on the button even if the unlocked level changes while the box is
  // open.
  refillPrice = LifeRefillData::Get().getPriceByLevel(GameData::LevelUnlock());
  // Both listeners capture the plain this pointer, so they may live only while the box is enabled;
  // OnDisableBox resets them.
  lifeSub_ = GameData::RegisterResourceListener(ResourceType::Life, [this](ResourceType) { Refresh(); });
  countdownSub_ = EventDispatcherExtension::RegisterListener(this, EventID::LifeRefillCountdown, [this](const std::any& p) {
    // The payload is a std::any, and any_cast to the wrong type would throw. A sender that posts a
    // plain int instead of int64_t is ignored and the old text stays.
    if (txtCountdown && p.type() == typeid(int64_t))
      txtCountdown->SetText(Helper::getFormattedTimeFromSeconds(static_cast<double>(std::any_cast<int64_t>(p))));
  });
  // Until the timer's next second, the moment stored for the refill.
  if (txtCountdown)
    txtCountdown->SetText(GameData::Life() <= 0 ? Helper::getFormattedTimeFromSeconds(std::floor(
                                                      GameData::NextRefillTime().SecondsSince(engine::GameClock::Now())))
                                                : "");
  Refresh();
  engine::Time::SetTimeScale(0);
}

// Counterpart of OnEnableBox. The time scale goes to a fixed 1, not to the value found at opening.
void UILifeRefillPopup::OnDisableBox() {
  BaseBox::OnDisableBox();
  lifeSub_.Reset();
  countdownSub_.Reset();
  engine::Time::SetTimeScale(1);
}

// Derives every widget it touches from the life count alone, so it can run at any time and in any
// order with the other handlers. The second-video button is left out on purpose of that rule: the
// two video callbacks switch it.
void UILifeRefillPopup::Refresh() {
  int lives = GameData::Life();
  bool empty = lives <= 0;
  if (txtLife) txtLife->SetText(std::to_string(lives));
  if (txtCoinPrice) txtCoinPrice->SetText(std::to_string(refillPrice));
  if (objBuyLife) objBuyLife->SetActive(empty);
  if (objWatchAds) objWatchAds->SetActive(empty);
  if (objTextFillUp) objTextFillUp->SetActive(empty);
  if (objContinue) objContinue->SetActive(!empty);
  // Switches the parent node, not the text, because the "next in" label sits beside the countdown
  // under the same Timer node and has to vanish with it.
  if (txtCountdown) txtCountdown->gameObject()->transform().parent()->gameObject()->SetActive(empty);
}

// The money change of one purchase, in one place (a single store transaction once that exists).
static bool BuyThreeLives(int price) {
  if (GameData::Coins() <= price) return false;  // equal is not enough
  // The coins and the lives land together or not at all, even if the process dies between them.
  GameData::Transaction purchase(GameData::Transaction::Durability::Flush);
  // With 150 coins and a price of 100, 50 coins remain and LIFE_REFILL lives are added to the
  // current count. Both writes have to stay inside the transaction's scope.
  GameData::SetCoins(GameData::Coins() - price);
  GameData::SetLife(GameData::Life() + Constants::LIFE_REFILL);
  return purchase.ok();
}

// Nothing is shown as a reward until BuyThreeLives has reported success; the panel only displays
// lives that are already stored. On refusal the notice gets the missing amount, for example 20 for
// 80 coins against a price of 100.
void UILifeRefillPopup::FillHeartByCoins() {
  int price = refillPrice;
  if (!BuyThreeLives(price)) {
    if (auto* notice = NotEnoughCoins::Setup(price - GameData::Coins())) notice->Show();
    GameAnalytics::LogUIAppear("popup_not_enoughcoins");
    return;
  }
  ResourceItem item{ResourceType::Life, ResourceDetail::None, Constants::LIFE_REFILL};
  if (auto* panel = UIClaimResourcePanel::Setup(std::span<const ResourceItem>(&item, 1))) panel->Show();
  GameAnalytics::LogSpendVirtualCurrency("life_refill", ResourceType::Coin, price, "");
  GameAnalytics::LogSpendItem("life_refill", ResourceType::Health, "spend_coin", price);
  GameAnalytics::LogUIAppear("popup_liferefill_x3lifes");
}

// Stores the lives before opening the panel, which only displays what was granted. Both video
// rewards pass through here, with a quantity of 1 or 2.
void UILifeRefillPopup::ClaimLife(int quantity) {
  GameData::SetLife(GameData::Life() + quantity);
  ResourceItem item{ResourceType::Life, ResourceDetail::None, quantity};
  if (auto* panel = UIClaimResourcePanel::Setup(std::span<const ResourceItem>(&item, 1))) panel->Show();
}

void UILifeRefillPopup::WatchOneLife() {
  // A video can outlast the box, so the callbacks hold a handle and test it before each call
  // instead of keeping a raw pointer.
  Handle<UILifeRefillPopup> h = this;
  RewardedVideo::Show(Constants::RewardedAdsPlacements::LIFE_REFILL_CLAIM,
                      {[h] { if (h) h->OnLifeRefillRewardedAdsNotAvailable(); }, nullptr,
                       [h](bool ok) { if (h) h->OnLifeRefillRewardedAdsClosed(ok); }});
}

void UILifeRefillPopup::WatchMoreLives() {
  Handle<UILifeRefillPopup> h = this;
  RewardedVideo::Show(Constants::RewardedAdsPlacements::LIFE_REFILL_MORE,
                      {[h] { if (h) h->OnGetMoreLifeRewardedAdsNotAvailable(); }, nullptr,
                       [h](bool ok) { if (h) h->OnGetMoreLifeRewardedAdsClosed(ok); }});
}

void UILifeRefillPopup::OnLifeRefillRewardedAdsClosed(bool success) {
  if (!success) return;
  ClaimLife(1);
  // The count goes up before the comparison, so the reward just claimed is included. With a
  // configured 2.9, trunc gives a limit of 2: the first and second claims (2 >= 1, 2 >= 2) reveal
  // the extra offer and the third (2 >= 3) does not. A limit of 0 keeps it hidden.
  GameData::SetCountShowGetMoreLife(GameData::CountShowGetMoreLife() + 1);
  auto limit = static_cast<int64_t>(std::trunc(
      RemoteConfigManager::GetDouble(RemoteConfigManager::TOTAL_NUMBER_SHOW_GET_MORE_LIFE_REFILL)));
  if (limit >= GameData::CountShowGetMoreLife() && getMoreLife) getMoreLife->SetActive(true);
  GameAnalytics::LogUIAppear("popup_liferefill_x1life");
}

// An unfinished video returns early and leaves the button up for another try. A finished one hides
// it, so each reveal pays out its 2 lives once.
void UILifeRefillPopup::OnGetMoreLifeRewardedAdsClosed(bool success) {
  if (!success) return;
  ClaimLife(2);
  if (getMoreLife) getMoreLife->SetActive(false);
  GameAnalytics::LogUIAppear("popup_liferefill_x2lifes");
}

// No video to show: the button's spinner waits (and tells the player) instead.
void UILifeRefillPopup::OnLifeRefillRewardedAdsNotAvailable() {
  if (adLoadingSpinnerController) adLoadingSpinnerController->SetActive(true);
}
void UILifeRefillPopup::OnGetMoreLifeRewardedAdsNotAvailable() {
  if (adLoadingGetMoreLife) adLoadingGetMoreLife->SetActive(true);
}

// The box is closed before the listeners run, so an action that opens another box or starts a
// level does so after this box's Close call.
void UILifeRefillPopup::ContinueClick() {
  Close();
  onContinueClick.Invoke();
}

void UILifeRefillPopup::MapClick() {
  // On the map there is no level to leave, so closing is enough and no level end is logged.
  if (engine::SceneManager::GetActiveSceneIndex() == Constants::SCENE::SCENE_MAP) {
    Close();
    return;
  }
  // The calls after the load use only static data, not members of this box, so they don't depend
  // on the box outliving the scene.
  engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
  GameData::SetNewUserFinishTut(false);
  GameAnalytics::LogLevelEnd(GameData::selectedLevel, GameData::SelectedCharacter(), false,
                             "popup_liferefill_continue_worldmap", 0, 0, 0, false, GameController::KeysHeld(), "");
}

void UILifeRefillPopup::ShopClick() {
  // The shop panel comes with its own screen; until then the notice says so.
  if (auto* soon = ComingSoon::Setup()) soon->Show();
}

void UILifeRefillPopup::RegisterTemplate() {
  // The builder runs when the box is created, not at registration. Its button actions capture
  // handles to the new box, so a press after the box is gone does nothing.
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_OUT_OF_LIFES, [] {
    using engine::Color;
    using engine::Localization;
    auto f = kit::BuildBoxFrame("PopupLifeRefill", Localization::Get("life_refill_more_title"), {1100, 800});
    auto* box = f.root->AddComponent<UILifeRefillPopup>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    kit::Bind(f.close, [h = Handle<UILifeRefillPopup>(box)] { if (h) h->Close(); });
    // A big heart with the count on it.
    kit::MakeImage(f.body, "Glow", "particle_soft", {0, 170}, {520, 340})->color = Color{1, 0.45f, 0.5f, 0.5f};
    kit::MakeIcon(f.body, "Heart", kit::IconKind::Life, {0, 170}, 240);
    box->txtLife = kit::MakeText(f.body, "TxtLife", "0", {0, 165}, {200, 110}, 96, Color::White(), true, 6);
    box->objTextFillUp = kit::MakeText(f.body, "TxtFillUp", Localization::Get("life_refill_fill_up"), {0, 10}, {900, 70},
                                       50, kit::TextDark(), true)->gameObject();
    engine::GameObject* timer = kit::Node("Timer", f.body, {0, -60}, {700, 70});
    kit::MakeText(timer, "TxtNextIn", Localization::Get("life_refill_next_in"), {-90, 0}, {420, 60}, 38, kit::TextDark(), true);
    box->txtCountdown = kit::MakeText(timer, "TxtCountdown", "", {200, 0}, {200, 60}, 46, Color::Rgb(0xD62F5B), true);
    // Buy 3 for coins, or a video for 1 (and then 2 more).
    auto* buy = kit::MakeButton(f.body, "BtnBuyLife", "x3", kit::ButtonStyle::Gold, kit::IconSprite(kit::IconKind::Life),
                                {-250, -200}, {440, 150});
    // The price tag is a child of the buy button, so Refresh hides both by switching the button
    // alone.
    box->txtCoinPrice = kit::MakePriceTag(buy->gameObject(), "TxtCoinPrice", kit::IconKind::Coin, "0", {0, -105}, {240, 70});
    kit::Bind(buy, [h = Handle<UILifeRefillPopup>(box)] { if (h) h->FillHeartByCoins(); });
    box->objBuyLife = buy->gameObject();
    auto* watch = kit::MakeButton(f.body, "BtnWatchAds", Localization::Get("life_refill_watch"), kit::ButtonStyle::Secondary,
                                  kit::IconSprite(kit::IconKind::Video), {250, -200}, {440, 150});
    kit::Bind(watch, [h = Handle<UILifeRefillPopup>(box)] { if (h) h->WatchOneLife(); });
    box->objWatchAds = watch->gameObject();
    auto* waiting = kit::MakeText(watch->gameObject(), "TxtNoVideo", Localization::Get("common_no_video"), {0, -105},
                                  {440, 50}, 32, kit::TextDark(), true);
    box->adLoadingSpinnerController = waiting->gameObject();
    waiting->gameObject()->SetActive(false);
    auto* more = kit::MakeButton(f.body, "BtnGetMoreLife", Localization::Get("life_refill_watch_more"),
                                 kit::ButtonStyle::Secondary, kit::IconSprite(kit::IconKind::Video), {0, -340}, {380, 110});
    kit::Bind(more, [h = Handle<UILifeRefillPopup>(box)] { if (h) h->WatchMoreLives(); });
    box->getMoreLife = more->gameObject();
    auto* waitingMore = kit::MakeText(more->gameObject(), "TxtNoVideo", Localization::Get("common_no_video"), {0, -80},
                                      {380, 44}, 30, kit::TextDark(), true);
    box->adLoadingGetMoreLife = waitingMore->gameObject();
    waitingMore->gameObject()->SetActive(false);
    more->gameObject()->SetActive(false);
    // Shares the row of the two offers: they cover x from -470 to -30 and from 30 to 470, and this
    // one covers -230 to 230. Only Refresh keeps them from overlapping, by showing either the
    // offers or Continue.
    auto* cont = kit::MakeButton(f.body, "BtnContinue", Localization::Get("life_refill_continue"), kit::ButtonStyle::Primary,
                                 "", {0, -200}, {460, 150});
    kit::Bind(cont, [h = Handle<UILifeRefillPopup>(box)] { if (h) h->ContinueClick(); });
    box->objContinue = cont->gameObject();
    return f.root;
  });
}

}  // namespace game
