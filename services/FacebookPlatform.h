#pragma once
// The social-login platform stand-in. On a desktop there is no Facebook app,
// so initialisation answers at once that the platform is not available,
// unless "socialLoginAvailable" is set in the game's settings file (or a test
// configures it). Login answers likewise.
#include <functional>
#include <string>
#include <vector>

namespace game {

class FacebookPlatform {
 public:
  using InitDelegate = std::function<void()>;
  using HideUnityDelegate = std::function<void(bool isGameShown)>;

  static bool IsInitialized() { return initialized_; }
  /// Completes at once: initialised only when the platform is available.
  static void Init(InitDelegate onInit, HideUnityDelegate onHide);
  /// Sends the app-activation event (recorded in the analytics log).
  static void ActivateApp();
  /// Login with read permissions; answers (success, error text) at once.
  static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                       std::function<void(bool, const std::string&)> done);

  static void SetAvailable(bool available) { available_ = available; }
  static bool IsAvailable() { return available_; }
  static void ResetForTests() { initialized_ = false; available_ = false; hide_ = nullptr; }
  /// The platform hiding (false) or showing (true) the game, as its screens do.
  static void SimulateHide(bool isGameShown) { if (hide_) hide_(isGameShown); }

 private:
  static inline bool initialized_ = false;
  static inline bool available_ = false;
  static inline HideUnityDelegate hide_;
};

}  // namespace game
