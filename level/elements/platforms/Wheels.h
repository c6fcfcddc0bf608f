#pragma once
// Wheels: the cart whose wheels turn as it rolls, and the big decorative wheel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

/// A cart (dynamic body) the ball can push or ride; its wheels turn while it moves.
class Roller : public engine::Component {
 public:
  engine::Handle<engine::GameObject> wheel1, wheel2;
  float angleZ = 0;
  void Update() override;
};

/// Big wheel turning `speed` degrees per frame (at 60 frames a second) while the
/// ball is within 15 units; the RANDOM kind reverses every `timerRandom` seconds.
class WheelBig : public engine::Component {
 public:
  enum TypeRot { NORMAL = 0, RANDOM = 1 };
  float speed = 1;
  float timerRandom = 3;
  int typeRot = NORMAL;

  static constexpr float RANGE = 15;
  void Update() override;

 private:
  float timer_ = 0;
};

}  // namespace game
