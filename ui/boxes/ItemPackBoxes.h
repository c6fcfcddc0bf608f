#pragma once
// PopupLifeItem and PopupShieldItem: packs of 1, 3 and 10 heart or shield items
// for coins (a bigger pack costs less per item). A pack is bought only when
// the coins are strictly more than its price; otherwise the not-enough-coins
// notice shows what is missing (0 when the coins equal the price).
#include <array>

#include "core/ResourceType.h"
#include "ui/BaseBox.h"

namespace game {

class ItemPackBox : public BaseBox {
 public:
  static constexpr std::array<int, 3> QUANTITIES{1, 3, 10};
  /// The kind of item and the prices of its three packs.
  virtual ResourceType Kind() const = 0;
  virtual std::array<int, 3> Prices() const = 0;
  /// Buys pack `index` (0..2): price and items in one transaction, then the
  /// claim panel with the items and the bus event; the box closes.
  void BuyPack(int index);
  void OnEnableBox() override;
  void OnDisableBox() override;

 protected:
  static engine::GameObject* Build(ItemPackBox* (*add)(engine::GameObject*), const char* name, const std::string& title,
                                   ResourceType kind, std::array<int, 3> prices);
};

class PopupLifeItem : public ItemPackBox {
 public:
  static inline engine::Handle<PopupLifeItem> instance;
  static PopupLifeItem* Setup();
  ResourceType Kind() const override { return ResourceType::ItemHeart; }
  std::array<int, 3> Prices() const override { return {300, 800, 2400}; }
  void BuyHeartItemFirst() { BuyPack(0); }
  void BuyHeartItemSecond() { BuyPack(1); }
  void BuyHeartItemThird() { BuyPack(2); }
  std::string ClassName() const override { return "PopupLifeItem"; }
  static void RegisterTemplate();
};

class PopupShieldItem : public ItemPackBox {
 public:
  static inline engine::Handle<PopupShieldItem> instance;
  static PopupShieldItem* Setup();
  ResourceType Kind() const override { return ResourceType::ItemShield; }
  std::array<int, 3> Prices() const override { return {250, 650, 2000}; }
  void BuyItemFirst() { BuyPack(0); }
  void BuyItemSecond() { BuyPack(1); }
  void BuyItemThird() { BuyPack(2); }
  std::string ClassName() const override { return "PopupShieldItem"; }
  static void RegisterTemplate();
};

}  // namespace game
