#pragma once
// PopupBooster: before a boss fight, two boosters for this attempt — double
// damage (the ball hits for 2) and double health (6 hit points a life) — each
// for coins (prices from remote configuration) or a video. Short of coins, the
// shop panel opens and nothing is charged. Taking both closes the box.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

class PopupBooster : public BaseBox {
 public:
  static inline engine::Handle<PopupBooster> instance;
  engine::Handle<engine::Button> btnDamageAds, btnDamageCoins, btnHealthAds, btnHealthCoins;
  engine::Handle<engine::Text> txtCoinsDamge, txtCoinsHealth;
  engine::Handle<engine::GameObject> notVideoDamage, notVideoHealth;
  bool x2Damage = false, x2Health = false;
  bool isDoubleDagame = false, isDoubleHealth = false;

  static PopupBooster* Setup();
  static int DamagePrice();
  static int HealthPrice();
  void SetDoubleDamgeCoins();
  void SetDoubleHealthCoins();
  void WatchDoubleDamage();
  void WatchDoubleHealth();
  void OnEnableBox() override;
  /// The close button, or both boosters taken: time back and the analytics.
  void Close() override;
  std::string ClassName() const override { return "PopupBooster"; }
  static void RegisterTemplate();

 private:
  bool Buy(const char* item, int price);
  void ApplyDoubleDamage();
  void ApplyDoubleHealth();
  void Watch(bool damage);
};

}  // namespace game
