#pragma once
// Watches a level run for the level checker's look-ahead rule: for every
// hazard of the map, the first moment any part of it is inside the real
// camera's view and the first moment the ball comes within touching distance,
// in seconds of play. Measured after each frame, so a fixed-camera arena is
// measured as exactly as a following camera.
#include <map>
#include <memory>

#include "engine/platform/Json.h"
#include "level/TiledMap.h"

namespace game {

class LookAheadWatch {
 public:
  /// Starts watching the hazards of `map` (the map the run plays).
  static void Begin(std::shared_ptr<const TiledMap> map);
  /// After a frame: notes what the camera shows and what the ball touches.
  static void Frame();
  /// [{"id", "name", "kind", "seen", "near"}] for each hazard seen or come near (-1: never).
  static engine::Json Report();
  static void Reset();
};

}  // namespace game
