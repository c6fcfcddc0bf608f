/*
 * Eases the ball's horizontal speed towards the wanted one in each physics step and launches jumps
 * from the ground. Move only reads m_Grounded, so that flag has to be up to date before the call.
 */
#include "play/CharacterController2D.h"

#include "level/Attempt.h"
#include "play/GameController.h"
#include "play/PlayerMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void CharacterController2D::Awake() {
  if (!m_Rigidbody2D) m_Rigidbody2D = GetComponent<engine::Rigidbody2D>();
}

void CharacterController2D::Move(float move, bool /*crouch*/, bool jump, bool /*fly*/) {
  if (!m_Rigidbody2D) return;
  float dt = engine::Time::fixedDeltaTime();
  engine::Vec2 v = m_Rigidbody2D->velocity();
  // The same input aims lower in the air: a move of 0.4 means 6 on the ground and 3.6 off it.
  float target = move * (m_Grounded ? 15.0f : 9.0f);
  // Critically damped towards the target; the vertical speed is gravity's.
  v.x = engine::Mathf::SmoothDamp(v.x, target, m_Velocity.x, m_MovementSmoothing, dt);
  m_Rigidbody2D->SetVelocity(v);

  // currentJump stays 1 for 0.2 s, so steps that still report ground just after take-off do not
  // jump again.
  if (jump && m_Grounded && currentJump == 0) {
    currentJump = 1;
    lastJumpStep = static_cast<long>(engine::Time::fixedStepCount());
    if (auto* a = Attempt::Current()) a->CountJump(lastJumpStep - GameController::levelStartStep - 1);
    if (auto* p = GetComponent<PlayerMovement>()) p->Impact();
    m_Rigidbody2D->SetVelocity({v.x, 0});
    // As a Unity-style engine applies a force: velocity += F·dt/m at the step.
    m_Rigidbody2D->AddForce({v.x, m_JumpForce}, engine::ForceMode2D::Force);
    StartCoroutine([](CharacterController2D* self) -> engine::Routine {
      co_await engine::WaitSeconds(0.2f);
      self->currentJump = 0;
    }(this));
  }
}

void CharacterController2D::Flip() {
  m_FacingRight = !m_FacingRight;
  auto s = transform().localScale();
  transform().SetLocalScale({-s.x, s.y});
}

}  // namespace game
