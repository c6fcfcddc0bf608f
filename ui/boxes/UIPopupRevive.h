#pragma once
// UIPopupRevive: the offer after a death with lives left. A real-time countdown
// from 10 (it only logs when it runs out; the box stays), a coin revive priced
// from the revive table by how often this level was revived already, a video
// revive, and "no thanks", which ends the attempt on the fail box.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

class UIPopupRevive : public BaseBox {
 public:
  static inline engine::Handle<UIPopupRevive> instance;
  engine::Handle<engine::Text> txtCoinPrice, txtTimeRevive, txtCoinsEarn, txtStars;
  engine::Handle<engine::GameObject> objBtnReviveCoin, scoreBar;
  engine::Handle<engine::RectTransform> scoreFill;
  engine::Handle<engine::Button> btnVideo;
  int coinPrice = 0;
  int countRevive = 0;
  float timer = 10;

  static UIPopupRevive* Setup();
  /// The price and the texts for the level being played.
  void Init();
  /// The coin revive: short of coins opens NotEnoughCoins (countdown paused
  /// until it closes); otherwise the price is taken, then the revive.
  void ReviveCoinsClick();
  void VideoClick();
  void NoThanksClick();
  /// Back declines the revive, as "no thanks" does.
  void OnBackKey() override;
  /// Whether the countdown is running.
  bool Counting() const { return counting_; }
  /// The price of a revive of the played level now.
  static int PriceNow(int& count);

  void OnEnableBox() override;
  void OnDisableBox() override;
  void Update() override;
  std::string ClassName() const override { return "UIPopupRevive"; }
  static void RegisterTemplate();

 private:
  void Revive();
  void CancelRevive();
  void ContinueCountTime();
  bool counting_ = false;
  bool noThanks_ = false;
  bool busy_ = false;  // a revive or cancel under way: no second press
  double nextTick_ = 0;
};

}  // namespace game
