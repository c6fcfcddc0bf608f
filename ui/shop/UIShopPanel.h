#pragma once
// The shop panel (box "Box/PanelShop"): premium bundles, the coin and gem packs
// (tab 1, a side-scrolling row that can snap to the coins or the gems) and
// item offers. Offers (Shopitem) are paid with coins, gems or videos; free
// video packs pay out after one video. Every payment goes through ShopPurchase.
#include <string>
#include <vector>

#include "core/ResourceItem.h"
#include "ui/BaseBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

class TabController;

class Shopitem : public engine::Component {
 public:
  std::vector<ResourceItem> resourceItems;  ///< the first carries price, adsPrice and quantity
  ResourceType currencyType = ResourceType::Coin;  ///< Coin, Gem or WatchAds
  engine::Handle<engine::GameObject> btnBuyCoin, btnBuyGem, btnWatchAds, goQuantity, notVideo;
  engine::Handle<engine::Text> txtPrice, txtadsPrice, txtQuantity;
  int adsCount = 0;  ///< videos toward this offer (not stored)
  bool buySuccesful = false;

  void OnEnable() override;
  void Refresh();
  void BuyClick();
  void WatchClick();
  void OnRewardedAdsClosed(bool success);
  void OnRewardedAdsNotAvailable();
};

/// A pack of the pack tab that one finished video pays for.
class FreeVideoPack : public engine::Component {
 public:
  std::string packId;
  std::vector<ResourceItem> resourceItems;
  engine::Handle<engine::GameObject> notVideo;
  void WatchClick();
  void OnRewardedAdsClosed(bool success);
};

class UIShopPanel : public BaseBox {
 public:
  static inline engine::Handle<UIShopPanel> instance;
  static constexpr int TAB_PREMIUM = 0, TAB_PACK = 1, TAB_ITEMS = 2;
  static constexpr int SCROLL_TO_COIN = 1, SCROLL_TO_GEM = 2;

  engine::Handle<TabController> tabController;
  engine::Handle<engine::RectTransform> packContentTransform, coinTargetTransform, gemTargetTransform;
  engine::Handle<engine::ScrollRect> scrollRectPack;
  engine::Handle<engine::Text> txtCoins, txtGems;

  static UIShopPanel* Setup();
  /// Opens on the pack tab whatever `preferTabIndex` says, then scrolls to the coins or gems.
  void Show(int preferTabIndex, int scrollTo);
  void Show() override { Show(TAB_PACK, 0); }
  void SnapToCoin();
  void SnapToGem();
  void SpinClick();
  void OnEnableBox() override;
  void OnDisableBox() override;
  std::string ClassName() const override { return "UIShopPanel"; }
  static void RegisterTemplate();

 private:
  void RefreshWallet();
  engine::Subscription coinSub_, gemSub_;
};

}  // namespace game
