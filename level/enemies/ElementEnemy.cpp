#include "level/enemies/ElementEnemy.h"

#include "play/AbilityHolder.h"
#include "core/Constants.h"
#include "play/ItemUsing.h"
#include "play/PlayerMovement.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "level/enemies/EnemyBase.h"

namespace game {

void ElementEnemy::Hurt(int damage) {
  if (enemyBase) enemyBase->Hurt(damage);
}

bool ElementEnemy::LandsOnTop(engine::Vec2 ballPosition, float enemyTop) { return ballPosition.y >= enemyTop; }

void ElementEnemy::BallTouched(EnemyBase& enemy, engine::GameObject& ball, float enemyTop) {
  auto* p = PlayerMovement::instance;
  if (!p || p->gameObject() != &ball || enemy.die) return;
  // Landing on the enemy is a stomp even when the body touches before the
  // ground probe does; otherwise the same step could both stomp and hurt.
  if (LandsOnTop(ball.transform().position(), enemyTop)) {
    enemy.Hurt(p->damage);
    p->JumpEnemy();
    p->Impact();
    return;
  }
  if (enemy.hurt) return;
  bool protectedBall = p->IsProtected() || AbilityHolder::Protects() || ItemUsing::ShieldOn();
  if (protectedBall) {
    enemy.Hurt(2);
    return;
  }
  p->forward = ball.transform().position().x - enemy.transform().position().x;
  p->Hurt(1);
  p->Impact();
}

void ElementEnemy::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (!enemyBase || !collision.gameObject || !collision.gameObject->CompareTag(Constants::TAG_PLAYER)) return;
  BallTouched(*enemyBase, *collision.gameObject, enemyBase->BodyTop());
}

}  // namespace game
