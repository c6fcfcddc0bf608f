#pragma once
// Generated art of the pickups, props and enemies: the sprite recipes (each
// one unit square, drawn by code; a PNG of the same name overrides it) and a
// helper that puts a sprite of a given size on an element.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Painter;
class SpriteRenderer;
struct ArtRecipe;
}

namespace game {

class ElementArt {
 public:
  /// Registers every recipe with the sprite registry (idempotent).
  static void Register();
  /// The recipe of a one-unit square sprite (128 px, painted on a 64-unit
  /// canvas), the shape every generated element, mechanism and icon uses.
  static engine::ArtRecipe SquareRecipe(std::function<void(engine::Painter&)> paint);
  /// Adds a child "Art" drawing `sprite` stretched to `size` world units.
  static engine::SpriteRenderer* AttachBox(engine::GameObject& owner, const std::string& sprite, engine::Vec2 size,
                                           int sortingOrder);
  /// The art child's renderer, if the element has one.
  static engine::SpriteRenderer* Find(engine::GameObject& owner);
};

}  // namespace game
