#pragma once
// PopupStartLevelHard: the box before a hard level. Time stands still while it
// is open. It shows the level and its best stars, the heart and shield item
// slots (a tick when items are held, a plus sign that opens the item packs when
// not), and a heart item for a video. Play starts the level: the run warning on
// a Christmas run level, else play at once, and on a boss level the booster box.
// A slot pressed with items held spends one item and puts it to work for this
// attempt: a heart becomes an extra life (as a heart picked up in the level),
// a shield protects the ball for its 15 s from the moment play starts.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

class PopupStartLevelHard : public BaseBox {
 public:
  static inline engine::Handle<PopupStartLevelHard> instance;
  engine::Handle<engine::Text> placeHolderTextLevel, txtLife, txtShield;
  engine::Handle<engine::GameObject> objBonusLife, checkLife, addLife, checkShield, addShield;
  std::vector<engine::Handle<engine::Image>> stars;
  bool usingHeart = false, usingShield = false;
  /// Christmas levels that start with the run warning.
  static constexpr int RUN_LEVELS[2] = {3, 9};

  static PopupStartLevelHard* Setup();
  void Init();
  void PlayClick();
  void UsingHeartItem();
  void UsingShieldItem();
  void AddLife();
  void AddShield();
  void WatchBonusLife();
  void OnRewardedVideoClosed(bool success);
  void OnRewardedNotAvailable();
  /// The slots' counts, ticks and plus signs from the store.
  void UpdateText();

  /// Back plays, as the box has no other way on.
  void OnBackKey() override { PlayClick(); }
  void OnEnableBox() override;
  void OnDisableBox() override;
  std::string ClassName() const override { return "PopupStartLevelHard"; }
  static void RegisterTemplate();

 private:
  void PlayGame();
  std::vector<engine::Subscription> bus_;
};

}  // namespace game
