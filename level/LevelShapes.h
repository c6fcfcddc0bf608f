#pragma once
// The collider a Tiled object's shape stands for: rectangles become boxes,
// ellipses circles (their mean radius), polygons polygons and polylines edges;
// on a ground layer polygons and polylines become chains, so the ball rolls
// over seams without snagging. Points get no collider.
#include "engine/core/GameObject.h"
#include "level/TiledMap.h"

namespace game {

class LevelShapes {
 public:
  static void Attach(engine::GameObject& object, const TiledObject& shape, bool ground, bool trigger);
};

}  // namespace game
