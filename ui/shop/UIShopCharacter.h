#pragma once
// The character shop (box "Box/ShopCharacter"): three tabs (premium, skins,
// rescue) of character entries, a big preview of the entry on display and the
// buttons its state calls for: buy with coins or gems, watch videos to earn
// it (or, with no video price, to try it for one level), use, using, and the
// rescue unlock once the level is reached. Money changes go through
// ShopPurchase, one store transaction each.
#include <string>
#include <vector>

#include "core/ResourceItem.h"
#include "engine/core/Event.h"
#include "ui/BaseBox.h"
#include "ui/shop/ShopCatalog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game {

class TabController;

/// One entry of the shop's lists.
class ShopCharacterController : public engine::Component {
 public:
  ResourceItem resourceItem;
  ResourceType currencyType = ResourceType::Coin;
  int price = 0;
  ShopEntryKind kind = ShopEntryKind::Normal;
  std::string tabName;
  engine::Handle<engine::Text> txtName;
  engine::Handle<engine::GameObject> bgPickCharacter, lockScreen, lockKey;

  virtual void UpdateCharacterUnlocked();
  virtual void OnClick();
  /// The shop's price icons follow the currency of the entry last chosen.
  void ChangeCurrencyType();
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Highlight(ShopEntryKind among);

 private:
  engine::Subscription currencySub_;
};

class PremiumShopCharacter : public ShopCharacterController {
 public:
  void OnClick() override;
};
class ShopRescueCharacter : public ShopCharacterController {
 public:
  void OnClick() override;
};
class HalloweenCharacter : public ShopCharacterController {
 public:
  void OnClick() override;
};

class UIShopCharacter : public BaseBox {
 public:
  static inline engine::Handle<UIShopCharacter> instance;

  ResourceItem resourceItem;  ///< the entry on display
  ResourceType currencyType = ResourceType::Coin;
  ShopEntryKind displayKind = ShopEntryKind::Normal;
  engine::Handle<engine::GameObject> btnTryFree, tryFreePremium, btnUsing, btnUse, btnGroupBuy_Ads, btnGroupRescue,
      btnUnlock, btnHalloween, rescueBox, notVideo;
  engine::Handle<engine::Text> priceCharacterText, txtLevel, txtAdsPrice, txtTryFree, txtCharacterName, txtCoins, txtGems;
  engine::Handle<engine::GameObject> sprCoin, sprGem;
  engine::Handle<engine::SkeletonGraphic> skeletonGraphic;
  std::vector<engine::Handle<engine::GameObject>> backgroundCharacter;  // 4
  engine::Handle<TabController> tabController;
  std::vector<engine::Handle<ShopCharacterController>> shopCharacters, premiumCharacters, rescueCharacters,
      halloweenCharacters;
  bool buySuccesful = false;
  int adsCountWatch = 0;

  static UIShopCharacter* Setup();
  void OnStart() override;
  void OnEnableBox() override;
  void OnDisableBox() override;

  void ChangeSkin(const ResourceItem& item, bool premiumCharacter, bool rescueCharacter, bool isHallowween);
  void TryFreeClick();
  void UseCharacterClick();
  void UnlockedCharacterClick();
  void BuyCharacterClick();
  void OnRewardedAdsClosed(bool success);
  void OnRewardedAdsNotAvailable();
  void UpdateButtonStatuses(bool premiumCharacter, bool rescueCharacter, bool isHalloween);
  void UpdateUseButtonDisplay(bool owned, bool selected, bool premiumCharacter, bool rescueCharacter, bool isHalloween);
  void changeBackGround(const ResourceItem& item);
  /// Shows the coin or the gem price icon.
  void ShowCurrency(ResourceType currency);
  /// The entry of `detail` in any list (null when the shop does not sell it).
  ShopCharacterController* EntryOf(ResourceDetail detail);

  std::string ClassName() const override { return "UIShopCharacter"; }
  static void RegisterTemplate();

 private:
  void Refresh();
  void RefreshWallet();
  engine::Subscription selectedSub_, detailSub_, coinSub_, gemSub_;
};

/// The new character after a boss level (box "Box/PopupNewCharacter"): the
/// level's rescue character is given and selected at once.
class PopupNewCharacter : public BaseBox {
 public:
  static inline engine::Handle<PopupNewCharacter> instance;
  engine::Handle<engine::SkeletonGraphic> character;
  engine::Handle<engine::GameObject> confetti;
  engine::Handle<engine::Text> txtName;
  ResourceDetail given = ResourceDetail::None;

  /// Gives `detail` (the level's rescue character when None) and shows its skin.
  static PopupNewCharacter* Setup(ResourceDetail detail = ResourceDetail::None);
  void Init(ResourceDetail detail);
  void Show() override;
  void Claim() { Close(); }
  std::string ClassName() const override { return "PopupNewCharacter"; }
  static void RegisterTemplate();
};

/// Shows a character's menu animation and skin on a skeleton image.
void ShowCharacterSkin(engine::SkeletonGraphic* sg, ResourceDetail detail);

}  // namespace game
