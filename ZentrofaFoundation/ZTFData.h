#pragma once
// ZTFData: the SDK's flags and dates in the engine's key-value store (keys
// "ztf_..."), read and written at the moment of use, plus typed access to the
// SDK's remote-config keys.
#include <string>

#include "engine/platform/DateTime.h"

namespace ZentrofaFoundation {

class ZTFData {
 public:
  static constexpr const char* ELIGIBLE_TO_SHOW_ADS = "ztf_eligible_to_show_ads";
  static constexpr const char* CONSENT_POPUP_SHOWED = "ztf_consent_popup_showed";
  static constexpr const char* FIRST_OPEN_DATE = "ztf_first_open_date";
  static constexpr const char* USER_DENIED_NOTIFICATION_PERMISSION = "ztf_is_user_denied_notification_permission";
  static constexpr const char* LAST_SUCCESS_LOAD_DYNAMIC_ID = "ztf_last_success_load_dynamic_id";
  static constexpr const char* DYNAMIC_IDS = "ztf_DynamicIds";

  static bool EligibleToShowAds();
  static void SetEligibleToShowAds(bool value);
  static bool PopupConsentShowed();
  static void SetPopupConsentShowed(bool value);
  /// Stored as Unix seconds; read back as local time; the minimum date when absent.
  static engine::DateTime FirstOpenDate();
  static void SetFirstOpenDate(const engine::DateTime& date);
  static bool IsUserDeniedNotificationPermission();
  static void SetIsUserDeniedNotificationPermission(bool value);
  /// Stored as ISO 8601 UTC ("2026-12-23T11:00:00Z") so any device reads it the
  /// same way; the minimum date when absent or unreadable.
  static engine::DateTime LastSuccessLoadDynamicID();
  static void SetLastSuccessLoadDynamicID(const engine::DateTime& date);
  /// Base64 of the downloaded (still scrambled) runtime document.
  static std::string RuntimeDynamicIDs();
  static void SetRuntimeDynamicIDs(const std::string& base64);

  /// Whether this launch recorded the first-open date (process memory only).
  static bool IsFirstOpen() { return isFirstOpen_; }
  static void SetIsFirstOpen(bool value) { isFirstOpen_ = value; }

  /// "ztf_latest_version" from remote config.
  static std::string LatestVersion();

 private:
  static inline bool isFirstOpen_ = false;
};

}  // namespace ZentrofaFoundation
