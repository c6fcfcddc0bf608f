#pragma once
// BombGuy: a sleeping bomb-box. When its sensor sees the ball it tumbles to
// where it saw the ball and, once there, goes off two seconds later.
#include "level/enemies/BlackRoll.h"

namespace game {

class BombGuy : public BlackRoll {
 public:
  engine::Handle<engine::GameObject> player;
  bool chasePlayer = false;
  bool isExploding = false;
  bool setTarget = false;
  engine::Vec2 target;
  float explodeTimer = 2;
  /// Width of the sensor it builds when the level gives it none.
  float sensorWidth = 8;

  BombGuy();
  /// At creation: the wake-up sensor.
  void Awake() override;
  /// Every physics step: the chase, then the fuse.
  void FixedUpdate() override;
  /// The sensor seeing the ball wakes it.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Die() override;

 protected:
  std::string SpriteForSkin(const std::string& name) const override;
};

}  // namespace game
