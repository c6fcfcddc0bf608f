#pragma once
// The engine's art made by code: particles, UI pieces and the ball's parts,
// registered as sprite recipes under their names (see README for the list),
// and shape helpers for recipes. The game's own art lives in art/. Any of them
// can be replaced by a PNG of the same name.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Painter;

class Art {
 public:
  /// Registers every built-in recipe (Sprites does this on first use).
  static void RegisterBuiltins();
  /// Names of the built-in single sprites (ball skins come on top).
  static const std::vector<std::string>& BuiltinNames();

  // Shape helpers shared by recipes (art units, centred on `c`).
  static std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points = 5, float rotationDeg = 90);
  static std::vector<Vec2> HeartPoints(Vec2 c, float size);
  static std::vector<Vec2> BoltPoints(Vec2 c, float size);
  static std::vector<Vec2> GemPoints(Vec2 c, float size);
};

}  // namespace engine
