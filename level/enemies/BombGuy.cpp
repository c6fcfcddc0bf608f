/*
 * Reuses the tumbling of BlackRoll for a single chase. The trigger stores the ball's position and
 * picks a direction, FixedUpdate rolls there, and a coroutine then runs the fuse that ends in Die.
 */
#include "level/enemies/BombGuy.h"

#include <cmath>

#include "core/Constants.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"

namespace game {

BombGuy::BombGuy() { skin = "bomb_guy"; }

std::string BombGuy::SpriteForSkin(const std::string&) const { return "enemy_bomb_guy"; }

void BombGuy::Awake() {
  BlackRoll::Awake();
  // An existing trigger collider serves as the sensor, so none is built.
  for (auto* c : gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
    if (c->isTrigger()) return;
  engine::GameObject* s = engine::GameObject::Create("Sensor", gameObject());
  s->SetLayer(gameObject()->layer());
  auto* box = s->AddComponent<engine::BoxCollider2D>();
  // With the offset this spans 4 units to each side and from 0.5 below to 2.5 above the origin,
  // before scaling.
  box->SetSize({sensorWidth, 3});
  box->SetOffset({0, 1});
  box->SetIsTrigger(true);
}

void BombGuy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (chasePlayer || isExploding || die || !other.gameObject()->CompareTag(Constants::TAG_PLAYER)) return;
  player = other.gameObject();
  target = other.transform().position();
  setTarget = true;
  // Rolls toward the target: -1 rolls right, 1 rolls left.
  Reverse(pos_.x < target.x ? -1.f : 1.f);
  chasePlayer = true;
}

void BombGuy::FixedUpdate() {
  if (!chasePlayer || die) return;
  // Turn is called directly instead of MoveEnemy, so turn points and wake distance play no part in
  // the chase.
  Turn();
  if (std::fabs(pos_.x - target.x) < 0.5f) {
    chasePlayer = false;
    if (isExploding) return;
    isExploding = true;
    PlayAnimation("angry", true);
    StartCoroutine([](BombGuy* self) -> engine::Routine {
      co_await engine::WaitSeconds(self->explodeTimer);
      self->Die();
    }(this));
  }
}

void BombGuy::Die() {
  // The fuse may run out after the bomb has already died another way.
  if (Dead()) return;
  EnemyBase::Die();
  exploreTrigger = "explore2";
}

}  // namespace game
