#pragma once
// The world map (scene 1): a strip of five worlds of 15 level buttons each
// (one world is 1656.69 canvas units wide), bonus-level buttons, and a top bar
// with coins, gems and lives. The map keeps no state of its own: every look is
// derived from the player data when the scene loads, and reloading the scene
// (the back key and the house button, which open the home screen over it) rebuilds it.
#include <string>
#include <vector>

#include "core/BaseScene.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game {

class WorldMapController : public BaseScene {
 public:
  static constexpr float WORLD_WIDTH = 1656.69f;
  static inline WorldMapController* instance = nullptr;
  engine::Handle<engine::Text> txtCoins, txtGems, txtLife, txtLifeRefillCountdown, txtStars;
  engine::Handle<engine::GameObject> objLifeRefillCountdown, objVideoAdIcon, notiSpin, unlimitedLife, heartCount, objNoVideo;
  engine::Handle<engine::RectTransform> contentWorld;
  engine::Handle<engine::Text> txtPlay;

  /// The scene's builder.
  static void Build();

  // Buttons.
  void PlayGame();
  void SpinClick();
  void ShopClick();
  void ShopCharacterClick();
  void AddCoinClick();
  void AddGemClick();
  void AddLifeClick();
  void ClickUnlimitedLife();
  void ShowPopupNoel();
  void SrcollMapCurrent();
  /// The arrows: one world to the left (-1) or right (+1).
  void ScrollWorld(int step);
  /// Moves the strip to world `world` over `seconds`.
  void ScrollTo(int world, float seconds);
  void BackMainHome();
  /// The back key with no box open: to the home screen (nothing while the home screen is up).
  void OnEscapeWhenStackBoxEmpty() override;

  /// Enters gameplay for main level `level` through the transition overlay.
  void LoadGamePlayScene(int level);
  void LoadGamePlaySceneLevelBonus(int level);
  void SetUnlimitedLife();
  void InactiveUnlimitedLife();
  /// The spin button's dot: a free spin (the day's or a ticket) waits.
  void ShowSpinDot();
  void OnLifeRewardedVideoClosed(bool success);
  /// No video to show: offline the no-internet notice, otherwise a short note.
  void OnLifeRewardedVideoNotAvailable();

  /// The lives check of every start: false (and the refill box opened) without lives.
  static bool CheckLives();
  /// Whether the map file of a level is shipped; without it the coming-soon notice opens.
  static bool LevelShipped(int level, bool bonus = false);
  /// The strip's x for world index `world` (clamped to the last world).
  static float WorldX(int world);
  /// The world shown now (from the strip's position).
  int ShownWorld() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowLives();
  std::vector<engine::Subscription> subs_;
  int scrollTarget_ = -1;
};

/// A finger or mouse drag anywhere on the map moves the strip; on release it
/// settles on the nearest world (or the next one after a clear swipe).
class MapDrag : public engine::PointerHandler {
 public:
  engine::Handle<WorldMapController> map;
  bool AcceptsScrollDrag() const override { return isActiveAndEnabled(); }
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  float startX_ = 0;
};

/// One level button of the strip.
class ElementLevel : public engine::Component {
 public:
  engine::Handle<engine::Text> txtLevel;
  std::vector<engine::Handle<engine::Image>> star;
  engine::Handle<engine::Image> objLock, iconHardLock, bossImage;
  engine::Handle<engine::GameObject> parentStar;
  engine::Handle<engine::SkeletonGraphic> character;
  int level = 0;

  void Init(int level);
  void LoadLevel();
  void SetCharacter();
  void OnDisable() override { characterSub_.Reset(); }

 private:
  engine::Subscription characterSub_;
};

/// A bonus level's button: open once LevelUnlock reaches 15 n + 15.
class ElementLevelBonus : public engine::Component {
 public:
  int levelBonus = 1;
  engine::Handle<engine::Image> imgLock;
  std::vector<engine::Handle<engine::Image>> stars;
  engine::Handle<engine::GameObject> starRow;
  void Start() override;
  void PlayBonusLevel();
};

/// The strip builder: one world template per world, its buttons one per frame.
class WorldController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> posLevel, contentLevel;
  int world = 0;
  void InitWorld(int world);

 private:
  engine::Routine BuildButtons();
};

/// Weather drawn over a world: drops, leaves or flakes drifting down the screen.
class UiWeather : public engine::Component {
 public:
  enum class Kind { Rain, Leaves, Snow };
  Kind kind = Kind::Rain;
  int count = 40;
  void Start() override;
  void Update() override;

 private:
  struct Piece {
    engine::Handle<engine::RectTransform> rt;
    engine::Vec2 velocity;
    float spin = 0;
    float phase = 0;
  };
  std::vector<Piece> pieces_;
  float width_ = 1700, height_ = 1080;
};

}  // namespace game
