#pragma once
// UIGameController: the in-level HUD. The star progress bar and its markers,
// coins, keys, lives or the unlimited-lives badge, the move buttons, the black
// fade, pause, and the level controller's way to the popups (revive, the
// end-of-level chain, level complete). Its state is plain data so it works
// headless; the presentation layer draws it.
#include <array>
#include <string>

#include "core/BaseScene.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "play/LevelHud.h"

namespace game {

class UIGameController : public BaseScene, public LevelHud {
 public:
  static inline UIGameController* instance = nullptr;
  static constexpr std::array<const char*, 5> BACKGROUND_MUSICS = {
      "BackgroundSpring", "BackgroundTemple", "BackgroundFactory", "BackgroundIce", "BackgroundNoel"};

  struct StarMarker {
    float x = 0;           // local x on the bar
    bool reached = false;  // no longer grey
    bool glow = false;     // the glow (first child) shows
  };
  std::array<StarMarker, 3> star;
  float processStarX = 0;      // the bar's local x (its centre)
  float processStarWidth = 600;  // the bar's width
  float process = 0;           // the bar's fill (may pass 1)
  bool starBarVisible = true;
  std::string txtCoins;
  std::string txtKeyCollected;
  bool keyCollectedShown = false;
  bool btnMoveLVisible = true, btnMoveRVisible = true;
  bool panelFadeBlackVisible = false;
  bool imgUnlimtedVisible = false;
  std::string textLife;
  /// The skin of the character playing (the lent one while lent), pictured in the HUD.
  std::string character;
  std::string musicPlaylist;
  engine::Handle<engine::GameObject> warningLevelRun;
  int oldStar = 0;
  /// The keys taken in the won level, remembered for the level-complete popup.
  int keysTakenForComplete = 0;

  /// At creation: becomes the instance and the level's HUD, listens to the
  /// attempt (score, keys, star thresholds), shows the coins and the character.
  void Awake() override;
  /// First frame: listens to coins and items, starts the music, the lives badge.
  void Start() override;
  /// Every frame: the pause key (the play buttons go through PlayInput).
  void Update() override;
  /// When the scene goes: stops the music and the listeners.
  void OnDestroy() override;

  void SetProcess(int curScore);
  void SetTextKeyCollected(int key);
  void SetStar(float perStar1, float perStar2, float perStar3);
  void EnableBtn(bool enable) override;
  void FadeBlack();
  void SetUnlimitedLife();
  void PauseGame();
  void OnEscapeWhenStackBoxEmpty() override;
  void ShowPanelRevive() override;
  void ShowComplete(int level, int rewardCoin) override;
  void ShowLevelCompletePopup(int level, int rewardCoin, int keys);
  void ShowCharacter() override;
  void ShowWarningLevelRun() override;

 private:
  void RefreshCoins();
  std::vector<engine::Subscription> listeners_, attempt_;
  engine::RoutineHandle barTween_;
};

}  // namespace game
