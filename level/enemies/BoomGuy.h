#pragma once
// BoomGuy: a walking bomb with a fuse. It notices the ball close by, runs at
// it and blows up beside it; bumping into a wall lights its fuse too. The
// blast kills a ball it can see within 2.5 units: walls in between shield it.
// Stomping it first defuses it for its score.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "level/Ball.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class ScoreObject;

class BoomGuy : public engine::Component, public Blastable {
 public:
  bool chasePlayer = false;
  float speed = 3;
  float explodeTimer = 1.3f;
  float explodeDistance = 1.2f;
  std::string explodeEffect = "fx_explosion";
  engine::Vec2 target;
  engine::Rigidbody2D* rb = nullptr;
  engine::Transform* player = nullptr;
  float lifeTime = 10;
  bool startDying = false;
  bool isDying = false;
  bool isExplode = false;
  float checkDistance = 4;
  float checkDistanceY = 1.5f;
  engine::Handle<engine::GameObject> explore;
  std::string idle = "idle", angry = "angry";
  std::string animation = "idle";
  ScoreObject* scoreObject = nullptr;

  static constexpr float BLAST_RADIUS = 2.5f;
  static constexpr float BLAST_RAY = 10;
  static constexpr float BLAST_FORCE = 500;

  /// First frame: its body (rotation frozen), the ball, its score record.
  void Start() override;
  /// Every physics step: noticing the ball, the chase and the fuse.
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  void Explode();
  /// Goes off now: the effect, the blast, and the walker is gone.
  void Exploded();
  void Blast() override { Exploded(); }
  /// Stomped: pays its score and is gone without a blast.
  void Die();
  /// Ray-checks the ball from the blast centre; walls in between block it.
  static bool BlastReaches(engine::Vec2 from, engine::GameObject& ball);

 private:
  float TopY() const;
  bool fuseStarted_ = false;
};

}  // namespace game
