#pragma once
// The tuning of the characters' skills (data assets in spirit: plain objects
// with a name and a duration) and what each does when fired on the ball.
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class Ability {
 public:
  std::string name;
  float timeEnd = 0;
  virtual ~Ability() = default;
  virtual void Activate(engine::GameObject& player) { (void)player; }
};

/// Shoots the ball along AbilityHolder::dashingDir.
class DashAbility : public Ability {
 public:
  float dashVelocity = 22;
  void Activate(engine::GameObject& player) override;
};

/// Throws the ball up and lightens its gravity for the flight.
class FlyAbility : public Ability {
 public:
  float speedFly = 9;
  void Activate(engine::GameObject& player) override;
};

/// The shield needs nothing of its own: the holder raises the bubble.
class ShieldAbility : public Ability {};

}  // namespace game
