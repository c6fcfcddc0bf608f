/*
 * Runs the SDK's start in Awake and hands over to a coroutine only when the cached settings are
 * stale. Both paths end by setting the same static flag, which other code reads through
 * IsRuntimeApiLoaded. Attachments have to be registered before Awake, because the list is walked
 * once there.
 */
#include "ZentrofaFoundation/ZentrofaSDK.h"

#include "ZentrofaFoundation/RestClient.h"
#include "ZentrofaFoundation/ZDebug.h"
#include "ZentrofaFoundation/ZTFData.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "ZentrofaFoundation/ZentrofaAppSettingUtils.h"
#include "ZentrofaFoundation/ZentrofaAppSettings.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Http.h"

namespace ZentrofaFoundation {

std::vector<std::function<void(engine::GameObject&)>>& ZentrofaSDK::Attachments() {
  // Built at the first call, so a registration made during static initialisation finds a live
  // list.
  static std::vector<std::function<void(engine::GameObject&)>> list;
  return list;
}

void ZentrofaSDK::RegisterAttachment(std::function<void(engine::GameObject&)> attach) {
  if (attach) Attachments().push_back(std::move(attach));
}

void ZentrofaSDK::Awake() {
  engine::GameObject& self = *gameObject();
  self.AddComponent<ZTFMainThreadDispatcher>();
  self.AddComponent<RestClient>();
  for (auto& attach : Attachments()) attach(self);

  if (ZTFData::FirstOpenDate().Ticks() == 0) {
    ZTFData::SetFirstOpenDate(engine::GameClock::Now());
    ZTFData::SetIsFirstOpen(true);
  }
  engine::DontDestroyOnLoad(&self);

  engine::DateTime last = ZTFData::LastSuccessLoadDynamicID();
  ZentrofaAppSettingsLoader::AppSettings().LoadCachedDynamicID();
  // Zero ticks stands for no recorded load; otherwise an age of exactly 3600 s is still fresh and
  // 3601 s is stale.
  bool stale = last.Ticks() == 0 || engine::GameClock::Now().SecondsSince(last) > REFRESH_AFTER_SECONDS;
  if (stale) {
    StartCoroutine(LoadDynamicData());
  } else {
    isRuntimeApiLoaded_ = true;
    ZDebug::Log("runtime ad settings: cached copy is fresh");
  }
}

engine::Routine ZentrofaSDK::LoadDynamicData() {
  isRuntimeApiLoaded_ = false;
  if (engine::Http::IsReachable()) {
    const auto& s = ZentrofaAppSettingsLoader::AppSettings();
    co_await ZentrofaAppSettingUtils::LoadAndUnscramble(s.runtimeUrlAndroid, s.runtimeCodeAndroid,
                                                        DOWNLOAD_TIMEOUT_SECONDS);
  }
  // Set without a network too, so code waiting on the flag is not held up offline.
  isRuntimeApiLoaded_ = true;
  ZDebug::Log("runtime ad settings: settled");
}

}  // namespace ZentrofaFoundation
