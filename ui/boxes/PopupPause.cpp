#include "ui/boxes/PopupPause.h"

#include "core/Constants.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"
#include "ZentrofaFoundation/Ads/AdsMediationController.h"

namespace game {

PopupPause* PopupPause::Setup() { return LoadBox(instance); }

void PopupPause::OnEnableBox() {
  BaseBox::OnEnableBox();
  engine::Time::SetTimeScale(0);
  if (toggleMusic) toggleMusic->SetIsOn(!engine::AudioManager::MusicMuted(), false);
  if (toggleSound) toggleSound->SetIsOn(!engine::AudioManager::SoundMuted(), false);
}

void PopupPause::Close() {
  BaseBox::Close();
  GameData::onPopup = false;
  engine::Time::SetTimeScale(1);
}

void PopupPause::Restart() {
  Close();
  if (auto* gc = GameController::instance) gc->StartGamePlay("popup_pause_restart", true);
  else engine::SceneManager::LoadScene(Constants::SCENE::SCENE_GAMEPLAY);
}

void PopupPause::Home() {
  Close();
  if (auto* gc = GameController::instance) gc->BackMap();
  else engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
}

void PopupPause::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::PAUSE_BOX, [] {
    auto f = kit::BuildBoxFrame("PanelPause", engine::Localization::Get("pause_title"), {900, 780});
    auto* box = f.root->AddComponent<PopupPause>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    engine::Handle<PopupPause> h = box;
    kit::Bind(f.close, [h] { if (h) h->Resume(); });
    auto* music = kit::MakeToggle(f.body, "ToggleMusic", engine::Localization::Get("settings_music"), true, {0, 200}, 600);
    auto* sound = kit::MakeToggle(f.body, "ToggleSound", engine::Localization::Get("settings_sound"), true, {0, 80}, 600);
    box->toggleMusic = music;
    box->toggleSound = sound;
    auto* keep = f.root->AddComponent<kit::Bindings>();
    keep->subs.push_back(music->onValueChanged.Subscribe([](bool on) { engine::AudioManager::SetMusicMuted(!on); }));
    keep->subs.push_back(sound->onValueChanged.Subscribe([](bool on) { engine::AudioManager::SetSoundMuted(!on); }));
    auto* resume = kit::MakeButton(f.body, "BtnResume", engine::Localization::Get("pause_resume"), kit::ButtonStyle::Primary,
                                   "", {0, -90}, {520, 150});
    kit::Bind(resume, [h] { if (h) h->Resume(); });
    auto* restart = kit::MakeButton(f.body, "BtnRestart", engine::Localization::Get("level_restart"),
                                    kit::ButtonStyle::Secondary, "", {-160, -260}, {300, 130});
    kit::Bind(restart, [h] { if (h) h->Restart(); });
    auto* home = kit::MakeButton(f.body, "BtnHome", engine::Localization::Get("level_home"), kit::ButtonStyle::Gold, "",
                                 {160, -260}, {300, 130});
    kit::Bind(home, [h] { if (h) h->Home(); });
    // The ad privacy choice, asked once at the first launch, can be changed here.
    auto* privacy = kit::MakeRoundButton(f.panel->gameObject(), "BtnPrivacy", kit::IconSprite(kit::IconKind::Lock),
                                         {-900 / 2 + 34, 780 / 2 - 34}, 110);
    kit::Bind(privacy, [] {
      if (auto* ads = ZentrofaFoundation::AdsMediationController::Instance()) ads->ChangeConsent(nullptr);
    });
    return f.root;
  });
}

}  // namespace game
