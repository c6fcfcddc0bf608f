/*
 * Spends stored hearts and shields and applies their effects. A button press goes to the
 * registered ItemButton if there is one, otherwise straight to the Use methods, which check the
 * stock and the attempt, lower the count and then start the effect. HealingLife and TurnOnShield
 * check and spend nothing themselves, so a direct call grants the effect free.
 */
#include "play/ItemUsing.h"

#include "play/GameController.h"
#include "core/GameData.h"
#include "play/Health.h"
#include "play/HudButtons.h"
#include "play/PlayerMovement.h"
#include "engine/core/Routine.h"
#include "art/ElementArt.h"

namespace game {

void ItemUsing::Awake() {
  if (!instance) instance = this;
  buttons_.push_back(HudButtons::Bind("item_heart", {[this] {
                                                      if (heartButton) heartButton->UsingButton();
                                                      else UseHeartItem();
                                                    },
                                                    [] {}}));
  buttons_.push_back(HudButtons::Bind("item_shield", {[this] {
                                                       if (shieldButton) shieldButton->UsingButton();
                                                       else UseShieldItem();
                                                     },
                                                     [] {}}));
}

void ItemUsing::OnDestroy() {
  // Dropping the subscriptions unbinds the buttons, whose handlers capture this object.
  buttons_.clear();
  if (instance == this) instance = nullptr;
}

bool ItemUsing::UseHeartItem() {
  if (GameData::ItemHeart() <= 0) return false;
  auto* gc = GameController::instance;
  if (!gc || gc->winLevel || gc->die) return false;
  GameData::SetItemHeart(GameData::ItemHeart() - 1);
  HealingLife();
  return true;
}

bool ItemUsing::UseShieldItem() {
  // A running shield is not spent again.
  if (GameData::ItemShield() <= 0 || usingShieldItem) return false;
  auto* gc = GameController::instance;
  if (!gc || gc->winLevel || gc->die) return false;
  GameData::SetItemShield(GameData::ItemShield() - 1);
  TurnOnShield();
  return true;
}

void ItemUsing::HealingLife() {
  usingLifeItem = true;
  if (auto* gc = GameController::instance) gc->realHealth = 3;
  // Both values must be set before ResetHealth(3): it returns unless its argument equals
  // healthPerLife, and fills the bar only when realHealth is above zero.
  GameData::healthPerLife = 3;
  if (auto* h = Health::instance) h->ResetHealth(3);
  if (heartButton) heartButton->UpdateButton();
  if (auto* gc = GameController::instance) gc->SetFxDoubleHealth();  // the heal effect
}

void ItemUsing::TurnOnShield() {
  usingShieldItem = true;
  auto* p = PlayerMovement::instance;
  if (p) p->shieldItem = true;
  // The bubble is built once as a child of the ball and afterwards only shown and hidden.
  if (!shield.Get() && p) {
    engine::GameObject* s = engine::GameObject::Create("ItemShield", p->gameObject());
    ElementArt::AttachBox(*s, "shield_bubble", {1.35f, 1.35f}, 20);
    shield = s;
  }
  if (auto* s = shield.Get()) s->SetActive(true);
  if (shieldButton) shieldButton->UpdateButton();
  // Each start takes a new token, so an older timer cannot end a newer shield: started at 0 s and
  // again at 10 s, the first timer wakes at 15 s, finds token 2 and leaves, and the shield lasts
  // until 25 s.
  int token = ++shieldToken_;
  StartCoroutine([](ItemUsing* self, int t) -> engine::Routine {
    co_await engine::WaitSeconds(SHIELD_SECONDS);
    if (self->shieldToken_ != t) co_return;
    self->usingShieldItem = false;
    if (auto* pm = PlayerMovement::instance) pm->shieldItem = false;
    if (auto* s = self->shield.Get()) s->SetActive(false);
  }(this, token));
}

}  // namespace game
