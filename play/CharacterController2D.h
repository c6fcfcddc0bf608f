#pragma once
// CharacterController2D: turns the wanted horizontal speed into a smoothed
// velocity of the ball's body and performs the jump.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class CharacterController2D : public engine::Component {
 public:
  float m_JumpForce = 400;
  float m_MovementSmoothing = 0.05f;
  bool m_AirControl = false;
  bool m_Grounded = false;
  engine::Rigidbody2D* m_Rigidbody2D = nullptr;
  bool m_FacingRight = true;
  engine::Vec2 m_Velocity;
  engine::Event<> OnLandEvent;
  engine::Event<bool> OnCrouchEvent;
  int currentJump = 0;

  /// At creation: takes the ball's body.
  void Awake() override;

  /// One physics step of movement: `move` is the wanted displacement factor
  /// (runSpeed x direction x step); only move and jump have an effect.
  void Move(float move, bool crouch, bool jump, bool fly);
  void Flip();
  /// Physics steps of the last jump (for tests and the report); -1 before any.
  long lastJumpStep = -1;
};

}  // namespace game
