#pragma once
// UIDailyRewardPanel (box "Box/PanelDailyReward"): seven reward cards, one
// per calendar day. Today's card is raised; the player claims it once a day,
// or doubles its countable rewards with a video. Cards already taken in this
// cycle show a checkmark. The map opens it on arrival when today's card is
// still to be taken; the close button is the opener's choice.
#include <string>
#include <vector>

#include "core/ResourceItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

struct DailyRewardCard;

/// One reward of a card: its picture (or the character's ball) and its quantity.
class DailyRewardResourceItem : public engine::Component {
 public:
  ResourceItem resourceItem;
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::GameObject> characterAnim;
  engine::Handle<engine::Text> txtQuantity;
  void Show();
};

/// One day's card.
class DailyRewardItem : public engine::Component {
 public:
  int dayIndex = 0;
  int rewardCount = 1;
  engine::Handle<DailyRewardResourceItem> firstDailyResourceItem, secondDailyResourceItem;
  std::string selectedBackground = "daily_card_today", normalBackground = "daily_card";
  engine::Handle<engine::Image> imgBackground, imgEffect;
  engine::Handle<engine::Text> placeHolderDayText;
  engine::Handle<engine::GameObject> imgClaimCheckmark;
  std::vector<ResourceItem> drResourceItems;

  /// Grants the card times `factor` and shows the claim panel with it.
  void Claim(int factor);
  /// Its look for today's index and the stored last index.
  void Refresh(int todayIndex, int lastIndex);
  void Awake() override;
  void Start() override;
};

class UIDailyRewardPanel : public BaseBox {
 public:
  static inline engine::Handle<UIDailyRewardPanel> instance;
  engine::Handle<engine::GameObject> btnClaim, btnClaimX2, btnClose, txtClaimed, txtNotVideo;
  engine::Handle<DailyRewardItem> currentDailyRewardItem;
  std::vector<engine::Handle<DailyRewardItem>> dailyRewardItems;
  int dayIndex = 0;

  static UIDailyRewardPanel* Setup();
  /// Sets the close button, then shows the panel.
  void Show(bool closeButtonVisible);
  using BaseBox::Show;
  /// Shows the panel when the device's date is later than the last claim's; whether it showed.
  bool DetermineIfShow();
  /// Today's card may still be taken.
  static bool IsClaimable();
  void Claim();
  void ClaimX2();
  void OnRewardedAdsClosed(bool success);
  void OnRewardedAdsNotAvailable();

  void OnAwake() override;
  void OnEnableBox() override;
  void OnDisableBox() override;
  std::string ClassName() const override { return "UIDailyRewardPanel"; }
  static void RegisterTemplate();
};

}  // namespace game
