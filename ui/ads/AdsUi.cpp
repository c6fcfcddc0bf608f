#include "ui/ads/AdsUi.h"

#include "ZentrofaFoundation/Ads/ShowRewardedController.h"
#include "engine/audio/AudioManager.h"
#include "ui/ads/VideoAdOverlay.h"
#include "ui/boxes/SmallNotices.h"

namespace game {

void RegisterAdsUi() {
  VideoAdOverlay::RegisterTemplate();
  VideoAdOverlay::InstallPresenter();
  ZentrofaFoundation::ShowRewardedController::SetGameHooks({
      [](bool silenced) {
        // Silence is temporary and never stored: the player's settings stay as they are.
        engine::AudioManager::SetMusicSilenced(silenced);
        engine::AudioManager::SetSoundSilenced(silenced);
      },
      [] {
        if (auto* box = PopupNoInternet::Setup()) box->Show();
      },
  });
}

}  // namespace game
