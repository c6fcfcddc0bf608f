#pragma once
// BlackRoll: a box that patrols by tumbling over its bottom corners between
// two turn points while the ball is near. A two-stage box changes its look
// after the first hit and dies at the second.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "level/enemies/EnemyBase.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BlackRoll : public EnemyBase {
 public:
  engine::Handle<engine::GameObject> checkPoint1;  // left turn point
  engine::Handle<engine::GameObject> checkPoint2;  // right turn point
  int speed = 3;         // degrees per physics step; must divide 90
  float flip = 1;        // 1 tumbles left, -1 right
  float angleZ = 0;
  engine::Handle<engine::GameObject> body;
  float width = 0, height = 0;
  engine::Vec2 centerPoint;
  int flipCount = 0;
  bool enemy2 = false;
  std::string idle = "idle", lost = "lost";
  engine::BoxCollider2D* box = nullptr;
  /// How close (horizontally) the ball must be for the patrol to run.
  static constexpr float WAKE_DISTANCE = 15;

  BlackRoll();
  /// At creation: the box collider and the body that carries it.
  void Awake() override;
  /// First frame: the box's size and the first pivot corner.
  void Start() override;
  /// Every physics step: the patrol.
  void FixedUpdate() override;
  /// Bumping into a box turns it round.
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  void Hurt(int dame) override;
  void Die() override;
  void SetAnim(const std::string& name, bool loop);
  /// One step of the tumble about the current pivot corner.
  void Turn();
  /// Turns round: an unfinished quarter turn is rolled back about the same corner.
  void Reverse(float newFlip);
  /// The patrol (also used by the sleeping bomb's own logic when asked).
  void MoveEnemy(bool needBallNear);

 protected:
  std::string SpriteForSkin(const std::string& name) const override;
  engine::Rigidbody2D* rb_ = nullptr;
  engine::Vec2 pos_;
  float rot_ = 0;
  bool poseKnown_ = false;
};

}  // namespace game
