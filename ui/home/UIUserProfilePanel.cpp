#include "ui/home/UIUserProfilePanel.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/audio/AudioManager.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RemoteImage.h"
#include "services/GameAnalytics.h"
#include "services/GameServices.h"
#include "services/PlayerName.h"
#include "services/ZTData.h"
#include "ui/BoxSetup.h"
#include "ui/home/AccountActions.h"
#include "ui/home/HomeArt.h"
#include "ui/kit/UIKit.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using Loc = engine::Localization;

namespace {

template <typename Box, typename Fn>
void OnClick(engine::Button* b, Box* box, Fn fn) {
  kit::Bind(b, [h = Handle<Box>(box), fn] {
    engine::AudioManager::PlaySound("ClickSound");
    if (h) fn(*h);
  });
}

engine::Button* TermButton(GameObject* parent, const std::string& name, const std::string& term, kit::ButtonStyle style,
                           Vec2 pos, Vec2 size) {
  auto* b = kit::MakeButton(parent, name, "", style, "", pos, size);
  if (auto* t = b->GetComponentInChildren<engine::Text>()) t->SetTerm(term);
  return b;
}

// One statistic: an icon (or a word), its label and its value; returns the value text.
engine::Text* Stat(GameObject* parent, const std::string& name, const std::string& term, const std::string& icon, Vec2 pos) {
  GameObject* cell = kit::Node(name, parent, pos, {220, 190});
  cell->AddComponent<engine::Image>("kit_inset")->type = engine::Image::Type::Sliced;
  kit::MakeImage(cell, "Icon", icon, {0, 40}, {76, 76})->preserveAspect = true;
  auto* value = kit::MakeText(cell, "Value", "0", {0, -22}, {210, 56}, 46, Color::White(), true, 3);
  auto* label = kit::MakeText(cell, "Label", "", {0, -70}, {210, 40}, 28, Color{1, 1, 1, 0.85f}, true);
  label->SetTerm(term);
  return value;
}

}  // namespace

// --- the profile panel -------------------------------------------------------------------

UIUserProfilePanel* UIUserProfilePanel::Setup() { return LoadBox(instance); }

void UIUserProfilePanel::OnEnableBox() {
  BaseBox::OnEnableBox();
  nameSub_ = ZTData::RegisterPlayerNameChangedListener([this] {
    if (txtPlayerName) txtPlayerName->SetText(ZTData::PlayerName());
    GameAnalytics::LogFirebaseUserProperty(GameAnalytics::USER_NAME, ZTData::PlayerName());
  });
  if (txtStatus) txtStatus->SetText("");
  UpdatePlayerStats();
  UpdateSignInAppleStatus();
  UpdateLoginFacebookStatus();
}

void UIUserProfilePanel::OnDisableBox() {
  nameSub_.Reset();
  BaseBox::OnDisableBox();
}

void UIUserProfilePanel::UpdatePlayerStats() {
  auto set = [](Handle<engine::Text>& t, const std::string& v) { if (t) t->SetText(v); };
  set(txtLife, Helper::FormatCount(GameData::Life()));
  set(txtLevel, Helper::FormatCount(GameData::LevelUnlock()));
  set(txtCoin, Helper::FormatCount(GameData::Coins()));
  set(txtKey, Helper::FormatCount(GameData::Keys()));
  set(txtRescue, Helper::FormatCount(GameData::RescueCount()));
  set(txtPlayerName, ZTData::PlayerName());
  std::string url = ZTData::AvatarUrl();
  if (url.empty()) {
    if (objNoAvatar) objNoAvatar->SetActive(true);
    if (imgAvatar) imgAvatar->gameObject()->SetActive(false);
    return;
  }
  if (url == avatarShown_) return;
  // The placeholder stays until the picture has arrived, and comes back if it cannot.
  if (objNoAvatar) objNoAvatar->SetActive(true);
  if (imgAvatar) imgAvatar->gameObject()->SetActive(false);
  Handle<UIUserProfilePanel> h = this;
  engine::RemoteImage::Load(url, imgAvatar, [h, url](bool ok) {
    auto* p = h.Get();
    if (!p || !ok) return;
    p->avatarShown_ = url;
    if (p->objNoAvatar) p->objNoAvatar->SetActive(false);
    if (p->imgAvatar) p->imgAvatar->gameObject()->SetActive(true);
  });
}

void UIUserProfilePanel::UpdateSignInAppleStatus() {
  // Apple sign-in is for Apple devices; this build does not offer it.
  if (btnSignedInApple) btnSignedInApple->gameObject()->SetActive(false);
}

void UIUserProfilePanel::SendAppleSignInCallback(bool success) {
  if (btnSignedInApple) btnSignedInApple->SetInteractable(!success);
  if (success && txtSignedInApple) txtSignedInApple->SetTerm(strConnected);
  UpdateSignInAppleStatus();
}

void UIUserProfilePanel::UpdateLoginFacebookStatus() {
  bool logged = ZTData::UserLoggedIn();
  if (btnLoginFacebook) btnLoginFacebook->SetInteractable(!logged);
  if (txtLoginFacebook) txtLoginFacebook->SetTerm(ZTData::UserLoggedInFacebook() ? strConnected : strFacebook);
  if (btnDeleteAccount) btnDeleteAccount->gameObject()->SetActive(logged);
}

void UIUserProfilePanel::Say(const std::string& term) {
  if (txtStatus) txtStatus->SetTerm(term);
}

void UIUserProfilePanel::LoginFacebookClick() {
  if (btnLoginFacebook) btnLoginFacebook->SetInteractable(false);
  Say("account_signing_in");
  Handle<UIUserProfilePanel> h = this;
  StartCoroutine(AccountActions::LoginFacebook([h](bool ok) {
    auto* p = h.Get();
    if (!p) return;
    p->Say(ok ? "account_signed_in" : "account_sign_in_failed");
    p->UpdateLoginFacebookStatus();
    p->UpdatePlayerStats();
  }));
}

void UIUserProfilePanel::DeleteAccountClick() {
  if (btnDeleteAccount) btnDeleteAccount->SetInteractable(false);
  Handle<UIUserProfilePanel> h = this;
  AccountActions::DeleteAccount([h](bool ok) {
    auto* p = h.Get();
    if (!p) return;
    p->Say(ok ? "account_deleted" : "account_delete_failed");
    if (p->btnDeleteAccount) p->btnDeleteAccount->SetInteractable(true);
    p->UpdateLoginFacebookStatus();
    p->UpdatePlayerStats();
    p->UpdateSignInAppleStatus();
  });
}

void UIUserProfilePanel::EditClick() {
  if (auto* edit = UIEditProfilePopup::Setup()) edit->Show();
  GameAnalytics::LogUIAppear("popup_update_profile");
}

void UIUserProfilePanel::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_USER_PROFILE, [] {
    HomeArt::Register();
    auto f = kit::BuildBoxFrame("PanelUserProfile", Loc::Get("profile_title"), {1320, 900});
    auto* box = f.root->AddComponent<UIUserProfilePanel>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    Handle<UIUserProfilePanel> h = box;
    kit::Bind(f.close, [h] { if (h) h->Close(); });

    // The avatar (a placeholder until a picture arrives) and the name with its edit button.
    GameObject* avatar = kit::Node("Avatar", f.body, {-430, 220}, {240, 240});
    box->objNoAvatar = kit::MakeImage(avatar, "NoAvatar", "avatar_placeholder", {0, 0}, {230, 230})->gameObject();
    auto* img = kit::MakeImage(avatar, "ImgAvatar", "ui_round", {0, 0}, {230, 230});
    img->preserveAspect = true;
    img->gameObject()->SetActive(false);
    box->imgAvatar = img;
    box->txtPlayerName = kit::MakeText(f.body, "TxtPlayerName", "", {40, 250}, {620, 90}, 60, kit::TextDark(), true);
    box->txtPlayerName->alignment = engine::TextAnchor::MiddleLeft;
    box->txtPlayerName->bestFit = true;
    OnClick(TermButton(f.body, "BtnEdit", "profile_edit", kit::ButtonStyle::Gold, {470, 250}, {240, 96}), box,
            [](auto& p) { p.EditClick(); });
    kit::MakeText(f.body, "TxtStats", "", {40, 170}, {620, 50}, 34, kit::TextDark(), false)->SetTerm("profile_stats");

    // The statistics.
    const float y = -10;
    box->txtLife = Stat(f.body, "StatLife", "profile_lives", "icon_health", {-480, y});
    box->txtLevel = Stat(f.body, "StatLevel", "profile_level", "star", {-240, y});
    box->txtCoin = Stat(f.body, "StatCoin", "profile_coins", "icon_coin", {0, y});
    box->txtKey = Stat(f.body, "StatKey", "profile_keys", kit::IconSprite(kit::IconKind::Key), {240, y});
    box->txtRescue = Stat(f.body, "StatRescue", "profile_rescued", "icon_character", {480, y});

    // The account.
    auto* login = TermButton(f.body, "BtnLoginFacebook", "settings_login_facebook", kit::ButtonStyle::Secondary, {-280, -210},
                             {520, 110});
    box->btnLoginFacebook = login;
    box->txtLoginFacebook = login->GetComponentInChildren<engine::Text>();
    OnClick(login, box, [](auto& p) { p.LoginFacebookClick(); });
    auto* apple = TermButton(f.body, "BtnSignInApple", "settings_sign_in_apple", kit::ButtonStyle::Secondary, {280, -210},
                             {520, 110});
    box->btnSignedInApple = apple;
    box->txtSignedInApple = apple->GetComponentInChildren<engine::Text>();
    OnClick(apple, box, [](auto& p) { p.SignInAppleClick(); });
    auto* del = TermButton(f.body, "BtnDeleteAccount", "settings_delete_account", kit::ButtonStyle::Secondary, {280, -210},
                           {520, 110});
    box->btnDeleteAccount = del;
    OnClick(del, box, [](auto& p) { p.DeleteAccountClick(); });
    box->txtStatus = kit::MakeText(f.body, "TxtStatus", "", {0, -330}, {1150, 90}, 34, Color::Rgb(0xB03A2E), true);
    return f.root;
  });
}

// --- the edit popup ----------------------------------------------------------------------

UIEditProfilePopup* UIEditProfilePopup::Setup() { return LoadBox(instance); }

void UIEditProfilePopup::OnEnableBox() {
  BaseBox::OnEnableBox();
  if (btnApply) kit::SetButtonStyle(btnApply.Get(), kit::ButtonStyle::Disabled);
  if (inputName) inputName->SetText(ZTData::PlayerName());
  if (btnApply) kit::SetButtonStyle(btnApply.Get(), kit::ButtonStyle::Disabled);  // SetText may have raised a change
}

void UIEditProfilePopup::OnInputNameChanged(const std::string& value) {
  // Blank (or nothing printable) cannot be applied.
  bool ok = !PlayerName::Clean(value).empty();
  if (btnApply) kit::SetButtonStyle(btnApply.Get(), ok ? kit::ButtonStyle::Primary : kit::ButtonStyle::Disabled);
}

void UIEditProfilePopup::ApplyChange() {
  std::string name = PlayerName::Clean(inputName ? inputName->text() : "");
  if (!name.empty() && name != ZTData::PlayerName()) GameServices::Instance().RenamePlayer(name);
  Close();
}

void UIEditProfilePopup::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::POPUP_EDIT_PROFILE, [] {
    auto f = kit::BuildBoxFrame("PopupEditProfile", Loc::Get("profile_edit_title"), {1000, 600});
    auto* box = f.root->AddComponent<UIEditProfilePopup>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    Handle<UIEditProfilePopup> h = box;
    kit::Bind(f.close, [h] { if (h) h->Close(); });
    kit::MakeText(f.body, "TxtHint", Loc::Get("profile_name_hint"), {0, 150}, {820, 70}, 40, kit::TextDark(), true);
    GameObject* field = kit::Node("InputName", f.body, {0, 30}, {760, 120});
    field->AddComponent<engine::Image>("kit_inset")->type = engine::Image::Type::Sliced;
    auto* input = field->AddComponent<engine::InputField>();
    input->characterLimit = static_cast<int>(PlayerName::MAX_CHARACTERS);
    input->contentType = engine::InputField::ContentType::Name;
    input->textComponent = kit::MakeText(field, "Text", "", {0, 0}, {720, 90}, 52, Color::White(), true, 3);
    input->placeholder = kit::MakeText(field, "Placeholder", Loc::Get("profile_name_placeholder"), {0, 0}, {720, 90}, 48,
                                       Color{1, 1, 1, 0.5f}, false);
    box->inputName = input;
    auto* keep = f.root->AddComponent<kit::Bindings>();
    keep->subs.push_back(input->onValueChanged.Subscribe([h](const std::string& v) { if (h) h->OnInputNameChanged(v); }));
    auto* apply = kit::MakeButton(f.body, "BtnApply", Loc::Get("profile_apply"), kit::ButtonStyle::Disabled, "", {0, -160},
                                  {420, 130});
    box->btnApply = apply;
    kit::Bind(apply, [h] { if (h) h->ApplyChange(); });
    return f.root;
  });
}

}  // namespace game
