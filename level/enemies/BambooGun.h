#pragma once
// BambooGun: a plant turret that cannot be killed. Each time the ball comes
// within range it starts one more firing loop; loops never stop once started.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "level/enemies/BulletEnemy.h"

namespace game {

class BambooGun : public engine::Component {
 public:
  ProjectilePool bulletEnemies;
  /// The skeleton stand-in: the animation playing.
  std::string animation = "idle";
  /// Muzzle; the direction from the gun to it is the firing direction. Without
  /// one the muzzle sits at (aimX, aimY) from the gun.
  engine::Handle<engine::GameObject> posGun;
  float aimX = -0.5f, aimY = 0;
  bool attack = false;
  float perTimeAttack = 2;
  float pool = 3;
  /// Firing loops started so far (each return of the ball adds one), and shots fired.
  int loops = 0;
  int shots = 0;

  static constexpr float RANGE = 15;
  static constexpr float SHOT_FACTOR = 12;

  void Start() override;
  void Update() override;
  engine::Vec2 MuzzlePosition() const;

 private:
  engine::Routine Loop();
  void Fire();
};

}  // namespace game
