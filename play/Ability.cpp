/*
 * Gives the ball's body the push of a skill when it fires; AbilityHolder sets dashingDir
 * beforehand and restores the gravity after a flight.
 */
#include "play/Ability.h"

#include "play/AbilityHolder.h"
#include "play/PlayerMovement.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void DashAbility::Activate(engine::GameObject& player) {
  engine::Vec2 dir = AbilityHolder::instance ? AbilityHolder::instance->dashingDir : engine::Vec2{};
  // A direction of almost no length becomes zero instead of being normalized, and the dash then
  // stops the ball.
  dir = dir.Length() < 0.00001f ? engine::Vec2{} : dir.Normalized();
  if (auto* rb = player.GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(dir * dashVelocity);
  if (auto* p = player.GetComponent<PlayerMovement>()) p->Hurt(0);
}

void FlyAbility::Activate(engine::GameObject& player) {
  if (auto* rb = player.GetComponent<engine::Rigidbody2D>()) {
    rb->AddForce({0, speedFly}, engine::ForceMode2D::Impulse);
    rb->SetGravityScale(2);
  }
}

}  // namespace game
