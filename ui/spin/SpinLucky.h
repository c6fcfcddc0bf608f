#pragma once
// SpinLucky (box "Box/Spin"): the prize wheel of 12 slots. One spin a day is
// free; more spins cost coins at a price that climbs with every paid spin of
// the day, and a player short of coins may watch a video for a spin
// (UINotEnoughCoinsSpin, "Box/NotEnoughCoinsSpin"). Free-spin tickets give
// free spins too. A spin is decided, paid and granted at once (LuckySpin::
// TakeSpin); the wheel then turns to the slot, slows down, and the claim
// panel shows the prize. The box cannot close while the wheel turns.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/LuckySpin.h"
#include "ui/BaseBox.h"

namespace game {

class LedFx;

class SpinLucky : public BaseBox {
 public:
  static inline engine::Handle<SpinLucky> instance;

  engine::Handle<engine::Text> txtCoinsSpin, txtTimer, txtCoins, txtGems, txtTickets;
  engine::Handle<engine::RectTransform> wheelLucky;
  engine::Handle<engine::Button> btnSpin;
  engine::Handle<engine::GameObject> btnFreeSpin, btnClose, timerPanel, btnInfo;
  engine::Handle<LedFx> ledFx;
  int64_t totalTime = 86400;
  bool isFreeSpin = false;
  int endValueRot = 0;
  int prices = 0;
  float angle = 0;  ///< the wheel's turn now, degrees

  /// Loads the box once (again after its scene died).
  static SpinLucky* Setup();

  /// The paid spin button (also the free spin while `isFreeSpin`).
  void SpinCoins();
  /// The free-spin button: the day's free spin, else a ticket.
  void FreeSpinClick();
  /// After a watched video: one spin without a charge.
  void SpinAds();
  /// Whether the wheel is turning.
  bool Spinning() const { return spinning_; }

  void OnAwake() override;
  void OnEnableBox() override;
  void OnDisableBox() override;
  void Close() override;
  std::string ClassName() const override { return "SpinLucky"; }
  static void RegisterTemplate();

 private:
  void Take(SpinPayment payment);
  /// Free or paid button by what is due now, and the price.
  void RefreshButtons();
  void SetFreeSpin();
  void SetTextPrices();
  void ShowWallet();
  void FinishSpin(const SpinOutcome& outcome);
  engine::Routine Spin(SpinOutcome outcome);
  engine::Routine CountDownTime();
  engine::Subscription coinSub_, gemSub_;
  engine::RoutineHandle countdown_;
  bool spinning_ = false;
};

/// The offer when coins fall short of a spin: the shop, or a video whose
/// success runs the stored action (a spin without a charge) and closes the box.
class UINotEnoughCoinsSpin : public BaseBox {
 public:
  static inline engine::Handle<UINotEnoughCoinsSpin> instance;
  std::function<void()> watchAdsFinished;
  engine::Handle<engine::GameObject> txtNotVideo;

  static UINotEnoughCoinsSpin* Setup();
  using BaseBox::Show;
  void Show(std::function<void()> action);
  void ShowShop();
  void WatchVideo();
  void OnRewardedAdsClosed(bool success);

  void OnAwake() override;
  void OnEnableBox() override;
  std::string ClassName() const override { return "UINotEnoughCoinsSpin"; }
  static void RegisterTemplate();
};

}  // namespace game
