/*
 * Turns the ball's time in range into throws. Update counts that time and calls Throw, whose
 * coroutine waits out the wind-up, then builds and fires a sweet at where the ball is by then.
 * timer and canAttack carry the rhythm between frames, so the first throw starts at once and later
 * ones after more than timeAttack seconds in range.
 */
#include "level/enemies/Candy.h"

#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "level/Ball.h"
#include "level/enemies/BulletEnemy.h"

namespace game {

Candy::Candy() { skin = "candy"; }

void Candy::Awake() {
  EnemyBase::Awake();
  PlayAnimation(idle, true);
}

void Candy::Update() {
  auto* ball = Ball::Current();
  if (die || !ball || !ball->Alive()) return;
  engine::Vec2 at = transform().position();
  engine::Vec2 b = ball->Position();
  // A ball 8 across and 4 up is about 8.9 away and counts; one 3 across and 6 up fails RANGE_Y.
  // Out of range the timer pauses and keeps its value.
  if (engine::Vec2{b.x - at.x, b.y - at.y}.Length() < dis && std::fabs(b.y - at.y) < RANGE_Y) {
    timer += engine::Time::deltaTime();
    if (!canAttack) {
      canAttack = true;
      Throw(b);
    }
  }
  if (timer > timeAttack) {
    timer = 0;
    canAttack = false;
  }
}

void Candy::Throw(engine::Vec2 ballAt) {
  engine::Vec2 s = transform().localScale();
  float face = ballAt.x > transform().position().x ? -1.f : 1.f;
  transform().SetLocalScale({face * std::fabs(s.x), std::fabs(s.y)});
  PlayAnimation(attack, false);
  StartCoroutine([](Candy* self) -> engine::Routine {
    co_await engine::WaitSeconds(THROW_DELAY);
    auto* ball = Ball::Current();
    if (self->die || !ball || LevelStopped()) co_return;
    engine::Vec2 from = self->posAttack.Get() ? self->posAttack->transform().position()
                                              : self->transform().position() + engine::Vec2{0, 0.6f};
    engine::Vec2 to = ball->Position() - from;
    float len = to.Length();
    // An offset of (3, -4) has length 5 and becomes (3.6, -4.8), which is THROW_SPEED long.
    engine::Vec2 dir = len < 0.00001f ? engine::Vec2{} : to * (THROW_SPEED / len);
    engine::GameObject* parent = self->transform().parent() ? self->transform().parent()->gameObject() : nullptr;
    BulletEnemy* sweet = BulletEnemy::Make(self->bullet, parent);
    // A new sweet per throw; it is destroyed once it is spent rather than piling up.
    sweet->destroyWhenSpent = true;
    sweet->Fire(from, dir);
    ++self->throws;
    self->PlayAnimation(self->idle, true);
  }(this));
}

void Candy::Die() {
  // The base guards only its own work, so without this check a second call would show the effect
  // again.
  if (Dead()) return;
  engine::Vec2 p = transform().position();
  EnemyBase::Die();
  ShowExplore({p.x, p.y + 1}, "explore5");
}

}  // namespace game
