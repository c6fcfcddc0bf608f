#pragma once
// Caterpillar: hangs on a silk thread and, once the ball comes near, keeps
// dropping down on it and climbing back for the rest of the level.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "level/enemies/EnemyBase.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Caterpillar : public EnemyBase {
 public:
  std::string idle = "idle", attack = "attack", end = "end";
  float timeAttack = 1.2f;      // climb back, and the rest at the top
  float timeEndAttack = 1.0f;   // time spent down
  float distanceAttack = 3.5f;  // how near (horizontally) the ball wakes it
  float distance = 3;           // how far it drops
  bool canAttack = false;
  engine::Vec2 startPos;
  engine::Handle<engine::GameObject> root;  // the head
  engine::Handle<engine::SpriteRenderer> silk;
  float heigh = 1;
  float disHeadToAttack = 0;
  bool enemy2 = false;
  engine::Handle<engine::GameObject> animDieFactory;
  engine::Handle<engine::GameObject> animDieIce;

  Caterpillar();
  /// At creation: the thread and the body.
  void Awake() override;
  /// First frame: where it hangs from.
  void Start() override;
  /// Every physics step: wakes up, and keeps the thread reaching its anchor.
  void FixedUpdate() override;
  void Hurt(int dame) override;
  void Die() override;

 protected:
  std::string SpriteForSkin(const std::string& name) const override;

 private:
  engine::Routine AttackLoop();
  engine::Routine MoveY(float to, float seconds);
  engine::Rigidbody2D* rb_ = nullptr;
  std::string initialSkin_;
  float y_ = 0;
};

}  // namespace game
