#pragma once
// The profile panel ("Box/PanelUserProfile"): the player's avatar and name
// (with the edit button), lives, level, coins, keys and rescued characters,
// and the account links (social sign-in, account deletion). The avatar is
// fetched from the stored address (https only, size-capped); without one, or
// when it cannot be fetched, a placeholder shows. The edit popup
// ("Box/PopupEditProfile", UIEditProfilePopup) renames the player.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/BaseBox.h"

namespace game {

class UIUserProfilePanel : public BaseBox {
 public:
  static inline engine::Handle<UIUserProfilePanel> instance;
  engine::Handle<engine::Text> txtLife, txtLevel, txtCoin, txtKey, txtRescue, txtPlayerName;
  engine::Handle<engine::Button> btnSignedInApple, btnLoginFacebook, btnDeleteAccount;
  engine::Handle<engine::Text> txtLoginFacebook, txtSignedInApple, txtStatus;
  std::string strSignInWithApple = "settings_sign_in_apple", strConnected = "settings_connected",
              strFacebook = "settings_login_facebook";
  engine::Handle<engine::GameObject> objNoAvatar;
  engine::Handle<engine::Image> imgAvatar;

  static UIUserProfilePanel* Setup();
  void EditClick();
  void LoginFacebookClick();
  /// Apple sign-in exists on Apple platforms only; here the button is not shown.
  void SignInAppleClick() {}
  void DeleteAccountClick();
  void UpdatePlayerStats();
  void UpdateSignInAppleStatus();
  void UpdateLoginFacebookStatus();
  void SendAppleSignInCallback(bool success);

  void OnEnableBox() override;
  void OnDisableBox() override;
  std::string ClassName() const override { return "UIUserProfilePanel"; }
  static void RegisterTemplate();

 private:
  void Say(const std::string& term);
  engine::Subscription nameSub_;
  std::string avatarShown_;
};

class UIEditProfilePopup : public BaseBox {
 public:
  static inline engine::Handle<UIEditProfilePopup> instance;
  engine::Handle<engine::InputField> inputName;
  engine::Handle<engine::Button> btnApply;

  static UIEditProfilePopup* Setup();
  void OnInputNameChanged(const std::string& value);
  void ApplyChange();

  void OnEnableBox() override;
  std::string ClassName() const override { return "UIEditProfilePopup"; }
  static void RegisterTemplate();
};

}  // namespace game
