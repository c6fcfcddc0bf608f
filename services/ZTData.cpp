/*
 * Maps each account value to one key in PlayerPrefs and keeps no copy in memory, so a getter sees
 * whatever was stored last. Text and integers go straight to the store, while flags and dates pass
 * through the shared GetBool/SetBool and GetDateTime/SetDateTime pairs. The player name is the
 * exception: it is cleaned before storage, and a successful write notifies the listeners.
 */
#include "services/ZTData.h"

#include <charconv>

#include "engine/platform/PlayerPrefs.h"
#include "services/PlayerName.h"

namespace game {

using engine::PlayerPrefs;

engine::DateTime ZTData::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
  std::string text = PlayerPrefs::GetString(key);
  int64_t binary = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // The whole text must be one number that fits 64 bits. "123abc" stops parsing at the "a", so p
  // is short of the end and the default is returned, not 123.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return defaultValue;
  return engine::DateTime::FromBinary(binary);
}
void ZTData::SetDateTime(const std::string& key, const engine::DateTime& date) {
  // Plain decimal with an optional minus sign is exactly what from_chars in GetDateTime reads
  // back.
  PlayerPrefs::SetString(key, std::to_string(date.ToBinary()));
}
bool ZTData::GetBool(const std::string& key, bool defaultValue) {
  // Tells a missing key from a stored 0: with a default of true, a missing key gives true but a
  // stored 0 gives false.
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  return PlayerPrefs::GetInt(key) == 1;
}
void ZTData::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

int ZTData::PlayerId() { return PlayerPrefs::GetInt("zt_player_id", -1); }
void ZTData::SetPlayerId(int id) { PlayerPrefs::SetInt("zt_player_id", id); }
std::string ZTData::DeviceId() { return PlayerPrefs::GetString("zt_device_id"); }
void ZTData::SetDeviceId(const std::string& v) { PlayerPrefs::SetString("zt_device_id", v); }
std::string ZTData::FcmToken() { return PlayerPrefs::GetString("zt_fcm_token"); }
// Writes the token only; the reported flag has its own key and keeps its value, so a caller
// replacing the token must reset the flag itself if the new one is to count as unreported.
void ZTData::SetFcmToken(const std::string& v) { PlayerPrefs::SetString("zt_fcm_token", v); }
bool ZTData::FcmTokenReported() { return GetBool("zt_fcm_token_reported", false); }
void ZTData::SetFcmTokenReported(bool v) { SetBool("zt_fcm_token_reported", v); }
bool ZTData::ReferralEventConfigured() { return GetBool("referral_event_configured", false); }
void ZTData::SetReferralEventConfigured(bool v) { SetBool("referral_event_configured", v); }
std::string ZTData::RefferalDynamicLink() { return PlayerPrefs::GetString("referral_dynamic_link"); }
void ZTData::SetRefferalDynamicLink(const std::string& v) { PlayerPrefs::SetString("referral_dynamic_link", v); }
bool ZTData::ReferralReported() { return GetBool("referral_reported", false); }
void ZTData::SetReferralReported(bool v) { SetBool("referral_reported", v); }
std::string ZTData::AdvertisingId() { return PlayerPrefs::GetString("zt_advertising_id"); }
void ZTData::SetAdvertisingId(const std::string& v) { PlayerPrefs::SetString("zt_advertising_id", v); }
// The fallback is returned without being stored, so the key stays absent until a name is set.
std::string ZTData::PlayerName() { return PlayerPrefs::GetString("zt_player_name", "No Name"); }
void ZTData::SetPlayerName(const std::string& v) {
  // Whatever the source (the edit box, a social login, a restored save), only a clean name is kept.
  std::string name = PlayerName::Clean(v);
  // Leaves before both the write and the event, so the previous name stays and listeners hear
  // nothing. By contrast "  Ann\n" is cleaned to "Ann" and stored.
  if (name.empty()) return;
  PlayerPrefs::SetString("zt_player_name", name);
  // Raised after the write, so a listener that calls PlayerName() gets the new name.
  NameChanged().Invoke();
}
std::string ZTData::AvatarUrl() { return PlayerPrefs::GetString("user_avatar_url"); }
void ZTData::SetAvatarUrl(const std::string& v) { PlayerPrefs::SetString("user_avatar_url", v); }
bool ZTData::UserLoggedInFacebook() { return GetBool("user_logged_in_facebook", false); }
// Independent of the Apple flag: clearing one leaves the other, and UserLoggedIn stays true while
// either is set.
void ZTData::SetUserLoggedInFacebook(bool v) { SetBool("user_logged_in_facebook", v); }
bool ZTData::UserLoggedInApple() { return GetBool("user_logged_in_apple", false); }
void ZTData::SetUserLoggedInApple(bool v) { SetBool("user_logged_in_apple", v); }
std::optional<std::string> ZTData::AppleUserId() {
  // Keeps "never set" apart from a stored empty text.
  if (!PlayerPrefs::HasKey("apple_user_id")) return std::nullopt;
  return PlayerPrefs::GetString("apple_user_id");
}
void ZTData::SetAppleUserId(const std::string& v) { PlayerPrefs::SetString("apple_user_id", v); }
// A default-constructed date is the answer both when nothing was saved and when the stored text
// does not parse.
engine::DateTime ZTData::LastSaveData() { return GetDateTime("save_data_last_time", engine::DateTime()); }
void ZTData::SetLastSaveData(const engine::DateTime& d) { SetDateTime("save_data_last_time", d); }
// Kept under its own key, so recording a save time does not move the time of the last success.
engine::DateTime ZTData::LastSaveDataSuccess() { return GetDateTime("save_data_last_success_time", engine::DateTime()); }
void ZTData::SetLastSaveDataSuccess(const engine::DateTime& d) { SetDateTime("save_data_last_success_time", d); }
bool ZTData::RestoreGameDataSuccess() { return GetBool("restore_game_data_success", false); }
void ZTData::SetRestoreGameDataSuccess(bool v) { SetBool("restore_game_data_success", v); }

// Created on first use and shared by all callers, so the setter and the registration below reach
// the same event.
engine::Event<>& ZTData::NameChanged() {
  static engine::Event<> e;
  return e;
}
engine::Subscription ZTData::RegisterPlayerNameChangedListener(std::function<void()> listener) {
  return NameChanged().Subscribe(std::move(listener));
}

}  // namespace game
