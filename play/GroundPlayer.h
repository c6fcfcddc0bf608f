#pragma once
// GroundPlayer: the ball's ground probe, a trigger just below the ball that
// does not spin with it. Decides when the ball is grounded, stomps enemies,
// and lets the rolling ball push a box it stands on.
#include "engine/core/Component.h"
#include "level/Ball.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace game {

class CharacterController2D;
class PlayerMovement;

class GroundPlayer : public engine::Component {
 public:
  float OrgRotation = 0;
  engine::Vec2 OrgPosition;
  PlayerMovement* player = nullptr;
  CharacterController2D* characterController2 = nullptr;
  engine::LayerMask m_WhatIsGround;
  bool m_IsTrap = false;
  bool isTrap = false;

  /// First frame: remembers its rotation and offset below the ball.
  void Start() override;
  /// Every frame: back to its rotation and offset; the box push while moving.
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Restore();
};

}  // namespace game
