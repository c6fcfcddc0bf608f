#pragma once
// The gift box after some levels (box "Box/PopupGift"): a beginner opens it
// for free, everyone else with a video (or leaves with "no, thanks"). Opening
// shakes the box, 1.5 s later (real time) draws one of the level's first 8
// prizes, grants it with the level's received mark in one transaction and
// shows it on the claim panel; onFinished runs when that panel closes.
#include <functional>
#include <string>

#include "ui/BaseBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class PopupGift : public BaseBox {
 public:
  static inline engine::Handle<PopupGift> instance;
  static constexpr float PRIZE_DELAY = 1.5f;

  engine::Handle<engine::GameObject> txtNotvideo, animGiftBox, btnGetMore, btnNoThanks, btnClaim, txtAds;
  engine::Handle<engine::Text> txtCoins, txtKey;
  std::function<void()> onFinished;
  int level = 1;  ///< the level just played, whose row and flag the gift uses
  bool opening = false;

  /// `level`: the level just won (its gift row and "level_gift_box_" flag).
  static PopupGift* Setup(int level);
  void Init();
  void OnEnableBox() override;
  void OnDisableBox() override;
  void ClaimFreeGift();
  void GetMoreClick();
  void BtnNoThanksClick();
  void OnRewardedAdsClosed(bool success);
  void ShowGift();
  std::string ClassName() const override { return "PopupGift"; }
  static void RegisterTemplate();
};

}  // namespace game
