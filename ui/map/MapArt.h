#pragma once
// The art of the world map and the loading screens, made by code: the level
// button faces (open, locked, hard), the hard-level markers, the five boss
// portraits, the path dots and the marker pin. Each is a sprite recipe under
// its name, so a PNG of the same name in assets/sprites/ replaces it. The
// world landscapes and the weather effects are shared with the gameplay scene
// and live in art/WorldArt; Register() registers them too.
#include <string>

namespace game {

class MapArt {
 public:
  static constexpr int THEMES = 5;
  /// Registers the recipes and templates, the world themes included (idempotent).
  static void Register();
  /// The landscape sprite of a theme: "bg_theme" + (index + 1) for index 0..4.
  static std::string ThemeSprite(int themeIndex);
};

}  // namespace game
