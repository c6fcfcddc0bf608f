/*
 * Builds the settings object in layers and keeps the one live copy. A load starts from empty
 * strings, then applies the shipped file, the data-dir file and the environment, each overriding
 * the one before. The dynamic ad identifiers come separately, from a runtime document passed to
 * ParseAdSettings by a download or from the cache.
 */
#include "ZentrofaFoundation/ZentrofaAppSettings.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "ZentrofaFoundation/ZTFData.h"
#include "ZentrofaFoundation/ZentrofaAppSettingUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace ZentrofaFoundation {
namespace {

using Field = std::pair<const char*, std::string ZentrofaAppSettings::*>;

// Pairs each outside name with the member it fills, and drives both the files and the environment
// lookup. A new string setting is loaded only once it is listed here; the dynamic identifiers and
// AOAOnResumEnabled are not listed, so neither source can set them.
const std::vector<Field>& Fields() {
  using S = ZentrofaAppSettings;
  static const std::vector<Field> fields = {
      {"AndroidAppSecret", &S::AndroidAppSecret},
      {"runtimeUrlAndroid", &S::runtimeUrlAndroid},
      {"runtimeCodeAndroid", &S::runtimeCodeAndroid},
      {"AndroidAdjustToken", &S::AndroidAdjustToken},
      {"AndroidWillShowRewardedEventToken", &S::AndroidWillShowRewardedEventToken},
      {"AndroidRewardedShowSuccessEventToken", &S::AndroidRewardedShowSuccessEventToken},
      {"androidRewardedClickEventToken", &S::androidRewardedClickEventToken},
      {"MaxSdkKey", &S::MaxSdkKey},
      {"AndroidMaxRewardedAdUnit", &S::AndroidMaxRewardedAdUnit},
      {"AppsFlyerDevKey", &S::AppsFlyerDevKey},
      {"packageName", &S::packageName},
      {"restBaseUrl", &S::restBaseUrl},
      {"remoteConfigUrl", &S::remoteConfigUrl},
      {"AndroidAdmobAppOpenId", &S::AndroidAdmobAppOpenId},
      {"AndroidAdmobBannerId", &S::AndroidAdmobBannerId},
      {"AndroidAdmobInterstitialId", &S::AndroidAdmobInterstitialId},
      {"AndroidAdmobRewardedId", &S::AndroidAdmobRewardedId},
      {"AndroidAdmobRewardedInterstitialId", &S::AndroidAdmobRewardedInterstitialId},
      {"AndroidAdmobMrecBannerId", &S::AndroidAdmobMrecBannerId},
      {"AndroidAdmobNativeOverlayId", &S::AndroidAdmobNativeOverlayId},
      {"YandexAoaAdUnitId", &S::YandexAoaAdUnitId},
  };
  return fields;
}

// Reads the string fields present in a file; a missing file is fine, a broken
// one is reported by name (never by content: it may hold secrets).
void Overlay(ZentrofaAppSettings& s, const std::string& path, bool required) {
  // With an error code the check does not throw; a path that cannot be examined is treated as
  // missing.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (required) engine::Log::Warn("settings file missing: ", path);
    return;
  }
  std::string error;
  auto doc = engine::JsonUtil::ReadFile(path, error);
  if (!doc || !doc->is_object()) {
    engine::Log::Warn("settings file ignored (not a JSON object): ", path);
    return;
  }
  for (auto& [name, member] : Fields()) {
    auto it = doc->find(name);
    // A missing member or one of another kind keeps the value of the earlier layer, but an empty
    // string does replace it.
    if (it != doc->end() && it->is_string()) s.*member = it->get<std::string>();
  }
}

std::unique_ptr<ZentrofaAppSettings>& Slot() {
  static std::unique_ptr<ZentrofaAppSettings> settings;
  return settings;
}

}  // namespace

// The reference is valid until the next LoadAppSettings, which destroys the old object, so ask
// again rather than keep it across a reload.
ZentrofaAppSettings& ZentrofaAppSettingsLoader::AppSettings() {
  if (!Slot()) LoadAppSettings();
  return *Slot();
}

// Builds a fresh object and installs it only when complete. The dynamic identifiers start empty
// again, so they need LoadCachedDynamicID or a new download afterwards.
ZentrofaAppSettings& ZentrofaAppSettingsLoader::LoadAppSettings() {
  auto s = std::make_unique<ZentrofaAppSettings>();
  Overlay(*s, engine::Paths::Asset(ASSET_PATH), true);
  // Without a data dir there is no override file to look for.
  if (!engine::Paths::DataDir().empty()) Overlay(*s, engine::Paths::Data(OVERRIDE_FILE), false);
  // The environment comes last and so wins: BQ_SETTING_restBaseUrl replaces restBaseUrl from both
  // files. A variable that is set but empty clears the field.
  for (auto& [name, member] : Fields())
    if (const char* v = std::getenv((std::string("BQ_SETTING_") + name).c_str())) (*s).*member = v;
  Slot() = std::move(s);
  return *Slot();
}

}  // namespace ZentrofaFoundation

namespace ZentrofaFoundation {
namespace {
// A missing section, a missing member or a value that is not text gives "", which Pick treats as
// not set.
std::string TextAt(const engine::Json& doc, const char* section, const char* name) {
  auto s = doc.find(section);
  if (s == doc.end() || !s->is_object()) return {};
  auto v = s->find(name);
  return v != s->end() && v->is_string() ? v->get<std::string>() : std::string();
}
// Returns a copy, or null when the section or member is absent; ParseAdUnitDictionary turns null
// into an empty dictionary.
engine::Json At(const engine::Json& doc, const char* section, const char* name) {
  auto s = doc.find(section);
  if (s == doc.end() || !s->is_object()) return nullptr;
  auto v = s->find(name);
  return v != s->end() ? *v : engine::Json(nullptr);
}
}  // namespace

bool ZentrofaAppSettings::ParseAdSettings(const std::string& json) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value, tested
  // next, before any field is touched.
  engine::Json doc = engine::Json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  // From here on each dynamic field is overwritten, also by an empty value. With
  // {"admob":{"banner":"b1"}} the banner becomes "b1" and the other identifiers fall back to their
  // static values; {} clears the whole layer and still returns true.
  AdmobAppOpenIdDynamic = TextAt(doc, "admob", "appOpen");
  AdmobBannerIdDynamic = TextAt(doc, "admob", "banner");
  AdmobInterstitialIdDynamic = TextAt(doc, "admob", "interstitial");
  AdmobRewardedIdDynamic = TextAt(doc, "admob", "rewarded");
  AdmobRewardedInterstitialIdDynamic = TextAt(doc, "admob", "rewardedInterstitial");
  AdmobMrecBannerIdDynamic = TextAt(doc, "admob", "mrec");
  AdmobNativeOverlayIdDynamic = TextAt(doc, "admob", "nativeOverlay");
  AdmobNativeIdsDynamic = ZentrofaAppSettingUtils::ParseAdUnitDictionary(At(doc, "admob", "nativeAd"));
  AdmobImmersiveIdsDynamic = ZentrofaAppSettingUtils::ParseAdUnitDictionary(At(doc, "admob", "immersiveAd"));
  YandexAoaAdUnitIdDynamic = TextAt(doc, "yandex", "appOpen");
  return true;
}

// Uses this object's own key, so the settings must be loaded first; with no cache or no key it
// returns false and the current identifiers stay.
bool ZentrofaAppSettings::LoadCachedDynamicID() {
  return ZentrofaAppSettingUtils::ApplyCachedDocument(ZTFData::RuntimeDynamicIDs(), runtimeCodeAndroid, *this);
}

}  // namespace ZentrofaFoundation
