/*
 * Offers double damage and double health, each for coins or for a rewarded video, while time is
 * stopped. Both ways of paying end in ApplyDoubleDamage or ApplyDoubleHealth, which record the
 * effect in GameData and also put it on the live player, controller and health display where these
 * exist. The isDouble flags keep a booster from being obtained twice, and the x2 flags are what
 * Close logs. When both boosters are active the popup closes itself.
 */
#include "ui/boxes/PopupBooster.h"

#include <tuple>

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "level/elements/RewardedVideo.h"
#include "play/GameController.h"
#include "play/Health.h"
#include "play/PlayerMovement.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigManager.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/kit/UIKit.h"

namespace game {

PopupBooster* PopupBooster::Setup() {
  auto* box = LoadBox(instance);
  // Time stops as soon as the box is loaded, before it is shown. If loading fails, time is left
  // alone so the game does not freeze with nothing to close.
  if (box) engine::Time::SetTimeScale(0);
  return box;
}

// Both prices are read from the remote config on each call, so the tags and the charge come from
// the same setting.
int PopupBooster::DamagePrice() { return static_cast<int>(RemoteConfigManager::GetLong(RemoteConfigManager::COINS_DOUBLE_DAMAGE)); }
int PopupBooster::HealthPrice() { return static_cast<int>(RemoteConfigManager::GetLong(RemoteConfigManager::COINS_DOUBLE_HEALTH)); }

void PopupBooster::OnEnableBox() {
  BaseBox::OnEnableBox();
  engine::Time::SetTimeScale(0);
  if (txtCoinsDamge) txtCoinsDamge->SetText(std::to_string(DamagePrice()));
  if (txtCoinsHealth) txtCoinsHealth->SetText(std::to_string(HealthPrice()));
}

bool PopupBooster::Buy(const char* item, int price) {
  int coins = GameData::Coins();
  // An exact balance is enough here, unlike for the item packs: at a price of 1000, 1000 coins buy
  // the booster and leave 0, while 999 open the shop.
  if (coins < price) {
    OpenShopPanel();  // short of coins: the shop, and nothing is charged
    return false;
  }
  // Lives until the function returns, so the transaction has ended before the caller applies the
  // booster.
  GameData::Transaction tx;
  GameData::SetCoins(coins - price);
  GameAnalytics::LogSpendVirtualCurrency(item, ResourceType::Coin, price, "");
  return true;
}

void PopupBooster::SetDoubleDamgeCoins() {
  // Checked before Buy, so an active booster is not charged again.
  if (isDoubleDagame) return;
  // Read once, so the amount charged and the amounts logged are the same.
  int price = DamagePrice();
  if (!Buy("double_damage", price)) return;
  // Must be set before ApplyDoubleDamage: if health is already doubled, that call closes the
  // popup, and Close logs this flag.
  x2Damage = true;
  GameAnalytics::LogClickButtonUpgradePower("damage", "spend_coins", price);
  GameAnalytics::LogSpendItem("popup_booster", ResourceType::DoubleDamage, "spend_coin", price);
  ApplyDoubleDamage();
}

void PopupBooster::SetDoubleHealthCoins() {
  if (isDoubleHealth) return;
  int price = HealthPrice();
  if (!Buy("double_health", price)) return;
  // Set before ApplyDoubleHealth for the same reason: that call can end in Close, which logs the
  // flag.
  x2Health = true;
  GameAnalytics::LogClickButtonUpgradePower("health", "spend_coins", price);
  GameAnalytics::LogSpendItem("popup_booster", ResourceType::DoubleHealth, "spend_coin", price);
  ApplyDoubleHealth();
}

void PopupBooster::WatchDoubleDamage() { Watch(true); }
void PopupBooster::WatchDoubleHealth() { Watch(false); }

// `damage` picks the booster: true for damage, false for health. Nothing is granted here; the
// effect comes from the closed callback, and only after a video that was watched through.
void PopupBooster::Watch(bool damage) {
  if (damage ? isDoubleDagame : isDoubleHealth) return;
  engine::Handle<PopupBooster> h = this;
  RewardedVideoSource::Callbacks cb;
  cb.notAvailable = [] { engine::Log::Info("booster: no video ready"); };
  cb.closed = [h, damage](bool success) {
    // Must come before the booster is applied. If it is the second one, applying it calls Close,
    // which sets the scale to 1; stopping time after that would leave the game frozen.
    engine::Time::SetTimeScale(0);
    if (!h) return;
    if (!success) {
      // The notice that the video was not watched through.
      if (auto* n = (damage ? h->notVideoDamage : h->notVideoHealth).Get()) n->SetActive(true);
      (damage ? h->x2Damage : h->x2Health) = false;
      return;
    }
    GameAnalytics::LogClickButtonUpgradePower(damage ? "damage" : "health", "watch_ads", 1);
    GameAnalytics::LogSpendItem("popup_booster", damage ? ResourceType::DoubleDamage : ResourceType::DoubleHealth,
                                "spend_coin", 0);
    if (damage) {
      h->x2Damage = true;
      h->ApplyDoubleDamage();
    } else {
      h->x2Health = true;
      h->ApplyDoubleHealth();
    }
  };
  RewardedVideo::Show(damage ? "booster_double_damage" : "booster_double_health", std::move(cb));
}

void PopupBooster::ApplyDoubleDamage() {
  isDoubleDagame = true;
  // Kept in GameData as well, so the booster is recorded even when no player or controller exists
  // at this moment.
  GameData::bossterDamage = true;
  if (auto* p = PlayerMovement::instance) p->damage = 2;
  if (auto* gc = GameController::instance) gc->SetFxDoubleDamage();
  for (auto* b : {btnDamageAds.Get(), btnDamageCoins.Get()})
    if (b) kit::SetButtonStyle(b, kit::ButtonStyle::Disabled);
  // The first booster leaves the popup open so that the other can still be obtained; the second
  // one closes it.
  if (isDoubleHealth) Close();
}

void PopupBooster::ApplyDoubleHealth() {
  isDoubleHealth = true;
  GameData::bossterHealth = true;
  // Six is written both here and to the controller's realHealth below, so the running attempt is
  // filled up to 6 whatever it had before.
  GameData::healthPerLife = 6;
  if (auto* gc = GameController::instance) {
    gc->realHealth = 6;
    gc->SetFxDoubleHealth();
  }
  if (auto* hp = Health::instance) {
    // UpdateHealth comes last, once realHealth and hexaSprites hold their new values, so the
    // display is refreshed from the doubled state.
    hp->hexaSprites = true;
    hp->UpdateHealth();
  }
  for (auto* b : {btnHealthAds.Get(), btnHealthCoins.Get()})
    if (b) kit::SetButtonStyle(b, kit::ButtonStyle::Disabled);
  if (isDoubleDagame) Close();
}

// Each way out of the popup passes through here, so time runs again and the result is logged even
// when nothing was taken; both values are then false.
void PopupBooster::Close() {
  BaseBox::Close();
  engine::Time::SetTimeScale(1);
  GameAnalytics::LogUpgradePower(x2Damage, x2Health);
}

void PopupBooster::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_BOOSTER, [] {
    using engine::Color;
    auto f = kit::BuildBoxFrame("PopupBooster", engine::Localization::Get("booster_title"), {1300, 740});
    auto* box = f.root->AddComponent<PopupBooster>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<PopupBooster> h = box;
    kit::Bind(f.close, [h] { if (h) h->Close(); });
    // One card per booster: its icon, name, a video button and a coin button with its price.
    auto card = [&](float x, const char* sprite, const char* label, const char* id, Color glow) {
      // `id` goes into the object names, so the cards get distinct ones: "Damage" yields
      // CardDamage, BtnDamageAds and BtnDamageCoins.
      auto* panel = kit::MakeImage(f.body, std::string("Card") + id, "kit_inset", {x, -10}, {540, 580}, true);
      panel->color = Color{1, 1, 1, 0.35f};
      kit::MakeImage(panel->gameObject(), "Glow", "particle_soft", {0, 140}, {380, 300})->color = glow;
      kit::MakeImage(panel->gameObject(), "Icon", sprite, {0, 140}, {220, 220});
      kit::MakeText(panel->gameObject(), "TxtName", engine::Localization::Get(label), {0, -10}, {500, 70}, 44, kit::TextDark(), true);
      auto* ads = kit::MakeButton(panel->gameObject(), std::string("Btn") + id + "Ads", engine::Localization::Get("booster_free"),
                                  kit::ButtonStyle::Primary, kit::IconSprite(kit::IconKind::Video), {0, -120}, {420, 120});
      auto* coins = kit::MakeButton(panel->gameObject(), std::string("Btn") + id + "Coins", "", kit::ButtonStyle::Gold, "",
                                    {0, -250}, {420, 120});
      // "1000" is a placeholder; OnEnableBox writes the configured price.
      auto* price = kit::MakePriceTag(coins->gameObject(), "TxtPrice", kit::IconKind::Coin, "1000", {0, 0}, {300, 84});
      auto* notVideo = kit::MakeText(panel->gameObject(), "NotVideo", engine::Localization::Get("booster_not_watched"),
                                     {0, 60}, {500, 50}, 32, Color{0.85f, 0.2f, 0.2f, 1}, true);
      // Hidden until a video is closed early, when the callback in Watch turns it on.
      notVideo->gameObject()->SetActive(false);
      // Returns the parts the popup must reach later; the order has to match the structured
      // bindings below.
      return std::tuple{ads, coins, price, notVideo->gameObject()};
    };
    auto [dAds, dCoins, dPrice, dNot] = card(-310, "icon_double_damage", "booster_double_damage", "Damage",
                                             Color{1, 0.5f, 0.2f, 0.5f});
    auto [hAds, hCoins, hPrice, hNot] = card(310, "icon_double_health", "booster_double_health", "Health",
                                             Color{1, 0.3f, 0.45f, 0.5f});
    // The handles are stored so that OnEnableBox can write the prices, Watch can show the notices
    // and the Apply methods can disable both buttons of a card, whichever of them was used.
    box->btnDamageAds = dAds;
    box->btnDamageCoins = dCoins;
    box->txtCoinsDamge = dPrice;
    box->notVideoDamage = dNot;
    box->btnHealthAds = hAds;
    box->btnHealthCoins = hCoins;
    box->txtCoinsHealth = hPrice;
    box->notVideoHealth = hNot;
    kit::Bind(dAds, [h] { if (h) h->WatchDoubleDamage(); });
    kit::Bind(dCoins, [h] { if (h) h->SetDoubleDamgeCoins(); });
    kit::Bind(hAds, [h] { if (h) h->WatchDoubleHealth(); });
    kit::Bind(hCoins, [h] { if (h) h->SetDoubleHealthCoins(); });
    return f.root;
  });
}

}  // namespace game
