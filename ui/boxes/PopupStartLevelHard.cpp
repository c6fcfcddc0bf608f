/*
 * Holds the level at time scale 0 while the player picks help for the attempt, then starts play.
 * Items are taken at the tap: a heart becomes a life at once, while a shield is just remembered
 * and raised when PlayGame runs. Item changes end in UpdateText, which redraws both slots from the
 * stored counts and the two used flags; purchases reach it through event listeners that live while
 * the box is enabled. The flags outlive Close and are reset by Init, which is why PlayGame can
 * still read them.
 */
#include "ui/boxes/PopupStartLevelHard.h"

#include <algorithm>
#include <tuple>

#include "core/Constants.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "level/MapLevel.h"
#include "level/elements/RewardedVideo.h"
#include "play/GameController.h"
#include "play/Health.h"
#include "play/ItemUsing.h"
#include "play/LevelHud.h"
#include "services/GameAnalytics.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/ItemPackBoxes.h"
#include "ui/boxes/PopupBooster.h"
#include "ui/kit/UIKit.h"

namespace game {
namespace {

void Shown(engine::Handle<engine::GameObject>& o, bool on) {
  if (auto* g = o.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

PopupStartLevelHard* PopupStartLevelHard::Setup() {
  auto* box = LoadBox(instance);
  if (box) box->Init();
  return box;
}

void PopupStartLevelHard::Init() {
  // Both flags belong to one showing; clearing them lets each item be used again for the next
  // attempt.
  usingHeart = usingShield = false;
  std::string label;
  if (GameData::selectedLevelBonus != 0 && !GameData::eventNoel) label = engine::Localization::Get("level_bonus");
  else
    label = engine::Localization::Get(
        "level_label", {{"LEVEL", std::to_string(GameData::eventNoel ? GameData::selectedLevelNoel : GameData::selectedLevel)}});
  if (placeHolderTextLevel) placeHolderTextLevel->SetText(label);
  // With a best of 2, icons 0 and 1 stay bright and icon 2 is dimmed.
  int best = GameData::GetLevelStars(GameData::selectedLevel, "");
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->color = static_cast<int>(i) < best ? engine::Color{1, 1, 1, 1} : engine::Color{0.25f, 0.22f, 0.3f, 0.55f};
  Shown(objBonusLife, true);
  UpdateText();
}

void PopupStartLevelHard::UpdateText() {
  // The handles are held by reference, so one loop works on the box's own fields for both items.
  struct Slot {
    int held;
    bool used;
    engine::Handle<engine::Text>& count;
    engine::Handle<engine::GameObject>& check;
    engine::Handle<engine::GameObject>& add;
  };
  // Three cases per slot: holding 3 unused shows the count 3 and the tick; holding 0 unused shows
  // just the plus sign; once used, the tick alone stays, whatever is left.
  for (Slot s : {Slot{GameData::ItemHeart(), usingHeart, txtLife, checkLife, addLife},
                 Slot{GameData::ItemShield(), usingShield, txtShield, checkShield, addShield}}) {
    if (auto* t = s.count.Get()) {
      t->SetText(std::to_string(s.held));
      if (t->gameObject()->activeSelf() != (s.held > 0 && !s.used)) t->gameObject()->SetActive(s.held > 0 && !s.used);
    }
    Shown(s.check, s.held > 0 || s.used);
    Shown(s.add, s.held <= 0 && !s.used);
  }
}

void PopupStartLevelHard::OnEnableBox() {
  BaseBox::OnEnableBox();
  engine::Time::SetTimeScale(0);
  // Old subscriptions go first, so enabling twice does not refresh twice for one purchase.
  bus_.clear();
  for (EventID id : {EventID::BuyItemHeart, EventID::BuyItemShield})
    bus_.push_back(EventDispatcherExtension::RegisterListener(this, id, [this](const std::any&) { UpdateText(); }));
}

void PopupStartLevelHard::OnDisableBox() {
  BaseBox::OnDisableBox();
  bus_.clear();
}

void PopupStartLevelHard::UsingHeartItem() {
  if (usingHeart || GameData::ItemHeart() < 1) return;
  usingHeart = true;
  {
    // The item turns into a life of this attempt, as a heart picked up in the
    // level does: both land together or neither.
    GameData::Transaction tx;
    // Holding 3 hearts with 4 lives gives 2 and 5; the block ends the transaction before the
    // display is refreshed.
    GameData::SetItemHeart(GameData::ItemHeart() - 1);
    GameData::SetLife(GameData::Life() + 1);
  }
  // Set, not added: using a heart and watching the video still leaves 1.
  if (auto* gc = GameController::instance) gc->bonusLife = 1;
  if (auto* h = Health::instance) h->UpdateHealth();
  GameAnalytics::LogSpendItem("popup_start_level", ResourceType::ItemHeart, "item", 1);
  UpdateText();
}

void PopupStartLevelHard::UsingShieldItem() {
  if (usingShield || GameData::ItemShield() < 1) return;
  // The item is paid for now and the flag carries it to PlayGame; a purchase refresh in between
  // still shows the slot as used.
  usingShield = true;
  GameData::SetItemShield(GameData::ItemShield() - 1);  // raised when play starts
  GameAnalytics::LogSpendItem("popup_start_level", ResourceType::ItemShield, "item", 1);
  UpdateText();
}

void PopupStartLevelHard::AddLife() {
  if (auto* b = PopupLifeItem::Setup()) b->Show();
}

void PopupStartLevelHard::AddShield() {
  if (auto* b = PopupShieldItem::Setup()) b->Show();
}

void PopupStartLevelHard::WatchBonusLife() {
  engine::Handle<PopupStartLevelHard> h = this;
  RewardedVideoSource::Callbacks cb;
  cb.notAvailable = [h] { if (h) h->OnRewardedNotAvailable(); };
  cb.closed = [h](bool success) { if (h) h->OnRewardedVideoClosed(success); };
  RewardedVideo::Show("start_level_bonus_life", std::move(cb));
}

void PopupStartLevelHard::OnRewardedNotAvailable() { engine::Log::Info("start level: no video ready"); }

void PopupStartLevelHard::OnRewardedVideoClosed(bool success) {
  // Done before the success test, so a video that was not completed leaves the level frozen too.
  engine::Time::SetTimeScale(0);  // still waiting for Play
  if (!success) return;
  // Hidden until the next Init, which makes it one rewarded video per showing.
  Shown(objBonusLife, false);
  if (auto* gc = GameController::instance) gc->bonusLife = 1;
  // The prize goes to the stock: from 0 held and usingHeart clear, the slot moves from the plus
  // sign to the tick with count 1, and can then be tapped.
  GameData::SetItemHeart(GameData::ItemHeart() + 1);
  if (auto* h = Health::instance) h->UpdateHealth();
  GameAnalytics::LogGetItem(ResourceType::ItemHeart, 1, "watch_ads", "popup_start_level", "bonus_life");
  UpdateText();
}

void PopupStartLevelHard::PlayClick() {
  Close();
  // The list is consulted just for event levels, so a normal level with the same number starts at
  // once.
  bool runLevel = GameData::eventNoel && std::find(std::begin(RUN_LEVELS), std::end(RUN_LEVELS), GameData::selectedLevelNoel) !=
                                             std::end(RUN_LEVELS);
  if (runLevel) {
    // The warning starts play when it ends.
    if (auto* hud = LevelHud::Current()) {
      hud->ShowWarningLevelRun();
      hud->EnableBtn(false);
    }
    // Time stays frozen and the HUD buttons off while the warning shows; PlayGame undoes both.
    engine::Time::SetTimeScale(0);
    return;
  }
  PlayGame();
}

void PopupStartLevelHard::PlayGame() {
  if (auto* hud = LevelHud::Current()) hud->EnableBtn(true);
  // Time runs again before the booster box is opened at the end, so whatever that box does to the
  // time scale on showing is not overwritten here.
  engine::Time::SetTimeScale(1);
  if (auto* h = Health::instance) h->UpdateHealth();
  if (usingShield)
    if (auto* items = ItemUsing::instance) items->TurnOnShield();  // the item was taken by the slot
  if (MapLevel::instance && MapLevel::instance->levelBoss)
    if (auto* booster = PopupBooster::Setup()) booster->Show();
}

void PopupStartLevelHard::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_START_LEVEL_HARD, [] {
    using engine::Color;
    auto f = kit::BuildBoxFrame("PopupStartLevelHard", engine::Localization::Get("start_hard_title"), {1200, 900}, false);
    auto* box = f.root->AddComponent<PopupStartLevelHard>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<PopupStartLevelHard> h = box;
    box->placeHolderTextLevel = kit::MakeText(f.body, "TxtLevel", "", {0, 320}, {700, 80}, 56, kit::TextDark(), true);
    // The middle star is larger and 30 units higher; the stars are added left to right, the order
    // in which Init lights them.
    const float xs[3] = {-150, 0, 150}, ys[3] = {200, 230, 200}, ss[3] = {120, 150, 120};
    for (int i = 0; i < 3; ++i)
      box->stars.push_back(kit::MakeIcon(f.body, "Star" + std::to_string(i + 1), kit::IconKind::Star, {xs[i], ys[i]}, ss[i]));
    kit::MakeText(f.body, "TxtHint", engine::Localization::Get("start_hard_hint"), {0, 100}, {1000, 60}, 38, kit::TextDark(), true);
    // The two item slots: the item, its count, a tick when held, a plus sign that opens the packs.
    auto slot = [&](float x, const char* name, kit::IconKind icon, auto use, auto add) {
      auto* btn = kit::MakeButton(f.body, name, "", kit::ButtonStyle::Secondary, "", {x, -80}, {260, 220});
      kit::MakeIcon(btn->gameObject(), "Icon", icon, {0, 10}, 140);
      auto* count = kit::MakeText(btn->gameObject(), "TxtCount", "0", {70, -70}, {120, 60}, 44, kit::TextYellow(), true, 4);
      auto* check = kit::MakeText(btn->gameObject(), "Check", "\xE2\x9C\x94", {90, 80}, {90, 90}, 70,  // a tick
                                  Color::Rgb(0x45B52E), true, 4);
      auto* plus = kit::MakeButton(btn->gameObject(), "BtnAdd", "+", kit::ButtonStyle::Primary, "", {100, 85}, {100, 100});
      // The action arrives as a member pointer, so one builder serves both items; it and the
      // handle are captured by value because the builder's locals are gone when the button is
      // tapped.
      kit::Bind(btn, [h, use] { if (h) (h.Get()->*use)(); });
      kit::Bind(plus, [h, add] { if (h) (h.Get()->*add)(); });
      return std::tuple{count, check->gameObject(), plus->gameObject()};
    };
    auto [lifeCount, lifeCheck, lifeAdd] = slot(-170, "BtnHeartItem", kit::IconKind::HeartItem, &PopupStartLevelHard::UsingHeartItem,
                                                &PopupStartLevelHard::AddLife);
    auto [shieldCount, shieldCheck, shieldAdd] = slot(170, "BtnShieldItem", kit::IconKind::ShieldItem,
                                                      &PopupStartLevelHard::UsingShieldItem, &PopupStartLevelHard::AddShield);
    // UpdateText works through these fields, so each part built by the slot builder has to be
    // stored here to follow the item counts.
    box->txtLife = lifeCount;
    box->checkLife = lifeCheck;
    box->addLife = lifeAdd;
    box->txtShield = shieldCount;
    box->checkShield = shieldCheck;
    box->addShield = shieldAdd;
    auto* bonus = kit::MakeButton(f.body, "BtnBonusLife", engine::Localization::Get("start_hard_bonus_life"),
                                  kit::ButtonStyle::Primary, kit::IconSprite(kit::IconKind::Video), {-260, -310}, {440, 130});
    box->objBonusLife = bonus->gameObject();
    kit::Bind(bonus, [h] { if (h) h->WatchBonusLife(); });
    auto* play = kit::MakeButton(f.body, "BtnPlay", engine::Localization::Get("map_play"), kit::ButtonStyle::Gold, "",
                                 {260, -310}, {400, 140});
    kit::Bind(play, [h] { if (h) h->PlayClick(); });
    return f.root;
  });
}

}  // namespace game
