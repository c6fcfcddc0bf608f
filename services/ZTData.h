#pragma once
// ZTData: the player's identity and account flags in the engine's key-value
// store (keys "zt_..." and a few older names), read and written at the moment
// of use. Truth values are stored as 1/0 (only 1 reads true); dates as the
// decimal text of their 64-bit binary form.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"

namespace game {

class ZTData {
 public:
  static int PlayerId();  // -1: no backend identity
  static void SetPlayerId(int id);
  static std::string DeviceId();
  static void SetDeviceId(const std::string& v);
  static std::string FcmToken();
  static void SetFcmToken(const std::string& v);
  static bool FcmTokenReported();
  static void SetFcmTokenReported(bool v);
  static bool ReferralEventConfigured();
  static void SetReferralEventConfigured(bool v);
  static std::string RefferalDynamicLink();
  static void SetRefferalDynamicLink(const std::string& v);
  static bool ReferralReported();
  static void SetReferralReported(bool v);
  static std::string AdvertisingId();
  static void SetAdvertisingId(const std::string& v);
  /// "No Name" until set; setting it (even to the same text) notifies the listeners.
  /// The name is stored cleaned (PlayerName::Clean); one with nothing printable is ignored.
  static std::string PlayerName();
  static void SetPlayerName(const std::string& v);
  static std::string AvatarUrl();
  static void SetAvatarUrl(const std::string& v);
  static bool UserLoggedInFacebook();
  static void SetUserLoggedInFacebook(bool v);
  static bool UserLoggedInApple();
  static void SetUserLoggedInApple(bool v);
  /// Facebook flag, else the Apple flag.
  static bool UserLoggedIn() { return UserLoggedInFacebook() || UserLoggedInApple(); }
  static std::optional<std::string> AppleUserId();
  static void SetAppleUserId(const std::string& v);
  static engine::DateTime LastSaveData();
  static void SetLastSaveData(const engine::DateTime& d);
  static engine::DateTime LastSaveDataSuccess();
  static void SetLastSaveDataSuccess(const engine::DateTime& d);
  static bool RestoreGameDataSuccess();
  static void SetRestoreGameDataSuccess(bool v);

  static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);
  static void SetDateTime(const std::string& key, const engine::DateTime& date);
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);

  /// Listeners of the player name; the subscription removes the listener.
  [[nodiscard]] static engine::Subscription RegisterPlayerNameChangedListener(std::function<void()> listener);

 private:
  static engine::Event<>& NameChanged();
};

}  // namespace game
