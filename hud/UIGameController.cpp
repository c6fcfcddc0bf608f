/*
 * Holds the HUD's state as plain values and decides which popups follow a finished level. Awake
 * subscribes to Attempt's signals, which bring in the score, keys and star limits; Start picks the
 * music and listens for coin changes. ShowComplete clears the run's flags and hands a chain popup
 * a continuation that opens the level-complete popup. The subscribed lambdas capture this, so
 * OnDestroy clears them before anything else.
 */
#include "hud/UIGameController.h"

#include "play/AbilityHolder.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/Helper.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "play/HudButtons.h"
#include "engine/input/InputActions.h"
#include "engine/audio/AudioManager.h"
#include "play/LevelPopups.h"
#include "level/Attempt.h"
#include "level/MapLevel.h"
#include "core/ResourceItem.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigManager.h"

namespace game {

namespace {
using A = engine::InputActions;
}  // namespace


void UIGameController::Awake() {
  instance = this;
  SetCurrent(this);
  attempt_.push_back(Attempt::scoreChanged().Subscribe([this](int score) { SetProcess(score); }));
  attempt_.push_back(Attempt::keysShown().Subscribe([this](int keys) { SetTextKeyCollected(keys); }));
  attempt_.push_back(Attempt::starLimits().Subscribe([this](float a, float b, float c) { SetStar(a, b, c); }));
  RefreshCoins();
  ShowCharacter();
}

void UIGameController::OnDestroy() {
  listeners_.clear();
  attempt_.clear();
  // The shared pointers are cleared only while they still point here, since a newer controller may
  // already have set them in its Awake.
  if (LevelHud::Current() == this) SetCurrent(nullptr);
  // The name is empty if Start never ran, and then the playlists are left alone.
  if (!musicPlaylist.empty()) engine::AudioManager::StopAllPlaylists();
  musicPlaylist.clear();
  if (instance == this) instance = nullptr;
}

void UIGameController::Start() {
  listeners_.push_back(GameData::RegisterResourceListener(ResourceType::Coin, [this](ResourceType) { RefreshCoins(); }));
  if (GameData::eventNoel) {
    musicPlaylist = "BackgroundNoel";
  } else {
    // Levels count from 1, so levels 1 to LEVEL_PER_WORLD give world 0. The clamp gives levels
    // past the last world its track again.
    int world = (GameData::selectedLevel - 1) / Constants::LEVEL_PER_WORLD;
    world = std::clamp(world, 0, static_cast<int>(BACKGROUND_MUSICS.size()) - 1);
    musicPlaylist = BACKGROUND_MUSICS[static_cast<size_t>(world)];
  }
  engine::AudioManager::StartPlaylist(musicPlaylist);
  SetUnlimitedLife();
  if (GameData::eventNoel) starBarVisible = false;
}

void UIGameController::Update() {
  if (A::Pressed(A::PAUSE) && !GameData::onPopup) PauseGame();
}

void UIGameController::RefreshCoins() { txtCoins = Helper::FormatCount(GameData::Coins()); }

void UIGameController::ShowCharacter() { character = AbilityHolder::SelectedSkin(); }

void UIGameController::SetProcess(int curScore) {
  // The old tween stops first, or two coroutines would write process in turn. The new one starts
  // from where the bar stands: going from 0.2 to 0.6, it is at 0.4 after 0.25 s.
  StopCoroutine(barTween_);
  int full = MapLevel::instance ? MapLevel::instance->totalScoreForProgress : 0;
  // A level without scoring objects has nothing to fill towards: the bar shows full.
  float target = full > 0 ? static_cast<float>(curScore) / static_cast<float>(full) : 1.0f;
  barTween_ = StartCoroutine([](UIGameController* self, float to) -> engine::Routine {
    float from = self->process;
    for (float t = 0; t < 0.5f;) {
      co_await engine::NextFrame();
      t += engine::Time::deltaTime();
      self->process = from + (to - from) * std::min(1.0f, t / 0.5f);
    }
    self->process = to;
  }(this, target));
  int stars = MapLevel::instance ? MapLevel::instance->StarLevel(curScore) : 0;
  // A jump from 0 to 2 stars plays one sound, marks the first two as reached and sets the glow on
  // the second only.
  if (stars > 0 && stars != oldStar) {
    engine::AudioManager::PlaySound(Constants::Audio::COLLECTED_STAR);
    for (int i = 0; i < stars && i < 3; ++i) star[static_cast<size_t>(i)].reached = true;
    star[static_cast<size_t>(stars - 1)].glow = true;
  }
  oldStar = stars;
}

void UIGameController::SetTextKeyCollected(int key) {
  if (key == 0) return;
  keyCollectedShown = true;
  txtKeyCollected = Helper::FormatCount(key);
}

void UIGameController::SetStar(float p1, float p2, float p3) {
  // Limits of 30, 60 and 120 put the markers at a quarter, half and the full width from the bar's
  // left end.
  float w = processStarWidth, x0 = processStarX - w / 2;
  // Without a third threshold the first two markers sit at the bar's end instead of dividing by zero.
  float a = p3 > 0 ? p1 / p3 : 1, b = p3 > 0 ? p2 / p3 : 1;
  star[0].x = x0 + a * w;
  star[1].x = x0 + b * w;
  star[2].x = x0 + w;
}

void UIGameController::EnableBtn(bool enable) {
  btnMoveLVisible = enable;
  btnMoveRVisible = enable;
}

void UIGameController::FadeBlack() {
  panelFadeBlackVisible = true;
  StartCoroutine([](UIGameController* self) -> engine::Routine {
    co_await engine::WaitSeconds(2.0f);
    self->panelFadeBlackVisible = false;
  }(this));
}

void UIGameController::SetUnlimitedLife() {
  imgUnlimtedVisible = GameData::UnlimitedLife();
  textLife = imgUnlimtedVisible ? "" : Helper::FormatCount(GameData::Life());
}

void UIGameController::PauseGame() {
  // Set first, so Update ignores further pause presses while the popup is up.
  GameData::onPopup = true;
  LevelPopups::Current().ShowPause();
  engine::Time::SetTimeScale(0);
}

void UIGameController::OnEscapeWhenStackBoxEmpty() { PauseGame(); }

void UIGameController::ShowPanelRevive() {
  engine::Time::SetTimeScale(0);
  LevelPopups::Current().ShowRevive();
  GameAnalytics::LogUIAppear("popup_revive");
}

void UIGameController::ShowComplete(int level, int rewardCoin) {
  GameData::revive = false;
  GameData::checkPoint = false;
  GameData::SetTemporarySelectedCharacter(ResourceDetail::None);
  int taken = Attempt::Current() ? Attempt::Current()->keysBanked : 0;
  keysTakenForComplete = taken;

  // Looks the controller up again when called, as this one may be gone by the time the chain popup
  // ends. The values are captured by copy for the same reason.
  auto then = [level, rewardCoin, taken] {
    if (auto* ui = UIGameController::instance) ui->ShowLevelCompletePopup(level, rewardCoin, taken);
    else LevelPopups::Current().ShowLevelComplete(level, rewardCoin, taken);
  };
  auto& popups = LevelPopups::Current();
  using RC = RemoteConfigManager;
  // From here the first case that holds wins and returns, so the order of the tests is the popups'
  // priority.
  if (MapLevel::instance && MapLevel::instance->levelBoss) {
    GameAnalytics::LogUIAppear("popup_new_character");  // logged as the player sees it: before the popups it leads to
    popups.ShowChainPopup("new_character", then);
    return;
  }
  // The Christmas banner's running test answers no, so that branch never opens.
  if (level == 1 && RC::GetBool(RC::FIRST_LEVEL_UNLIMITED_LIFE_IN_DAY) && !GameData::UnlimitedLifeFirstLevel() &&
      GameData::LevelUnlock() < 3) {
    // The whole grant is made before the popup opens, so it does not depend on how the popup ends.
    // The first-level flag set here keeps the test above from passing again.
    ResourceItem item;
    item.type = ResourceType::UnlimitedLife;
    item.quantity = 1;
    item.countable = true;
    GameData::ClaimResourceItems(std::span<const ResourceItem>(&item, 1));
    GameData::SetUnlimitedLife(true);
    GameData::SetJoinedGoldenTime(true);
    GameData::SetUnlimitedLifeFirstLevel(true);
    auto now = engine::GameClock::Now();
    GameData::SetStartUnlimtedLifeFirstLevel(now);
    GameData::SetLastTimeUnlimitedLife(now.AddSeconds(static_cast<double>(RC::GetLong(RC::GOLDEN_TIME_DURATION_SECONDS1))));
    popups.ShowChainPopup("claim_unlimited_life", then);
    return;
  }
  // Levels 1, 6, 11 and so on, as long as no gift box is recorded for the level.
  if (level % 5 == 1 && GameData::GetLevelRecieveGiftBox(level) == 0) {
    GameAnalytics::LogUIAppear("popup_gift");  // logged as the player sees it: before the popups it leads to
    popups.ShowChainPopup("gift", then);
    return;
  }
  // The rating prompt gets its turn only when the keys fall short of the chest. With a first level
  // of 5 and an interval of 3 it comes at levels 5, 8 and 11; an interval of 0 leaves level 5
  // alone and keeps the modulo from dividing by zero.
  if (GameData::Keys() < RC::GetLong(RC::KEYS_SHOW_TREASURE_CHEST)) {
    long long d = GameData::selectedLevel - RC::GetLong(RC::LEVEL_SHOW_RATE);
    long long k = RC::GetLong(RC::LEVEL_SHOW_RATE_INTERVAL);
    if (!GameData::Rated() && (d == 0 || (d >= 1 && k != 0 && d % k == 0))) {
      GameAnalytics::LogUIAppear("popup_rate");  // logged as the player sees it: before the popups it leads to
      popups.ShowChainPopup("rate", then);
    } else {
      then();
    }
    return;
  }
  GameAnalytics::LogUIAppear("popup_treasure_chest");  // logged as the player sees it: before the popups it leads to
  popups.ShowChainPopup("treasure_chest", then);
}

void UIGameController::ShowLevelCompletePopup(int level, int rewardCoin, int keys) {
  GameData::onPopup = true;
  LevelPopups::Current().ShowLevelComplete(level, rewardCoin, keys);
  GameAnalytics::LogUIAppear("popup_complete_level");
}

void UIGameController::ShowWarningLevelRun() {
  if (auto* w = warningLevelRun.Get()) w->SetActive(true);
}

}  // namespace game
