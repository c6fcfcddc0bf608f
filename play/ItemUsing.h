#pragma once
// ItemUsing: the two items a player can spend during a level: the heart item
// refills the current life, the shield item protects the ball for 15 s. The
// play buttons "item_heart" and "item_shield" (the HUD's item buttons, and the
// keyboard and gamepad item keys item1: 1/Q/X, item2: 2/E/Y) come here; when
// the HUD registered its item button, the button decides (a video when no item
// is held) and spends through UseHeartItem / UseShieldItem, the one place an
// item is taken from the store.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace game {

/// The HUD's button for one item: what a press does, and its refresh.
class ItemButton {
 public:
  virtual ~ItemButton() = default;
  virtual void UsingButton() = 0;
  virtual void UpdateButton() = 0;
};

class ItemUsing : public engine::Component {
 public:
  static inline ItemUsing* instance = nullptr;
  /// The HUD's item buttons while they live (they register themselves).
  static inline ItemButton* heartButton = nullptr;
  static inline ItemButton* shieldButton = nullptr;
  static constexpr float SHIELD_SECONDS = 15;

  bool usingLifeItem = false;
  bool usingShieldItem = false;
  engine::Handle<engine::GameObject> shield;

  /// At creation: the first becomes the instance and binds the item buttons.
  void Awake() override;
  void OnDestroy() override;

  void HealingLife();
  void TurnOnShield();
  /// Spend one stored item and use it (nothing without one, nor after a death or a win).
  bool UseHeartItem();
  bool UseShieldItem();

  static bool ShieldOn() { return instance && instance->usingShieldItem; }

 private:
  std::vector<engine::Subscription> buttons_;
  int shieldToken_ = 0;
};

}  // namespace game
