#pragma once
// ItemUsing: the two items a player can spend during a level: the heart item
// refills the current life, the shield item protects the ball for 15 s. The
// HUD's item buttons ("item_heart", "item_shield") spend them; the keyboard
// and gamepad item keys (item1: 1/Q/X, item2: 2/E/Y) press the same buttons.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace game {

class ItemUsing : public engine::Component {
 public:
  static inline ItemUsing* instance = nullptr;
  static constexpr float SHIELD_SECONDS = 15;

  bool usingLifeItem = false;
  bool usingShieldItem = false;
  engine::Handle<engine::GameObject> shield;

  /// At creation: the first becomes the instance and binds the item buttons.
  void Awake() override;
  void OnDestroy() override;

  void HealingLife();
  void TurnOnShield();
  /// The item buttons: spend one stored item and use it (nothing without one).
  bool UseHeartItem();
  bool UseShieldItem();

  static bool ShieldOn() { return instance && instance->usingShieldItem; }

 private:
  std::vector<engine::Subscription> buttons_;
  int shieldToken_ = 0;
};

}  // namespace game
