/*
 * Builds the world map screen and runs it: a strip of worlds side by side that slides under a
 * fixed layer of counters and buttons. Build makes the objects and hands their pointers to the
 * controller, while each world starts a coroutine that adds its level buttons over the next
 * frames. Listeners set in OnEnable redraw lives, coins and gems from GameData. A press on a level
 * or on Play goes through its checks, selects a LevelRef and then asks the loading controller for
 * the gameplay scene. Arrows, the marker button and the end of a drag all go through ScrollTo,
 * which keeps one tween on the strip.
 */
#include "ui/map/WorldMapController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/Constants.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Http.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UITween.h"
#include "level/LevelLoader.h"
#include "level/LevelRef.h"
#include "level/elements/RewardedVideo.h"
#include "progression/LifeRefillController.h"
#include "progression/LuckySpin.h"
#include "ui/spin/SpinLucky.h"
#include "progression/GoldenTimeController.h"
#include "ui/boxes/BannerGoldenTime.h"
#include "ui/daily/UIDailyRewardPanel.h"
#include "services/GameAnalytics.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/boxes/UILifeRefillPopup.h"
#include "ui/shop/UIShopCharacter.h"
#include "ui/shop/UIShopPanel.h"
#include "ui/kit/UIKit.h"
#include "ui/home/HomeArt.h"
#include "ui/home/UIHomeScene.h"
#include "ui/loading/LoadNewSceneController.h"
#include "ui/map/MapArt.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using Loc = engine::Localization;

namespace {

// A whole division, so levels past the last full world get no place on the map. BuildWorld asks
// MapArt for one landscape per world and MapArt has themes for index 0 to 4, so more than five
// worlds need more art first.
constexpr int WORLDS = Constants::MAX_LEVEL / Constants::LEVEL_PER_WORLD;
const Color STAR_GREY{0.33f, 0.3f, 0.42f, 0.85f};

void ShowComingSoon() {
  if (auto* box = ComingSoon::Setup()) box->Show();
}

// Where button i (0..14) of a world sits: a path that snakes up in three rows.
Vec2 ButtonPosition(int i) {
  // Three rows of five, so i must stay below 15; a larger LEVEL_PER_WORLD would read past this
  // array.
  const float rows[] = {-250, -20, 210};
  int row = i / 5, col = i % 5;
  // Odd rows run right to left, which puts the first button of a row above the last one of the row
  // before. Button 4 is row 0, column 4, so x = -600 + 1200 = 600; button 5 is row 1, column 0
  // turned into 4, so x = 600 too. The sine then shifts each button by at most 22 units up or
  // down.
  if (row % 2 == 1) col = 4 - col;
  return {-600.f + 300.f * col, rows[row] + 22.f * std::sin(col * 1.3f + row * 2.f)};
}

}  // namespace

// --- the controller ------------------------------------------------------------------

float WorldMapController::WorldX(int world) {
  // The strip moves left to bring a later world to the centre, hence the minus: world 2 sits at +2
  // widths inside the strip, so the strip goes to -2 widths. The clamp lets callers pass a world
  // before the first or after the last.
  return static_cast<float>(std::clamp(world, 0, WORLDS - 1)) * -WORLD_WIDTH;
}

int WorldMapController::ShownWorld() const {
  if (!contentWorld) return 0;
  float x = contentWorld->transform().localPosition().x;
  // The inverse of WorldX, rounded to the nearest world: a strip at -1.4 widths shows world 1, at
  // -1.6 widths world 2. The clamp is for drags, which may pull the strip a little past its ends.
  return std::clamp(static_cast<int>(std::lround(-x / WORLD_WIDTH)), 0, WORLDS - 1);
}

void WorldMapController::Awake() {
  // Does not push out a map that is still registered, as may happen while the map scene is loaded
  // again; Start takes the place over in any case.
  if (!instance) instance = this;
}

void WorldMapController::OnDestroy() {
  // Cleared only by its holder, so an old map destroyed late does not wipe out the instance of the
  // new one.
  if (instance == this) instance = nullptr;
}

void WorldMapController::Start() {
  instance = this;
  engine::AudioManager::StartPlaylist("BackgroundHome");
  // A level starts clean from the map.
  GameData::ResetRunState();
  GameData::selectedLevelBonus = 0;
  GameData::healthPerLife = 3;
  ShowLives();
  ShowSpinDot();
  // Today's card still to take: the daily rewards open on arrival, to be claimed.
  if (GameData::LastDailyRewardDayIndex() != GameData::CurrentDailyRewardDayIndex())
    if (auto* daily = UIDailyRewardPanel::Setup()) daily->Show(false);
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::CURRENT_SKIN, GameData::SelectedCharacter());
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, GameData::Skin());
  GameAnalytics::LogUIAppear("world_map");
}

void WorldMapController::OnEnable() {
  // Emptied first so that enabling twice does not leave two listeners for the same event.
  subs_.clear();
  subs_.push_back(EventDispatcherExtension::RegisterListener(this, EventID::LifeRefillCountdown, [this](const std::any& p) {
    // The payload is a std::any, and any_cast throws on another type, so the type is checked
    // before the cast.
    if (txtLifeRefillCountdown && p.type() == typeid(int64_t))
      txtLifeRefillCountdown->SetText(Helper::getFormattedTimeFromSeconds(static_cast<double>(std::any_cast<int64_t>(p))));
  }));
  subs_.push_back(GameData::RegisterResourceListener(ResourceType::Coin, [this](ResourceType) {
    if (txtCoins) txtCoins->SetText(std::to_string(GameData::Coins()));
  }));
  subs_.push_back(GameData::RegisterResourceListener(ResourceType::Gem, [this](ResourceType) {
    if (txtGems) txtGems->SetText(std::to_string(GameData::Gems()));
  }));
  subs_.push_back(GameData::RegisterResourceListener(ResourceType::Life, [this](ResourceType) { ShowLives(); }));
  // The unlimited state can change while the number of lives stays the same, so it needs a
  // listener of its own beside the Life one.
  subs_.push_back(GoldenTimeController::unlimitedLifeChanged().Subscribe([this](bool) { ShowLives(); }));
  // The listeners tell only of changes from now on, so the present values are written once by
  // hand; the counters are built with "0" in them.
  if (txtCoins) txtCoins->SetText(std::to_string(GameData::Coins()));
  if (txtGems) txtGems->SetText(std::to_string(GameData::Gems()));
  ShowLives();
  // The unlocked level counts from 1, so 1 is taken off before dividing. With 15 levels a world,
  // level 15 gives 14 / 15 = 0, the first world, and level 16 gives 1, the second. The strip is
  // built at x = 0, so world 0 needs no move, and WorldX holds a level past the last one to the
  // last world.
  int world = (GameData::LevelUnlock() - 1) / Constants::LEVEL_PER_WORLD;
  if (world != 0 && contentWorld) {
    auto& t = contentWorld->transform();
    t.SetLocalPosition({WorldX(world), t.localPosition().y});
  }
}

void WorldMapController::OnDisable() { subs_.clear(); }

void WorldMapController::ShowLives() {
  // Both branches set both objects, so the heart count and the unlimited sign never show together,
  // whichever state came before.
  if (GameData::UnlimitedLife()) SetUnlimitedLife();
  else InactiveUnlimitedLife();
  int lives = GameData::Life();
  if (txtLife) txtLife->SetText(std::to_string(lives));
  // The icon tells what the add button will do: with lives left AddLifeClick offers a video, with
  // none it opens the refill popup.
  if (objVideoAdIcon) objVideoAdIcon->SetActive(lives > 0);
  // While lives are unlimited the time left of them shows there instead.
  if (objLifeRefillCountdown) objLifeRefillCountdown->SetActive(lives == 0 && !GameData::UnlimitedLife());
  // Filled at once from the next refill time, so the text does not stay empty or stale until the
  // next LifeRefillCountdown event arrives.
  if (lives == 0 && txtLifeRefillCountdown && LifeRefillController::instance)
    txtLifeRefillCountdown->SetText(Helper::getFormattedTimeFromSeconds(
        GameData::NextRefillTime().SecondsSince(engine::GameClock::Now())));
  // After the last level the unlocked number can pass MAX_LEVEL; the label then stays at the last
  // real level, while PlayGame answers with the coming-soon box.
  if (txtPlay) txtPlay->SetText(Loc::Get("map_level", {{"LEVEL", std::to_string(std::min(GameData::LevelUnlock(), Constants::MAX_LEVEL))}}));
}

// Has a side effect: when it returns false it has already opened the refill popup, so callers just
// return and show nothing themselves.
bool WorldMapController::CheckLives() {
  if (GameData::Life() > 0 || GameData::UnlimitedLife()) return true;
  if (auto* box = UILifeRefillPopup::Setup()) box->Show();
  GameAnalytics::LogUIAppear("popup_liferefill");
  return false;
}

// Tests for the level file on disk, so a level that is within MAX_LEVEL but has no file leads to
// the coming-soon box instead of a load. A bonus reference also needs the unlocked main level to
// be made.
bool WorldMapController::LevelShipped(int level, bool bonus) {
  LevelRef ref = bonus ? LevelRef::Bonus(level, GameData::LevelUnlock()) : LevelRef::Main(level);
  return std::filesystem::exists(LevelLoader::FileFor(ref));
}

// Used for analytics only. A level below the unlocked one has been beaten before; the unlocked one
// itself counts as a restart only when it is marked as passed.
static bool IsRestart(int level) {
  return level < GameData::LevelUnlock() || (level == GameData::LevelUnlock() && GameData::LevelPassed());
}

// Makes no checks of its own: lives, stars and the level file are the caller's task. The level is
// selected before the load starts. The first argument is the world index from 0, so level 16 gives
// 15 / 15 = 1.
void WorldMapController::LoadGamePlayScene(int level) {
  LevelRef::Main(level).Select();
  LoadNewSceneController::Get()->LoadScene((level - 1) / Constants::LEVEL_PER_WORLD, Constants::SCENE::SCENE_GAMEPLAY);
}

void WorldMapController::LoadGamePlaySceneLevelBonus(int level) {
  LevelRef::Bonus(level, GameData::LevelUnlock()).Select();
  LoadNewSceneController::Get()->LoadScene(level + 2, Constants::SCENE::SCENE_GAMEPLAY);
}

void WorldMapController::PlayGame() {
  engine::AudioManager::PlaySound("ClickSound");
  int level = GameData::LevelUnlock();
  // The end of the game is tested before the lives, so a player who has finished every level is
  // not sent to the refill popup for a level that does not exist.
  if (level > Constants::MAX_LEVEL) return ShowComingSoon();
  if (!CheckLives()) return;
  if (!LevelShipped(level)) return ShowComingSoon();
  GameData::eventNoel = false;
  GameData::strNoel.clear();
  GameData::selectedLevel = level;
  bool restart = IsRestart(level);
  LoadGamePlayScene(level);
  GameAnalytics::LogLevelStart(level, GameData::SelectedCharacter(), "play_button", restart, "");
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::CURRENT_SKIN, GameData::SelectedCharacter());
}

void WorldMapController::SpinClick() {
  GameData::SetSessionSpin(GameData::SessionSpin() + 1);
  auto* spin = SpinLucky::Setup();
  if (!spin) return;
  Handle<WorldMapController> h = this;
  // A spin may use up the ticket or the free turn, so the dot is worked out again when the box
  // closes. The handle, unlike a bare pointer, lets the callback do nothing if the map is gone by
  // then.
  spin->OnCloseBox = [h] { if (h) h->ShowSpinDot(); };
  spin->Show();
}
void WorldMapController::ShopClick() {
  if (auto* shop = UIShopPanel::Setup()) shop->Show();
}
void WorldMapController::ShopCharacterClick() {
  if (auto* shop = UIShopCharacter::Setup()) shop->Show();
}
void WorldMapController::AddCoinClick() {
  if (auto* shop = UIShopPanel::Setup()) shop->Show(UIShopPanel::TAB_PACK, UIShopPanel::SCROLL_TO_COIN);
}
void WorldMapController::AddGemClick() {
  if (auto* shop = UIShopPanel::Setup()) shop->Show(UIShopPanel::TAB_PACK, UIShopPanel::SCROLL_TO_GEM);
}
void WorldMapController::ClickUnlimitedLife() {
  if (auto* banner = BannerGoldenTime::Setup()) banner->Show();
}
void WorldMapController::ShowPopupNoel() { ShowComingSoon(); }

void WorldMapController::AddLifeClick() {
  // With no lives the way to more is the refill popup; the video for a single life is offered only
  // from one life up.
  if (GameData::Life() == 0) {
    if (auto* box = UILifeRefillPopup::Setup()) box->Show();
    GameAnalytics::LogUIAppear("popup_liferefill");
    return;
  }
  Handle<WorldMapController> h = this;
  // The callbacks run later, perhaps after the map has been left, so each one goes through the
  // handle. The first is for no video to show, the last gets whether the video earned its reward.
  RewardedVideo::Show(Constants::RewardedAdsPlacements::WORLD_MAP_ADD_LIFE,
                      {[h] { if (h) h->OnLifeRewardedVideoNotAvailable(); }, nullptr,
                       [h](bool ok) { if (h) h->OnLifeRewardedVideoClosed(ok); }});
}

void WorldMapController::OnLifeRewardedVideoNotAvailable() {
  // Two causes look alike to the player, so they are told apart here: without a connection a popup
  // explains it, otherwise the small note is shown.
  if (!engine::Http::IsReachable()) {
    if (auto* box = PopupNoInternet::Setup()) box->Show();
    return;
  }
  // Online but no video yet: a short note under the button, gone after 2 s.
  if (!objNoVideo) return;
  objNoVideo->SetActive(true);
  engine::Handle<GameObject> note = objNoVideo.Get();
  engine::Tween::DelayedCall(2, [note] { if (note) note->SetActive(false); }).SetUpdate(true).SetLink(note.Get());
}

void WorldMapController::OnLifeRewardedVideoClosed(bool success) {
  // A video closed early gives nothing: the life, the analytics entry and the claim panel all
  // depend on success.
  if (!success) return;
  engine::Time::SetTimeScale(1);
  GameData::SetLife(GameData::Life() + 1);
  // The listener for Life set in OnEnable redraws the counter, so nothing is redrawn here by hand.
  GameAnalytics::LogGetItem(ResourceType::Life, 1, "watch_ads", "world_map", "world_map_addlives");
  ResourceItem item{ResourceType::Life, ResourceDetail::None, 1};
  if (auto* panel = UIClaimResourcePanel::Setup(std::span<const ResourceItem>(&item, 1))) panel->Show();
}

void WorldMapController::ShowSpinDot() {
  if (notiSpin) notiSpin->SetActive(LuckySpin::HoldsTicket() || LuckySpin::FreeSpinDue());
}

void WorldMapController::SetUnlimitedLife() {
  if (unlimitedLife) unlimitedLife->SetActive(true);
  if (heartCount) heartCount->SetActive(false);
}

void WorldMapController::InactiveUnlimitedLife() {
  if (unlimitedLife) unlimitedLife->SetActive(false);
  if (heartCount) heartCount->SetActive(true);
}

void WorldMapController::SrcollMapCurrent() {
  if (!contentWorld) return;
  auto& t = contentWorld->transform();
  engine::Tween::KillTweensOf(&t);
  ScrollTo(GameData::LevelUnlock() / Constants::LEVEL_PER_WORLD, 1);
}

void WorldMapController::ScrollWorld(int step) {
  if (!contentWorld) return;
  // A press while the strip still moves goes on from where it is heading.
  int from = engine::Tween::IsTweening(&contentWorld->transform()) && scrollTarget_ >= 0 ? scrollTarget_ : ShownWorld();
  ScrollTo(from + step, 0.5f);
}

void WorldMapController::ScrollTo(int world, float seconds) {
  if (!contentWorld) return;
  auto& t = contentWorld->transform();
  // Stored already clamped, so presses beyond the last world do not pile up and a single press
  // back moves at once.
  scrollTarget_ = std::clamp(world, 0, WORLDS - 1);
  // The previous move must end first, or two tweens would pull the strip to different places. The
  // kill here, the one in OnBeginDrag and the test in ScrollWorld all look the tween up by the
  // address of this transform, which is why SetTarget below must name the same one.
  engine::Tween::KillTweensOf(&t);
  engine::Tween::LocalMove(t, {WorldX(scrollTarget_), t.localPosition().y}, seconds)
      .SetTarget(&t)
      .SetEase(engine::Ease::OutCubic)
      .SetLink(contentWorld->gameObject());
}

void MapDrag::OnBeginDrag(const engine::PointerEventData&) {
  if (!map || !map->contentWorld) return;
  auto& t = map->contentWorld->transform();
  // A scroll still running would fight the finger, so it is stopped and the drag takes over from
  // wherever the strip is.
  engine::Tween::KillTweensOf(&t);
  startX_ = t.localPosition().x;
}

void MapDrag::OnDrag(const engine::PointerEventData& e) {
  if (!map || !map->contentWorld) return;
  auto* area = map->contentWorld->parentRect();
  if (!area) return;
  // Both the present and the previous pointer positions are turned into the parent's space and
  // subtracted, which gives the step in the units of localPosition whatever the screen size. The
  // parent is used because it stands still, while the strip moves with the drag.
  float dx = area->ScreenToLocal(e.position).x - area->ScreenToLocal(e.position - e.delta).x;
  auto& t = map->contentWorld->transform();
  // The strip can be pulled 300 units past either end; OnEndDrag then brings it back. The edge
  // landscapes made in Build are 400 wide, so they cover this.
  float x = std::clamp(t.localPosition().x + dx, WorldMapController::WorldX(WORLDS - 1) - 300, 300.f);
  t.SetLocalPosition({x, t.localPosition().y});
}

void MapDrag::OnEndDrag(const engine::PointerEventData&) {
  if (!map || !map->contentWorld) return;
  float x = map->contentWorld->transform().localPosition().x;
  float moved = x - startX_;
  int world = map->ShownWorld();
  // A swipe of a sixth of a world turns the page even if it ends short of halfway.
  int from = static_cast<int>(std::lround(-startX_ / WorldMapController::WORLD_WIDTH));
  // Negative movement means the strip went left, towards the next world. From world 1, a pull of
  // -0.2 widths still rounds to world 1, but 0.2 is more than 1/6, so it goes to 2. A pull of -0.6
  // widths already rounds to 2 and gets no extra step. Past the ends ScrollTo clamps, so the strip
  // springs back.
  if (world == from && std::abs(moved) > WorldMapController::WORLD_WIDTH / 6) world = from + (moved < 0 ? 1 : -1);
  map->ScrollTo(world, 0.35f);
}

void WorldMapController::BackMainHome() {
  // A level is being entered: the back key waits for it rather than reload the map under the overlay.
  if (auto* overlay = LoadNewSceneController::instance.Get(); overlay && overlay->IsLoading()) return;
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::CURRENT_SKIN, GameData::SelectedCharacter());
  // Home is reached by loading the map scene again, not a scene of its own, so the request must be
  // made before the load.
  UIHomeScene::RequestOnNextLoad();
  engine::SceneManager::LoadScene(Constants::SCENE::SCENE_MAP);
}

void WorldMapController::OnEscapeWhenStackBoxEmpty() {
  // With home already on screen the key does nothing here; otherwise it would load the same scene
  // over and over.
  if (!UIHomeScene::Shown()) BackMainHome();
}

// --- level buttons ---------------------------------------------------------------------

void ElementLevel::Init(int lv) {
  level = lv;
  int unlock = GameData::LevelUnlock();
  // A result of -1 stands for no record, which differs from a record of 0 stars.
  int s = GameData::GetLevelStars(level, "");
  bool hard = GameData::IsLevelHard(level);
  if (txtLevel) txtLevel->SetText(std::to_string(level));
  if (iconHardLock) iconHardLock->gameObject()->SetActive(hard);
  if (s != -1 || level < unlock) {
    if (objLock) objLock->SetSprite(hard ? "map_level_hard" : "map_level_unlock");
    // With s = 2 the first two stars turn white and the third stays grey; with s = -1 all of them
    // are grey.
    for (int i = 0; i < static_cast<int>(star.size()); ++i)
      if (star[i]) star[i]->color = i < s ? Color::White() : STAR_GREY;
  } else {
    if (hard && iconHardLock) iconHardLock->SetSprite("map_hard_lock");
    if (parentStar) parentStar->SetActive(false);
    if (level > unlock) {
      if (objLock) objLock->SetSprite("map_level_lock");
      // Looked up by name, so it must match the node name given in MakeLevelButton.
      if (auto* padlock = gameObject()->transform().Find("Padlock")) padlock->gameObject()->SetActive(true);
    } else {
      if (objLock) objLock->SetSprite("map_level_current");
      // The ball takes the place of the number on the current level.
      if (txtLevel) txtLevel->gameObject()->SetActive(false);
      if (character) {
        character->gameObject()->SetActive(true);
        SetCharacter();
        // The character can be changed in the shop while the map is open, so the ball follows it.
        // Only the current level shows a ball, so only that button listens.
        characterSub_ = GameData::selectedCharacterChanged().Subscribe([this] { SetCharacter(); });
      }
    }
  }
  if (bossImage) {
    bool boss = level % Constants::LEVEL_PER_WORLD == 0 && unlock % Constants::LEVEL_PER_WORLD != 0;
    bossImage->gameObject()->SetActive(boss);
    // The level divided by the world size numbers the portrait: level 30 gives 30 / 15 = 2, so
    // map_boss2.
    if (boss) bossImage->SetSprite("map_boss" + std::to_string(level / Constants::LEVEL_PER_WORLD));
  }
}

void ElementLevel::SetCharacter() {
  if (!character) return;
  const CharacterInfo* info = GameData::SelectedCharacterInfo();
  // Without character info the plain ball skin is used, so the skeleton still has something to
  // show.
  character->initialSkinName = info ? info->skinName : "ball_default";
  character->SetSkin(character->initialSkinName);
}

void ElementLevel::LoadLevel() {
  engine::AudioManager::PlaySound("ClickSound");
  // CheckLives opens its own popup when it fails, while a press on a locked level is ignored
  // without a notice.
  if (!WorldMapController::CheckLives()) return;
  if (level > GameData::LevelUnlock()) return;
  GameData::selectedLevel = level;
  // The gate belongs to the whole world, so the level is turned into a world index first. The same
  // count decides in BuildWorld whether the plate is drawn, but the plate blocks nothing; this
  // test does.
  int need = GameData::TotalStarsToUnlockWorld((level - 1) / Constants::LEVEL_PER_WORLD);
  if (GameData::TotalLevelStar() < need) {
    if (auto* box = NotEnoughStars::Setup(need)) box->Show();
    return;
  }
  if (level > Constants::MAX_LEVEL || !WorldMapController::LevelShipped(level)) return ShowComingSoon();
  bool restart = IsRestart(level);
  if (auto* map = WorldMapController::instance) map->LoadGamePlayScene(level);
  GameData::eventNoel = false;
  GameData::strNoel.clear();
  GameAnalytics::LogButtonClick("world_map", "level_event", "");
  GameAnalytics::LogLevelStart(level, GameData::SelectedCharacter(), "level_button", restart, "");
}

void ElementLevelBonus::Start() {
  // This decides the look alone. Whether the level can be entered is tested in PlayBonusLevel,
  // against the unlocked main level.
  bool open = GameData::LevelUnlockBonusMap() >= levelBonus;
  if (imgLock) imgLock->color = open ? Color::White() : Color{0.55f, 0.55f, 0.62f, 1};
  if (starRow) starRow->SetActive(open);
  int s = GameData::GetLevelStars(levelBonus, "_bonus");
  for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    if (stars[i]) stars[i]->color = i < s ? Color::White() : STAR_GREY;
}

void ElementLevelBonus::PlayBonusLevel() {
  // Bonus 1 needs the unlocked level to be at least 15 * 1 + 15 = 30, bonus 2 needs 45. Below that
  // the press is ignored.
  if (GameData::LevelUnlock() < Constants::LEVEL_PER_WORLD * levelBonus + Constants::LEVEL_PER_WORLD) return;
  if (!WorldMapController::LevelShipped(levelBonus, true)) return ShowComingSoon();
  GameData::selectedLevelBonus = levelBonus;
  if (auto* map = WorldMapController::instance) map->LoadGamePlaySceneLevelBonus(levelBonus);
  GameAnalytics::LogButtonClick("world_map", "level_bonus_" + std::to_string(levelBonus), "");
  // As the map has always stored it: the bonus level last entered (an earlier
  // one greys the later buttons' look again; entering them stays possible).
  GameData::SetLevelUnlockBonusMap(levelBonus);
}

// --- the strip ---------------------------------------------------------------------------

void WorldController::InitWorld(int w) {
  world = w;
  StartCoroutine(BuildButtons());
}

namespace {

// Makes every part a button may need, with the padlock, hard icon, boss and ball hidden; Init then
// turns on what the level calls for. The order of creation matters for parts that overlap.
ElementLevel* MakeLevelButton(GameObject* parent, Vec2 pos) {
  GameObject* go = kit::Node("Level", parent, pos, {150, 150});
  auto* face = go->AddComponent<engine::Image>("map_level_unlock");
  auto* button = go->AddComponent<engine::Button>();
  auto* e = go->AddComponent<ElementLevel>();
  e->objLock = face;
  e->txtLevel = kit::MakeText(go, "TxtLevel", "", {0, 6}, {120, 90}, 64, Color::White(), true, 5);
  auto* row = kit::Node("Stars", go, {0, -78}, {180, 60});
  e->parentStar = row;
  for (int i = 0; i < 3; ++i) {
    auto* s = kit::MakeImage(row, "Star" + std::to_string(i + 1), "star", {-58.f + 58.f * i, i == 1 ? -6.f : 4.f},
                             {i == 1 ? 62.f : 52.f, i == 1 ? 62.f : 52.f});
    s->preserveAspect = true;
    s->color = STAR_GREY;
    e->star.push_back(s);
  }
  auto* padlock = kit::MakeIcon(go, "Padlock", kit::IconKind::Lock, {52, -44}, 60);
  padlock->gameObject()->SetActive(false);
  auto* hard = kit::MakeImage(go, "HardIcon", "map_hard_unlock", {56, 58}, {62, 62});
  hard->gameObject()->SetActive(false);
  e->iconHardLock = hard;
  auto* boss = kit::MakeImage(go, "Boss", "map_boss1", {0, 128}, {120, 120});
  boss->gameObject()->SetActive(false);
  e->bossImage = boss;
  GameObject* ball = kit::Node("Character", go, {0, 96}, {120, 120});
  auto* sg = ball->AddComponent<engine::SkeletonGraphic>();
  sg->startingAnimation = "idle";
  e->character = sg;
  // Bobs the ball between y 96 and 116 for ever, 0.6 s each way. The link ends the endless tween
  // together with the ball.
  engine::Tween::LocalMoveY(ball->transform(), 116, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetLink(ball);
  ball->SetActive(false);
  // A handle rather than the bare pointer, so a press that comes after the button is destroyed
  // does nothing.
  kit::Bind(button, [h = Handle<ElementLevel>(e)] { if (h) h->LoadLevel(); });
  return e;
}

}  // namespace

// Adds one button per frame to spread the cost of opening the map. Each world runs its own
// routine, so the worlds fill side by side and not one after another.
engine::Routine WorldController::BuildButtons() {
  co_await engine::NextFrame();
  for (int i = 0; i < Constants::LEVEL_PER_WORLD; ++i) {
    // Tested again on every turn, because the world may be destroyed while the routine waits
    // between frames.
    if (!posLevel || !contentLevel) co_return;
    auto* mark = posLevel->transform().GetChild(i);
    // The markers made by BuildWorld give the place, found by index, so their order must be that
    // of the levels. ButtonPosition is the fallback when one is missing.
    Vec2 pos = mark ? mark->localPosition() : ButtonPosition(i);
    ElementLevel* e = MakeLevelButton(contentLevel.Get(), pos);
    // Levels count from 1 through all worlds: world index 2, button index 3 gives 2 * 15 + 3 + 1 =
    // 34.
    int level = world * Constants::LEVEL_PER_WORLD + i + 1;
    e->gameObject()->SetName("Level" + std::to_string(level));
    e->Init(level);
    co_await engine::NextFrame();
  }
}

// --- weather -------------------------------------------------------------------------------

void UiWeather::Start() {
  auto* rt = GetComponent<engine::RectTransform>();
  if (rt) {
    width_ = rt->SizeDelta().x;
    height_ = rt->SizeDelta().y;
  }
  const char* sprite = kind == Kind::Rain ? "fx_rain_drop" : kind == Kind::Leaves ? "fx_leaf" : "fx_snowflake";
  for (int i = 0; i < count; ++i) {
    Vec2 size = kind == Kind::Rain ? Vec2{8, 46} : kind == Kind::Leaves ? Vec2{40, 20} : Vec2{22, 22};
    float scale = engine::Random::Range(0.6f, 1.3f);
    // Pieces start spread over the whole area, so the weather is in full flow from the first frame
    // instead of coming in from the top.
    auto* img = kit::MakeImage(gameObject(), "Piece", sprite,
                               {engine::Random::Range(-width_ / 2, width_ / 2), engine::Random::Range(-height_ / 2, height_ / 2)},
                               size * scale);
    img->color = kind == Kind::Rain ? Color{1, 1, 1, 0.55f} : Color{1, 1, 1, 0.9f};
    Piece p;
    p.rt = img->gameObject()->GetComponent<engine::RectTransform>();
    // For rain the scale sets the speed as well as the size: a drop at 0.6 falls 540 units a
    // second, one at 1.3 falls 1170, so large drops seem nearer. Leaves and snow get a random
    // speed apart from their size.
    p.velocity = kind == Kind::Rain     ? Vec2{-60, -900 * scale}
                 : kind == Kind::Leaves ? Vec2{engine::Random::Range(-160.f, -60.f), -engine::Random::Range(60.f, 130.f)}
                                        : Vec2{engine::Random::Range(-30.f, 30.f), -engine::Random::Range(50.f, 110.f)};
    p.spin = kind == Kind::Rain ? 0 : engine::Random::Range(-120.f, 120.f);
    // A random point on the full circle in radians, so the pieces do not sway in step.
    p.phase = engine::Random::Range(0.f, 6.28f);
    // Tilts the drop along its path: 60 units sideways for 900 down is a slant of about 4 degrees.
    if (kind == Kind::Rain) img->gameObject()->transform().SetLocalRotation(-4);
    pieces_.push_back(p);
  }
}

void UiWeather::Update() {
  // Unscaled time keeps the weather moving when the game's time scale is changed or set to 0.
  float dt = engine::Time::unscaledDeltaTime();
  double t = engine::Time::unscaledTime();
  for (auto& p : pieces_) {
    if (!p.rt) continue;
    auto& tr = p.rt->transform();
    Vec2 pos = tr.localPosition();
    // The sway is added to the speed, not to the position. A swing of 40 units a second at 1.5
    // radians a second moves a piece about 40 / 1.5 = 27 units to either side.
    float sway = kind == Kind::Rain ? 0 : 40.f * std::sin(static_cast<float>(t) * 1.5f + p.phase);
    pos += Vec2{p.velocity.x + sway, p.velocity.y} * dt;
    // The tallest drop is 46 * 1.3, about 60 units, so half of it is 30: at 40 below the area it
    // is out of sight, and it comes back 30 above the top, just hidden. The new x is random so the
    // same pattern does not repeat.
    if (pos.y < -height_ / 2 - 40) pos = {engine::Random::Range(-width_ / 2, width_ / 2), height_ / 2 + 30};
    // Wind carries rain and leaves to the left, so a piece that drifts out there comes back one
    // width to the right, at the same height.
    if (pos.x < -width_ / 2 - 40) pos.x += width_;
    tr.SetLocalPosition(pos);
    if (p.spin != 0) tr.SetLocalRotation(tr.localRotation() + p.spin * dt);
  }
}

// --- the scene --------------------------------------------------------------------------------

namespace {

engine::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon, const std::string& label,
                            Vec2 pos, float size = 150) {
  auto* b = kit::MakeRoundButton(parent, name, "kit_button_secondary", pos, size);
  if (auto* img = b->GetComponent<engine::Image>()) img->type = engine::Image::Type::Sliced;
  auto* i = kit::MakeImage(b->gameObject(), "Icon", icon, {0, 8}, {size * 0.58f, size * 0.58f});
  i->preserveAspect = true;
  if (!label.empty()) kit::MakeText(b->gameObject(), "Label", label, {0, -size * 0.5f}, {size * 1.3f, 46}, 36, Color::White(), true, 3);
  return b;
}

template <typename Fn>
void OnClick(engine::Button* b, WorldMapController* map, Fn fn) {
  kit::Bind(b, [h = Handle<WorldMapController>(map), fn] { if (h) fn(*h); });
}

void BuildWorld(GameObject* content, int w) {
  // The node is 6 units wider than its step, so neighbouring landscapes overlap slightly and no
  // seam shows between them.
  GameObject* world = kit::Node("World" + std::to_string(w + 1), content, {WorldMapController::WORLD_WIDTH * w, 0},
                                {WorldMapController::WORLD_WIDTH + 6, 1080});
  auto* bg = world->AddComponent<engine::Image>(MapArt::ThemeSprite(w));
  bg->raycastTarget = false;
  // The weather of the world's theme, above the landscape and below the buttons.
  if (w == 0 || w == 1 || w == 3) {
    GameObject* sky = kit::Node("Weather", world, {0, 0}, {WorldMapController::WORLD_WIDTH, 1080});
    auto* weather = sky->AddComponent<UiWeather>();
    weather->kind = w == 0 ? UiWeather::Kind::Rain : w == 1 ? UiWeather::Kind::Leaves : UiWeather::Kind::Snow;
    weather->count = w == 0 ? 70 : 36;
  }
  // The path between the buttons.
  GameObject* path = kit::Node("Path", world, {0, 0}, {10, 10});
  for (int i = 0; i + 1 < Constants::LEVEL_PER_WORLD; ++i) {
    // Three dots at a quarter, a half and three quarters of the way between neighbouring buttons.
    // The loop stops one short of the last button, which has no next one: 15 buttons give 14 gaps
    // and 42 dots.
    Vec2 a = ButtonPosition(i), b = ButtonPosition(i + 1);
    for (int k = 1; k <= 3; ++k) {
      float f = k / 4.f;
      kit::MakeImage(path, "Dot", "map_path_dot", a + (b - a) * f, {24, 24});
    }
  }
  // Empty nodes that only mark places. BuildButtons reads them by index, and the buttons
  // themselves go under ContentLevel.
  GameObject* marks = kit::Node("PosLevel", world, {0, 0}, {10, 10});
  for (int i = 0; i < Constants::LEVEL_PER_WORLD; ++i) kit::Node("Pos" + std::to_string(i + 1), marks, ButtonPosition(i), {1, 1});
  GameObject* levels = kit::Node("ContentLevel", world, {0, 0}, {10, 10});
  auto* wc = world->AddComponent<WorldController>();
  wc->posLevel = marks;
  wc->contentLevel = levels;

  // The world's name on a ribbon.
  auto* ribbon = kit::MakeImage(world, "Title", "kit_ribbon", {0, 370}, {640, 120}, true);
  kit::MakeText(ribbon->gameObject(), "TxtWorld",
                Loc::Get("map_world", {{"WORLD", std::to_string(w + 1)}}) + "  " + Loc::Get("map_world_" + std::to_string(w + 1)),
                {0, 10}, {520, 70}, 44, Color::White(), true, 4);

  // The star gate: while the player's stars are short of the world's need, the
  // world is dimmed under a plate with the count (its buttons still answer, with
  // the not-enough-stars notice).
  int need = GameData::TotalStarsToUnlockWorld(w);
  if (w > 0 && GameData::TotalLevelStar() < need) {
    auto* dim = kit::MakeImage(world, "StarGateShade", "ui_white", {0, 0}, {WorldMapController::WORLD_WIDTH, 1080});
    dim->color = Color{0.08f, 0.04f, 0.16f, 0.35f};
    GameObject* gate = kit::Node("StarGate", world, {0, 95}, {380, 120});
    auto* plate = gate->AddComponent<engine::Image>("kit_inset");
    plate->type = engine::Image::Type::Sliced;
    plate->raycastTarget = false;
    kit::MakeIcon(gate, "Lock", kit::IconKind::Lock, {-130, 4}, 84);
    kit::MakeIcon(gate, "Star", kit::IconKind::Star, {-50, 0}, 60);
    kit::MakeText(gate, "TxtStars", std::to_string(GameData::TotalLevelStar()) + "/" + std::to_string(need), {70, 0},
                  {200, 70}, 50, Color::White(), true, 4);
  }

  // The bonus level of the world (worlds 2 to 5; bonus n opens after level 15 n + 15).
  if (w >= 1) {
    int n = w;
    GameObject* go = kit::Node("LevelBonus" + std::to_string(n), world, {-450, 335}, {110, 110});
    auto* img = go->AddComponent<engine::Image>("map_level_hard");
    // The fields are filled right after the component is added, since ElementLevelBonus::Start
    // reads levelBonus, the lock image and the stars.
    auto* b = go->AddComponent<engine::Button>();
    auto* e = go->AddComponent<ElementLevelBonus>();
    e->levelBonus = n;
    e->imgLock = img;
    kit::MakeText(go, "TxtBonus", "B" + std::to_string(n), {0, 6}, {100, 64}, 46, Color::White(), true, 4);
    kit::MakeText(go, "TxtLabel", Loc::Get("map_bonus"), {150, 6}, {180, 44}, 34, Color::White(), true, 3);
    GameObject* row = kit::Node("Stars", go, {0, -62}, {150, 50});
    e->starRow = row;
    for (int i = 0; i < 3; ++i) {
      auto* s = kit::MakeImage(row, "Star" + std::to_string(i + 1), "star", {-44.f + 44.f * i, 0}, {40, 40});
      s->preserveAspect = true;
      e->stars.push_back(s);
    }
    kit::Bind(b, [h = Handle<ElementLevelBonus>(e)] { if (h) h->PlayBonusLevel(); });
  }
  // Comes last, when posLevel and contentLevel are set, because the routine it starts gives up if
  // either is missing.
  wc->InitWorld(w);
}

}  // namespace

// Creates the whole scene by code. The strip is made before the bars and side buttons; these hang
// on the root and not on the strip, so they stay in place while it scrolls.
void WorldMapController::Build() {
  // The sprite recipes are registered before any image below asks for one by name.
  MapArt::Register();
  LifeRefillController::Ensure();
  LoadNewSceneController::Get();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.4f);

  GameObject* root = GameObject::Create("WorldMap");
  root->AddComponent<engine::Canvas>()->sortingOrder = 0;
  auto* back = kit::Node("Backdrop", root, {0, 0}, {1920, 1080});
  back->GetComponent<engine::RectTransform>()->Stretch();
  back->AddComponent<engine::Image>("ui_white")->color = Color::Rgb(0x2B1B4E);
  GameObject* content = kit::Node("ContentWorld", root, {0, 0}, {10, 10});
  // The first and last landscapes run on past the strip's ends, so no edge shows.
  for (auto [x, theme] : {std::pair{-WORLD_WIDTH * 0.5f - 200, 0}, std::pair{WORLD_WIDTH * (WORLDS - 0.5f) + 200, WORLDS - 1}}) {
    // Each edge is 400 wide with its centre 200 outside the strip, so it starts exactly where the
    // last landscape ends and reaches 400 further, more than the 300 a drag can pull.
    auto* edge = kit::MakeImage(content, "Edge", MapArt::ThemeSprite(theme), {x, 0}, {400, 1080});
    edge->color = Color{0.85f, 0.85f, 0.9f, 1};
  }
  for (int w = 0; w < WORLDS; ++w) BuildWorld(content, w);

  // The component is added before its fields are filled, which is why its methods test each
  // pointer before use.
  auto* map = root->AddComponent<WorldMapController>();
  map->contentWorld = content->GetComponent<engine::RectTransform>();
  root->AddComponent<MapDrag>()->map = map;

  // The top bar: stars, coins, gems, lives and the add-life button.
  GameObject* bar = kit::Node("TopBar", root, {0, 470}, {1920, 130});
  kit::MakeImage(bar, "Shade", "ui_white", {0, 10}, {1920, 150})->color = Color{0.1f, 0.05f, 0.2f, 0.35f};
  // Stars get their number here and have no listener, while the "0" of coins, gems and lives is
  // only a start value that OnEnable's code replaces.
  map->txtStars = kit::MakeCounter(bar, "Stars", kit::IconKind::Star, std::to_string(GameData::TotalLevelStar()), {-760, 0}, 230);
  map->txtCoins = kit::MakeCounter(bar, "Coins", kit::IconKind::Coin, "0", {-330, 0}, 300);
  OnClick(kit::MakeRoundButton(bar, "BtnAddCoin", "kit_button_primary", {-165, 0}, 70), map, [](auto& m) { m.AddCoinClick(); });
  map->txtGems = kit::MakeCounter(bar, "Gems", kit::IconKind::Gem, "0", {70, 0}, 280);
  OnClick(kit::MakeRoundButton(bar, "BtnAddGem", "kit_button_primary", {225, 0}, 70), map, [](auto& m) { m.AddGemClick(); });
  GameObject* lives = kit::Node("Lives", bar, {560, 0}, {420, 120});
  GameObject* heart = kit::Node("HeartCount", lives, {-60, 0}, {300, 110});
  map->txtLife = kit::MakeCounter(heart, "Life", kit::IconKind::Life, "0", {0, 0}, 260);
  map->heartCount = heart;
  GameObject* unlimited = kit::Node("UnlimitedLife", lives, {-60, 0}, {300, 110});
  kit::MakeImage(unlimited, "Icon", "icon_unlimited_life", {-100, 0}, {90, 90})->preserveAspect = true;
  kit::MakeText(unlimited, "Txt", Loc::Get("lives_unlimited"), {40, 0}, {220, 60}, 34, Color::White(), true, 3);
  unlimited->SetActive(false);
  map->unlimitedLife = unlimited;
  GameObject* countdown = kit::Node("LifeRefillCountdown", lives, {-40, -82}, {220, 50});
  countdown->AddComponent<engine::Image>("kit_inset")->type = engine::Image::Type::Sliced;
  map->txtLifeRefillCountdown = kit::MakeText(countdown, "TxtLifeRefillCountdown", "", {0, 0}, {200, 44}, 34, Color::White(), true, 3);
  map->objLifeRefillCountdown = countdown;
  auto* addLife = kit::MakeRoundButton(lives, "BtnAddLife", "kit_button_primary", {130, 0}, 86);
  // Shares its spot under the counter with the refill countdown. The countdown shows only at 0
  // lives, when AddLifeClick opens the popup instead of asking for a video.
  auto* noVideo = kit::MakeText(lives, "TxtNoVideo", Loc::Get("common_no_video"), {60, -82}, {360, 46}, 30, Color::White(), true, 3);
  noVideo->gameObject()->SetActive(false);
  map->objNoVideo = noVideo->gameObject();
  auto* video = kit::MakeImage(addLife->gameObject(), "VideoIcon", "icon_video", {30, -28}, {46, 46});
  map->objVideoAdIcon = video->gameObject();
  OnClick(addLife, map, [](auto& m) { m.AddLifeClick(); });
  for (auto* plus : {bar->transform().Find("BtnAddCoin"), bar->transform().Find("BtnAddGem"), addLife->gameObject()->transform().parent()->Find("BtnAddLife")})
    if (plus) kit::MakeText(plus->gameObject(), "Plus", "+", {0, 4}, {60, 60}, 56, Color::White(), true, 3);

  // Side buttons: shop, characters and spin on the left; Christmas and the scroll button on the right.
  OnClick(RoundButton(root, "BtnShop", "icon_coin", Loc::Get("home_shop"), {-840, 190}), map, [](auto& m) { m.ShopClick(); });
  OnClick(RoundButton(root, "BtnCharacters", "icon_character", Loc::Get("shop_title"), {-840, -10}), map,
          [](auto& m) { m.ShopCharacterClick(); });
  auto* spin = RoundButton(root, "BtnSpin", "icon_free_spin", Loc::Get("home_spin"), {-840, -210});
  OnClick(spin, map, [](auto& m) { m.SpinClick(); });
  auto* dot = kit::MakeImage(spin->gameObject(), "NotiSpin", "ui_round", {52, 52}, {36, 36});
  dot->color = Color::Rgb(0xFF3B3B);
  // Left as built until ShowSpinDot sets it, in Start and again each time the spin box closes.
  map->notiSpin = dot->gameObject();
  OnClick(RoundButton(root, "BtnChristmas", "icon_item_heart", Loc::Get("map_christmas"), {840, 190}), map,
          [](auto& m) { m.ShowPopupNoel(); });
  OnClick(RoundButton(root, "BtnScroll", "map_marker", "", {840, -210}, 130), map, [](auto& m) { m.SrcollMapCurrent(); });
  // Golden time: the button while its start is near, and the time left under the unlimited sign.
  auto* golden = RoundButton(root, "BtnGoldenTime", "icon_unlimited_life", Loc::Get("golden_time_title"), {840, -10});
  OnClick(golden, map, [](auto& m) { m.ClickUnlimitedLife(); });
  auto* pill = kit::MakeImage(golden->gameObject(), "TimePill", "kit_inset", {0, 60}, {180, 44}, true);
  auto* goldenTime = kit::MakeText(pill->gameObject(), "TxtTime", "", {0, 0}, {170, 40}, 28, Color::White(), true, 3);
  golden->gameObject()->SetActive(false);
  auto* timeLeft = kit::MakeText(unlimited, "TxtTimeLeft", "", {0, -82}, {300, 44}, 30, Color::White(), true, 3);
  auto* goldenController = GameObject::Create("GoldenTimeController", root)->AddComponent<GoldenTimeController>();
  goldenController->btnGoldenTime = golden->gameObject();
  goldenController->txtTime = goldenTime;
  goldenController->txtTimeCountDownUnlimited = timeLeft;
  // Home: the bottom-left corner, clear of the side columns and the world arrows.
  HomeArt::Register();
  OnClick(RoundButton(root, "BtnHome", "icon_home", Loc::Get("map_home"), {-840, -400}), map, [](auto& m) { m.BackMainHome(); });
  OnClick(kit::MakeRoundButton(root, "BtnPrevWorld", "ui_arrow_left", {-700, -440}, 100), map, [](auto& m) { m.ScrollWorld(-1); });
  OnClick(kit::MakeRoundButton(root, "BtnNextWorld", "ui_arrow_right", {700, -440}, 100), map, [](auto& m) { m.ScrollWorld(1); });

  // Play: the current level.
  auto* play = kit::MakeButton(root, "BtnPlay", Loc::Get("map_play"), kit::ButtonStyle::Primary, "", {0, -445}, {440, 140});
  map->txtPlay = kit::MakeText(play->gameObject(), "TxtLevel", "", {0, -72}, {300, 44}, 32, Color::White(), true, 3);
  OnClick(play, map, [](auto& m) { m.PlayGame(); });
}

}  // namespace game
