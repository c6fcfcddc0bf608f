#include "services/ServicesStartup.h"

#include "ZentrofaFoundation/Ads/AdsMediationController.h"
#include "ZentrofaFoundation/ZentrofaSDK.h"
#include "engine/core/GameObject.h"
#include "services/FacebookPlatform.h"
#include "services/GameSDKSettings.h"
#include "services/SDKInitializer.h"

namespace game {

void RegisterAdsMediation() {
  static bool done = false;
  if (done) return;
  done = true;
  // The ads controller rides on the SDK object; the start-up sequence starts rewarded video.
  ZentrofaFoundation::ZentrofaSDK::RegisterAttachment(
      [](engine::GameObject& sdk) { sdk.AddComponent<ZentrofaFoundation::AdsMediationController>(); });
  SDKInitializer::SetRewardedAdsStarter([] {
    if (auto* ads = ZentrofaFoundation::AdsMediationController::Instance()) ads->InitRewardedAds();
  });
}

engine::GameObject* StartServices() {
  RegisterAdsMediation();
  FacebookPlatform::SetAvailable(GameSDKSettings::Get().socialLoginAvailable);
  engine::GameObject* sdk = engine::GameObject::Create("ZentrofaSDK");
  sdk->AddComponent<ZentrofaFoundation::ZentrofaSDK>();  // the dispatcher and REST client come with it
  sdk->AddComponent<SDKInitializer>();
  return sdk;
}

}  // namespace game
