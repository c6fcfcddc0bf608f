/*
 * Runs the offer to go on after a death and applies the player's choice. Setup refreshes price,
 * count and flags through Init, and enabling the box then stops time and starts the countdown,
 * which Update steps on unscaled time. Coins and video both raise the level's revive count and end
 * in Revive, while declining goes through CancelRevive, which resets the attempt. The busy_ flag
 * blocks further presses once a choice is final, and noThanks_ keeps a late callback from
 * restarting the countdown.
 */
#include "ui/boxes/UIPopupRevive.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/DataAssets.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/ui/Localization.h"
#include "level/MapLevel.h"
#include "level/elements/RewardedVideo.h"
#include "play/GameController.h"
#include "play/PlayerMovement.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigManager.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/kit/UIKit.h"

namespace game {

// Init runs on each call, also when the box was loaded before, because the revive count and the
// price may have changed since. It must run before the box is shown: a noThanks_ left from the
// last time would stop the countdown from starting.
UIPopupRevive* UIPopupRevive::Setup() {
  auto* box = LoadBox(instance);
  if (box) box->Init();
  return box;
}

int UIPopupRevive::PriceNow(int& count) {
  // The count is kept under the level being played (not the furthest unlocked
  // one), so replaying an old level neither reads nor raises another's count.
  count = GameData::GetReviveCountForLevel(GameData::selectedLevel);
  // The event price ignores the count, but the count has already been written to the caller, who
  // needs it to store count + 1 after a revive.
  if (GameData::eventNoel) return ReviveData::NOEL_PRICE;
  return ReviveData::Get().PriceFor(GameData::selectedLevel, count);
}

void UIPopupRevive::Init() {
  coinPrice = PriceNow(countRevive);
  noThanks_ = false;
  busy_ = false;
  auto* gc = GameController::instance;
  if (txtCoinPrice) txtCoinPrice->SetText(std::to_string(coinPrice));
  // These are the coins of the attempt (curCoins), not the balance that ReviveCoinsClick spends
  // from.
  if (txtCoinsEarn) txtCoinsEarn->SetText(std::to_string(GameData::curCoins));
  if (txtStars) txtStars->SetText(std::to_string(gc ? gc->curStar : 0) + "/3");
  auto* ml = MapLevel::instance;
  if (scoreBar) scoreBar->SetActive(!GameData::eventNoel);
  if (scoreFill) {
    // Falls back to 1 when there is no level or its total is 0, which avoids a division by zero.
    float max = ml && ml->totalScoreForProgress > 0 ? static_cast<float>(ml->totalScoreForProgress) : 1.f;
    float v = std::clamp((gc ? gc->curScore : 0) / max, 0.f, 1.f);
    // A score of 500 out of 2000 gives v = 0.25 and a width of 160 out of 640. The clamp keeps a
    // score above the total inside the frame, and the width never drops below 1.
    scoreFill->SetSize({std::max(1.f, 640 * v), 44});
  }
  if (objBtnReviveCoin) objBtnReviveCoin->SetActive(RemoteConfigManager::GetBool(RemoteConfigManager::REVIVE_COIN_ENABLED));
}

void UIPopupRevive::OnEnableBox() {
  BaseBox::OnEnableBox();
  engine::Time::SetTimeScale(0);
  timer = 10;
  ContinueCountTime();
}

void UIPopupRevive::OnDisableBox() {
  BaseBox::OnDisableBox();
  counting_ = false;
  engine::Time::SetTimeScale(1);
}

// Starts the countdown and also resumes it after a pause. Update lowers the timer right after
// showing it, so a pause while 7 is on screen resumes with 6. A countdown that has run out, or a
// declined offer, is not started again.
void UIPopupRevive::ContinueCountTime() {
  if (noThanks_ || timer <= 0) return;
  counting_ = true;
  nextTick_ = engine::Time::unscaledTime();  // show the current second at once
}

// One whole second of real time per step, whatever the time scale.
void UIPopupRevive::Update() {
  if (!counting_ || engine::Time::unscaledTime() < nextTick_) return;
  // The box shows 10 at once and 1 nine seconds later; this branch runs a second after that, so
  // the run-out is logged once and the label keeps its 1.
  if (timer <= 0) {
    counting_ = false;
    GameAnalytics::LogRevive(GameData::selectedLevel, "count_time_revive", 0, "");
    return;
  }
  if (txtTimeRevive) txtTimeRevive->SetText(std::to_string(static_cast<int>(timer)));
  timer -= 1;
  // Counted from now, not from the previous tick, so a stall of three seconds costs one step
  // instead of three in a row.
  nextTick_ = engine::Time::unscaledTime() + 1.0;
}

void UIPopupRevive::ReviveCoinsClick() {
  if (busy_) return;
  int coins = GameData::Coins();
  // A balance equal to the price is enough here. With 90 coins and a price of 100 the notice is
  // told 10 are missing. busy_ stays false on this path, so the buttons work again after the
  // notice.
  if (coins < coinPrice) {
    counting_ = false;
    if (auto* n = NotEnoughCoins::Setup(coinPrice - coins)) {
      engine::Handle<UIPopupRevive> h = this;
      n->OnCloseBox = [h] { if (h) h->ContinueCountTime(); };
      n->Show();
    }
    GameAnalytics::LogUIAppear("popup_not_enoughcoins");
    return;
  }
  // Set before the coins are taken, so a second press can't pay twice.
  busy_ = true;
  {
    // The price and the count land together, before the scene reloads: a
    // revive is never free, and a kill between the writes leaves neither.
    GameData::Transaction tx;
    GameData::SetCoins(coins - coinPrice);
    GameData::SetReviveCountLevel(GameData::selectedLevel, countRevive + 1);
  }
  GameAnalytics::LogSpendVirtualCurrency("revive", ResourceType::Coin, coinPrice, "");
  GameAnalytics::LogSpendItem("revive_popup", ResourceType::Health, "spend_coin", coinPrice);
  GameAnalytics::LogRevive(GameData::selectedLevel, "spend_coins_revive", coinPrice, "");
  Revive();
}

// The countdown pauses only when a video really starts, and an unfinished one resumes it; with no
// video ready it simply runs on. busy_ is set only on success, since the other outcomes leave the
// choice open.
void UIPopupRevive::VideoClick() {
  if (busy_) return;
  engine::Handle<UIPopupRevive> h = this;
  RewardedVideoSource::Callbacks cb;
  cb.notAvailable = [] { engine::Log::Info("revive: no video ready"); };
  cb.started = [h] { if (h) h->counting_ = false; };
  cb.closed = [h](bool success) {
    if (!h) return;
    if (!success) return h->ContinueCountTime();
    h->busy_ = true;
    // A video revive raises the same count as a paid one, so it also affects the price of the next
    // coin revive on this level.
    GameData::SetReviveCountLevel(GameData::selectedLevel, h->countRevive + 1);
    GameAnalytics::LogRevive(GameData::selectedLevel, "watch_ads_revive", 0, "");
    h->Revive();
  };
  RewardedVideo::Show("revive", std::move(cb));
}

void UIPopupRevive::Revive() {
  counting_ = false;
  Close();
  GameData::revive = true;
  auto* gc = GameController::instance;
  // Saved before the scene is loaded again, because the score lives in the controller of the
  // current scene.
  if (gc) GameData::curScoreRevive = gc->curScore;
  auto* ml = MapLevel::instance;
  if (ml && ml->levelBoss && gc) {
    // A boss fight goes on where it is: the ball comes back at the start.
    gc->die = false;
    if (auto* p = PlayerMovement::instance) {
      p->checkDie = false;
      if (ml->posStartPlayer) p->transform().SetPosition(ml->posStartPlayer->transform().position());
      p->SetIdle();
    }
    return;
  }
  // The level logic puts the ball at its revive point; the boosters of the
  // attempt stay set (they are cleared only by a restart or the map).
  engine::SceneManager::LoadScene(Constants::SCENE::SCENE_GAMEPLAY);
}

void UIPopupRevive::OnBackKey() { NoThanksClick(); }

void UIPopupRevive::NoThanksClick() {
  if (busy_) return;
  busy_ = true;
  // Needed besides counting_: a callback from the coin notice or a video may still call
  // ContinueCountTime, which this flag turns into a no-op.
  noThanks_ = true;
  counting_ = false;
  CancelRevive();
}

void UIPopupRevive::CancelRevive() {
  GameData::startLevel = false;
  auto* gc = GameController::instance;
  if (gc) {
    // The total must be complete before it is logged and cleared after. With 40 s from before, 25
    // s now and 15 s of videos, the log gets 50 as play time and 65 as the whole. The event skips
    // the log but still clears the total.
    gc->durationTime += gc->GetDuration();
    if (!GameData::eventNoel)
      GameAnalytics::LogLevelEnd(GameData::selectedLevel, GameData::SelectedCharacter(), false, "popup_revive_no_thanks",
                                 gc->durationTime - gc->timeWatchAdsInGame, gc->durationTime, gc->curStar, false,
                                 GameData::Keys(), "");
    gc->durationTime = 0;
  }
  // Undoes what was set for this attempt (borrowed character, boosters, health per life), so the
  // next one doesn't inherit it.
  GameData::SetTemporarySelectedCharacter(ResourceDetail::None);
  GameData::revive = false;
  GameData::bossterDamage = false;
  GameData::bossterHealth = false;
  GameData::healthPerLife = 3;
  Close();
  GameAnalytics::LogRevive(GameData::selectedLevel, "no_thanks_revive", 0, "");
  // The attempt is lost: the fail box offers the retry (the life is already
  // spent) or the map, rather than restarting behind the player's back.
  if (auto* fail = PopupFailLevel::Setup()) fail->Show();
  else engine::SceneManager::LoadScene(Constants::SCENE::SCENE_GAMEPLAY);
}

void UIPopupRevive::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::REVIVE_BOX, [] {
    using engine::Color;
    // No close action is bound in this box: it is left by a revive, "no thanks" or the back key,
    // which all run the code that settles the attempt.
    auto f = kit::BuildBoxFrame("UIPopupRevive", engine::Localization::Get("revive_title"), {1000, 860}, false);
    auto* box = f.root->AddComponent<UIPopupRevive>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<UIPopupRevive> h = box;
    // The countdown in a glowing ring of hearts.
    kit::MakeImage(f.body, "Glow", "particle_soft", {0, 200}, {420, 320})->color = Color{1, 0.4f, 0.4f, 0.5f};
    kit::MakeIcon(f.body, "Heart", kit::IconKind::Life, {0, 200}, 250);
    box->txtTimeRevive = kit::MakeText(f.body, "TxtTimeRevive", "10", {0, 195}, {240, 140}, 96, Color{1, 1, 1, 1}, true, 4);
    // What this attempt earned so far: coins, stars, the score bar.
    box->txtCoinsEarn = kit::MakeCounter(f.body, "TxtCoinsEarn", kit::IconKind::Coin, "0", {-180, 20}, 260);
    box->txtStars = kit::MakeCounter(f.body, "TxtStars", kit::IconKind::Star, "0/3", {180, 20}, 260);
    auto* bar = kit::MakeImage(f.body, "ScoreBar", "kit_inset", {0, -70}, {660, 56}, true);
    box->scoreBar = bar->gameObject();
    auto* fill = kit::MakeImage(bar->gameObject(), "Fill", "kit_button_gold", {-320, 0}, {1, 44}, true);
    box->scoreFill = fill->gameObject()->GetComponent<engine::RectTransform>();
    // The pivot on the left edge makes SetSize in Init grow the fill to the right only. From x =
    // -320 a full 640 reaches 320, which leaves 10 on each side of the 660 wide frame.
    if (box->scoreFill) box->scoreFill->pivot = {0, 0.5f};
    auto* coin = kit::MakeButton(f.body, "BtnReviveCoin", engine::Localization::Get("revive_coins"), kit::ButtonStyle::Gold,
                                 "", {-220, -165}, {400, 150});
    box->objBtnReviveCoin = coin->gameObject();
    box->txtCoinPrice = kit::MakePriceTag(coin->gameObject(), "TxtCoinPrice", kit::IconKind::Coin, "0", {0, -100}, {220, 66});
    kit::Bind(coin, [h] { if (h) h->ReviveCoinsClick(); });
    auto* video = kit::MakeButton(f.body, "BtnReviveVideo", engine::Localization::Get("revive_video"),
                                  kit::ButtonStyle::Primary, kit::IconSprite(kit::IconKind::Video), {220, -165}, {400, 150});
    box->btnVideo = video;
    kit::Bind(video, [h] { if (h) h->VideoClick(); });
    auto* no = kit::MakeButton(f.body, "BtnNoThanks", engine::Localization::Get("revive_no_thanks"),
                               kit::ButtonStyle::Secondary, "", {0, -355}, {340, 96});
    kit::Bind(no, [h] { if (h) h->NoThanksClick(); });
    return f.root;
  });
}

}  // namespace game
