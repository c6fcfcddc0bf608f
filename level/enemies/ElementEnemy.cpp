#include "level/enemies/ElementEnemy.h"

#include "core/Constants.h"
#include "level/Ball.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "level/enemies/EnemyBase.h"

namespace game {

void ElementEnemy::Hurt(int damage) {
  if (enemyBase) enemyBase->Hurt(damage);
}

bool ElementEnemy::LandsOnTop(engine::Vec2 ballPosition, float enemyTop) { return ballPosition.y >= enemyTop; }

void ElementEnemy::BallTouched(EnemyBase& enemy, engine::GameObject& ball, float enemyTop) {
  auto* p = Ball::Current();
  if (!p || p->Object() != &ball || enemy.die) return;
  // Landing on the enemy is a stomp even when the body touches before the
  // ground probe does; otherwise the same step could both stomp and hurt.
  if (LandsOnTop(ball.transform().position(), enemyTop)) {
    enemy.Hurt(p->Damage());
    p->Bounce();
    p->Impact();
    return;
  }
  if (enemy.hurt) return;
  if (p->Protected()) {
    enemy.Hurt(2);
    return;
  }
  p->HurtFrom(enemy.transform().position().x, 1);
  p->Impact();
}

void ElementEnemy::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (!enemyBase || !collision.gameObject || !collision.gameObject->CompareTag(Constants::TAG_PLAYER)) return;
  // A boss retagged "Cactus" or "Untagged" between its vulnerable windows is
  // neither stomped nor touched through its hit link (the ball's own contact rules apply).
  if (!gameObject()->CompareTag(Constants::TAG_ENEMY)) return;
  BallTouched(*enemyBase, *collision.gameObject, enemyBase->BodyTop());
}

void ElementEnemy::Blast() {
  if (enemyBase) enemyBase->Die();
  else if (auto* base = GetComponentInParent<EnemyBase>()) base->Die();
}

}  // namespace game
