#include "ui/ads/AdsUi.h"

#include "ZentrofaFoundation/Ads/AdsMediationController.h"
#include "ZentrofaFoundation/Ads/ShowRewardedController.h"
#include "ZentrofaFoundation/ZentrofaSDK.h"
#include "core/Constants.h"
#include "core/LifeRefillNotifier.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "services/NotificationMobile.h"
#include "ui/ads/ConsentForm.h"
#include "ui/ads/VideoAdOverlay.h"
#include "ui/boxes/InAppReviewBox.h"
#include "ui/boxes/SmallNotices.h"

namespace game {
namespace {

// The home screen asks for consent on its first frame and again one frame
// later; the controller's guard keeps it to one form.
class ConsentOnHomeScreen : public engine::Component {
 public:
  void Start() override {
    StartCoroutine([](ConsentOnHomeScreen*) -> engine::Routine {
      for (int i = 0; i < 2; ++i) {
        if (auto* ads = ZentrofaFoundation::AdsMediationController::Instance()) ads->StartConsentProgress([] {});
        co_await engine::NextFrame();
      }
    }(this));
  }
};

}  // namespace

void RegisterAdsUi() {
  VideoAdOverlay::RegisterTemplate();
  ConsentForm::RegisterTemplate();
  InAppReviewBox::RegisterTemplate();
  VideoAdOverlay::InstallPresenter();
  ConsentForm::Install();
  InAppReviewBox::Install();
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
  static bool once = false;
  if (once) return;
  once = true;
  // The lives-full notification rides on the SDK's persistent object.
  ZentrofaFoundation::ZentrofaSDK::RegisterAttachment([](engine::GameObject& sdk) {
    sdk.AddComponent<NotificationMobile>();
    sdk.AddComponent<LifeRefillNotifier>();
  });
  static engine::Subscription home = engine::SceneManager::sceneLoaded().Subscribe([](int index) {
    if (index == Constants::SCENE::SCENE_MAP) engine::GameObject::Create("ConsentOnHomeScreen")->AddComponent<ConsentOnHomeScreen>();
  });
}

}  // namespace game
