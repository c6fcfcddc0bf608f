/*
 * Sells heart and shield items in three fixed packs through two popups with a shared base. Build
 * lays out one card per pack and ties its button to BuyPack with the card's index, while the
 * subclasses supply the item kind and the prices. BuyPack either opens the missing-coins notice or
 * charges, grants, logs, closes the box, shows the claim panel and posts the event, in that order.
 * Time is stopped while a box is enabled.
 */
#include "ui/boxes/ItemPackBoxes.h"

#include "core/Constants.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "services/GameAnalytics.h"
#include "ui/BoxController.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/kit/UIKit.h"

namespace game {

void ItemPackBox::OnEnableBox() {
  BaseBox::OnEnableBox();
  engine::Time::SetTimeScale(0);
}

void ItemPackBox::OnDisableBox() {
  BaseBox::OnDisableBox();
  // Time comes back unless a level box under this one still holds it.
  if (BoxController::Instance().IsEmptyStackBox()) engine::Time::SetTimeScale(1);
}

void ItemPackBox::BuyPack(int index) {
  // Guards the array lookups below; an index outside the three packs is ignored without a notice.
  if (index < 0 || index > 2) return;
  int price = Prices()[static_cast<size_t>(index)];
  int coins = GameData::Coins();
  // At least one coin must remain: 301 coins buy a pack for 300 and leave 1, while 250 coins open
  // the notice with 50 missing.
  if (coins <= price) {
    if (auto* n = NotEnoughCoins::Setup(price - coins)) n->Show();
    return;
  }
  ResourceItem item;
  item.type = Kind();
  item.quantity = QUANTITIES[static_cast<size_t>(index)];
  item.countable = true;
  {
    // The inner scope destroys `tx` before the logging, the claim panel and the event, so they run
    // after the purchase is complete.
    GameData::Transaction tx;  // the price and the items land together
    GameData::SetCoins(coins - price);
    GameData::ClaimResourceItems(std::span<const ResourceItem>(&item, 1));
  }
  GameAnalytics::LogSpendVirtualCurrency(Kind() == ResourceType::ItemHeart ? "item_heart" : "item_shield", ResourceType::Coin,
                                         price, "");
  Close();
  if (auto* panel = UIClaimResourcePanel::Setup(std::span<const ResourceItem>(&item, 1))) panel->Show();
  EventDispatcherExtension::PostEvent(this, Kind() == ResourceType::ItemHeart ? EventID::BuyItemHeart : EventID::BuyItemShield);
}

// ItemPackBox is abstract and cannot be added as a component itself, so `add` attaches the
// concrete subclass and returns it as the base. Kind and prices come in as arguments because this
// function is static and builds the box before any instance exists.
engine::GameObject* ItemPackBox::Build(ItemPackBox* (*add)(engine::GameObject*), const char* name, const std::string& title,
                                       ResourceType kind, std::array<int, 3> prices) {
  auto f = kit::BuildBoxFrame(name, title, {1300, 640});
  ItemPackBox* box = add(f.root);
  box->isPopup = true;
  box->mainPanel = f.panel;
  engine::Handle<ItemPackBox> h = box;
  kit::Bind(f.close, [h] { if (h) h->Close(); });
  kit::IconKind icon = kind == ResourceType::ItemHeart ? kit::IconKind::HeartItem : kit::IconKind::ShieldItem;
  for (int i = 0; i < 3; ++i) {
    // The cards sit at x = -400, 0 and 400, and their icons grow with the pack: 150, 175 and 200.
    float x = -400.f + 400.f * i;
    auto* card = kit::MakeImage(f.body, "Pack" + std::to_string(i + 1), "kit_inset", {x, 10}, {360, 480}, true);
    card->color = engine::Color{1, 1, 1, 0.35f};
    kit::MakeIcon(card->gameObject(), "Icon", icon, {0, 90}, 150 + 25.f * i);
    kit::MakeText(card->gameObject(), "TxtQuantity", "x" + std::to_string(QUANTITIES[static_cast<size_t>(i)]), {0, -40},
                  {300, 80}, 56, kit::TextDark(), true);
    auto* buy = kit::MakeButton(card->gameObject(), "BtnBuy", "", kit::ButtonStyle::Gold, "", {0, -160}, {300, 110});
    kit::MakePriceTag(buy->gameObject(), "TxtPrice", kit::IconKind::Coin, std::to_string(prices[static_cast<size_t>(i)]),
                      {0, 0}, {240, 76});
    kit::Bind(buy, [h, i] { if (h) h->BuyPack(i); });
  }
  return f.root;
}

PopupLifeItem* PopupLifeItem::Setup() { return LoadBox(instance); }
PopupShieldItem* PopupShieldItem::Setup() { return LoadBox(instance); }

void PopupLifeItem::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_LIFE_ITEM, [] {
    // A temporary box is created just to read its virtual Prices(), so the price tags show the
    // same list that BuyPack charges from. The lambda captures nothing, which lets it convert to
    // the plain function pointer Build takes.
    return Build([](engine::GameObject* g) -> ItemPackBox* { return g->AddComponent<PopupLifeItem>(); }, "PopupLifeItem",
                 engine::Localization::Get("item_heart_title"), ResourceType::ItemHeart, PopupLifeItem{}.Prices());
  });
}

void PopupShieldItem::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_SHIELD_ITEM, [] {
    return Build([](engine::GameObject* g) -> ItemPackBox* { return g->AddComponent<PopupShieldItem>(); }, "PopupShieldItem",
                 engine::Localization::Get("item_shield_title"), ResourceType::ItemShield, PopupShieldItem{}.Prices());
  });
}

}  // namespace game
