#pragma once
// The settings panel ("Box/PanelSettings"), in three tabs. General: music,
// sound, vibration and fullscreen switches, the language, and the ad privacy
// choice. Controls: the keys of jump, left, right, the two items and the skill
// (press Change, then the new key; Escape cancels). Account: the one-time
// community reward, rating, the social sign-in and account deletion (each
// says when it did not work), the privacy policy and the terms of use.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"
#include "ui/kit/Widgets.h"

namespace game {

class UISettingModule : public BaseBox {
 public:
  static inline engine::Handle<UISettingModule> instance;
  engine::Handle<ImageButtonToggle> toggleMusic, toggleSound, toggleVibration, toggleFullscreen;
  engine::Handle<engine::GameObject> coinsJoinGroup;
  engine::Handle<engine::Button> btnLoginFacebook, btnDeleteAccount;
  engine::Handle<engine::Text> txtLoginFacebook, txtStatus;
  std::string strConnected = "settings_connected", strFacebook = "settings_login_facebook",
              strSignInWithApple = "settings_sign_in_apple";
  std::vector<engine::Handle<engine::GameObject>> tabPages;
  engine::Handle<RadioImageButtonGroup> tabGroup;
  /// The key rows' labels and Change buttons, in KeyBindings::Rows() order.
  std::vector<engine::Handle<engine::Text>> txtKeys;
  std::vector<engine::Handle<engine::Button>> btnKeys;

  static UISettingModule* Setup();
  /// Whether the panel asked to open again once the scene is rebuilt (a language switch); clears the request.
  static bool TakeReopenRequest();

  void OnToggleMusicChanged(bool value);
  void OnToggleSoundChanged(bool value);
  void OnToggleVibrationChanged(bool value);
  void OnToggleFullscreenChanged(bool value);
  void SupportClick();
  void CloseSetting() { Close(); }
  void RatingClick();
  void ConsentClick();
  void LoginFacebookClick();
  void DeleteAccountClick();
  void UpdateLoginFacebookStatus();
  void UpdateDeleteAccountButtonAppearance();
  void ShowTab(int index);
  /// Starts listening for the key of row `row`; the next key press binds it.
  void ChangeKeyClick(int row);
  void ResetKeysClick();
  /// The row waiting for its key (-1: none).
  int Listening() const { return listening_; }

  void OnStart() override;
  void OnEnableBox() override;
  void OnDisableBox() override;
  void Update() override;
  std::string ClassName() const override { return "UISettingModule"; }
  static void RegisterTemplate();

 private:
  void ShowKeys();
  void StopListening();
  void Say(const std::string& term);
  engine::Subscription nameSub_;
  int listening_ = -1;
  bool releaseEscape_ = false;
};

}  // namespace game
