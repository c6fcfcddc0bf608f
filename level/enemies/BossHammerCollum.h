#pragma once
// BossHammerCollum: one of the factory boss's seven hammer columns. A slam
// drops it to the floor and, a second after it lands, lifts it back. It kills
// the ball it touches only near the floor and never while rising.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Collision2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BossHammerCollum : public engine::Component {
 public:
  /// World y of the hammer head at the bottom of a slam (the floor), and at rest.
  float targetposY = 0;
  float startposY = 0;
  float speed = 10;
  /// Seconds of the drop, and of the rise.
  float reachTime = 3;
  bool canKill = false;
  bool contracting = false;

  static constexpr float KILL_RANGE = 2;
  static constexpr float HOLD_SECONDS = 1;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionStay2D(engine::Collision2D& c) override;
  /// After `waitTime`: drop (in-circ ease over reachTime); reachTime + 1 s after
  /// the drop began, rise back to startposY over reachTime.
  void StartSlamming(float waitTime);
  bool Slamming() const { return phase_ != Phase::Rest || !pending_.empty(); }

 private:
  enum class Phase { Rest, Drop, Hold, Rise };
  void SetY(float y);
  void KillIfBall(engine::Collision2D& c);
  engine::Rigidbody2D* rb_ = nullptr;
  Phase phase_ = Phase::Rest;
  float t_ = 0, from_ = 0;
  float clock_ = 0;             // seconds of physics steps since the column started
  std::vector<float> pending_;  // when the booked slams begin, on that clock
};

}  // namespace game
