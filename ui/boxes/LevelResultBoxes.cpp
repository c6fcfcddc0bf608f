/*
 * Runs the win and fail boxes and sends the player on to the next level, a replay, the map, the
 * shop or the life refill. Setup fills a box from GameData, and the buttons then close it and go
 * through the shared helpers PlayLevel, OpenLifeRefill and LogLevelEnd. PlayLevel and the fail
 * box's way to the map use the live GameController when there is one and otherwise load the scene
 * themselves. PlayLevel takes no level number: it plays what GameData has selected, so the
 * selection must be set before it is called.
 */
#include "ui/boxes/LevelResultBoxes.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/ui/Localization.h"
#include "level/elements/RewardedVideo.h"
#include "play/GameController.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigManager.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UILifeRefillPopup.h"
#include "ui/shop/UIShopPanel.h"
#include "ui/kit/UIKit.h"

namespace game {
namespace {

// eventNoel wins over a bonus selection: while it is on, the number comes from selectedLevelNoel
// and the `level` argument is ignored. A bonus level gets a fixed text without a number.
std::string LevelLabel(int level) {
  if (GameData::selectedLevelBonus != 0 && !GameData::eventNoel) return engine::Localization::Get("level_bonus");
  return engine::Localization::Get("level_label", {{"LEVEL", std::to_string(GameData::eventNoel ? GameData::selectedLevelNoel : level)}});
}

}  // namespace

void OpenLifeRefill(std::function<void()> onContinue) {
  GameData::SetLevelPassed(false);
  GameAnalytics::LogUIAppear("popup_liferefill");
  if (auto* box = UILifeRefillPopup::Setup()) {
    // Its Continue (once lives are back) carries on with what the player asked for.
    if (onContinue) box->onContinueClick.Subscribe(std::move(onContinue)).Release();
    return box->Show();
  }
  // Reached when the refill box could not be built. `onContinue` is then dropped, and without a
  // controller nothing else happens.
  if (auto* gc = GameController::instance) gc->BackMap();
}

namespace {

void LogLevelEnd(const std::string& from) {
  auto* gc = GameController::instance;
  if (!gc || GameData::eventNoel) return;
  // The log gets both the full time and the time without ads: a durationTime of 60 plus a
  // GetDuration of 30 gives 90, and with 20 spent on ads the two values are 70 and 90.
  float spent = gc->durationTime + gc->GetDuration();
  GameAnalytics::LogLevelEnd(GameData::selectedLevel, GameData::SelectedCharacter(), false, from,
                             spent - gc->timeWatchAdsInGame, spent, gc->curStar, false, GameData::Keys(), "");
}

// Plays the selected level again through the level controller (or, with none
// in the scene, the same steps it takes).
void PlayLevel(const std::string& from, bool isRestart) {
  if (auto* gc = GameController::instance) return gc->StartGamePlay(from, isRestart);
  GameController::ResetCacheData();
  GameAnalytics::LogLevelStart(GameData::selectedLevel, GameData::SelectedCharacter(), from, isRestart, "");
  engine::SceneManager::LoadScene(Constants::SCENE::SCENE_GAMEPLAY);
}

}  // namespace

void OpenShopPanel() {
  if (auto* shop = UIShopPanel::Setup()) shop->Show(UIShopPanel::TAB_PACK, UIShopPanel::SCROLL_TO_COIN);
}

// --- level complete ------------------------------------------------------------------

UILevelCompletePopup* UILevelCompletePopup::Setup(int level, int rewardCoin, int currentKeys) {
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  // Same test as in LevelLabel. A bonus level looks up its stars under its own number with the
  // "_bonus" suffix, so `level` plays no part in the star count then.
  bool bonus = GameData::selectedLevelBonus != 0 && !GameData::eventNoel;
  int stars = bonus ? GameData::GetLevelStars(GameData::selectedLevelBonus, "_bonus") : GameData::GetLevelStars(level, "");
  box->Init(level, stars, rewardCoin, currentKeys);
  return box;
}

void UILevelCompletePopup::Init(int lvl, int starCount, int rewardCoin, int) {
  GameData::onPopup = true;
  level = lvl;
  // With a base reward of 50 the video button shows and pays 150, which makes 200 together with
  // the base.
  rewardCoinComplete = 3 * rewardCoin;
  // Cleared on each Setup, so a box that is shown again accepts its Next and Restart clicks again.
  nextLevelClicked = replayLevelClicked = false;
  if (placeHolderTextLevel) placeHolderTextLevel->SetText(LevelLabel(lvl));
  if (txtRewardCoin) txtRewardCoin->SetText(std::to_string(rewardCoin));
  if (rewardX3) rewardX3->SetText(std::to_string(rewardCoinComplete));
  if (txtKeys) txtKeys->SetText(std::to_string(GameData::Keys()));
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->color = static_cast<int>(i) < starCount ? engine::Color{1, 1, 1, 1} : engine::Color{0.25f, 0.22f, 0.3f, 0.55f};
  // Undoes the disabled style that ClaimCoinx3 leaves behind after a payout.
  if (btnCLaimx3) kit::SetButtonStyle(btnCLaimx3.Get(), kit::ButtonStyle::Primary);
  engine::AudioManager::PlaySound("Victory");
}

void UILevelCompletePopup::ClaimCoinx3Click() {
  if (!btnCLaimx3 || !btnCLaimx3->Interactable()) return;
  // The video can outlast the box, so the callback keeps a handle and does nothing once the box is
  // destroyed.
  engine::Handle<UILevelCompletePopup> h = this;
  RewardedVideoSource::Callbacks cb;
  cb.notAvailable = [] { engine::Log::Info("level complete: no video ready"); };
  cb.closed = [h](bool success) { if (h) h->ClaimCoinx3(success); };
  RewardedVideo::Show("claim_x3_level_complete", std::move(cb));
}

void UILevelCompletePopup::ClaimCoinx3(bool success) {
  // A video that was not watched through pays nothing and leaves the button as it was, so the
  // player can try again.
  if (!success) return;
  // The base reward was paid with the win; the video adds three times it on top.
  GameData::SetCoins(GameData::Coins() + rewardCoinComplete);
  GameAnalytics::LogGetItem(ResourceType::Coin, rewardCoinComplete, "watch_ads", "popup_complete_level", "claim_x3");
  // Disabled only after the payout, so that one win does not pay the video reward repeatedly.
  if (btnCLaimx3) kit::SetButtonStyle(btnCLaimx3.Get(), kit::ButtonStyle::Disabled);
}

void UILevelCompletePopup::NextLevelClick() {
  // The flag stays set until the next Init, so a double click cannot advance the selection or load
  // a scene twice.
  if (nextLevelClicked) return;
  nextLevelClicked = true;
  // A bonus level has no following level to start, so it leads back to the map.
  if (GameData::selectedLevelBonus != 0 && !GameData::eventNoel) {
    Close();
    return engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
  }
  // The win has already moved the selection on, so selectedLevel - 1 is the level just won: with a
  // configured value of 5 this holds when selectedLevel is 6.
  if (GameData::NewUserFinishTut() &&
      GameData::selectedLevel - 1 == RemoteConfigManager::GetLong(RemoteConfigManager::LEVEL_FINISH_TUT)) {
    // The first levels end on the map.
    GameData::startLevel = false;
    // Clearing the flag makes this detour to the map happen once; later wins fall through to
    // NextLevel.
    GameData::SetNewUserFinishTut(false);
    Close();
    return engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
  }
  NextLevel();
}

void UILevelCompletePopup::NextLevel() {
  GameData::onPopup = false;
  Close();
  if (GameData::Life() <= 0 && !GameData::UnlimitedLife()) {
    // The number is copied into the lambda because Continue may come long after this box has
    // closed. The selection itself changes only when Continue runs, so giving up in the refill box
    // leaves it as it was.
    const int next = level + 1;
    return OpenLifeRefill([next] {
      GameData::selectedLevel = next;
      PlayLevel("popup_liferefill_continue", false);
    });
  }
  GameData::startLevel = false;
  // Integer division picks the world of the following level. If a world had 10 levels, winning
  // level 9 would give 0 and winning level 10 would give 1, the zero-based world that level 11
  // belongs to.
  int need = GameData::TotalStarsToUnlockWorld(level / Constants::LEVEL_PER_WORLD);
  // Having exactly the needed number of stars is enough. The star check comes before the
  // last-level check, so a player short of stars sees that notice even at the end of the game.
  if (GameData::TotalLevelStar() < need) {
    if (auto* n = NotEnoughStars::Setup(need)) n->Show();
  } else if (level >= Constants::MAX_LEVEL || GameData::eventNoel) {
    // Beyond the last level (and after a Christmas level) there is no next one here.
    if (auto* c = ComingSoon::Setup()) c->Show();
  } else {
    GameData::selectedLevel = level + 1;
    PlayLevel("popup_complete_continue_level", false);
  }
}

void UILevelCompletePopup::Restart() {
  if (replayLevelClicked) return;
  replayLevelClicked = true;
  GameData::onPopup = false;
  // The win moved the selection on to the next level; replay the one just won.
  // (`level` is the main level just won; the selection already moved on.)
  if (level > 0 && GameData::selectedLevelBonus == 0 && !GameData::eventNoel) GameData::selectedLevel = level;
  Close();
  // This must follow the change of selection above, because the log takes its level number from
  // selectedLevel. It must also come before PlayLevel, since the times and stars are read from the
  // controller of the attempt that is ending.
  LogLevelEnd("popup_pause_restart");
  PlayLevel("popup_complete_restart", true);
}

void UILevelCompletePopup::BackMap() {
  GameData::onPopup = false;
  GameData::startLevel = false;
  GameData::SetNewUserFinishTut(false);
  // Logged before the reset and the scene load, while the controller can still supply the figures
  // of this attempt.
  LogLevelEnd("popup_complete_worldmap");
  Close();
  GameController::ResetCacheData();
  engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
}

void UILevelCompletePopup::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::LEVEL_COMPLETE_BOX, [] {
    using engine::Color;
    // No close button is bound on this frame, unlike on the notices and shop boxes; the player
    // leaves through the three lower buttons or the Back key.
    auto f = kit::BuildBoxFrame("UILevelCompletePopup", engine::Localization::Get("level_complete"), {1100, 900}, false);
    auto* box = f.root->AddComponent<UILevelCompletePopup>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<UILevelCompletePopup> h = box;
    box->placeHolderTextLevel = kit::MakeText(f.body, "TxtLevel", "", {0, 300}, {700, 80}, 52, kit::TextDark(), true);
    kit::MakeImage(f.body, "Glow", "particle_soft", {0, 170}, {760, 300})->color = Color{1, 0.9f, 0.4f, 0.6f};
    // Three stars, the middle one raised and larger.
    const float xs[3] = {-200, 0, 200}, ys[3] = {140, 180, 140}, ss[3] = {170, 220, 170};
    for (int i = 0; i < 3; ++i)
      box->stars.push_back(kit::MakeIcon(f.body, "Star" + std::to_string(i + 1), kit::IconKind::Star, {xs[i], ys[i]}, ss[i]));
    kit::MakeText(f.body, "TxtRewardLabel", engine::Localization::Get("complete_reward"), {-180, 10}, {300, 70}, 42,
                  kit::TextDark(), true);
    // The "0" texts here and below are placeholders. Init writes the real amounts through these
    // handles on each Setup.
    box->txtRewardCoin = kit::MakePriceTag(f.body, "TxtRewardCoin", kit::IconKind::Coin, "0", {120, 10}, {260, 84});
    box->txtKeys = kit::MakeCounter(f.body, "TxtKeys", kit::IconKind::Key, "0", {400, 10}, 170);
    auto* x3 = kit::MakeButton(f.body, "BtnClaimX3", engine::Localization::Get("complete_claim_x3"),
                               kit::ButtonStyle::Primary, kit::IconSprite(kit::IconKind::Video), {0, -130}, {520, 150});
    box->btnCLaimx3 = x3;
    // The price tag is a child of the video button, so it moves and hides together with it.
    box->rewardX3 = kit::MakePriceTag(x3->gameObject(), "TxtRewardX3", kit::IconKind::Coin, "0", {0, -100}, {240, 70});
    kit::Bind(x3, [h] { if (h) h->ClaimCoinx3Click(); });
    auto* map = kit::MakeButton(f.body, "BtnMap", engine::Localization::Get("level_home"), kit::ButtonStyle::Secondary, "",
                                {-330, -330}, {280, 130});
    kit::Bind(map, [h] { if (h) h->BackMap(); });
    auto* replay = kit::MakeButton(f.body, "BtnRestart", engine::Localization::Get("level_restart"),
                                   kit::ButtonStyle::Secondary, "", {0, -330}, {280, 130});
    kit::Bind(replay, [h] { if (h) h->Restart(); });
    auto* next = kit::MakeButton(f.body, "BtnNext", engine::Localization::Get("level_next"), kit::ButtonStyle::Gold, "",
                                 {330, -330}, {280, 130});
    kit::Bind(next, [h] { if (h) h->NextLevelClick(); });
    return f.root;
  });
}

// --- fail ------------------------------------------------------------------------------

PopupFailLevel* PopupFailLevel::Setup() {
  // Must be worked out before LoadBox, which can put a new box into `instance`. A box that is
  // already being destroyed counts as absent.
  bool fresh = !instance.Get() || instance->gameObject()->IsDestroying();
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  if (fresh) box->retryLevelClick = false;  // the scene reloads on every retry
  if (box->placeHolderFailLevelText)
    box->placeHolderFailLevelText->SetText(LevelLabel(GameData::selectedLevel));
  GameData::startLevel = false;
  return box;
}

// Pairs with OnDisableBox: time stops here and runs again there, so the level stands still behind
// the box.
void PopupFailLevel::OnEnableBox() {
  BaseBox::OnEnableBox();
  engine::Time::SetTimeScale(0);
}

void PopupFailLevel::OnDisableBox() {
  BaseBox::OnDisableBox();
  engine::Time::SetTimeScale(1);
}

// Works once per loaded box, as Setup clears the flag only for a fresh one. The level restarts at
// once if a life is left or lives are unlimited; otherwise the restart waits for Continue in the
// refill box.
void PopupFailLevel::Retry() {
  if (retryLevelClick) return;
  retryLevelClick = true;
  Close();
  if (GameData::Life() > 0 || GameData::UnlimitedLife()) return PlayLevel("popup_retry_retry", true);
  // The lambda captures nothing: this box is already closed, and PlayLevel reads the level from
  // GameData.
  OpenLifeRefill([] { PlayLevel("popup_liferefill_continue", true); });
}

// The controller's own BackMap is preferred; the direct scene load covers a scene that has no
// controller.
void PopupFailLevel::BackMap() {
  Close();
  if (auto* gc = GameController::instance) gc->BackMap();
  else engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
}

// Does not close the fail box, so the choice between retry and map is still there after the shop.
void PopupFailLevel::ShowShop() { OpenShopPanel(); }

void PopupFailLevel::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_FAIL_LEVEL, [] {
    using engine::Color;
    auto f = kit::BuildBoxFrame("PopupFailLevel", engine::Localization::Get("level_failed"), {1000, 800}, false);
    auto* box = f.root->AddComponent<PopupFailLevel>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<PopupFailLevel> h = box;
    // Empty until Setup writes the label of the selected level.
    box->placeHolderFailLevelText = kit::MakeText(f.body, "TxtLevel", "", {0, 270}, {700, 80}, 52, kit::TextDark(), true);
    kit::MakeImage(f.body, "Glow", "particle_soft", {0, 90}, {420, 300})->color = Color{0.6f, 0.7f, 1, 0.5f};
    auto* heart = kit::MakeIcon(f.body, "BrokenHeart", kit::IconKind::Life, {0, 90}, 230);
    // The ordinary life icon, tinted grey, serves as the broken heart.
    heart->color = Color{0.55f, 0.55f, 0.6f, 1};
    kit::MakeText(f.body, "TxtHint", engine::Localization::Get("fail_hint"), {0, -70}, {820, 70}, 40, kit::TextDark(), true);
    auto* retry = kit::MakeButton(f.body, "BtnRetry", engine::Localization::Get("fail_retry"), kit::ButtonStyle::Primary, "",
                                  {0, -190}, {480, 140});
    kit::Bind(retry, [h] { if (h) h->Retry(); });
    auto* map = kit::MakeButton(f.body, "BtnMap", engine::Localization::Get("level_home"), kit::ButtonStyle::Secondary, "",
                                {-180, -330}, {300, 110});
    kit::Bind(map, [h] { if (h) h->BackMap(); });
    auto* shop = kit::MakeButton(f.body, "BtnShop", engine::Localization::Get("home_shop"), kit::ButtonStyle::Gold,
                                 kit::IconSprite(kit::IconKind::Coin), {180, -330}, {300, 110});
    kit::Bind(shop, [h] { if (h) h->ShowShop(); });
    return f.root;
  });
}

}  // namespace game
