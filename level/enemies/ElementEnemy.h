#pragma once
// ElementEnemy: sits on every collider of an enemy that the ball can stomp or
// touch (tagged "Enemy") and points back to the enemy. The ball's ground probe
// stomps through it; a side touch through it hurts the ball, or, while the
// ball is shielded or dashing, hurts the enemy instead.
#include "level/Ball.h"
#include "engine/core/Component.h"

namespace game {

class EnemyBase;

class ElementEnemy : public engine::Component, public Stompable, public Blastable {
 public:
  EnemyBase* enemyBase = nullptr;

  void Init(EnemyBase* e) { enemyBase = e; }
  /// Kills the enemy this collider belongs to.
  void Blast() override;

  /// A stomp by the ball's ground probe.
  void Hurt(int damage) override;
  /// The ball's body touching this collider.
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  /// Whether a ball at `ballPosition` touching `enemyTop` lands on it from above.
  static bool LandsOnTop(engine::Vec2 ballPosition, float enemyTop);
  /// The ball touched an enemy's body: stomp when landing on it, else hurt the
  /// ball by 1 with knockback, or the enemy by 2 while the ball is protected.
  static void BallTouched(EnemyBase& enemy, engine::GameObject& ball, float enemyTop);
};

}  // namespace game
