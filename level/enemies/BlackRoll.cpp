/*
 * Rolls a box along by rotating its stored pose about a bottom corner, then moving that corner on
 * after each quarter turn. MoveEnemy decides whether to roll and in which direction, Reverse
 * switches the pivot, and Turn makes one step. Start must set the pose and first pivot before Turn
 * does anything.
 */
#include "level/enemies/BlackRoll.h"

#include <cmath>

#include "core/Constants.h"
#include "level/Ball.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

BlackRoll::BlackRoll() { skin = "black_roll"; }

void BlackRoll::Awake() {
  EnemyBase::Awake();
  if (!box) box = GetComponent<engine::BoxCollider2D>();
  rb_ = GetComponent<engine::Rigidbody2D>();
  if (enemy2 && skin == "black_roll") SetSkin("black_roll_red");
  PlayAnimation(idle, true);
}

// A two-stage box starts with its own sprite and, after the first hit, takes the same one as an
// ordinary box.
std::string BlackRoll::SpriteForSkin(const std::string& name) const {
  if (name == "black_roll2") return "enemy_black_roll";
  if (name == "black_roll_red") return "enemy_black_roll2";
  return "enemy_black_roll";
}

void BlackRoll::Start() {
  engine::Vec2 scale = transform().lossyScale();
  engine::Vec2 size = box ? box->size() : engine::Vec2{1, 1};
  width = size.x * std::fabs(scale.x);
  height = size.y * std::fabs(scale.y);
  float offsetY = box ? box->offset().y * std::fabs(scale.y) : 0;
  engine::Vec2 p = transform().position();
  // The bottom left corner: a 1 by 1 box at the origin without offset pivots on (-0.5, -0.5).
  centerPoint = {p.x - width / 2, p.y - height / 2 + offsetY};
  if (flip < 0) centerPoint.x += width;  // starting to the right: pivot on the right corner
  pos_ = p;
  rot_ = transform().rotation();
  poseKnown_ = true;
}

void BlackRoll::Turn() {
  if (!poseKnown_) return;
  flipCount += speed;
  float a = flip * static_cast<float>(speed);
  pos_ = centerPoint + engine::Rotate(pos_ - centerPoint, a);
  rot_ += a;
  if (rb_) {
    rb_->MovePosition(pos_);
    rb_->MoveRotation(rot_);
  } else {
    transform().SetPosition(pos_);
    transform().SetRotation(rot_);
  }
  // The integer count makes this test exact, provided speed divides 90: at 3 degrees it holds
  // every 30 steps. The pivot then moves one width in the rolling direction.
  if (speed > 0 && flipCount % 90 == 0) centerPoint.x -= width * flip;
}

void BlackRoll::Reverse(float newFlip) {
  // MoveEnemy repeats the same call on each step spent beyond a turn point; without this check the
  // pivot or the count would be changed again.
  if (newFlip == flip) return;
  int rem = speed > 0 ? flipCount % 90 : 0;
  flip = newFlip;
  if (rem == 0) {
    // Lying flat: the next turn goes over the corner on the other side.
    centerPoint.x -= width * flip;
    flipCount = 0;
  } else {
    // The count is set so that it reaches 90 when the box lies flat again: after 30 degrees it
    // becomes 60, leaving 30 to roll back.
    flipCount = 90 - rem;
  }
}

void BlackRoll::MoveEnemy(bool needBallNear) {
  if (die || LevelStopped()) return;
  auto* p = Ball::Current();
  if (needBallNear && (!p || std::fabs(p->Position().x - pos_.x) > WAKE_DISTANCE)) return;
  if (auto* c1 = checkPoint1.Get(); c1 && pos_.x < c1->transform().position().x) Reverse(-1);
  if (auto* c2 = checkPoint2.Get(); c2 && pos_.x > c2->transform().position().x) Reverse(1);
  Turn();
}

void BlackRoll::FixedUpdate() { MoveEnemy(true); }

void BlackRoll::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->layer() == Constants::LAYER::BOX) Reverse(-flip);
}

void BlackRoll::Hurt(int dame) {
  EnemyBase::Hurt(dame);
  // Tested after the base call, so a hit that kills does not start the lost animation.
  if (enemy2 && !die) {
    SetAnim(lost, false);
    SetSkin("black_roll2");
  }
}

void BlackRoll::Die() {
  if (Dead()) return;
  EnemyBase::Die();
  exploreTrigger = "explore2";
}

void BlackRoll::SetAnim(const std::string& name, bool loop) {
  if (animation == name) return;
  PlayAnimation(name, loop);
  StartCoroutine([](BlackRoll* self) -> engine::Routine {
    co_await engine::WaitSeconds(1.0f);
    self->PlayAnimation(self->idle, true);
  }(this));
}

}  // namespace game
