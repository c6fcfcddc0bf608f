/*
 * Starts the outside services from a coroutine, in a fixed order with frame yields between the
 * steps. Start launches it, and each step logs its name and frame before calling its service, so
 * the log shows how far start-up got. Facebook answers later through callbacks, which the sequence
 * does not await.
 */
#include "services/SDKInitializer.h"

#include "ZentrofaFoundation/AnalyticsLog.h"
#include "ZentrofaFoundation/FirebaseManager.h"
#include "ZentrofaFoundation/MMPManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/FacebookPlatform.h"
#include "services/RemoteConfigManager.h"

namespace game {

// The function-local static lets a starter be registered before any component exists; until then
// it is an empty function, which Sequence tests for.
std::function<void()>& SDKInitializer::RewardedStarter() {
  static std::function<void()> start;
  return start;
}

void SDKInitializer::Awake() { instance = this; }
void SDKInitializer::OnDestroy() {
  // A newer component may already have taken the slot in Awake; the test keeps it there.
  if (instance == this) instance = nullptr;
}
void SDKInitializer::Start() { StartCoroutine(Sequence()); }

void SDKInitializer::Record(const char* step) {
  ZentrofaFoundation::AnalyticsLog::Append("startup_step", {{"step", step}, {"frame", engine::Time::frameCount()}});
}

engine::Routine SDKInitializer::Sequence() {
  InitializeMMP();
  co_await engine::NextFrame();
  InitializeFirebase();
  co_await engine::NextFrame();
  InitializeFacebook();
  co_await engine::NextFrame();
  // If attribution runs in frame n, Firebase runs in n+1, Facebook in n+2 and rewarded video in
  // n+4.
  co_await engine::NextFrame();
  Record("rewarded");
  if (RewardedStarter()) RewardedStarter()();
  else engine::Log::Info("rewarded video: no ad network is installed; the start-up step starts nothing");
}

void SDKInitializer::InitializeMMP() {
  Record("mmp");
  ZentrofaFoundation::MMPManager::Instance().Initialize();
}

void SDKInitializer::InitializeFirebase() {
  Record("firebase");
  ZentrofaFoundation::FirebaseManager::Instance().Initialize(true);
  RemoteConfigManager::InitializeRemoteConfig();
}

void SDKInitializer::InitializeFacebook() {
  Record("facebook");
  // Returning here skips InitCallback too, so ActivateApp is not called again from this step.
  if (FacebookPlatform::IsInitialized()) return;
  FacebookPlatform::Init([this] { InitCallback(); },
                         [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.f : 0.f); });
}

void SDKInitializer::InitCallback() {
  // The callback carries no result, so success is read back from the platform.
  if (FacebookPlatform::IsInitialized()) FacebookPlatform::ActivateApp();
  // The desktop stand-in is meant to be unavailable: news, not an error, and once.
  else if (static bool said = false; !said) {
    said = true;
    engine::Log::Info("Failed to Initialize the Facebook SDK");
  }
}

}  // namespace game
