/*
 * Walks the snowman between two turn points while the ball is within distance horizontally.
 * FixedUpdate keeps the heading in dir, so a snowman that stopped goes on the same way when the
 * ball returns.
 */
#include "level/enemies/Snowman.h"

#include <cmath>

#include "level/Ball.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

Snowman::Snowman() { skin = "snowman"; }

void Snowman::Awake() {
  EnemyBase::Awake();
  rb_ = GetComponent<engine::Rigidbody2D>();
  PlayAnimation(idle, true);
}

// Read before the first turn, as later turns change the sign. The starting scale is taken to face
// left.
void Snowman::Start() { localScaleX = transform().localScale().x; }

void Snowman::FixedUpdate() {
  auto* p = Ball::Current();
  if (die || LevelStopped() || !p) return;
  engine::Vec2 at = rb_ ? rb_->position() : transform().position();
  if (std::fabs(p->Position().x - at.x) >= distance) return;
  if (!setAnimMove) {
    setAnimMove = true;
    PlayAnimation(jump, true);
    dir = {-1, 0};
  }
  auto scaleX = [&](float x) {
    engine::Vec2 s = transform().localScale();
    transform().SetLocalScale({x, s.y});
  };
  // The window is 0.8 wide, so a single step must stay shorter than that or it could jump past the
  // turn point.
  if (auto* r = pos2.Get(); r && std::fabs(at.x - r->transform().position().x) < 0.4f) {
    dir = {-1, 0};
    scaleX(localScaleX);
  }
  if (auto* l = pos1.Get(); l && std::fabs(at.x - l->transform().position().x) < 0.4f) {
    dir = {1, 0};
    scaleX(-localScaleX);
  }
  engine::Vec2 next = at + dir * (engine::Time::fixedDeltaTime() * speed);
  if (rb_) rb_->MovePosition(next);
  else transform().SetPosition(next);
}

void Snowman::Die() {
  if (Dead()) return;
  engine::Vec2 p = transform().position();
  EnemyBase::Die();
  ShowExplore({p.x, p.y + 1}, "explore5");
}

}  // namespace game
