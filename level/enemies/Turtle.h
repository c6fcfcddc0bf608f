#pragma once
// Turtle: once the ball has come near it fires straight shots along its facing
// for the rest of the level; the patrolling kind walks between two ends instead.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "level/enemies/BulletEnemy.h"
#include "level/enemies/EnemyBase.h"

namespace game {

class Turtle : public EnemyBase {
 public:
  std::string idle = "idle", attack = "attack", move = "move";
  ProjectilePool bulletEnemies;
  float pool = 5;
  float timerPerAttack = 2;
  bool canAttack = false;
  engine::Handle<engine::GameObject> posBullet;  // muzzle (default: the turtle's front)
  engine::Handle<engine::GameObject> posStart;   // left patrol end
  engine::Handle<engine::GameObject> posEnd;     // right patrol end
  bool canMove = false;
  float localScaleX = 1;
  bool setAnimMove = false;
  engine::Vec2 dir;
  /// Shot speed in units per second.
  float bulletSpeed = 6;
  /// Shots fired so far.
  int shots = 0;

  static constexpr float WAKE_DISTANCE = 12;
  static constexpr float FIRE_DELAY = 0.8f;

  Turtle();
  void Start() override;
  /// Every physics step: wakes when the ball is near; the patrolling kind walks.
  void FixedUpdate() override;
  void Hurt(int dame) override;
  void Die() override;
  /// Where shots leave the turtle, and which way they fly (-1 left, 1 right).
  engine::Vec2 Muzzle() const;
  float Facing() const { return transform().localScale().x > 0 ? -1.f : 1.f; }

 protected:
  std::string SpriteForSkin(const std::string& name) const override;

 private:
  void Fire();
  void Patrol();
};

}  // namespace game
