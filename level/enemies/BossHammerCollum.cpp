/*
 * Moves a column through rest, drop, hold and rise on a clock that advances with physics steps.
 * StartSlamming only books a time; FixedUpdate starts the slam when it is due, moves the column
 * and then works out canKill, which the collision callbacks read. The floor height, rest height
 * and reachTime must be set before a slam begins.
 */
#include "level/enemies/BossHammerCollum.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "engine/audio/AudioManager.h"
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
  // Also sets the transform at once, because the canKill test reads the height later in the same
  // step.
  transform().SetPosition(p);
}

void BossHammerCollum::StartSlamming(float waitTime) {
  // Slams are booked, not replaced: a pattern may send one column down twice.
  pending_.push_back(clock_ + std::max(waitTime, 0.f));
}

void BossHammerCollum::FixedUpdate() {
  // Driven by physics steps, so a replay slams on the same steps.
  float dt = engine::Time::fixedDeltaTime();
  // Keeps the divisions below from dividing by zero.
  float r = std::max(reachTime, 0.01f);
  clock_ += dt;
  t_ += dt;
  // Takes one due slam per step; the small tolerance absorbs rounding in the summed clock. It
  // interrupts whatever phase is running and drops from the current height.
  auto due = std::find_if(pending_.begin(), pending_.end(), [this](float at) { return at <= clock_ + 1e-4f; });
  if (due != pending_.end()) {
    pending_.erase(due);
    phase_ = Phase::Drop;
    t_ = 0;
    contracting = false;
    from_ = transform().position().y;
  }
  switch (phase_) {
    case Phase::Rest: break;
    case Phase::Drop: {
      float k = std::min(t_ / r, 1.f);
      SetY(from_ + (targetposY - from_) * engine::EvaluateEase(engine::Ease::InCirc, k));
      if (t_ >= r) {
        phase_ = Phase::Hold;
        engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOSS_JUMP);  // the press hits the floor
      }
      break;
    }
    case Phase::Hold:
      // t_ still counts from the start of the drop, hence r is added: with r = 1.2 the rise begins
      // at 2.2 s.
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
  // contracting stays set after the rise until the next drop, so a column back at rest cannot
  // kill.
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
