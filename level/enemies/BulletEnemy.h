#pragma once
// BulletEnemy: the shot of the shooting enemies. It flies straight, costs the
// ball one hit point, passes through decoration, pickups and other enemies, and
// stops (with its little burst) at anything else. ProjectilePool is the
// turtle's and the bamboo gun's list of reusable shots.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BulletEnemy : public engine::Component {
 public:
  bool move = false;
  float speed = 1;
  engine::Vec2 forward;
  bool rotation = false;
  /// The hit effect (a child shown for EXPLODE_SECONDS), or null.
  engine::Handle<engine::GameObject> explore;
  std::string exploreTrigger;
  /// A one-off shot (not pooled) is destroyed once spent instead of kept inactive.
  bool destroyWhenSpent = false;

  static constexpr float EXPLODE_SECONDS = 1.0f;
  /// A shot that meets nothing is taken back after this long, so pools and
  /// levels do not fill with shots flying off into the sky.
  static constexpr float MAX_FLIGHT_SECONDS = 8.0f;

  /// Builds an inactive shot under `parent`. `name` picks the look: one whose
  /// name holds "BulletCandy" is the candy's sweet, anything else a fire ball.
  static BulletEnemy* Make(const std::string& name, engine::GameObject* parent, float speed = 1);
  /// The layers a shot flies through: default-layer decoration, enemies and pickups.
  static bool PassesLayer(int layer);

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Launches the shot from `at` with the given velocity direction (times speed).
  void Fire(engine::Vec2 at, engine::Vec2 dir);

 private:
  void Stop();
  /// Back to the pool (inactive), or gone for a one-off shot.
  void Spend();
  engine::Collider2D* myCollider_ = nullptr;
  engine::SpriteRenderer* spriteRenderer_ = nullptr;
  engine::Rigidbody2D* rb_ = nullptr;
  float flown_ = 0;
};

/// A shooter's reusable shots: the first inactive one is taken; when all are
/// flying a new one is made and kept.
class ProjectilePool {
 public:
  std::string name = "BulletEnemy";
  float speed = 1;
  std::vector<engine::Handle<engine::GameObject>> items;

  void Fill(int count, engine::GameObject* parent);
  BulletEnemy* Take(engine::GameObject* parent);
  /// Shots in flight or exploding.
  int Active() const;
};

}  // namespace game
