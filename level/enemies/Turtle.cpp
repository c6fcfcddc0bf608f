/*
 * Wakes an enemy once the ball comes within WAKE_DISTANCE horizontally, then has it either walk or
 * shoot. FixedUpdate does the waking: the walking kind gets a Patrol call each step, the other
 * kind one endless coroutine that calls Fire. Fire takes a projectile from the pool filled in
 * Start and releases it after a delay. The x scale links the parts, since Patrol flips it and
 * Facing reads the shot direction from it.
 */
#include "level/enemies/Turtle.h"

#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/Ball.h"

namespace game {

Turtle::Turtle() { skin = "turtle"; }

std::string Turtle::SpriteForSkin(const std::string& name) const {
  if (name == "turtle_lv1") return "enemy_turtle_lv1";
  if (name == "turtle_lv2") return "enemy_turtle_lv2";
  return "enemy_turtle";
}

void Turtle::Start() {
  engine::GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  bulletEnemies.name = gameObject()->name() + "_BulletTurtle";
  bulletEnemies.speed = bulletSpeed;
  bulletEnemies.Fill(static_cast<int>(pool), parent);
  // Patrol reuses this starting scale for walking left and its negative for walking right, which
  // matches Facing as long as it starts positive.
  localScaleX = transform().localScale().x;
  PlayAnimation(idle, true);
}

engine::Vec2 Turtle::Muzzle() const {
  if (auto* m = posBullet.Get()) return m->transform().position();
  engine::Vec2 p = transform().position();
  return {p.x + Facing() * 0.7f, p.y};
}

void Turtle::FixedUpdate() {
  auto* ball = Ball::Current();
  if (die || !ball || !ball->Alive()) return;
  if (!canAttack) {
    if (std::fabs(ball->Position().x - transform().position().x) >= WAKE_DISTANCE) return;
    canAttack = true;
    // canAttack is already set, so later steps skip this block and no second loop starts. The
    // first shot leaves about 1.6 s after waking (0.8 here, 0.8 inside Fire), the next ones every
    // 2.8 s with the default timer.
    if (!canMove)
      StartCoroutine([](Turtle* self) -> engine::Routine {
        for (;;) {
          co_await engine::WaitSeconds(FIRE_DELAY);
          self->Fire();
          co_await engine::WaitSeconds(self->timerPerAttack);
        }
      }(this));
  }
  if (canMove) Patrol();
}

void Turtle::Fire() {
  if (LevelStopped()) return;
  engine::GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  engine::Handle<engine::GameObject> shot(bulletEnemies.Take(parent)->gameObject());
  PlayAnimation(attack, false);
  StartCoroutine([](Turtle* self) -> engine::Routine {
    co_await engine::WaitSeconds(1.0f);
    self->PlayAnimation(self->idle, true);
  }(this));
  StartCoroutine([](Turtle* self, engine::Handle<engine::GameObject> shot) -> engine::Routine {
    co_await engine::WaitSeconds(FIRE_DELAY);
    auto* g = shot.Get();
    // The wait can outlive the shot or the turtle, so both are checked again; a shot that is not
    // launched is not counted.
    if (!g || g->activeSelf() || self->die) co_return;
    ++self->shots;
    g->GetComponent<BulletEnemy>()->Fire(self->Muzzle(), {self->Facing(), 0});
  }(this, shot));
}

void Turtle::Patrol() {
  auto scaleX = [&](float x) {
    engine::Vec2 s = transform().localScale();
    transform().SetLocalScale({x, s.y});
  };
  if (!setAnimMove) {
    setAnimMove = true;
    PlayAnimation(move, true);
    dir = {-1, 0};
  }
  float x = transform().position().x;
  if (auto* e = posEnd.Get(); e && std::fabs(x - e->transform().position().x) < 0.4f) {
    dir = {-1, 0};
    scaleX(localScaleX);
  }
  // Checked after the right end, so this end wins where the two 0.4 zones overlap.
  if (auto* s = posStart.Get(); s && std::fabs(x - s->transform().position().x) < 0.4f) {
    dir = {1, 0};
    scaleX(-localScaleX);
  }
  engine::Vec2 next = transform().position() + dir * engine::Time::fixedDeltaTime();
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->MovePosition(next);
  else transform().SetPosition(next);
}

void Turtle::Hurt(int dame) {
  EnemyBase::Hurt(dame);
  if (die) return;
  if (totalHealth == 1) SetSkin("turtle_lv1");
  else if (totalHealth == 2) SetSkin("turtle_lv2");
}

void Turtle::Die() {
  if (Dead()) return;
  // Read before the base class handles the death, so the explosion appears where the turtle stood.
  engine::Vec2 p = posBody.Get() ? posBody->transform().position() : transform().position();
  EnemyBase::Die();
  ShowExplore(p, "explore3");
}

}  // namespace game
