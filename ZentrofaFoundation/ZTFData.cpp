/*
 * Reads and writes the SDK's flags, dates and cached document in the key-value store, one key per
 * value. Flags are kept as the integers 0 and 1, dates as text, and getters fall back to a default
 * when the stored text is absent or cannot be read.
 */
#include "ZentrofaFoundation/ZTFData.h"

#include <charconv>

#include "ZentrofaFoundation/FirebaseManager.h"
#include "engine/platform/PlayerPrefs.h"

namespace ZentrofaFoundation {

using engine::PlayerPrefs;

// An absent key counts as eligible, unlike the other flags here, which default to false.
bool ZTFData::EligibleToShowAds() { return PlayerPrefs::GetInt(ELIGIBLE_TO_SHOW_ADS, 1) == 1; }
void ZTFData::SetEligibleToShowAds(bool value) { PlayerPrefs::SetInt(ELIGIBLE_TO_SHOW_ADS, value ? 1 : 0); }
bool ZTFData::PopupConsentShowed() { return PlayerPrefs::GetInt(CONSENT_POPUP_SHOWED, 0) == 1; }
void ZTFData::SetPopupConsentShowed(bool value) { PlayerPrefs::SetInt(CONSENT_POPUP_SHOWED, value ? 1 : 0); }

engine::DateTime ZTFData::FirstOpenDate() {
  std::string text = PlayerPrefs::GetString(FIRST_OPEN_DATE);
  int64_t seconds = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be a number: for "12x" parsing stops at the x, p is not at the end, and
  // the default date is returned.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return engine::DateTime();
  return engine::DateTime::FromUnixSeconds(static_cast<double>(seconds), engine::DateTimeKind::Local);
}
void ZTFData::SetFirstOpenDate(const engine::DateTime& date) {
  // The cast drops fractions of a second, so a date read back can be slightly earlier than the one
  // stored.
  PlayerPrefs::SetString(FIRST_OPEN_DATE, std::to_string(static_cast<int64_t>(date.ToUnixSeconds())));
}

bool ZTFData::IsUserDeniedNotificationPermission() { return PlayerPrefs::GetInt(USER_DENIED_NOTIFICATION_PERMISSION, 0) == 1; }
void ZTFData::SetIsUserDeniedNotificationPermission(bool value) {
  PlayerPrefs::SetInt(USER_DENIED_NOTIFICATION_PERMISSION, value ? 1 : 0);
}

engine::DateTime ZTFData::LastSuccessLoadDynamicID() {
  auto parsed = engine::DateTime::ParseIso(PlayerPrefs::GetString(LAST_SUCCESS_LOAD_DYNAMIC_ID));
  if (!parsed) return engine::DateTime();
  return parsed->ToLocalTime();
}
void ZTFData::SetLastSuccessLoadDynamicID(const engine::DateTime& date) {
  // Converted to UTC before formatting; the getter turns it back into local time.
  PlayerPrefs::SetString(LAST_SUCCESS_LOAD_DYNAMIC_ID, date.ToUniversalTime().ToIsoString());
}

std::string ZTFData::RuntimeDynamicIDs() { return PlayerPrefs::GetString(DYNAMIC_IDS); }
void ZTFData::SetRuntimeDynamicIDs(const std::string& base64) { PlayerPrefs::SetString(DYNAMIC_IDS, base64); }

std::string ZTFData::LatestVersion() {
  return FirebaseManager::Instance().GetRCStringValue("ztf_latest_version").value_or("");
}

}  // namespace ZentrofaFoundation
