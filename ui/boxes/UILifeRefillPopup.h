#pragma once
// UILifeRefillPopup ("Box/PopupLifeRefill"): the box a start without lives
// opens. With 0 lives it offers 3 lives for coins (the price by the player's
// progress, LifeRefillData), one life for a rewarded video and, after such a
// video, two more for a second one, and shows when the timer refills them;
// once lives arrive (bought, watched, or the timer) it turns into a Continue
// button. Time stands still while it is open.
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

class UILifeRefillPopup : public BaseBox {
 public:
  static inline engine::Handle<UILifeRefillPopup> instance;
  engine::Handle<engine::Text> txtLife, txtCoinPrice, txtCountdown;
  engine::Handle<engine::GameObject> objContinue, objWatchAds, objBuyLife, objTextFillUp, getMoreLife;
  engine::Handle<engine::GameObject> adLoadingSpinnerController, adLoadingGetMoreLife;
  /// Run by Continue; emptied by every Setup and Init.
  engine::Event<> onContinueClick;
  int refillPrice = 0;

  /// Loads the box if needed and clears the continue listeners.
  static UILifeRefillPopup* Setup();
  void Init();

  void FillHeartByCoins();
  void ContinueClick();
  void MapClick();
  void ShopClick();
  void WatchOneLife();
  void WatchMoreLives();
  void OnLifeRefillRewardedAdsClosed(bool success);
  void OnLifeRefillRewardedAdsNotAvailable();
  void OnGetMoreLifeRewardedAdsClosed(bool success);
  void OnGetMoreLifeRewardedAdsNotAvailable();
  void ClaimLife(int quantity);
  /// Shows the lives, the price and the buttons of the current state.
  void Refresh();

  void OnEnableBox() override;
  void OnDisableBox() override;
  std::string ClassName() const override { return "UILifeRefillPopup"; }
  static void RegisterTemplate();

 private:
  engine::Subscription lifeSub_, countdownSub_;
};

}  // namespace game
