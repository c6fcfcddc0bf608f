#pragma once
// The HUD's two item buttons. UIItemGP (heart item) heals the current life,
// UIItemShield raises the 15 s shield; with no item held a press plays a
// rewarded video that gives the same effect once. The item is taken from the
// store by ItemUsing (UseHeartItem / UseShieldItem), never here. After a
// shield the button rests for `timeCount` seconds of game time, its radial
// fill running from full to empty. Plain data (the HUD view draws it), so it
// works headless.
#include "core/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "play/ItemUsing.h"

namespace game {

class UIItemButton : public engine::Component, public ItemButton {
 public:
  bool imageOn = false;       ///< items held (imageOn) or not (imageOff)
  float circleLoading = 0;    ///< the radial fill, 0..1
  bool interactable = true;   ///< false while the shield's cool-down runs
  int count = 0;              ///< items held, shown on the button
  float timeCount = 15;

  /// When enabled: UpdateButton, and follow the item's stored count.
  void OnEnable() override;
  void OnDisable() override;
  /// When destroyed: stop following the count.
  void OnDestroy() override;
  void UpdateButton() override;
  void UsingButton() override;

 protected:
  virtual ResourceType Kind() const = 0;
  virtual const char* Placement() const = 0;
  /// The items of this kind in the store.
  int Held() const;
  /// Spends one item and uses it; false when nothing was spent.
  virtual bool Spend() = 0;
  /// The effect a watched video gives.
  virtual void Reward() = 0;
  virtual void OnRewarded(bool success) = 0;
  static bool Playing();

 private:
  engine::Subscription countSub_;
};

class UIItemGP : public UIItemButton {
 public:
  static inline UIItemGP* instance = nullptr;
  /// At creation: becomes the HUD's heart button.
  void Awake() override;
  void OnDestroy() override;
  /// The video's answer: on success heal.
  void GetHeartItem(bool success);

 protected:
  ResourceType Kind() const override { return ResourceType::ItemHeart; }
  const char* Placement() const override { return "hud_item_heart"; }
  bool Spend() override;
  void Reward() override;
  void OnRewarded(bool success) override { GetHeartItem(success); }
};

class UIItemShield : public UIItemButton {
 public:
  static inline UIItemShield* instance = nullptr;
  void Awake() override;
  void OnDestroy() override;
  /// The video's answer: on success time runs again, the shield goes up, the cool-down starts.
  void GetShieldItem(bool success);
  /// The cool-down: full fill, not pressable; the fill empties over timeCount
  /// seconds of game time, then the button can be pressed again.
  void HoldToBackSecond();
  void UsingButton() override;

 protected:
  ResourceType Kind() const override { return ResourceType::ItemShield; }
  const char* Placement() const override { return "hud_item_shield"; }
  bool Spend() override;
  void Reward() override;
  void OnRewarded(bool success) override { GetShieldItem(success); }

 private:
  engine::RoutineHandle hold_;
};

}  // namespace game
