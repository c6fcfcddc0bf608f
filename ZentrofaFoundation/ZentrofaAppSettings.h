#pragma once
// ZentrofaAppSettings: the SDK's static configuration (keys, tokens, ad-unit
// identifiers, service addresses) from the settings file shipped with the game,
// "assets/Settings/ZentrofaAppSettings.json". Any field may be overridden by
// "ZentrofaAppSettings.json" in the data dir and then by an environment
// variable "BQ_SETTING_<field>", so secrets need not ship in the build.
// Secret and token values are never written to any log.
#include <map>
#include <string>

namespace ZentrofaFoundation {

class ZentrofaAppSettings {
 public:
  ZentrofaAppSettings() { AOAOnResumEnabled = true; }

  std::string AndroidAppSecret;
  std::string runtimeUrlAndroid;
  std::string runtimeCodeAndroid;
  std::string AndroidAdjustToken;
  std::string AndroidWillShowRewardedEventToken;
  std::string AndroidRewardedShowSuccessEventToken;
  std::string androidRewardedClickEventToken;
  std::string MaxSdkKey;
  std::string AndroidMaxRewardedAdUnit;
  std::string AppsFlyerDevKey;
  /// The application's package identifier, sent as the "pn" REST header.
  std::string packageName;
  /// Base address of the account backend ("" = no backend).
  std::string restBaseUrl;
  /// Address of the remote-config document ("" = only the local document).
  std::string remoteConfigUrl;
  bool AOAOnResumEnabled = false;

  // Static ad-unit identifiers and the dynamic layer filled from the runtime document.
  std::string AndroidAdmobAppOpenId, AndroidAdmobBannerId, AndroidAdmobInterstitialId, AndroidAdmobRewardedId,
      AndroidAdmobRewardedInterstitialId, AndroidAdmobMrecBannerId, AndroidAdmobNativeOverlayId, YandexAoaAdUnitId;
  std::string AdmobAppOpenIdDynamic, AdmobBannerIdDynamic, AdmobInterstitialIdDynamic, AdmobRewardedIdDynamic,
      AdmobRewardedInterstitialIdDynamic, AdmobMrecBannerIdDynamic, AdmobNativeOverlayIdDynamic,
      YandexAoaAdUnitIdDynamic;
  std::map<std::string, std::string> AdmobNativeIdsDynamic, AdmobImmersiveIdsDynamic;

  /// Each identifier: the dynamic value when set, else the static one.
  const std::string& AdmobAppOpenAdUnitId() const { return Pick(AdmobAppOpenIdDynamic, AndroidAdmobAppOpenId); }
  const std::string& AdmobBannerAdUnitId() const { return Pick(AdmobBannerIdDynamic, AndroidAdmobBannerId); }
  const std::string& AdmobInterstitialAdUnitId() const { return Pick(AdmobInterstitialIdDynamic, AndroidAdmobInterstitialId); }
  const std::string& AdmobRewardedAdUnitId() const { return Pick(AdmobRewardedIdDynamic, AndroidAdmobRewardedId); }
  const std::string& AdmobRewardedInterstitialAdUnitId() const {
    return Pick(AdmobRewardedInterstitialIdDynamic, AndroidAdmobRewardedInterstitialId);
  }
  const std::string& AdmobMrecAdUnitId() const { return Pick(AdmobMrecBannerIdDynamic, AndroidAdmobMrecBannerId); }
  const std::string& AdmobNativeOverlayAdUnitId() const { return Pick(AdmobNativeOverlayIdDynamic, AndroidAdmobNativeOverlayId); }
  const std::string& YandexAoaAdUnitIdValue() const { return Pick(YandexAoaAdUnitIdDynamic, YandexAoaAdUnitId); }

  /// Fills the dynamic layer from an unscrambled runtime document. A text that
  /// is not a JSON object changes nothing and returns false; never throws.
  bool ParseAdSettings(const std::string& json);
  /// Applies the cached runtime document ("ztf_DynamicIds"), if any.
  bool LoadCachedDynamicID();

 private:
  static const std::string& Pick(const std::string& dynamic, const std::string& fixed) {
    return dynamic.empty() ? fixed : dynamic;
  }
};

class ZentrofaAppSettingsLoader {
 public:
  static constexpr const char* ASSET_PATH = "Settings/ZentrofaAppSettings.json";
  static constexpr const char* OVERRIDE_FILE = "ZentrofaAppSettings.json";

  /// The settings, loaded the first time they are asked for.
  static ZentrofaAppSettings& AppSettings();
  /// Loads them again (file, data-dir override, environment).
  static ZentrofaAppSettings& LoadAppSettings();
  static void Init() { LoadAppSettings(); }
};

}  // namespace ZentrofaFoundation
