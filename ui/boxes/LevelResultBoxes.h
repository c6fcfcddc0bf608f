#pragma once
// The boxes that end an attempt: UILevelCompletePopup after a win (the reward,
// three times more for a video, next / replay / map) and PopupFailLevel when no
// life is left for a revive (retry, map, shop). Each button acts once per showing.
#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

class UILevelCompletePopup : public BaseBox {
 public:
  static inline engine::Handle<UILevelCompletePopup> instance;
  engine::Handle<engine::Text> txtRewardCoin, rewardX3, placeHolderTextLevel, txtKeys;
  engine::Handle<engine::Button> btnCLaimx3;
  std::vector<engine::Handle<engine::Image>> stars;
  bool nextLevelClicked = false, replayLevelClicked = false;
  int rewardCoinComplete = 0;
  int level = 0;

  static UILevelCompletePopup* Setup(int level, int rewardCoin, int currentKeys);
  void ClaimCoinx3Click();
  void ClaimCoinx3(bool success);
  void NextLevelClick();
  void Restart();
  void BackMap();
  /// Back goes to the map, as the home button does.
  void OnBackKey() override { BackMap(); }
  std::string ClassName() const override { return "UILevelCompletePopup"; }
  static void RegisterTemplate();

 private:
  void Init(int level, int stars, int rewardCoin, int keys);
  void NextLevel();
};

class PopupFailLevel : public BaseBox {
 public:
  static inline engine::Handle<PopupFailLevel> instance;
  engine::Handle<engine::Text> placeHolderFailLevelText;
  bool retryLevelClick = false;

  static PopupFailLevel* Setup();
  void Retry();
  void BackMap();
  void ShowShop();
  /// Back goes to the map, as the home button does.
  void OnBackKey() override { BackMap(); }
  void OnEnableBox() override;
  void OnDisableBox() override;
  std::string ClassName() const override { return "PopupFailLevel"; }
  static void RegisterTemplate();
};

/// No life for another go: the life refill box (the map when it cannot be
/// built); its Continue, once lives are back, runs `onContinue`. Marks the
/// level not passed and logs the box.
void OpenLifeRefill(std::function<void()> onContinue = {});
/// The shop panel on its coin packs.
void OpenShopPanel();

}  // namespace game
