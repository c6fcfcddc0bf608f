#pragma once
// Generated art of the moving platforms, force elements and hazards: each a
// sprite recipe drawn by code (a PNG of the same name overrides it).
namespace game {

class MechanismArt {
 public:
  /// Registers every recipe with the sprite registry (idempotent).
  static void Register();
};

}  // namespace game
