/*
 * Freezes the game while the pause box is open; resuming, restarting and going home each run Close
 * first, which gives the time back, and then act. The box keeps no settings of its own: on showing
 * it reads them from the audio manager and the game data, and a switch writes its change straight
 * back. The template wires the widgets once, and showing fills in what may have changed.
 */
#include "ui/boxes/PopupPause.h"

#include "core/Constants.h"
#include "play/GameController.h"
#include "progression/CommunityReward.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/platform/GameClock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "services/GameAnalytics.h"
#include "services/GameSDKSettings.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/kit/UIKit.h"
#include "ZentrofaFoundation/Ads/AdsMediationController.h"

namespace game {

PopupPause* PopupPause::Setup() { return LoadBox(instance); }

void PopupPause::OnEnableBox() {
  BaseBox::OnEnableBox();
  engine::Time::SetTimeScale(0);
  // The stored flags say muted while the switches say on, so music and sound are negated here and
  // again when a switch changes; vibration is stored as enabled and passes unchanged.
  if (toggleMusic) toggleMusic->SetIsOn(!engine::AudioManager::MusicMuted(), false);
  if (toggleSound) toggleSound->SetIsOn(!engine::AudioManager::SoundMuted(), false);
  if (toggleVibration) toggleVibration->SetIsOn(GameData::VibrationEnabled(), false);
  if (coinsJoinGroup) coinsJoinGroup->SetActive(!GameData::JoinGroup());
  if (holderTextLevel) {
    // eventNoel wins over a bonus choice: with it set, selectedLevelBonus 2 and selectedLevelNoel
    // 5, the label shows level 5 and not the bonus text.
    bool bonus = GameData::selectedLevelBonus != 0 && !GameData::eventNoel;
    int n = GameData::eventNoel ? GameData::selectedLevelNoel : GameData::selectedLevel;
    holderTextLevel->SetText(bonus ? engine::Localization::Get("level_bonus")
                                   : engine::Localization::Get("level_label", {{"LEVEL", std::to_string(n)}}));
  }
}

void PopupPause::SupportClick() {
  auto items = CommunityReward::Claim();
  // No items means nothing was granted this time, so the tag and the claim panel are left alone.
  if (items.empty()) return;
  if (coinsJoinGroup) coinsJoinGroup->SetActive(false);
  if (auto* panel = UIClaimResourcePanel::Setup(std::span<const ResourceItem>(items))) panel->Show();
}

// The base class closes the box first; the popup flag and the time scale then go back, whichever
// button led here.
void PopupPause::Close() {
  BaseBox::Close();
  GameData::onPopup = false;
  engine::Time::SetTimeScale(1);
}

void PopupPause::Restart() {
  Close();
  auto* gc = GameController::instance;
  // Unlimited lives count here too: with them on, a restart never asks for a life.
  if (GameData::Life() <= 0 && !GameData::UnlimitedLife()) {
    // Sets the level not passed and logs the box; Continue restarts once lives are back.
    OpenLifeRefill([] {
      // The refill answers later, so the controller is looked up again instead of keeping gc,
      // which may be gone by then.
      if (auto* g = GameController::instance) g->StartGamePlay("popup_liferefill_continue", true);
    });
  } else if (gc) {
    gc->StartGamePlay("popup_pause_restart", true);
  } else {
    engine::SceneManager::LoadScene(Constants::SCENE::SCENE_GAMEPLAY);
  }
  if (gc && !GameData::eventNoel) {
    // The latest stretch is added before logging: with durationTime 100, GetDuration 20 and 30
    // spent on ads, the event gets 90 and 120. It is logged on the refill path too, as a level not
    // won.
    gc->durationTime += gc->GetDuration();
    GameAnalytics::LogLevelEnd(GameData::selectedLevel, GameData::SelectedCharacter(), false, "popup_pause_restart",
                               gc->durationTime - gc->timeWatchAdsInGame, gc->durationTime, gc->curStar, false,
                               GameData::Keys(), "");
  }
}

void PopupPause::Home() {
  Close();
  if (auto* gc = GameController::instance) gc->BackMap();
  else engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
}

void PopupPause::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::PAUSE_BOX, [] {
    auto f = kit::BuildBoxFrame("PanelPause", engine::Localization::Get("pause_title"), {900, 940});
    auto* box = f.root->AddComponent<PopupPause>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<PopupPause> h = box;
    kit::Bind(f.close, [h] { if (h) h->Resume(); });
    auto* music = kit::MakeToggle(f.body, "ToggleMusic", engine::Localization::Get("settings_music"), true, {0, 240}, 600);
    auto* sound = kit::MakeToggle(f.body, "ToggleSound", engine::Localization::Get("settings_sound"), true, {0, 140}, 600);
    box->toggleMusic = music;
    box->toggleSound = sound;
    // The subscriptions sit in a component on the root, so they share the box's lifetime; their
    // lambdas capture nothing and need no handle.
    auto* keep = f.root->AddComponent<kit::Bindings>();
    keep->subs.push_back(music->onValueChanged.Subscribe([](bool on) { engine::AudioManager::SetMusicMuted(!on); }));
    keep->subs.push_back(sound->onValueChanged.Subscribe([](bool on) { engine::AudioManager::SetSoundMuted(!on); }));
    auto* vib = kit::MakeToggle(f.body, "ToggleVibration", engine::Localization::Get("settings_vibration"), true, {0, 40}, 600);
    box->toggleVibration = vib;
    keep->subs.push_back(vib->onValueChanged.Subscribe([](bool on) { GameData::SetVibrationEnabled(on); }));
    box->holderTextLevel = kit::MakeText(f.body, "TxtLevel", "", {0, 335}, {600, 70}, 46, kit::TextDark(), true);
    // The community button, with the reward it pays the first time.
    auto* support = kit::MakeButton(f.body, "BtnSupport", engine::Localization::Get("settings_join_group"),
                                    kit::ButtonStyle::Secondary, "", {0, -355}, {600, 100});
    kit::Bind(support, [h] { if (h) h->SupportClick(); });
    // Needs at least one item in the community reward, since front() on an empty list is
    // undefined; a quantity of 100 shows as +100.
    auto* reward = kit::MakePriceTag(support->gameObject(), "CoinsJoinGroup", kit::IconKind::Coin,
                                     "+" + std::to_string(CommunityReward::Items().front().quantity), {330, 50}, {180, 60});
    // The call returns the text, so its parent is the one to keep: hiding that takes the
    // background away together with the number.
    box->coinsJoinGroup = reward->transform().parent()->gameObject();  // the pill
    auto* resume = kit::MakeButton(f.body, "BtnResume", engine::Localization::Get("pause_resume"), kit::ButtonStyle::Primary,
                                   "", {0, -95}, {520, 130});
    kit::Bind(resume, [h] { if (h) h->Resume(); });
    auto* restart = kit::MakeButton(f.body, "BtnRestart", engine::Localization::Get("level_restart"),
                                    kit::ButtonStyle::Secondary, "", {-160, -235}, {300, 120});
    kit::Bind(restart, [h] { if (h) h->Restart(); });
    auto* home = kit::MakeButton(f.body, "BtnHome", engine::Localization::Get("level_home"), kit::ButtonStyle::Gold, "",
                                 {160, -235}, {300, 120});
    kit::Bind(home, [h] { if (h) h->Home(); });
    // The ad privacy choice, asked once at the first launch, can be changed here.
    auto* privacy = kit::MakeRoundButton(f.panel->gameObject(), "BtnPrivacy", kit::IconSprite(kit::IconKind::Lock),
                                         {-900 / 2 + 34, 940 / 2 - 34}, 110);
    // Without an ads controller the tap does nothing; no box handle is captured, as the choice
    // does not touch the box.
    kit::Bind(privacy, [] {
      if (auto* ads = ZentrofaFoundation::AdsMediationController::Instance()) ads->ChangeConsent(nullptr);
    });
    return f.root;
  });
}

}  // namespace game
