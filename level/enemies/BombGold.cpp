/*
 * Passes a stomp by the ball's foot on as damage, and pays out coins when the bomb dies.
 */
#include "level/enemies/BombGold.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "level/Ball.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

BombGold::BombGold() { skin = "bomb_gold"; }

void BombGold::Awake() {
  EnemyBase::Awake();
  if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void BombGold::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(Constants::TAG_FOOT) || die) return;
  auto* p = Ball::Current();
  if (!p) return;
  // The damage comes from the ball; the bounce and impact follow whether or not the hit kills.
  Hurt(p->Damage());
  p->Bounce();
  p->Impact();
}

void BombGold::Die() {
  // Stops a repeated death before the score and coins are added again.
  if (Dead()) return;
  GameData::Transaction kill;  // the score and the coins land together
  EnemyBase::Die();
  if (auto* e = explore.Get()) e->SetActive(true);
  GameData::SetCoins(GameData::Coins() + COINS);
}

}  // namespace game
