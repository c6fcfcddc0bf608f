/*
 * Stops game time while the panel shows, counts its animation in unscaled time, and sets the scale
 * to 1 on dismissal.
 */
#include "hud/WarningLevelRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void WarningLevelRun::OnEnable() {
  animationTime = 0;
  engine::Time::SetTimeScale(0);
}

void WarningLevelRun::Update() { animationTime += engine::Time::unscaledDeltaTime(); }

void WarningLevelRun::DisableObject() {
  gameObject()->SetActive(false);
  engine::Time::SetTimeScale(1);
}

}  // namespace game
