#include "services/ServicesStartup.h"

#include "ZentrofaFoundation/ZentrofaSDK.h"
#include "engine/core/GameObject.h"
#include "services/FacebookPlatform.h"
#include "services/GameSDKSettings.h"
#include "services/SDKInitializer.h"

namespace game {

engine::GameObject* StartServices() {
  FacebookPlatform::SetAvailable(GameSDKSettings::Get().socialLoginAvailable);
  engine::GameObject* sdk = engine::GameObject::Create("ZentrofaSDK");
  sdk->AddComponent<ZentrofaFoundation::ZentrofaSDK>();  // the dispatcher and REST client come with it
  sdk->AddComponent<SDKInitializer>();
  return sdk;
}

}  // namespace game
