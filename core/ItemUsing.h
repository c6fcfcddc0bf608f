#pragma once
// ItemUsing: the two items a player can spend during a level: the heart item
// refills the current life, the shield item protects the ball for 15 s. The
// HUD's item buttons ("item_heart", "item_shield") spend them; until those
// buttons exist the keyboard and gamepad press them (item1 and item2).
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
  /// Every frame: the keyboard and gamepad item and skill keys press the HUD buttons.
  void Update() override;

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
