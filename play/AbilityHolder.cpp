/*
 * Turns a press of the skill button into the dash, shield or flight of the selected skin.
 * PlayerPremiumChoosing picks the skill; each one raises its flags here and on PlayerMovement,
 * takes effect at once and starts a coroutine that lowers the flags when its time is up. The dash
 * and the shield spend the SkillUI gauge that FixedUpdate fills for their two skins, while the
 * flight is held back only by canFly.
 */
#include "play/AbilityHolder.h"

#include <cmath>

#include "play/CharacterController2D.h"
#include "core/Constants.h"
#include "core/DataHolder.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "play/Health.h"
#include "play/HudButtons.h"
#include "play/ItemUsing.h"
#include "play/PlayerMovement.h"
#include "play/SkillUI.h"
#include "engine/core/Routine.h"
#include "engine/input/InputActions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "art/ElementArt.h"

namespace game {

std::string AbilityHolder::SelectedSkin() {
  // The temporary character wins over the owned selection whenever one is set; an id without
  // character data gives an empty name.
  ResourceDetail d = GameData::TemporarySelectedCharacter() != ResourceDetail::None ? GameData::TemporarySelectedCharacter()
                                                                                     : GameData::SelectedCharacter();
  const CharacterInfo* info = DataHolder::Instance().GetCharacter(d);
  return info ? info->skinName : "";
}

bool AbilityHolder::Protects() { return instance && (instance->isShield || instance->isDashing); }

void AbilityHolder::Awake() {
  if (!instance) instance = this;
  // The order is fixed: MovingDash fires slot 0 and MovingFly slot 1. A list filled beforehand is
  // kept, so it has to follow the same order.
  if (ability.empty()) {
    auto dash = std::make_shared<DashAbility>();
    dash->name = "dash";
    dash->timeEnd = timeEnd;
    auto fly = std::make_shared<FlyAbility>();
    fly->name = "fly";
    fly->timeEnd = FLY_SECONDS;
    ability = {dash, fly};
  }
  buttons_.push_back(HudButtons::Bind("skill", {[this] { PlayerPremiumChoosing(); }, [] {}}));
  // Read every step: kept here and refreshed when the selection changes, not
  // read from the store each time.
  skin_ = SelectedSkin();
  buttons_.push_back(GameData::selectedCharacterChanged().Subscribe([this] { skin_ = SelectedSkin(); }));
}

void AbilityHolder::OnDestroy() {
  // The subscriptions hold callbacks that capture this object, so they must go before it does.
  buttons_.clear();
  if (instance == this) instance = nullptr;
}

void AbilityHolder::Start() {
  rigidbody2D = GetComponent<engine::Rigidbody2D>();
  characterController2D = GetComponent<CharacterController2D>();
  float r = 0.5f;
  // Objects that are already assigned are kept. Otherwise, with r at 0.5, the bubble is 1.3 units
  // wide and the lightning 1.1, and both stay hidden until their skill runs.
  if (!shield.Get()) {
    engine::GameObject* s = engine::GameObject::Create("SkillShield", gameObject());
    ElementArt::AttachBox(*s, "shield_bubble", {2.6f * r, 2.6f * r}, 20);
    s->SetActive(false);
    shield = s;
  }
  if (!lightnignVfx.Get()) {
    engine::GameObject* l = engine::GameObject::Create("Lightning", gameObject());
    ElementArt::AttachBox(*l, "rescue_sparkle", {2.2f * r, 2.2f * r}, 21);
    l->SetActive(false);
    lightnignVfx = l;
  }
}

void AbilityHolder::FixedUpdate() {
  if (!rigidbody2D) return;
  if (skin_ != SKIN_CHUCK_BOLT && skin_ != SKIN_FROZEN_PRINCESS) return;
  auto* p = GetComponent<PlayerMovement>();
  if (p && p->complete) return;
  // A ball that is almost still sideways gains nothing, so waiting or falling straight down does
  // not charge the skill.
  if (std::fabs(rigidbody2D->velocity().x) > 0.1f)
    if (auto* s = SkillUI::instance) s->UpdateEnergy(ENERGY_PER_STEP);
}

void AbilityHolder::PlayerPremiumChoosing() {
  std::string skin = SelectedSkin();
  // One key for every skill: the angel's flight needs no charge.
  if (skin == SKIN_LITTLE_ANGEL) {
    MovingFly();
    return;
  }
  auto* s = SkillUI::instance;
  // The gauge has to equal its maximum exactly; a press at any lower value is ignored and costs
  // nothing.
  if (!s || s->curEnergy != static_cast<float>(s->maxEnergy)) return;
  if (skin == SKIN_CHUCK_BOLT) MovingDash();
  else if (skin == SKIN_FROZEN_PRINCESS) ShieldOn();
}

void AbilityHolder::MovingDash() {
  if (!canDash) return;
  isDashing = true;
  canDash = false;
  auto* p = GetComponent<PlayerMovement>();
  if (p) p->dashAbility = true;
  float axis = engine::InputActions::Horizontal();
  dashingDir = {axis, 0};
  // Without input the dash follows the ball's current run. Only the direction counts, because
  // Activate normalizes it: a velocity of -3 becomes -1 and then -22 at the default dash speed.
  // dashingDir must therefore be set before Activate is called.
  if (axis == 0 && rigidbody2D) dashingDir = {rigidbody2D->velocity().x, 0};
  if (!ability.empty() && ability[0]) ability[0]->Activate(*gameObject());
  if (auto* l = lightnignVfx.Get()) l->SetActive(true);
  if (auto* s = SkillUI::instance) s->LoseEnergy(100);
  StartCoroutine([](AbilityHolder* self) -> engine::Routine {
    // canDash stays false through this wait, so one dash cannot start inside another and have its
    // flags cleared early.
    co_await engine::WaitSeconds(self->timeEnd);
    self->isDashing = false;
    self->canDash = true;
    if (auto* pm = self->GetComponent<PlayerMovement>()) pm->dashAbility = false;
    if (auto* l = self->lightnignVfx.Get()) l->SetActive(false);
    if (auto* gc = GameController::instance) {
      gc->realHealth = 3;
      if (auto* h = Health::instance) h->UpdateHealth();
    }
  }(this));
}

void AbilityHolder::ShieldOn() {
  if (!canShield) return;
  isShield = true;
  auto* p = GetComponent<PlayerMovement>();
  if (p) p->shieldAbility = true;
  if (auto* b = shield.Get()) b->SetActive(true);
  if (auto* s = SkillUI::instance) s->LoseEnergy(100);
  if (p) p->Hurt(0);
  StartCoroutine([](AbilityHolder* self) -> engine::Routine {
    co_await engine::WaitSeconds(self->timeEnd);
    self->isShield = false;
    if (auto* pm = self->GetComponent<PlayerMovement>()) pm->shieldAbility = false;
    // The item's bubble is the same picture; keep it while the item still protects.
    if (auto* b = self->shield.Get()) b->SetActive(false);
  }(this));
}

void AbilityHolder::MovingFly() {
  if (!canFly) return;
  canFly = false;
  isFlying = true;
  if (auto* p = GetComponent<PlayerMovement>()) p->flying = true;
  // The ability lowers the gravity scale to 2 and nothing there raises it again; the coroutine
  // below puts it back to 3 after FLY_SECONDS. canFly blocks a second upward impulse until then.
  if (ability.size() > 1 && ability[1]) ability[1]->Activate(*gameObject());
  StartCoroutine([](AbilityHolder* self) -> engine::Routine {
    co_await engine::WaitSeconds(FLY_SECONDS);
    self->canFly = true;
    self->isFlying = false;
    if (auto* pm = self->GetComponent<PlayerMovement>()) pm->flying = false;
    if (self->rigidbody2D) self->rigidbody2D->SetGravityScale(3);
  }(this));
}

void AbilityHolder::TrapTouched(engine::GameObject& trap) {
  // The layer is chosen anew at each touch and stays on the trap until the next one. A skill
  // shield or an item shield turns the trap into ground; a dash does not, although Protects counts
  // it.
  bool shielded = isShield || ItemUsing::ShieldOn();
  trap.SetLayer(shielded ? Constants::LAYER::LAND : Constants::LAYER::DEFAULTLAYER);
}

void AbilityHolder::OnCollisionEnter2D(engine::Collision2D& collision) {
  engine::GameObject* o = collision.gameObject;
  if (!o) return;
  if (o->CompareTag(Constants::TAG_TRAP)) TrapTouched(*o);
}

void AbilityHolder::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* o = other.gameObject();
  if (o->CompareTag(Constants::TAG_TRAP)) TrapTouched(*o);
}

}  // namespace game
