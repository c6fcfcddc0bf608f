#include "level/enemies/BossHammerCollum.h"

#include <cmath>

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "level/Ball.h"

namespace game {

void BossHammerCollum::Start() {
  rb_ = GetComponent<engine::Rigidbody2D>();
  startposY = transform().position().y;
}

void BossHammerCollum::SetY(float y) {
  engine::Vec2 p{transform().position().x, y};
  if (rb_) rb_->MovePosition(p);
  transform().SetPosition(p);
}

void BossHammerCollum::StartSlamming(float waitTime) {
  phase_ = Phase::Waiting;
  wait_ = waitTime;
  t_ = 0;
}

void BossHammerCollum::FixedUpdate() {
  // Driven by physics steps, so a replay slams on the same steps.
  float dt = engine::Time::fixedDeltaTime();
  float r = std::max(reachTime, 0.01f);
  t_ += dt;
  switch (phase_) {
    case Phase::Rest: break;
    case Phase::Waiting:
      if (t_ >= wait_) {
        phase_ = Phase::Drop;
        t_ = 0;
        contracting = false;
        from_ = transform().position().y;
      }
      break;
    case Phase::Drop: {
      float k = std::min(t_ / r, 1.f);
      SetY(from_ + (targetposY - from_) * engine::EvaluateEase(engine::Ease::InCirc, k));
      if (t_ >= r) phase_ = Phase::Hold;
      break;
    }
    case Phase::Hold:
      if (t_ >= r + HOLD_SECONDS) {
        phase_ = Phase::Rise;
        contracting = true;
        t_ = 0;
        from_ = transform().position().y;
      }
      break;
    case Phase::Rise: {
      float k = std::min(t_ / r, 1.f);
      SetY(from_ + (startposY - from_) * k);
      if (t_ >= r) phase_ = Phase::Rest;
      break;
    }
  }
  canKill = std::fabs(transform().position().y - targetposY) < KILL_RANGE && !contracting;
}

void BossHammerCollum::KillIfBall(engine::Collision2D& c) {
  if (!canKill) return;
  auto* ball = Ball::Current();
  if (ball && c.gameObject == ball->Object()) ball->Kill();
}

void BossHammerCollum::OnCollisionEnter2D(engine::Collision2D& c) { KillIfBall(c); }
// A ball already pressed against the column when it comes down dies too.
void BossHammerCollum::OnCollisionStay2D(engine::Collision2D& c) { KillIfBall(c); }

}  // namespace game
