/*
 * Handles a press on either item button: the shared class checks that the button is interactable
 * and a level is in play, then spends a held item or shows a video whose result comes back through
 * OnRewarded. Each button registers itself with ItemUsing when it wakes and withdraws when
 * destroyed. The displayed count follows the store through a subscription held only while the
 * component is enabled.
 */
#include "hud/UIItemButtons.h"

#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "level/elements/RewardedVideo.h"
#include "play/GameController.h"

namespace game {

bool UIItemButton::Playing() {
  auto* gc = GameController::instance;
  return gc && !gc->winLevel && !gc->die;
}

void UIItemButton::OnEnable() {
  countSub_ = GameData::RegisterResourceListener(Kind(), [this](ResourceType) { UpdateButton(); });
  UpdateButton();
}

void UIItemButton::OnDisable() { countSub_ = {}; }
void UIItemButton::OnDestroy() { countSub_ = {}; }

int UIItemButton::Held() const { return Kind() == ResourceType::ItemHeart ? GameData::ItemHeart() : GameData::ItemShield(); }

void UIItemButton::UpdateButton() {
  count = Held();
  imageOn = count > 0;
  if (interactable) circleLoading = 0;  // a running cool-down keeps its fill
}

void UIItemButton::UsingButton() {
  if (!interactable || !Playing()) return;
  if (Held() > 0) {
    Spend();
    UpdateButton();
    return;
  }
  // No item held: a video gives the effect once (no item is added).
  engine::Handle<engine::GameObject> owner = gameObject();
  // The video may close after the button is gone. The callback therefore asks the handle first,
  // since the raw pointer cannot tell whether its object still exists.
  UIItemButton* self = this;
  RewardedVideoSource::Callbacks cb;
  cb.notAvailable = [] { engine::Log::Info("item button: no video ready"); };
  cb.closed = [owner, self](bool success) {
    if (owner.Get()) self->OnRewarded(success);
  };
  RewardedVideo::Show(Placement(), std::move(cb));
}

// --- heart ---------------------------------------------------------------------

void UIItemGP::Awake() {
  // The first button to wake keeps instance, but the latest one takes heartButton, so OnDestroy
  // tests the two pointers separately.
  if (!instance) instance = this;
  ItemUsing::heartButton = this;
}

void UIItemGP::OnDestroy() {
  UIItemButton::OnDestroy();
  if (instance == this) instance = nullptr;
  if (ItemUsing::heartButton == this) ItemUsing::heartButton = nullptr;
}

bool UIItemGP::Spend() { return ItemUsing::instance && ItemUsing::instance->UseHeartItem(); }

void UIItemGP::Reward() {
  if (auto* items = ItemUsing::instance) items->HealingLife();
}

void UIItemGP::GetHeartItem(bool success) {
  // Checked again because the level may have been won or lost since the press.
  if (!success || !Playing()) return;
  Reward();
  UpdateButton();
}

// --- shield --------------------------------------------------------------------

void UIItemShield::Awake() {
  if (!instance) instance = this;
  ItemUsing::shieldButton = this;
}

void UIItemShield::OnDestroy() {
  UIItemButton::OnDestroy();
  if (instance == this) instance = nullptr;
  if (ItemUsing::shieldButton == this) ItemUsing::shieldButton = nullptr;
}

void UIItemShield::UsingButton() {
  if (!interactable || !Playing()) return;
  if (Held() > 0) {
    // A successful spend has cleared interactable by the time UpdateButton runs, so the count
    // refreshes and the full fill stays.
    if (Spend()) HoldToBackSecond();
    UpdateButton();
    return;
  }
  UIItemButton::UsingButton();
}

bool UIItemShield::Spend() { return ItemUsing::instance && ItemUsing::instance->UseShieldItem(); }

void UIItemShield::Reward() {
  if (auto* items = ItemUsing::instance) items->TurnOnShield();
}

void UIItemShield::GetShieldItem(bool success) {
  if (!success || !Playing()) return;
  // At a time scale of 0 the cool-down started below would never advance.
  engine::Time::SetTimeScale(1);
  Reward();
  HoldToBackSecond();
  UpdateButton();
}

void UIItemShield::HoldToBackSecond() {
  // A cool-down still running would unlock the button early and fight over the fill.
  StopCoroutine(hold_);
  circleLoading = 1;
  interactable = false;
  // The button is passed as a parameter because the coroutine frame keeps its parameters, while
  // captures would die with this temporary lambda.
  hold_ = StartCoroutine([](UIItemShield* self) -> engine::Routine {
    // The fill empties with game time, so a pause holds the cool-down too.
    for (float t = 0; t < self->timeCount;) {
      co_await engine::NextFrame();
      t += engine::Time::deltaTime();
      // With timeCount 15, the fill is 1 - 6/15 = 0.6 after 6 seconds.
      self->circleLoading = t >= self->timeCount ? 0 : 1 - t / self->timeCount;
    }
    self->interactable = true;
    self->circleLoading = 0;
    self->UpdateButton();
  }(this));
}

}  // namespace game
