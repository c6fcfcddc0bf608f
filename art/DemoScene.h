#pragma once
// A gallery of the presentation layer: the ball skins and faces, pickups,
// hazards, tiles, shapes, lines, texts and particles in the world, and every
// UI widget with a few tweens over it. `ballquest --scene demo` opens it;
// `ballquest --screenshot demo.png --scene demo` saves a picture of it.
namespace game {

class DemoScene {
 public:
  static constexpr int BUILD_INDEX = 90;
  static constexpr const char* NAME = "demo";
  /// Registers the scene under BUILD_INDEX.
  static void Register();
  /// Builds the scene's objects into the active scene.
  static void Build();
};

}  // namespace game
