#pragma once
// The art of the world map and the loading screens, made by code: one
// landscape per world theme ("bg_theme1".."bg_theme5": meadow, autumn forest,
// desert temples, ice peaks, night factory), the level button faces (open,
// locked, hard), the hard-level markers, the five boss portraits and the
// weather pieces. Each is a sprite recipe under its name, so a PNG of the same
// name in assets/sprites/ replaces it. The themes are also templates
// ("BG/Theme1".."BG/Theme5": a sprite renderer on the Background layer) and
// the weather effects are templates ("Fx/Rain2D", "Fx/BlowingLeaves",
// "Fx/SnowSpinny": particle systems for the gameplay camera).
#include <string>

namespace game {

class MapArt {
 public:
  static constexpr int THEMES = 5;
  /// Registers the recipes and templates (idempotent).
  static void Register();
  /// "bg_theme" + (index + 1) for index 0..4.
  static std::string ThemeSprite(int themeIndex);
  /// "Fx/Rain2D", "Fx/BlowingLeaves", "" (no weather), "Fx/SnowSpinny", "" by world index.
  static std::string WeatherOf(int world);
};

}  // namespace game
