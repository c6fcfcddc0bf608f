/*
 * Builds the home screen in code and drives it. Build creates the objects, fills the handles of
 * UIHomeScene and binds the buttons to its methods; the start routine then plays the music and
 * sets up the character, and while enabled the component follows changes of the coins and the
 * player's name. A button opens a box, starts play or shows a rewarded video, whose closing
 * callback grants the reward. The flag set by RequestOnNextLoad is static, so it outlives the
 * scene load until BuildIfRequested takes it.
 */
#include "ui/home/UIHomeScene.h"

#include <algorithm>
#include <span>
#include <string>
#include <tuple>

#include "core/AudioHelper.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Http.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "level/elements/RewardedVideo.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigManager.h"
#include "services/ZTData.h"
#include "ui/SceneControllers.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/daily/UIDailyRewardPanel.h"
#include "ui/home/BoxByPath.h"
#include "ui/home/HomeArt.h"
#include "ui/home/UISettingModule.h"
#include "ui/home/UIUserProfilePanel.h"
#include "ui/kit/UIKit.h"
#include "ui/kit/Widgets.h"
#include "ui/loading/LoadNewSceneController.h"
#include "ui/shop/UIShopPanel.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using Loc = engine::Localization;

namespace {

// A big round button with an icon and a label under it; the label follows the language.
engine::Button* SideButton(GameObject* parent, const std::string& name, const std::string& icon, const std::string& term,
                           Vec2 pos, float size = 170) {
  auto* b = kit::MakeRoundButton(parent, name, "kit_button_secondary", pos, size);
  auto* i = kit::MakeImage(b->gameObject(), "Icon", icon, {0, 6}, {size * 0.6f, size * 0.6f});
  i->preserveAspect = true;
  auto* label = kit::MakeText(b->gameObject(), "Label", "", {0, -size * 0.56f}, {size * 1.6f, 48}, 36, Color::White(), true, 3);
  label->SetTerm(term);
  return b;
}

// Binds a click through a handle: the sound plays in any case, but `fn` runs only while the home
// screen still exists. Callers pass generic lambdas, so their `h` is a UIHomeScene reference.
template <typename Fn>
void OnClick(engine::Button* b, UIHomeScene* home, Fn fn) {
  kit::Bind(b, [h = Handle<UIHomeScene>(home), fn] {
    engine::AudioManager::PlaySound("ClickSound");
    if (h) fn(*h);
  });
}

GameObject* Dot(GameObject* parent, const std::string& name, Color c) {
  auto* dot = kit::MakeImage(parent, name, "ui_round", {60, 60}, {42, 42});
  dot->color = c;
  return dot->gameObject();
}

}  // namespace

// The instance stays set after Play hides the screen, so being built is not enough: the object
// must also be active in the hierarchy.
bool UIHomeScene::Shown() {
  UIHomeScene* h = instance.Get();
  return h && h->gameObject()->activeInHierarchy();
}

// Any ticket is enough. Without one, the stored LastSpinFree is taken as the moment the spin falls
// due: before it the answer is no, at that exact time or later it is yes.
bool UIHomeScene::FreeSpinReady() {
  return GameData::GetTotalResource(ResourceType::FreeSpinTicket) > 0 ||
         !(engine::GameClock::Now() < GameData::LastSpinFree());
}

void UIHomeScene::BuildIfRequested() {
  if (!openOnLoad_) return;
  openOnLoad_ = false;
  Build();
}

void UIHomeScene::Awake() {
  // Does not displace an instance that is still alive; in turn, OnDestroy clears the handle only
  // when it points to this object.
  if (!instance) instance = this;
  UIShopPanel::Setup();  // the home screen's own shop panel, ready for the coin button
}

void UIHomeScene::Start() { StartCoroutine(FirstFrame()); }

// Music and dots are set at once, while the character waits one frame. Its subscription follows
// that first update and lasts until OnDestroy, so a character picked while the screen is disabled
// is still applied.
engine::Routine UIHomeScene::FirstFrame() {
  AudioHelper::CorrectAudioSettings();
  engine::AudioManager::StartPlaylist(backgroundMusicPlaylist);
  if (notiSpin) notiSpin->SetActive(FreeSpinReady());
  if (notiSpinFree) notiSpinFree->SetActive(false);
  co_await engine::NextFrame();
  GameAnalytics::LogUIAppear("world_map");
  UpdateSelectedCharacterAnim();
  characterSub_ = GameData::selectedCharacterChanged().Subscribe([this] { UpdateSelectedCharacterAnim(); });
  // Set when the language was switched with this screen showing: the rebuilt screen opens the
  // panel over itself. Reading the request clears it.
  if (UISettingModule::TakeReopenRequest()) SettingsButtonClick();
}

// Each text is filled directly first, so it is right without waiting for a change; the listener
// then keeps it current. OnDisable drops both listeners, and enabling the screen again fills the
// texts anew, which covers changes missed in between.
void UIHomeScene::OnEnable() {
  auto showCoins = [this] { if (txtCoin) txtCoin->SetText(Helper::FormatCount(GameData::Coins())); };
  showCoins();
  coinSub_ = GameData::RegisterResourceListener(ResourceType::Coin, [showCoins](ResourceType) { showCoins(); });
  auto showName = [this] { if (txtPlayerName) txtPlayerName->SetText(ZTData::PlayerName()); };
  showName();
  nameSub_ = ZTData::RegisterPlayerNameChangedListener(showName);
  // Hides the panel around the timer, not only the text, so Build has to keep the text a direct
  // child of that panel.
  if (txtTimeEndPackNoel) txtTimeEndPackNoel->transform().parent()->gameObject()->SetActive(false);
}

void UIHomeScene::OnDisable() {
  coinSub_.Reset();
  nameSub_.Reset();
}

void UIHomeScene::OnDestroy() {
  characterSub_.Reset();
  if (instance.Get() == this) instance.Reset();
}

// Falls back in two steps: no character info gives the skin "ball_default" and the animation
// "idle"; info with an empty animation name keeps its own skin but also plays "idle".
void UIHomeScene::UpdateSelectedCharacterAnim() {
  auto* sk = skeletonGraphic.Get();
  if (!sk) return;
  const CharacterInfo* info = GameData::SelectedCharacterInfo();
  sk->initialSkinName = info ? info->skinName : "ball_default";
  sk->SetSkin(sk->initialSkinName);
  sk->state().SetAnimation(0, info && !info->animName.empty() ? info->animName : "idle", true);
}

void UIHomeScene::PlayButtonClick() {
  // The same decision as the loading screen's: a player who never finished
  // level 1 goes straight into it; everybody else goes on to the map.
  if (GameData::NewUserFinishTut() && GameData::LevelUnlock() == 1) {
    GameData::healthPerLife = 3;
    GameData::selectedLevel = 1;
    GameData::SetLevelUnlock(1);
    LoadNewSceneController::Get()->LoadScene(0, Constants::SCENE::SCENE_GAMEPLAY);
    return;
  }
  // With the flag off the test above fails, whatever level is unlocked, so the next press leads to
  // the map as well.
  GameData::SetNewUserFinishTut(false);
  // Only hidden, not destroyed: the instance stays set, and OnDisable drops the coin and name
  // listeners.
  gameObject()->SetActive(false);  // the map of scene 1 lies beneath
  GameAnalytics::LogUIAppear("world_map");
}

void UIHomeScene::ClickSpin() { BoxByPath::Open(Constants::PathPrefabs::SPIN_LUCKY); }

void UIHomeScene::SettingsButtonClick() {
  if (auto* box = UISettingModule::Setup()) box->Show();
}

void UIHomeScene::DailyRewardClick() {
  // The close button only once today's card was taken: a waiting reward is claimed, not dismissed.
  if (auto* daily = UIDailyRewardPanel::Setup()) daily->Show(!UIDailyRewardPanel::IsClaimable());
}

// Serves two buttons, the plus beside the coin counter and the shop button on the left; both land
// on the coin section.
void UIHomeScene::CoinButtonClick() {
  if (auto* shop = UIShopPanel::Setup()) shop->Show(0, UIShopPanel::SCROLL_TO_COIN);
}

void UIHomeScene::UserProfileClick() {
  if (auto* box = UIUserProfilePanel::Setup()) box->Show();
}

void UIHomeScene::ShowEventNoel() { BoxByPath::Open(Constants::PathPrefabs::POPUP_EVENT_NOEL); }

// Tells two cases apart: without a connection a box opens; with one there is simply no video, so
// the note under the pressed button shows for a delay of 2. An empty note handle ends the second
// case quietly.
void UIHomeScene::ShowNoVideo(Handle<GameObject> note) {
  if (!engine::Http::IsReachable()) {
    if (auto* box = PopupNoInternet::Setup()) box->Show();
    return;
  }
  if (!note) return;
  note->SetActive(true);
  // The handle is checked again when the delay ends, because a scene change may have destroyed the
  // note by then.
  engine::Tween::DelayedCall(2, [note] { if (note) note->SetActive(false); }).SetUpdate(true).SetLink(note.Get());
}

// The three callbacks are: no video to show, one left empty, and ad closed with its success flag.
// They hold a handle, since they may fire after this screen is gone.
void UIHomeScene::LifeVideoClick() {
  Handle<UIHomeScene> h = this;
  RewardedVideo::Show(Constants::RewardedAdsPlacements::HOME_ADD_LIFE,
                      {[h] { if (h) h->ShowNoVideo(h->objNoVideoLife); }, nullptr,
                       [h](bool ok) { if (h) h->OnLifeRewardedAdClosed(ok); }});
}

void UIHomeScene::CoinVideoClick() {
  Handle<UIHomeScene> h = this;
  RewardedVideo::Show(Constants::RewardedAdsPlacements::HOME_ADD_COIN,
                      {[h] { if (h) h->ShowNoVideo(h->objNoVideoCoin); }, nullptr,
                       [h](bool ok) { if (h) h->OnCoinRewardedAdClosed(ok); }});
}

// Nothing is granted unless the video closed with success. The item is a local, so the span over
// it is valid only during the calls made here.
void UIHomeScene::OnLifeRewardedAdClosed(bool success) {
  if (!success) return;
  engine::Time::SetTimeScale(1);
  ResourceItem item{ResourceType::Life, ResourceDetail::None, 1};
  GameData::ClaimResourceItems(std::span<const ResourceItem>(&item, 1));
  if (auto* panel = UIClaimResourcePanel::Setup(std::span<const ResourceItem>(&item, 1))) panel->Show();
}

void UIHomeScene::OnCoinRewardedAdClosed(bool success) {
  if (!success) return;
  engine::Time::SetTimeScale(1);
  // The amount comes from the remote configuration, so the item, the analytics entry and the panel
  // all share this one value.
  int amount = static_cast<int>(RemoteConfigManager::GetLong(RemoteConfigManager::FREE_COIN_REWARD));
  ResourceItem item{ResourceType::Coin, ResourceDetail::None, amount};
  GameData::ClaimResourceItems(std::span<const ResourceItem>(&item, 1));
  GameAnalytics::LogGetItem(ResourceType::Coin, amount, "watch_ads", "free_coin_world_map", "watch_reward");
  if (auto* panel = UIClaimResourcePanel::Setup(std::span<const ResourceItem>(&item, 1))) panel->Show();
}

// Registers the art first, because the images below name these sprites. The objects are then
// created from back to front, starting with the sky, and the handles are filled along the way.
UIHomeScene* UIHomeScene::Build() {
  HomeArt::Register();
  GameObject* root = GameObject::Create("HomeScene");
  // Above the map (0), below every box (20 and up).
  root->AddComponent<engine::Canvas>()->sortingOrder = 10;
  root->AddComponent<MainHomeController>();
  GameObject* sky = GameObject::Create("Sky", root);
  sky->AddComponent<engine::RectTransform>()->Stretch();
  auto* skyImg = sky->AddComponent<engine::Image>("ui_white");
  skyImg->color = Color::Rgb(0x7EC8F2);  // takes every touch meant for the map beneath
  // Sun, hills and clouds: the same calm meadow as the first world.
  kit::MakeImage(root, "Sun", "particle_soft", {560, 300}, {520, 520})->color = Color{1, 0.93f, 0.6f, 0.8f};
  const Color hills[] = {Color::Rgb(0x8BD46A), Color::Rgb(0x5DB548)};
  // Two rows of four hills, the second shifted by 300 to cover the gaps: the first stands at x =
  // -900, -280, 340, 960, the second at -600, 20, 640, 1260 and 60 lower.
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 4; ++k)
      kit::MakeImage(root, "Hill", "ui_round", {-900 + k * 620.f + i * 300, -620 + i * -60.f}, {1100, 700})->color = hills[i];
  for (int k = 0; k < 3; ++k) {
    Vec2 c{-620 + k * 620.f, 300 - (k % 2) * 110.f};
    for (auto [dx, dy, r] : {std::tuple{-70.f, -10.f, 90.f}, std::tuple{0.f, 20.f, 120.f}, std::tuple{80.f, -15.f, 85.f}})
      kit::MakeImage(root, "Cloud", "ui_round", c + Vec2{dx, dy}, {r * 1.6f, r * 1.2f})->color = Color{1, 1, 1, 0.9f};
  }

  auto* home = root->AddComponent<UIHomeScene>();

  // The title and the character on a pedestal.
  auto* title = kit::MakeText(root, "TxtTitle", "BALL QUEST", {0, 330}, {1000, 150}, 120, Color::Rgb(0xFFD23F), true, 10);
  title->raycastTarget = false;
  kit::MakeImage(root, "Pedestal", "ui_round", {0, -110}, {360, 80})->color = Color{0.15f, 0.35f, 0.12f, 0.45f};
  GameObject* preview = kit::Node("Character", root, {0, 40}, {420, 420});
  home->skeletonGraphic = preview->AddComponent<engine::SkeletonGraphic>();

  // The top bar: the profile (avatar and name), the coins, the settings.
  GameObject* bar = kit::Node("TopBar", root, {0, 470}, {1920, 130});
  kit::MakeImage(bar, "Shade", "ui_white", {0, 10}, {1920, 150})->color = Color{0.1f, 0.05f, 0.2f, 0.3f};
  auto* profile = kit::MakeRoundButton(bar, "BtnProfile", "kit_button_secondary", {-860, 0}, 116);
  kit::MakeImage(profile->gameObject(), "Icon", "icon_profile", {0, 4}, {84, 84})->preserveAspect = true;
  OnClick(profile, home, [](auto& h) { h.UserProfileClick(); });
  home->txtPlayerName = kit::MakeText(bar, "TxtPlayerName", "", {-560, 0}, {460, 70}, 48, Color::White(), true, 4);
  home->txtPlayerName->alignment = engine::TextAnchor::MiddleLeft;
  home->txtCoin = kit::MakeCounter(bar, "Coins", kit::IconKind::Coin, "0", {420, 0}, 320);
  auto* addCoin = kit::MakeRoundButton(bar, "BtnAddCoin", "kit_button_primary", {610, 0}, 76);
  kit::MakeText(addCoin->gameObject(), "Plus", "+", {0, 4}, {60, 60}, 56, Color::White(), true, 3);
  OnClick(addCoin, home, [](auto& h) { h.CoinButtonClick(); });
  auto* settings = kit::MakeRoundButton(bar, "BtnSettings", "kit_button_secondary", {860, 0}, 116);
  kit::MakeImage(settings->gameObject(), "Icon", "icon_settings", {0, 2}, {84, 84})->preserveAspect = true;
  OnClick(settings, home, [](auto& h) { h.SettingsButtonClick(); });

  // Left: the lucky spin (with its dots), the daily reward, the shop.
  auto* spin = SideButton(root, "BtnSpin", "icon_free_spin", "home_spin", {-760, 190});
  OnClick(spin, home, [](auto& h) { h.ClickSpin(); });
  home->notiSpin = Dot(spin->gameObject(), "NotiSpin", Color::Rgb(0xFF3B3B));
  home->notiSpinFree = Dot(spin->gameObject(), "NotiSpinFree", Color::Rgb(0x3BD16F));
  OnClick(SideButton(root, "BtnDailyReward", "icon_daily", "home_daily_reward", {-760, -40}), home,
          [](auto& h) { h.DailyRewardClick(); });
  OnClick(SideButton(root, "BtnShop", "icon_coin", "home_shop", {-760, -270}), home, [](auto& h) { h.CoinButtonClick(); });

  // Right: a life and coins for a video.
  auto* life = SideButton(root, "BtnFreeLife", "icon_health", "home_free_life", {760, 190});
  kit::MakeImage(life->gameObject(), "Video", "icon_video", {52, -48}, {62, 62});
  OnClick(life, home, [](auto& h) { h.LifeVideoClick(); });
  auto* coins = SideButton(root, "BtnFreeCoins", "icon_coin", "home_free_coins", {760, -40});
  kit::MakeImage(coins->gameObject(), "Video", "icon_video", {52, -48}, {62, 62});
  OnClick(coins, home, [](auto& h) { h.CoinVideoClick(); });
  // Goes through pointers to members, so that both buttons get the same hidden note, each stored
  // in the field that its own video callback later reads.
  for (auto [button, field] : {std::pair{life, &UIHomeScene::objNoVideoLife}, std::pair{coins, &UIHomeScene::objNoVideoCoin}}) {
    auto* note = kit::MakeText(button->gameObject(), "TxtNoVideo", "", {0, -150}, {380, 46}, 30, Color::White(), true, 3);
    note->SetTerm("common_no_video");
    note->gameObject()->SetActive(false);
    home->*field = note->gameObject();
  }
  // The Christmas pack's timer panel, hidden on this screen.
  GameObject* noel = kit::Node("PanelTimeNoel", root, {760, -270}, {300, 80});
  home->txtTimeEndPackNoel = kit::MakeText(noel, "TxtTimeEndPackNoel", "", {0, 0}, {300, 60}, 36, Color::White(), true, 3);
  noel->SetActive(false);

  // Play.
  auto* play = kit::MakeButton(root, "BtnPlay", "", kit::ButtonStyle::Primary, "", {0, -400}, {520, 170});
  if (auto* label = play->GetComponentInChildren<engine::Text>()) label->SetTerm("home_play");
  // The level Play leads to, under the button.
  auto* level = kit::MakeText(play->gameObject(), "TxtLevel", "", {0, -110}, {400, 50}, 36, Color::White(), true, 3);
  auto* levelText = level->gameObject()->AddComponent<LocalizationPlaceHolderText>();
  levelText->term = "map_level";
  levelText->parameterNames = {"LEVEL"};
  // Capped, so the label still names an existing level after the last one is passed: an unlock of
  // MAX_LEVEL + 1 shows MAX_LEVEL. The value is read once, when the screen is built.
  levelText->SetValue(std::to_string(std::min(GameData::LevelUnlock(), Constants::MAX_LEVEL)));
  OnClick(play, home, [](auto& h) { h.PlayButtonClick(); });
  return home;
}

}  // namespace game
