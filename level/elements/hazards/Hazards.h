#pragma once
// Hazards that hurt or kill the ball and, for the explosives, enemies too:
// the TNT crate and its chains, the balloon bomb and its balloon, the saw, the
// hammer column, the iron ball on a chain, the electric wire and the rolling log.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

/// Kills every enemy whose collider lies within `radius` of `at`; reports whether the ball is there too.
bool BlastEnemies(engine::Vec2 at, float radius);

/// TNT crate (tag "Bomb"): goes off when it lands hard, when something falls on
/// it, or when a neighbouring crate's chain ray finds it.
class TNTBomb : public engine::Component {
 public:
  bool isExplode = false;
  float radius = 1;
  float checkDistance = 5;
  float explodeDistance = -5;
  float timeExplsion = 0.6f;
  bool isShakinCamera = true;
  engine::Handle<engine::GameObject> groundDetect;

  static constexpr float CHAIN_DELAY = 0.1f;
  static constexpr float GONE_AFTER = 0.4f;
  /// Game time of the explosion (-1 before), for the chain's timing.
  double explodedAt = -1;

  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Explode();
  /// The four chain rays (down, up, right, left).
  void Chain();

 private:
  float lastVy_ = 0;
};

/// Bomb hanging under a TopBalloon: touching it costs one hit point; it goes off on land or crates.
class BombBallon : public engine::Component {
 public:
  float radius = 1.5f;
  engine::Handle<engine::GameObject> balloon, clew;
  bool exploded = false;

  static constexpr int MAX_TARGETS = 20;
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Explode();
  /// Balloon and string float away and are gone after 5 s.
  void FlyToTheMoon();
  /// Lets the bomb fall.
  void Drop();
};

/// The balloon carrying a BombBallon: landing on it bounces the ball up and drops the bomb.
class TopBalloon : public engine::Component {
 public:
  engine::Handle<engine::GameObject> bomb;
  engine::Handle<engine::GameObject> clew;
  bool boomed = false;

  static constexpr float BOUNCE = 500;
  void Start() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Boom();
};

/// Saw blade (its collider tagged "Trap" hurts the ball): spins in place or walks a path.
class Saw : public engine::Component {
 public:
  std::string vtMove;
  int index = 0;
  float speed = 3;
  bool inscrea = true;
  float angleZ = 0;

  static constexpr float RANGE = 15;
  std::vector<engine::Vec2> points;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  engine::Rigidbody2D* rb_ = nullptr;
  bool near_ = false;
};

/// Column that slams down to `target` and retracts; deadly only in the last 2 units of its fall.
class HammerCollum : public engine::Component {
 public:
  bool moving = false;
  bool isContracting = false;
  float startY = 0;
  float speed = 3;
  float contractingTime = 1.5f;
  float startTime = 0;
  engine::Handle<engine::GameObject> target;
  bool canKill = false;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionStay2D(engine::Collision2D& c) override;
  void OnActivate() { moving = true; }
  void Contracting();

 private:
  engine::Rigidbody2D* rb_ = nullptr;
  engine::Vec2 targetPos_;
  float riseSpeed_ = 0;
  int phase_ = 0;  // 0 slam, 1 pause, 2 rise
  float phaseTime_ = 0;
};

/// Spiked ball on a chain around this object: circles, or swings within ±angleRangeLimit degrees.
class IronBall : public engine::Component {
 public:
  engine::Handle<engine::GameObject> ironBall;
  float speedIronBall = 4;
  float speedChain = 1.5f;
  bool isLimitedRange = false;
  bool isSpinBall = true;
  float angleRangeLimit = 60;
  bool isLeft = true;
  float distance = 15;
  float length = 3;

  /// Builds the chain and the ball below the pivot.
  void MakeChain();
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  /// The chain's angle from hanging straight down, in degrees (-180..180).
  float SwingAngle() const;

 private:
  engine::Rigidbody2D* rb_ = nullptr;
  float startRotation_ = 0;
};

/// Electric wire: hurts the ball by 1, except Chuck Bolt (and any protected ball).
class Wire : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// Rolling log: kills the ball it hits while rolling at `force` units a second or faster.
class WoodCircle : public engine::Component {
 public:
  float force = 6;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;

 private:
  float lastSpeed_ = 0;
};

}  // namespace game
