#pragma once
// Candy: throws a sweet at the ball once per three seconds the ball spends in range.
#include <string>

#include "engine/core/GameObject.h"
#include "level/enemies/EnemyBase.h"

namespace game {

class Candy : public EnemyBase {
 public:
  std::string idle = "idle", attack = "attack";
  float dis = 10;
  float timeAttack = 3;
  bool canAttack = false;
  engine::Handle<engine::GameObject> posAttack;  // hand (default: the candy's top)
  /// Name of the thrown sweet (it holds "BulletCandy": the sweet's burst).
  std::string bullet = "BulletCandy";
  float timer = 0;
  /// Sweets thrown so far.
  int throws = 0;

  static constexpr float RANGE_Y = 5;
  static constexpr float THROW_DELAY = 0.5f;
  static constexpr float THROW_SPEED = 6;

  Candy();
  void Awake() override;
  void Update() override;
  void Die() override;

 protected:
  std::string SpriteForSkin(const std::string&) const override { return "enemy_candy"; }

 private:
  void Throw(engine::Vec2 ballAt);
};

}  // namespace game
