#pragma once
// LevelHud: what the level controller and the ball ask of the in-level HUD.
// The HUD (hud/UIGameController) implements it and registers while it lives;
// play code asks `LevelHud::Current()` (null without a HUD) and never names
// the HUD's classes, so the HUD can depend on play and not the reverse.
namespace game {

class LevelHud {
 public:
  /// The HUD of the running level, or null.
  static LevelHud* Current();

  /// Shows or hides the movement and jump buttons (run levels hide them).
  virtual void EnableBtn(bool enable) = 0;
  virtual void ShowPanelRevive() = 0;
  /// The level is won: the end-of-level chain (keys banked by the attempt).
  virtual void ShowComplete(int level, int rewardCoin) = 0;
  virtual void ShowWarningLevelRun() = 0;
  /// The playing character changed its look.
  virtual void ShowCharacter() = 0;

 protected:
  LevelHud() = default;
  ~LevelHud() = default;
  static void SetCurrent(LevelHud* hud);
};

}  // namespace game
