#pragma once
// The measurable rules of a fair, designed level, checked on its map and on a
// replay of its solution: a safe run-up after every checkpoint, every hazard
// on screen long enough before the ball can touch it, no stretch of the course
// repeating another, coins and a score, the map's `idea`, and a finish gate
// that is not a checkpoint. Each finding names the map, the object and the
// number. The level checker (tools/CheckLevels.cpp) runs them; docs/levels.md
// states the rules for designers.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Json.h"
#include "level/TiledMap.h"

namespace game {

class LevelLint {
 public:
  static constexpr float SAFE_RUN_UP = 8.f;      ///< metres after a checkpoint with no hazard
  static constexpr float RUN_UP_BAND = 6.f;      ///< hazards this far above or below a checkpoint count
  static constexpr float LOOK_AHEAD = 1.f;       ///< seconds a hazard is on screen before a touch
  static constexpr float TOUCH_MARGIN = 0.1f;    ///< beyond the ball's radius: "can touch it"
  static constexpr float BALL_RADIUS = 0.325f;
  static constexpr float STRETCH = 20.f;         ///< length of a course window compared with the others
  static constexpr int STRETCH_MIN_OBJECTS = 3;  ///< emptier windows are plain run, not a stretch

  /// An axis-aligned world box.
  struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    void Add(engine::Vec2 p);
    void Add(const Box& b);
    float DistanceTo(engine::Vec2 p) const;
  };

  /// The object's tag: its `tag` property, else its class's default tag.
  static std::string TagOf(const TiledObject& o);
  /// Whether it hurts or kills the ball (spikes, saws, enemies, pits, water, bombs, lasers, ...).
  static bool IsHazard(const TiledObject& o);
  /// A `CheckPoint`-tagged sensor or a `CheckRevive`.
  static bool IsCheckpoint(const TiledObject& o);
  /// The world box of the shape (rotation applied).
  static Box ShapeBox(const TiledObject& o);
  /// The shape's box grown by where the element travels (waypoints, a chain's reach).
  static Box ReachBox(const TiledMap& map, const TiledObject& o);

  /// Every rule a map alone shows: run-up, repeats, coins and score, idea, goal.
  static std::vector<std::string> Check(const TiledMap& map);
  /// The look-ahead rule over a replay's sightings, as the runner reports them:
  /// [{"id", "name", "seen", "near"}] in seconds of play (-1: never).
  static std::vector<std::string> CheckSightings(const TiledMap& map, const engine::Json& hazards);
  /// Short name of the map for messages.
  static std::string MapName(const TiledMap& map);
};

}  // namespace game
