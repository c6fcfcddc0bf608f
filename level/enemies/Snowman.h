#pragma once
// Snowman: paces between two turn points, hopping, while the ball is near.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "level/enemies/EnemyBase.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Snowman : public EnemyBase {
 public:
  std::string idle = "idle", jump = "jump";
  float distance = 20;
  float speed = 1;
  engine::Handle<engine::GameObject> pos1;  // left turn point
  engine::Handle<engine::GameObject> pos2;  // right turn point
  bool setAnimMove = false;
  engine::Vec2 dir;
  float localScaleX = 1;

  Snowman();
  void Awake() override;
  /// First frame: its facing.
  void Start() override;
  /// Every physics step: the pacing.
  void FixedUpdate() override;
  void Die() override;

 protected:
  std::string SpriteForSkin(const std::string&) const override { return "enemy_snowman"; }

 private:
  engine::Rigidbody2D* rb_ = nullptr;
};

}  // namespace game
