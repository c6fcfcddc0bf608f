/*
 * Builds the settings panel from a template and connects its three tabs to the systems behind
 * them: audio, vibration and screen mode, key bindings, and the account. Opening the box loads the
 * stored values into the controls; after that each toggle writes straight to its system. Rebinding
 * is a small state machine shared by ChangeKeyClick, Update and StopListening, with `listening_`
 * as the waiting row (below 0 for none) and the box controller's `isLockEscape` held while it
 * waits. A language switch reloads the scene, and a flag outside the box remembers to open it
 * again.
 */
#include "ui/home/UISettingModule.h"

#include <span>
#include <utility>

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "progression/CommunityReward.h"
#include "services/GameAnalytics.h"
#include "services/ZTData.h"
#include "ui/BoxController.h"
#include "ui/BoxSetup.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/home/AccountActions.h"
#include "ui/home/HomeArt.h"
#include "ui/home/KeyBindings.h"
#include "ui/home/RatePopup.h"
#include "ui/home/UIHomeScene.h"
#include "ui/kit/UIKit.h"
#include "ZentrofaFoundation/Ads/AdsMediationController.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using Loc = engine::Localization;

namespace {

constexpr float PANEL_W = 1320, PANEL_H = 960;

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& term, Vec2 pos, Vec2 size,
                    float fontSize = 44, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
  auto* t = kit::MakeText(parent, name, "", pos, size, fontSize, kit::TextDark(), true);
  t->alignment = align;
  t->SetTerm(term);
  return t;
}

// The knob sits at the end of the state the toggle shows, however it was set.
class SwitchKnob : public engine::Component {
 public:
  // Polls the toggle in LateUpdate instead of listening to it, because OnEnableBox sets the
  // toggles without notifying and the knob would miss that. On is x = 42, off is -42.
  Handle<ImageButtonToggle> toggle;
  Handle<engine::RectTransform> knob;
  void LateUpdate() override {
    if (toggle && knob) knob->SetAnchoredPosition({toggle->IsOn() ? 42.f : -42.f, 0});
  }
};

// A labelled switch: the ImageButtonToggle swaps the track's picture; the knob slides with it.
ImageButtonToggle* SwitchRow(GameObject* parent, const std::string& name, const std::string& term, Vec2 pos) {
  GameObject* row = kit::Node(name, parent, pos, {1000, 110});
  Label(row, "Label", term, {-170, 0}, {640, 80});
  GameObject* sw = kit::Node("Switch", row, {380, 0}, {170, 86});
  auto* track = sw->AddComponent<engine::Image>("kit_toggle_off");
  track->type = engine::Image::Type::Sliced;
  auto* button = sw->AddComponent<engine::Button>();
  auto* knob = kit::MakeImage(sw, "Knob", "ui_knob", {-42, 0}, {76, 76});
  auto* t = sw->AddComponent<ImageButtonToggle>();
  t->button = button;
  t->image = track;
  t->sprOnImage = "kit_toggle_on";
  t->sprOffImage = "kit_toggle_off";
  auto* follow = sw->AddComponent<SwitchKnob>();
  follow->toggle = t;
  follow->knob = knob->rectTransform();
  return t;
}

engine::Button* Button(GameObject* parent, const std::string& name, const std::string& term, kit::ButtonStyle style,
                       const std::string& icon, Vec2 pos, Vec2 size) {
  auto* b = kit::MakeButton(parent, name, "", style, icon, pos, size);
  if (auto* t = b->GetComponentInChildren<engine::Text>()) t->SetTerm(term);
  return b;
}

template <typename Fn>
void OnClick(engine::Button* b, UISettingModule* box, Fn fn) {
  kit::Bind(b, [h = Handle<UISettingModule>(box), fn] {
    engine::AudioManager::PlaySound("ClickSound");
    if (h) fn(*h);
  });
}

// Lives outside the box, because switching the language reloads the scene and the flag must not
// depend on the box's life. The home screen built afterwards takes it.
bool reopenAfterReload = false;

}  // namespace

UISettingModule* UISettingModule::Setup() { return LoadBox(instance); }

// The toggles are set without notifying, so that showing a stored value does not write it back
// through the change handlers.
void UISettingModule::OnEnableBox() {
  BaseBox::OnEnableBox();
  // Every opening shows the stored state: another screen (the pause panel) may have changed it.
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(!engine::AudioManager::MusicMuted());
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(!engine::AudioManager::SoundMuted());
  if (toggleVibration) toggleVibration->SetIsOnWithoutNotify(GameData::VibrationEnabled());
  if (toggleFullscreen) toggleFullscreen->SetIsOnWithoutNotify(engine::Screen::fullScreen());
  if (coinsJoinGroup) coinsJoinGroup->SetActive(CommunityReward::Available());
  if (txtStatus) txtStatus->SetText("");
  UpdateLoginFacebookStatus();
  ShowKeys();
  ShowTab(0);
}

void UISettingModule::OnStart() {
  nameSub_ = ZTData::RegisterPlayerNameChangedListener(
      [] { GameAnalytics::LogFirebaseUserProperty(GameAnalytics::USER_NAME, ZTData::PlayerName()); });
}

void UISettingModule::OnDisableBox() {
  // Without this, closing the panel in the middle of a key wait would leave `isLockEscape` set
  // with nothing waiting for a key.
  StopListening();
  BaseBox::OnDisableBox();
}

// `value` means "on" in all four handlers, while the audio manager stores "muted", so music and
// sound are inverted.
void UISettingModule::OnToggleMusicChanged(bool value) { engine::AudioManager::SetMusicMuted(!value); }
void UISettingModule::OnToggleSoundChanged(bool value) { engine::AudioManager::SetSoundMuted(!value); }
void UISettingModule::OnToggleVibrationChanged(bool value) { GameData::SetVibrationEnabled(value); }
void UISettingModule::OnToggleFullscreenChanged(bool value) { engine::Screen::SetFullScreen(value); }

void UISettingModule::SupportClick() {
  auto items = CommunityReward::Claim();
  if (items.empty()) return;
  if (coinsJoinGroup) coinsJoinGroup->SetActive(false);
  if (auto* panel = UIClaimResourcePanel::Setup(std::span<const ResourceItem>(items))) panel->Show();
}

void UISettingModule::RatingClick() {
  Close();
  if (auto* rate = RatePopup::Setup()) rate->InitAndShow();
  GameAnalytics::LogUIAppear("popup_rate");
}

void UISettingModule::ConsentClick() {
  if (auto* ads = ZentrofaFoundation::AdsMediationController::Instance()) ads->ChangeConsent(nullptr);
}

void UISettingModule::Say(const std::string& term) {
  if (txtStatus) txtStatus->SetTerm(term);
}

// Asks two separate questions: being signed in by any means disables the button, but only a
// Facebook sign-in changes its label to connected. It also shows or hides the delete button, so
// this one call is enough after an account change.
void UISettingModule::UpdateLoginFacebookStatus() {
  bool logged = ZTData::UserLoggedIn();
  if (btnLoginFacebook) btnLoginFacebook->SetInteractable(!logged);
  if (txtLoginFacebook) txtLoginFacebook->SetTerm(ZTData::UserLoggedInFacebook() ? strConnected : strFacebook);
  UpdateDeleteAccountButtonAppearance();
}

void UISettingModule::UpdateDeleteAccountButtonAppearance() {
  if (btnDeleteAccount) btnDeleteAccount->gameObject()->SetActive(ZTData::UserLoggedIn());
}

// The button is disabled at once, so a second click cannot start another sign-in. The callback
// goes through a handle because the answer may come when the box is gone, and the closing status
// update sets the button from the real login state.
void UISettingModule::LoginFacebookClick() {
  if (btnLoginFacebook) btnLoginFacebook->SetInteractable(false);
  Say("account_signing_in");
  Handle<UISettingModule> h = this;
  StartCoroutine(AccountActions::LoginFacebook([h](bool ok) {
    auto* box = h.Get();
    if (!box) return;
    box->Say(ok ? "account_signed_in" : "account_sign_in_failed");
    box->UpdateLoginFacebookStatus();  // a failure gives the button back
  }));
}

void UISettingModule::DeleteAccountClick() {
  if (btnDeleteAccount) btnDeleteAccount->SetInteractable(false);
  Handle<UISettingModule> h = this;
  AccountActions::DeleteAccount([h](bool ok) {
    auto* box = h.Get();
    if (!box) return;
    box->Say(ok ? "account_deleted" : "account_delete_failed");
    // Enabled again after both outcomes: once the player is signed out the next call hides the
    // button, and it has to work when a later sign-in shows it again.
    if (box->btnDeleteAccount) box->btnDeleteAccount->SetInteractable(true);
    box->UpdateLoginFacebookStatus();
  });
}

// Shows the page with this index and hides the others, then selects the matching tab, which is
// needed when the call comes from code, as in OnEnableBox, and not from the tab itself. An index
// out of range hides all pages and selects nothing.
void UISettingModule::ShowTab(int index) {
  for (size_t i = 0; i < tabPages.size(); ++i)
    if (auto* p = tabPages[i].Get()) p->SetActive(static_cast<int>(i) == index);
  if (auto* group = tabGroup.Get(); group && index >= 0 && index < static_cast<int>(group->buttons.size()))
    if (auto* tab = group->buttons[static_cast<size_t>(index)].Get()) tab->Select();
  // Key rows exist only on tab 1; leaving it cancels the wait, or a key pressed on another tab
  // would rebind an action.
  if (index != 1) StopListening();
}

// Row i of KeyBindings::Rows belongs to text i, and `listening_` counts the same rows. The waiting
// row shows the prompt, the others show their keys; the loop stops at the shorter list.
void UISettingModule::ShowKeys() {
  const auto& rows = KeyBindings::Rows();
  for (size_t i = 0; i < rows.size() && i < txtKeys.size(); ++i) {
    if (auto* t = txtKeys[i].Get()) t->SetText(static_cast<int>(i) == listening_ ? Loc::Get("settings_press_key")
                                                                                 : KeyBindings::KeysText(rows[i].action));
  }
}

// A click on another row while one waits just moves the wait there; repainting gives the first row
// its keys back.
void UISettingModule::ChangeKeyClick(int row) {
  listening_ = row;
  // The back key cancels the wait instead of closing the panel.
  BoxController::Instance().isLockEscape = true;
  ShowKeys();
}

// Returns early when nothing is pending, so the routine calls from ShowTab and OnDisableBox do not
// clear a lock that was set elsewhere. While a cancelling Escape is still held, the lock stays for
// Update to release.
void UISettingModule::StopListening() {
  if (listening_ < 0 && !releaseEscape_) return;
  listening_ = -1;
  if (!releaseEscape_) BoxController::Instance().isLockEscape = false;
  ShowKeys();
}

void UISettingModule::ResetKeysClick() {
  KeyBindings::ResetAll();
  StopListening();
  // Needed although StopListening repaints too: without a pending wait it returns before that.
  ShowKeys();
}

void UISettingModule::Update() {
  // A cancelling Escape keeps the back key locked until it is let go, so it does not also close the panel.
  if (releaseEscape_) {
    // GetKeyUp is tested as well, so the lock lasts through the frame of the release and goes only
    // in a later one.
    if (!engine::Input::GetKey(engine::KeyCode::Escape) && !engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
      releaseEscape_ = false;
      BoxController::Instance().isLockEscape = false;
    }
    return;
  }
  if (listening_ < 0) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::AndroidBack)) {
    releaseEscape_ = true;
    listening_ = -1;
    ShowKeys();
    return;
  }
  // Takes the first newly pressed key in enum order, from Left up to the one before Count.
  // Reserved keys are skipped and the wait goes on, for example after F11.
  for (int k = static_cast<int>(engine::KeyCode::Left); k < static_cast<int>(engine::KeyCode::Count); ++k) {
    auto key = static_cast<engine::KeyCode>(k);
    if (!engine::Input::GetKeyDown(key) || !KeyBindings::Bindable(key)) continue;
    // Has to come before StopListening, which resets `listening_`, the row index used here, to -1.
    // That call also repaints the rows, so an action that received the old key through the swap
    // shows it too.
    KeyBindings::Rebind(KeyBindings::Rows()[static_cast<size_t>(listening_)].action, key);
    StopListening();
    return;
  }
}

void UISettingModule::RegisterTemplate() {
  RegisterBoxTemplate(Constants::PathPrefabs::SETTING_BOX, [] {
    HomeArt::Register();
    auto f = kit::BuildBoxFrame("PanelSettings", Loc::Get("settings_title"), {PANEL_W, PANEL_H});
    auto* box = f.root->AddComponent<UISettingModule>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    Handle<UISettingModule> h = box;
    kit::Bind(f.close, [h] { if (h) h->CloseSetting(); });
    // Holds the subscriptions on the root object, so the connections last as long as the box.
    auto* keep = f.root->AddComponent<kit::Bindings>();
    // The tabs: radio image buttons, one raised at a time.
    GameObject* tabs = kit::Node("Tabs", f.body, {0, 330}, {1100, 110});
    auto* group = tabs->AddComponent<RadioImageButtonGroup>();
    box->tabGroup = group;
    const char* tabTerms[] = {"settings_tab_general", "settings_tab_controls", "settings_tab_account"};
    for (int i = 0; i < 3; ++i) {
      // Splits 1100 into three equal parts: the centres are at about -367, 0 and 367, and each tab
      // is 12 narrower than its third to leave a gap.
      GameObject* tab = kit::Node("Tab" + std::to_string(i), tabs, {-1100 / 2.f + 1100 / 3.f * (i + 0.5f), 0}, {1100 / 3.f - 12, 100});
      auto* img = tab->AddComponent<engine::Image>("kit_tab_off");
      img->type = engine::Image::Type::Sliced;
      tab->AddComponent<engine::Button>();
      auto* radio = tab->AddComponent<RadioImageButton>();
      radio->sprOnImage = "kit_tab_on";
      radio->sprOffImage = "kit_tab_off";
      auto* label = Label(tab, "Label", tabTerms[i], {0, 0}, {1100 / 3.f - 40, 60}, 40, engine::TextAnchor::MiddleCenter);
      label->color = Color::White();
      Handle<engine::Text> l = label;
      keep->subs.push_back(radio->onValueChanged.Subscribe([l](bool on) { if (l) l->color = on ? kit::TextDark() : Color::White(); }));
      // The order of adding is the index ShowTab works with, so terms, buttons and pages must stay
      // in the same order.
      group->buttons.push_back(radio);
    }
    keep->subs.push_back(group->onRadioButtonGroupValueChanged.Subscribe([h](int i) { if (h) h->ShowTab(i); }));
    for (int i = 0; i < 3; ++i) {
      GameObject* page = kit::Node("Page" + std::to_string(i), f.body, {0, -60}, {PANEL_W - 100, 700});
      box->tabPages.push_back(page);
    }

    // General.
    GameObject* general = box->tabPages[0].Get();
    box->toggleMusic = SwitchRow(general, "ToggleMusic", "settings_music", {0, 270});
    box->toggleSound = SwitchRow(general, "ToggleSound", "settings_sound", {0, 160});
    box->toggleVibration = SwitchRow(general, "ToggleVibration", "settings_vibration", {0, 50});
    box->toggleFullscreen = SwitchRow(general, "ToggleFullscreen", "settings_fullscreen", {0, -60});
    keep->subs.push_back(box->toggleMusic->onValueChanged.Subscribe([h](bool v) { if (h) h->OnToggleMusicChanged(v); }));
    keep->subs.push_back(box->toggleSound->onValueChanged.Subscribe([h](bool v) { if (h) h->OnToggleSoundChanged(v); }));
    keep->subs.push_back(box->toggleVibration->onValueChanged.Subscribe([h](bool v) { if (h) h->OnToggleVibrationChanged(v); }));
    keep->subs.push_back(box->toggleFullscreen->onValueChanged.Subscribe([h](bool v) { if (h) h->OnToggleFullscreenChanged(v); }));
    GameObject* lang = kit::Node("Language", general, {0, -180}, {1000, 110});
    Label(lang, "Label", "settings_language", {-270, 0}, {440, 80});
    GameObject* dd = kit::Node("DdLanguage", lang, {230, 0}, {520, 96});
    auto* ddImg = dd->AddComponent<engine::Image>("kit_inset");
    ddImg->type = engine::Image::Type::Sliced;
    auto* drop = dd->AddComponent<engine::Dropdown>();
    drop->captionText = kit::MakeText(dd, "Caption", "", {0, 0}, {480, 70}, 44, Color::White(), true, 3);
    auto* languages = dd->AddComponent<LanguageDropdownHandler>();
    languages->ddLanguage = drop;
    keep->subs.push_back(languages->onSwitched.Subscribe([] {
      // Every screen reads its texts when it is built: the home screen is built
      // again in the new language, and the panel opens again over it.
      if (UIHomeScene::Shown()) {
        // Only with the home screen showing: opened from elsewhere, the panel is not reopened and
        // the scene is just loaded again.
        reopenAfterReload = true;
        UIHomeScene::RequestOnNextLoad();
      }
      engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneIndex());
    }));
    OnClick(Button(general, "BtnConsent", "settings_privacy_choice", kit::ButtonStyle::Secondary, "", {0, -300}, {560, 100}),
            box, [](auto& b) { b.ConsentClick(); });

    // Controls.
    GameObject* controls = box->tabPages[1].Get();
    const auto& rows = KeyBindings::Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
      // Rows go down in steps of 92: 290, 198, 106, 14, -78, -170 for the six actions, which
      // leaves room for the reset button at -290.
      float y = 290 - static_cast<float>(i) * 92;
      GameObject* row = kit::Node("Key_" + rows[i].action, controls, {0, y}, {1100, 86});
      Label(row, "Label", rows[i].term, {-330, 0}, {420, 70}, 40);
      GameObject* keys = kit::Node("Keys", row, {90, 0}, {380, 76});
      keys->AddComponent<engine::Image>("kit_inset")->type = engine::Image::Type::Sliced;
      box->txtKeys.push_back(kit::MakeText(keys, "TxtKeys", "", {0, 0}, {360, 60}, 36, Color::White(), true, 3));
      auto* change = Button(row, "BtnChange", "settings_change_key", kit::ButtonStyle::Secondary, "", {420, 0}, {240, 80});
      box->btnKeys.push_back(change);
      // Captured by value below, so each button keeps its own row number after the loop has moved
      // on.
      int index = static_cast<int>(i);
      OnClick(change, box, [index](auto& b) { b.ChangeKeyClick(index); });
    }
    OnClick(Button(controls, "BtnResetKeys", "settings_reset_keys", kit::ButtonStyle::Gold, "", {0, -290}, {420, 90}), box,
            [](auto& b) { b.ResetKeysClick(); });

    // Account.
    GameObject* account = box->tabPages[2].Get();
    auto* support = Button(account, "BtnSupport", "settings_join_group", kit::ButtonStyle::Primary, "", {-270, 250}, {520, 110});
    OnClick(support, box, [](auto& b) { b.SupportClick(); });
    auto* reward = kit::MakePriceTag(support->gameObject(), "CoinsJoinGroup", kit::IconKind::Coin, "+{0}", {230, 52}, {180, 60});
    // Fills the {0} of "+{0}" with the quantity of the first reward item, so Items must not be
    // empty; a quantity of 50 would read "+50".
    reward->gameObject()->AddComponent<PlaceHolderText>()->SetString(std::to_string(CommunityReward::Items().front().quantity));
    // The parent is stored so that hiding it removes the whole tag and not only its number.
    box->coinsJoinGroup = reward->transform().parent()->gameObject();  // the pill
    OnClick(Button(account, "BtnRate", "settings_rate", kit::ButtonStyle::Gold, "", {270, 250}, {520, 110}), box,
            [](auto& b) { b.RatingClick(); });
    auto* login = Button(account, "BtnLoginFacebook", "settings_login_facebook", kit::ButtonStyle::Secondary, "", {-270, 110},
                         {520, 110});
    box->btnLoginFacebook = login;
    box->txtLoginFacebook = login->GetComponentInChildren<engine::Text>();
    OnClick(login, box, [](auto& b) { b.LoginFacebookClick(); });
    auto* del = Button(account, "BtnDeleteAccount", "settings_delete_account", kit::ButtonStyle::Secondary, "", {270, 110},
                       {520, 110});
    box->btnDeleteAccount = del;
    OnClick(del, box, [](auto& b) { b.DeleteAccountClick(); });
    box->txtStatus = kit::MakeText(account, "TxtStatus", "", {0, -10}, {1100, 110}, 36, Color::Rgb(0xB03A2E), true);
    box->txtStatus->wrap = true;
    auto* privacy = f.root->AddComponent<PrivacyTermModule>();
    Handle<PrivacyTermModule> p = privacy;
    kit::Bind(Button(account, "BtnPrivacy", "settings_privacy", kit::ButtonStyle::Secondary, "", {-270, -150}, {520, 100}),
              [p] { if (p) p->PrivacyClick(); });
    kit::Bind(Button(account, "BtnTerms", "settings_terms", kit::ButtonStyle::Secondary, "", {270, -150}, {520, 100}),
              [p] { if (p) p->TermsClick(); });
    kit::MakeText(account, "TxtVersion", "Ball Quest", {0, -280}, {600, 50}, 30, kit::TextDark(), false);
    return f.root;
  });
}

// Reads and clears in one step, so one language switch opens the panel once and a later visit to
// the home screen starts without it.
bool UISettingModule::TakeReopenRequest() { return std::exchange(reopenAfterReload, false); }

}  // namespace game
