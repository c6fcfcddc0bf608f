/*
 * Fires pooled bullets from a fixed gun on timed coroutines. Update watches the ball's distance
 * and starts a Loop on each entry into range; Loop calls Fire, whose own coroutine releases the
 * bullet after a short wind-up.
 */
#include "level/enemies/BambooGun.h"

#include "engine/core/Routine.h"
#include "level/Ball.h"
#include "level/enemies/EnemyBase.h"

namespace game {

void BambooGun::Start() {
  engine::GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  bulletEnemies.name = gameObject()->name() + "_BulletBamboo";
  bulletEnemies.Fill(static_cast<int>(pool), parent);
}

engine::Vec2 BambooGun::MuzzlePosition() const {
  if (auto* m = posGun.Get()) return m->transform().position();
  return transform().position() + engine::Vec2{aimX, aimY};
}

void BambooGun::Update() {
  auto* ball = Ball::Current();
  if (!ball) return;
  engine::Vec2 d = ball->Position() - transform().position();
  if (d.Length() < RANGE) {
    // The attack flag limits this to one new loop per entry, not one per frame.
    if (!attack) {
      attack = true;
      ++loops;
      StartCoroutine(Loop());
    }
  } else {
    attack = false;
  }
}

engine::Routine BambooGun::Loop() {
  // One loop restarts itself for ever; a new return of the ball adds another.
  for (;;) {
    if (!attack) co_await engine::NextFrame();
    animation = "idle";
    co_await engine::WaitSeconds(perTimeAttack);
    Fire();
    // With perTimeAttack at 2, each loop fires every 4 seconds.
    co_await engine::WaitSeconds(2);
  }
}

void BambooGun::Fire() {
  if (EnemyBase::LevelStopped()) return;
  animation = "shoot";
  // The gun is passed as a parameter because a capture would die with the temporary lambda while
  // the coroutine is still waiting.
  StartCoroutine([](BambooGun* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.4f);
    self->animation = "idle";
    // Checked again, as the level may stop during the wind-up.
    if (EnemyBase::LevelStopped()) co_return;
    engine::GameObject* parent = self->transform().parent() ? self->transform().parent()->gameObject() : nullptr;
    BulletEnemy* shot = self->bulletEnemies.Take(parent);
    engine::Vec2 muzzle = self->MuzzlePosition();
    ++self->shots;
    // The default offset of (-0.5, 0) gives (-6, 0).
    shot->Fire(muzzle, (muzzle - self->transform().position()) * SHOT_FACTOR);
  }(this));
}

}  // namespace game
