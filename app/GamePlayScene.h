#pragma once
// The gameplay scene (build index 2): camera, HUD, level controller and ball.
// The level controller then loads the level map chosen in GameData.
namespace game {

class GamePlayScene {
 public:
  /// The scene's builder (runs inside the scene load's build scope).
  static void Build();
  /// Registers the gameplay effects templates ("Fx/Death").
  static void RegisterEffects();
};

}  // namespace game
