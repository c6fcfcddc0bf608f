#pragma once
// The five world landscapes and the weather, made by code and shared by the
// world map, the loading screens and the gameplay background. Themes are
// sprite recipes ("bg_theme1".."bg_theme5": meadow, autumn forest, desert
// temples, ice peaks, night factory; a PNG of the same name in
// assets/sprites/ replaces one) and templates ("BG/Theme1".."BG/Theme5": a
// sprite renderer on the Background layer, behind everything a level draws).
// The weather effects are templates too ("Fx/Rain2D", "Fx/BlowingLeaves",
// "Fx/SnowSpinny": a looping particle system meant to hang under the gameplay
// camera, emitting above the view).
#include <string>

namespace game {

class WorldArt {
 public:
  static constexpr int THEMES = 5;
  /// World units a theme's picture is high (its width is 16:9 of that).
  static constexpr float THEME_HEIGHT = 10.8f;
  static constexpr float THEME_WIDTH = THEME_HEIGHT * 16 / 9;
  static constexpr const char* RAIN = "Fx/Rain2D";
  static constexpr const char* LEAVES = "Fx/BlowingLeaves";
  static constexpr const char* SNOW = "Fx/SnowSpinny";

  /// Registers the recipes and templates (idempotent).
  static void Register();
  /// "bg_theme" + (index + 1): the sprite of theme index 0..4.
  static std::string ThemeSprite(int themeIndex);
  /// "BG/Theme" + (index + 1): the template of theme index 0..4.
  static std::string ThemeTemplate(int themeIndex);
  /// The weather a world may have: rain, blowing leaves, "" (none), snow, "" by world index.
  static std::string WeatherOf(int world);
};

}  // namespace game
