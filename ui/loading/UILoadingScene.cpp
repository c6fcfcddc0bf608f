/*
 * Builds the loading scene, runs its progress bar and decides where the player goes next. Build
 * creates the objects and wires them into UILoadingScene; Start then launches StartRoutine, which
 * does the launch set-up, drives ShowProgress through two phases and ends in
 * OnShowAppOpenFinished. A returning player's map is preloaded in ops and held until ActivateScene
 * releases it. A new player has no ops, sees the intro cards and goes on through
 * LoadGamePlaySceneAsync. GameData::NewPlayer picks the path, and it is read both before and after
 * the bar.
 */
#include "ui/loading/UILoadingScene.h"

#include <cmath>

#include "core/Constants.h"
#include "core/FirstOpenSetup.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/SkeletonGraphic.h"
#include "progression/DailyRewards.h"
#include "progression/LifeRefillController.h"
#include "services/GameAnalytics.h"
#include "services/ZTData.h"
#include "ui/kit/UIKit.h"
#include "ui/loading/LoadNewSceneController.h"
#include "ui/map/MapArt.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// --- intro panel ---------------------------------------------------------------------

void BannerIntroGame::OnEnable() {
  // Runs when the intro panel is switched on. The test lets the component be enabled before Build
  // has set its cards; nothing is shown then.
  if (banner1) ShowBanner(banner1.Get());
}

void BannerIntroGame::ShowBanner(GameObject* banner) {
  if (!banner) return;
  GameAnalytics::LogUIAppear("intro_popup_");
  banner->SetActive(true);
  // The tween starts from the card's current scale, which IntroCard sets to 0.6, and OutBack
  // carries it a little past 1 before it settles.
  engine::Tween::Scale(banner->transform(), 1.f, 1.f).SetEase(engine::Ease::OutBack).SetUpdate(true).SetLink(banner);
}

// Shrinks the card to nothing over 1 s and switches it off only when the tween completes, so the
// shrinking stays visible. The callback holds a handle, not the raw pointer, because the card may
// be gone by then.
void BannerIntroGame::CloseBanner(GameObject* banner) {
  if (!banner) return;
  engine::Handle<GameObject> h = banner;
  engine::Tween::Scale(banner->transform(), 0.f, 1.f)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(true)
      .SetLink(banner)
      .OnComplete([h] { if (h) h->SetActive(false); });
}

// --- the loading scene --------------------------------------------------------------

void UILoadingScene::Awake() {
  // The audio manager and its playlists are process-wide already; the frame cap is set here.
  engine::Time::SetTargetFrameRate(60);
}

void UILoadingScene::Start() { StartCoroutine(StartRoutine()); }

// The launch sequence as a coroutine: set-up, a one-frame pause, the optional map preload, the two
// bar phases, then the hand-over. The set-up comes first because the later steps read the player
// data.
engine::Routine UILoadingScene::StartRoutine() {
  FirstOpenSetup::Run(engine::GameClock::Now());
  // After the first open's lives, so the day's bonus adds to them.
  DailyBonusController::Ensure();
  engine::AudioManager::StartPlaylist(introPlaylist);
  co_await engine::NextFrame();
  GameAnalytics::LogUIAppear("loading_scene");
  // A new player leaves ops null, which skips phase 1 below and makes ActivateScene do nothing.
  // OnShowAppOpenFinished reads the same flag again, so it must not change in between, or a
  // returning player's held map would never be released.
  if (!GameData::NewPlayer()) {
    ops = engine::SceneManager::LoadSceneAsync(Constants::SCENE::SCENE_MAP);
    ops->allowSceneActivation = false;
  }
  // The marker's resting place must be read before the first ShowProgress, which moves the marker
  // relative to it.
  if (objLoadingHandle) {
    markerStartX_ = objLoadingHandle->transform().localPosition().x;
    markerY_ = objLoadingHandle->transform().localPosition().y;
  }
  if (quoutesLoading) {
    // The list is tested first because an empty one has no index to draw.
    if (quotes.empty()) engine::Log::Warn("loading scene: no tips to show");
    else quoutesLoading->SetText(quotes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(quotes.size())))]);
  }
  ShowProgress(0);
  // Phase 1: the bar follows time while the map loads, for at most 6.5 s.
  float waited = 0;
  // While activation is held back the load stops at 0.9, so that value counts as ready; waiting
  // for 1 would always run into the time limit.
  while (ops && ops->progress < 0.9f && waited < PHASE1_SECONDS) {
    co_await engine::NextFrame();
    waited += engine::Time::deltaTime();
    ShowProgress(waited / PHASE1_SECONDS);
  }
  // Phase 2: the rest of the bar in 0.75 s.
  float p0 = progress_;
  waited = 0;
  while (waited < PHASE2_SECONDS) {
    co_await engine::NextFrame();
    waited += engine::Time::deltaTime();
    // The cap keeps a long last frame from pushing the bar past its end.
    ShowProgress(p0 + std::min(waited / PHASE2_SECONDS, 1.f) * (1 - p0));
  }
  GameAnalytics::LogLoadingFinished();
  OnShowAppOpenFinished();
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::CURRENT_SKIN, GameData::SelectedCharacter());
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, GameData::Skin());
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::USER_NAME, ZTData::PlayerName());
}

void UILoadingScene::ShowProgress(float p) {
  progress_ = p;
  if (imgFill) imgFill->SetFillAmount(p);
  if (imgLoading) imgLoading->SetFillAmount(p);
  // Rounded to the nearest whole percent, with halves going to the even number under the default
  // rounding mode: 0.574 shows 57% and 0.125 shows 12%.
  if (textLoading) textLoading->SetText(std::to_string(static_cast<int>(std::nearbyint(p * 100))) + "%");
  // The marker sits 30 to the left of the fill's end. With the start at -600 and a width of 1200,
  // progress 0 puts it at -630, 0.5 at -30 and 1 at 570.
  if (objLoadingHandle) objLoadingHandle->transform().SetLocalPosition({markerStartX_ + p * barWidth - 30, markerY_});
}

// Called once the bar is full. For a new player, switching the panel on brings up the first card
// through BannerIntroGame::OnEnable, and the flag is cleared so that later checks take the map
// path.
void UILoadingScene::OnShowAppOpenFinished() {
  if (GameData::NewPlayer()) {
    if (bannerIntro) bannerIntro->SetActive(true);
    StartCoroutine(LoadGamePlaySceneAsync());
    GameData::SetNewPlayer(false);
  } else {
    ActivateScene();
  }
}

void UILoadingScene::ActivateScene() {
  if (ops) ops->allowSceneActivation = true;
}

// Sends a new player on from the intro. With the tutorial flag set and level 1 the highest
// unlocked, level 1 starts; in any other state the flag is cleared and the map is loaded.
engine::Routine UILoadingScene::LoadGamePlaySceneAsync() {
  if (GameData::NewUserFinishTut() && GameData::LevelUnlock() == 1) {
    co_await engine::WaitSecondsRealtime(NEW_PLAYER_INTRO_SECONDS);
    // These are set before the load starts, since the overlay logs selectedLevel when it finishes.
    GameData::healthPerLife = 3;
    GameData::selectedLevel = 1;
    GameData::SetLevelUnlock(1);
    LoadNewSceneController::Get()->LoadScene(0, Constants::SCENE::SCENE_GAMEPLAY);
  } else {
    GameData::SetNewUserFinishTut(false);
    // No map was preloaded for a new player, so this load starts from nothing and is not held
    // back.
    engine::SceneManager::LoadSceneAsync(Constants::SCENE::SCENE_MAP);
  }
}

// --- the scene's objects -----------------------------------------------------------------

namespace {

// Builds one intro card: a sliced panel, a ribbon with the title, an animated ball and a line of
// text. The picture argument is a skin name for the skeleton, not a sprite name.
GameObject* IntroCard(GameObject* parent, const std::string& name, const std::string& title, const std::string& text,
                      const std::string& picture) {
  GameObject* card = kit::Node(name, parent, {0, 60}, {980, 600});
  auto* frame = card->AddComponent<engine::Image>("kit_panel");
  frame->type = engine::Image::Type::Sliced;
  auto* ribbon = kit::MakeImage(card, "Ribbon", "kit_ribbon", {0, 294}, {760, 150}, true);
  kit::MakeText(ribbon->gameObject(), "Title", title, {0, 14}, {580, 90}, 60, Color::White(), true, 4);
  GameObject* ball = kit::Node("Picture", card, {0, 40}, {240, 240});
  auto* sg = ball->AddComponent<engine::SkeletonGraphic>();
  sg->initialSkinName = picture;
  sg->startingAnimation = "win";
  kit::MakeText(card, "TxtText", text, {0, -160}, {820, 130}, 44, kit::TextDark(), true);
  // The card waits hidden at 0.6 so that ShowBanner has a smaller size to grow from.
  card->transform().SetLocalScale({0.6f, 0.6f});
  card->SetActive(false);
  return card;
}

}  // namespace

// Creates the whole scene in code, from camera to intro panel. The fields that StartRoutine and
// ShowProgress use are filled here, so a new bar part must also be assigned to its handle.
void UILoadingScene::Build() {
  // The sprites used below, such as map_marker, are looked up by name and have to be registered.
  MapArt::Register();
  LifeRefillController::Ensure();
  // The result is dropped on purpose: the call builds the hidden overlay now, so it is ready when
  // a level is loaded.
  LoadNewSceneController::Get();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.4f);

  GameObject* root = GameObject::Create("LoadingScene");
  root->AddComponent<engine::Canvas>()->sortingOrder = 0;
  auto* scene = root->AddComponent<UILoadingScene>();
  GameObject* bg = GameObject::Create("Background", root);
  bg->AddComponent<engine::RectTransform>()->Stretch();
  bg->AddComponent<engine::Image>(MapArt::ThemeSprite(0))->raycastTarget = false;
  kit::MakeImage(root, "Vignette", "particle_soft", {0, 120}, {1500, 700})->color = Color{1, 1, 1, 0.35f};

  // The title: two words on a wooden sign with the ball between them.
  GameObject* logo = kit::Node("Logo", root, {0, 250}, {1100, 330});
  kit::MakeImage(logo, "Shadow", "particle_soft", {0, -120}, {700, 110})->color = Color{0, 0, 0, 0.25f};
  auto* ball = kit::Node("Ball", logo, {0, 10}, {250, 250})->AddComponent<engine::SkeletonGraphic>();
  ball->startingAnimation = "win";
  auto* w1 = kit::MakeText(logo, "TxtBall", "BALL", {-330, 10}, {380, 190}, 170, Color::Rgb(0xFFD43B), true, 9);
  auto* w2 = kit::MakeText(logo, "TxtQuest", "QUEST", {360, 10}, {420, 190}, 170, Color::Rgb(0xFF6B4A), true, 9);
  w1->outlineColor = w2->outlineColor = Color::Rgb(0x3B1F5E);
  // The logo swells to 1.04 in 0.9 s and shrinks back, without end; the link ties the endless
  // tween to the logo's lifetime.
  engine::Tween::Scale(logo->transform(), 1.04f, 0.9f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetLink(logo);

  // The bar: a dark inset, the gold fill, a pin that rides its end, the percentage.
  const float barY = -330;
  // The inset is 60 wider than the fill, leaving 30 at each end.
  kit::MakeImage(root, "BarBack", "kit_inset", {0, barY}, {scene->barWidth + 60, 86}, true);
  auto* fill = kit::MakeImage(root, "Fill", "ui_white", {0, barY + 2}, {scene->barWidth, 50}, false);
  fill->color = Color::Rgb(0xFFB627);
  fill->type = engine::Image::Type::Filled;
  fill->fillAmount = 0;
  scene->imgFill = fill;
  // A thin highlight over the fill. It has the same width and gets the same amount in
  // ShowProgress, so both end at the same point.
  auto* shine = kit::MakeImage(root, "FillShine", "ui_white", {0, barY + 15}, {scene->barWidth, 14}, false);
  shine->color = Color{1, 0.95f, 0.6f, 0.8f};
  shine->type = engine::Image::Type::Filled;
  shine->fillAmount = 0;
  scene->imgLoading = shine;
  // Placed at the fill's left edge, -1200 / 2 = -600, which StartRoutine later reads as the
  // marker's start.
  auto* marker = kit::MakeImage(root, "Handle", "map_marker", {-scene->barWidth / 2, barY + 70}, {90, 90});
  marker->preserveAspect = true;
  scene->objLoadingHandle = marker->gameObject();
  scene->textLoading = kit::MakeText(root, "TxtLoading", "0%", {0, barY}, {300, 60}, 44, Color::White(), true, 4);
  kit::MakeText(root, "TxtLoadingLabel", engine::Localization::Get("loading_text"), {0, barY + 80}, {600, 60}, 40,
                Color::White(), true, 4);
  scene->quoutesLoading = kit::MakeText(root, "TxtTip", "", {0, -440}, {1400, 70}, 38, Color::White(), true, 3);
  for (int i = 1; i <= 6; ++i) scene->quotes.push_back(engine::Localization::Get("loading_tip_" + std::to_string(i)));

  // The intro panel of a new player: two cards over a dimmed screen.
  GameObject* intro = GameObject::Create("BannerIntro", root);
  intro->AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = intro->AddComponent<engine::Image>("ui_white");
  dim->color = Color{0.04f, 0.02f, 0.1f, 0.55f};
  auto* banner = intro->AddComponent<BannerIntroGame>();
  const CharacterInfo* info = GameData::SelectedCharacterInfo();
  // Both cards show the selected character's skin, or the default ball when there is no character
  // info.
  std::string skin = info ? info->skinName : "ball_default";
  banner->banner1 = IntroCard(intro, "Banner1", engine::Localization::Get("intro_title_1"),
                              engine::Localization::Get("intro_text_1"), skin);
  banner->banner2 = IntroCard(intro, "Banner2", engine::Localization::Get("intro_title_2"),
                              engine::Localization::Get("intro_text_2"), skin);
  auto* next = kit::MakeButton(banner->banner1.Get(), "BtnNext", engine::Localization::Get("common_next"),
                               kit::ButtonStyle::Primary, "", {0, -300}, {360, 120});
  // The first card shrinks while the second grows, both over 1 s. The handle guards against a
  // click that arrives after the panel is gone.
  kit::Bind(next, [h = engine::Handle<BannerIntroGame>(banner)] {
    if (!h) return;
    h->CloseBanner(h->banner1.Get());
    h->ShowBanner(h->banner2.Get());
  });
  // Hidden until OnShowAppOpenFinished switches it on for a new player; the cards are its children
  // and stay out of sight with it.
  intro->SetActive(false);
  scene->bannerIntro = intro;
}

}  // namespace game
