#pragma once
// CheckRevive: a trigger in a level; once the ball passes it, a revive puts
// the ball back here.
#include "engine/core/Component.h"

namespace game {

class CheckRevive : public engine::Component {
 public:
  /// When a collider enters the trigger: the ball's entry moves the revive point.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
