#pragma once
// GameSDKSettings: the game's fixed settings from the settings file shipped
// with it, "assets/Settings/GameSDKSettings.json" (overridable by a file of the
// same name in the data dir): the players' community page and the attribution
// event tokens of the game's own events, and the privacy and terms pages.
#include <string>

namespace game {

class GameSDKSettings {
 public:
  static constexpr const char* ASSET_PATH = "Settings/GameSDKSettings.json";
  static constexpr const char* OVERRIDE_FILE = "GameSDKSettings.json";

  /// The players' community group page that the join-group buttons open.
  std::string supportLink;
  /// The privacy policy and terms-of-use pages of the settings panel.
  std::string privacyPolicyLink;
  std::string termsOfUseLink;
  /// Whether the social-login platform is available on this device.
  bool socialLoginAvailable = false;
  // Attribution event tokens.
  std::string levelStartToken;
  std::string levelPassedToken;
  std::string levelNotPassedToken;
  std::string reviveToken;
  std::string rewardedVideoWatchedToken;

  /// Loaded on first use.
  static const GameSDKSettings& Get();
  static const GameSDKSettings& Reload();
};

}  // namespace game
