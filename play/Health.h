#pragma once
// Health: the HUD's hit-point bar and lives counter, and the rule that turns
// lost hit points into a spent life and the ball's death.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class Health : public engine::Component {
 public:
  static inline Health* instance = nullptr;

  /// What the lives text shows, and the bar's fill (0..1); the HUD draws them.
  std::string txtLife;
  float processHealth = 1;
  bool hexaSprites = false;  // six-point life sprites in use

  /// At creation: the first Health becomes the instance.
  void Awake() override;
  void OnDestroy() override;

  void UpdateHealth();
  void LoseHealth(int dame);
  void SetHealth();
  void ResetHealth(int healthInLife);
  void SetImageHealth();

 private:
  engine::RoutineHandle barTween_;
  engine::Subscription lifeArrived_;
};

}  // namespace game
