#pragma once
// BombGold: a golden bomb; stomping it breaks it open for 20 coins.
#include "level/enemies/EnemyBase.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class BombGold : public EnemyBase {
 public:
  engine::Rigidbody2D* rb = nullptr;
  static constexpr int COINS = 20;

  BombGold();
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Die() override;

 protected:
  std::string SpriteForSkin(const std::string&) const override { return "enemy_bomb_gold"; }
};

}  // namespace game
