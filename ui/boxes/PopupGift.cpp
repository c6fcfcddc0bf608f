/*
 * Runs the gift box from set-up to prize: a free tap or a finished video leads into one opening
 * coroutine, which waits, grants the prize, closes the box and hands over to the claim panel.
 * Callers go through Setup first and set onFinished afterwards, since setting up empties it. That
 * callback is moved from the box to the coroutine to the claim panel, so that it has one owner at
 * a time and is not run twice.
 */
#include "ui/boxes/PopupGift.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Localization.h"
#include "level/elements/RewardedVideo.h"
#include "progression/GiftData.h"
#include "progression/ShopPurchase.h"
#include "services/GameAnalytics.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/kit/UIKit.h"

namespace game {

using engine::Color;
using engine::Localization;

namespace {
void Active(const engine::Handle<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}
}  // namespace

PopupGift* PopupGift::Setup(int level) {
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  box->level = level;
  box->Init();
  return box;
}

void PopupGift::Init() {
  // A callback left from an earlier showing must not run for this level, so the caller assigns its
  // own after Setup returns.
  onFinished = nullptr;
  opening = false;
  if (auto* t = txtCoins.Get()) t->SetText(std::to_string(GameData::Coins()));
  if (auto* t = txtKey.Get()) t->SetText(std::to_string(GameData::Keys()));
}

void PopupGift::OnEnableBox() {
  BaseBox::OnEnableBox();
  // The two sets exclude each other: a beginner sees just the free button, other players the video
  // button, its hint and the refusal. Both main buttons stand at the same spot.
  const bool beginner = GameData::NewUserFinishTut();
  Active(btnClaim, beginner);
  Active(txtAds, !beginner);
  Active(btnGetMore, !beginner);
  Active(btnNoThanks, !beginner);
  Active(txtNotvideo, false);
  if (auto* b = btnClaim ? btnClaim->GetComponent<engine::Button>() : nullptr) b->SetInteractable(true);
  if (auto* g = animGiftBox.Get()) g->transform().SetLocalRotation(0);
  engine::AudioManager::StopAllPlaylists();
}

void PopupGift::ClaimFreeGift() {
  if (opening) return;
  if (auto* b = btnClaim ? btnClaim->GetComponent<engine::Button>() : nullptr) b->SetInteractable(false);
  ShowGift();
}

void PopupGift::GetMoreClick() {
  if (opening) return;
  Active(txtNotvideo, false);
  // The video outlives this call, so its callbacks hold a handle and test it in case the box has
  // gone by then.
  engine::Handle<PopupGift> h = this;
  RewardedVideo::Show("popup_gift_box", {[h] { if (h) Active(h->txtNotvideo, true); }, nullptr,
                                         [h](bool success) { if (h) h->OnRewardedAdsClosed(success); }});
}

void PopupGift::OnRewardedAdsClosed(bool success) {
  if (success) {
    ShowGift();
    return;
  }
  if (auto* t = txtNotvideo.Get()) {  // "TextFx": the message pops in
    t->SetActive(true);
    t->transform().SetLocalScale({0.6f, 0.6f});
    engine::Tween::Scale(t->transform(), {1, 1}, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
}

void PopupGift::BtnNoThanksClick() { Close(); }

void PopupGift::OnDisableBox() {
  BaseBox::OnDisableBox();
  // Left without a prize (no thanks, the back key, or closed while opening):
  // the chain goes on all the same.
  if (auto finished = std::move(onFinished)) {
    // A moved-from std::function has no guaranteed content, so the field is emptied by hand, and
    // before the call, so that a callback which sets up this box again keeps its new value.
    onFinished = nullptr;
    finished();
  }
}

void PopupGift::ShowGift() {
  if (opening) return;
  // Stays set after the prize is drawn; Init clears it, so another opening needs a new Setup.
  opening = true;
  Active(txtAds, false);
  Active(btnGetMore, false);
  Active(btnNoThanks, false);
  Active(txtNotvideo, false);
  // The box comes in as a parameter because the lambda object is a temporary: parameters are
  // copied into the coroutine frame, while a capture would dangle once this statement ends.
  StartCoroutine([](PopupGift* self) -> engine::Routine {
    // The box wobbles and its lid pops while the sound plays.
    if (auto* g = self->animGiftBox.Get()) {
      // Six swings of 0.12 s take 0.72 s, and an even yoyo count ends at the starting angle.
      engine::Tween::LocalRotate(g->transform(), 8, 0.12f).SetLoops(6, engine::LoopType::Yoyo).SetUpdate(true);
      engine::Tween::Scale(g->transform(), {1.15f, 1.15f}, 0.7f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    co_await engine::WaitSecondsRealtime(0.5f);
    engine::AudioManager::PlaySound("gift_box_open");
    co_await engine::WaitSecondsRealtime(PRIZE_DELAY - 0.5f);
    // Taken out of the box before Close, or OnDisableBox would run it ahead of the claim panel.
    auto finished = std::move(self->onFinished);
    self->onFinished = nullptr;
    // With no prize for the level the received mark is still set to 1, and the chain goes on
    // without a claim panel.
    auto prize = GiftData::Instance().GetGiftBoxReward(self->level);
    if (prize) ShopPurchase::ClaimGift(self->level, *prize);
    else GameData::SetLevelRecieveGiftBox(self->level, 1, GameData::strNoel);
    // The gift box leaves the stack before the claim panel goes on it.
    self->Close();
    // From here on just locals are used, so nothing depends on the closed box.
    if (prize) {
      GameAnalytics::LogGetItem(prize->type, prize->quantity, "watch_ads", "popup_gift_box", "collect");
      ResourceItem shown[] = {*prize};
      if (auto* panel = UIClaimResourcePanel::Setup(shown)) {
        panel->OnCloseBox = std::move(finished);
        // Empty now that the panel owns it; if Setup gave no panel it is still filled, and the
        // last line runs it.
        finished = nullptr;
        panel->Show();
      }
    }
    if (finished) finished();
  }(this));
}

void PopupGift::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_GIFT, [] {
    auto f = kit::BuildBoxFrame("PopupGift", Localization::Get("gift_title"), {1100, 860}, false);
    auto* box = f.root->AddComponent<PopupGift>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<PopupGift> h = box;
    box->txtCoins = kit::MakeCounter(f.body, "Coins", kit::IconKind::Coin, "0", {-330, 290}, 260);
    box->txtKey = kit::MakeCounter(f.body, "Keys", kit::IconKind::Key, "0", {350, 290}, 200);
    auto* rays = kit::MakeImage(f.body, "Rays", "particle_star", {0, 60}, {700, 700});
    rays->color = Color{1, 0.86f, 0.35f, 0.4f};
    // One full turn takes 14 s and repeats without end.
    engine::Tween::LocalRotate(rays->transform(), 360, 14).SetEase(engine::Ease::Linear).SetLoops(-1).SetUpdate(true);
    engine::GameObject* gift = kit::Node("AnimGiftBox", f.body, {0, 60}, {340, 340});
    auto* giftImg = gift->AddComponent<engine::Image>("icon_gift");
    giftImg->preserveAspect = true;
    box->animGiftBox = gift;
    box->txtAds = kit::MakeText(f.body, "TxtAds", Localization::Get("gift_watch_hint"), {0, -160}, {960, 64}, 40,
                                kit::TextDark(), true)->gameObject();
    box->txtNotvideo = kit::MakeText(f.body, "TxtNotVideo", Localization::Get("common_video_not_available"), {0, -215},
                                     {960, 50}, 32, Color{0.85f, 0.15f, 0.1f, 1}, true)->gameObject();
    auto* more = kit::MakeButton(f.body, "BtnGetMore", Localization::Get("gift_open"), kit::ButtonStyle::Primary,
                                 kit::IconSprite(kit::IconKind::Video), {0, -300}, {460, 140});
    kit::Bind(more, [h] { if (h) h->GetMoreClick(); });
    box->btnGetMore = more->gameObject();
    auto* claim = kit::MakeButton(f.body, "BtnClaim", Localization::Get("gift_open_free"), kit::ButtonStyle::Gold, "",
                                  {0, -300}, {460, 140});
    kit::Bind(claim, [h] { if (h) h->ClaimFreeGift(); });
    box->btnClaim = claim->gameObject();
    auto* no = kit::MakeButton(f.body, "BtnNoThanks", Localization::Get("common_no_thanks"), kit::ButtonStyle::Secondary, "",
                               {0, -420}, {340, 90});
    kit::Bind(no, [h] { if (h) h->BtnNoThanksClick(); });
    box->btnNoThanks = no->gameObject();
    return f.root;
  });
}

}  // namespace game
