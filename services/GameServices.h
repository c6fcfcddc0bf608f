#pragma once
// GameServices: the game's account facade (identity, cloud save, social
// sign-in, account deletion, renaming). There is no account backend in this
// build: apart from fetching the advertising id nothing is sent, and every
// call that takes a callback answers failure on the main thread at the next
// frame, so the screens waiting on it can recover.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/Json.h"

namespace game {

class GameServices {
 public:
  using ResultCallback = std::function<void(bool)>;
  using DataCallback = std::function<void(bool, const engine::Json&)>;

  static GameServices& Instance();

  void Initialize();
  void ReportFCMToken() {}
  void DoAfterInitialization() { ReportFCMToken(); }
  void RenamePlayer(const std::string& name);
  void SendFacebookLogin(const std::string& facebookUserId, const std::string& facebookToken, ResultCallback callback);
  void SendAppleSignin(const std::string& appleUserId, const std::string& idToken, const std::string& name,
                       ResultCallback callback);
  void DeleteAccountData(ResultCallback callback);
  void GetGameData(DataCallback callback);
  void SaveGameData(int32_t clientTimestamp, const engine::Json& data, DataCallback callback);

  bool initialized = false;
  bool initializing = false;

  static void ResetForTests();

 private:
  GameServices() = default;
  static void Fail(ResultCallback callback);
  static void Fail(DataCallback callback);
};

}  // namespace game
