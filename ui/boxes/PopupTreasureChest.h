#pragma once
// The treasure-chest room (box "Box/PopupTreasureChest"): 10 chests, one key
// each. With the last key gone and chests left, a video brings more keys (3
// the first time, 4 after); with no keys, one more chest can be opened by a
// video once per room. Keys not spent are lost when the room closes. Each
// chest's draw, grant and key are one store transaction (ShopPurchase::OpenChest).
#include <string>
#include <vector>

#include "core/ResourceItem.h"
#include "ui/BaseBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game {

class ChestElement : public engine::Component {
 public:
  engine::Handle<engine::Text> txtNumber;
  engine::Handle<engine::Image> icon, chestImage;
  engine::Handle<engine::GameObject> gift, confetti;
  engine::Handle<engine::SkeletonGraphic> character;
  engine::Handle<engine::Button> button;
  int id = 0;
  bool opened = false;

  /// Shows the prize: "+N" and its pile for coins and gems, else the character (or nothing).
  void InitGiftChest(int quantity, const std::string& iconSprite, const std::string& skin);
  void ResetChest();
};

class PopupTreasureChest : public BaseBox {
 public:
  static inline engine::Handle<PopupTreasureChest> instance;
  static constexpr int CHESTS = 10;

  float maxChest = CHESTS;
  engine::Handle<engine::Text> txtCoins, txtGems, txtGetMore;
  engine::Handle<engine::GameObject> getMore, notVideo, btnNoThanks, objContinueContainer, txtTapToChest;
  engine::Handle<engine::SkeletonGraphic> ball;
  engine::Handle<engine::GameObject> threeKeys, fourkeys;
  engine::Handle<engine::RectTransform> imgcoins, imgGem;
  int openChestCount = 0;
  int getMoreKey = 3;
  std::vector<engine::Handle<engine::GameObject>> imgKeys;  // 4 slots
  std::vector<engine::Handle<ChestElement>> chests;
  engine::Handle<ChestElement> currentChest;
  bool getFourKey = false;
  bool onceOpenChestAds = false;
  int keyCount = 0;
  int level = 1;  ///< the level just played, whose prize row the room uses

  static PopupTreasureChest* Setup(int level);
  void Init();
  void OnEnableBox() override;
  void OnDisableBox() override;

  void OpenChest(ChestElement* chest);
  void ChestFourthRewardedAdsClosed(bool success);
  void GetMoreKeyClick();
  void GetMoreKeyRewardedAdsClosed(bool success);
  /// Keys held now, as the bar shows them.
  int Keys() const;
  std::string ClassName() const override { return "PopupTreasureChest"; }
  static void RegisterTemplate();

 private:
  void OpenChestPrize(ChestElement* chest, bool spendKey);
  void LostKey();
  void AnimMoreKey();
  void DimSlot(int slot, bool dim);
  void RefreshWallet();
  void ShowNotVideo();
  void UpdateGetMoreLabel();
};

}  // namespace game
