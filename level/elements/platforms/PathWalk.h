#pragma once
// What the moving elements share: a path of waypoints walked back and forth
// (0, 1, ..., n-1, n-2, ..., 0, 1, ...), and the riders a platform carries.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

/// Waypoints written in a Tiled string property as "x,y x,y ..." (metres,
/// relative to where the element is placed).
std::vector<engine::Vec2> ParseWaypoints(const std::string& text, engine::Vec2 origin);

/// Turns `index` at the ends of a path of `count` points: walking up until the
/// last point, then down until the first.
void PingPong(int& index, bool& up, int count);

/// Moves `from` toward `to` by at most `step` (never past it).
engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float step);

/// The bodies resting on a platform, carried as if they were its children.
/// The ball, whose controller owns its horizontal speed, is moved sideways with
/// the platform and takes the platform's vertical speed; a crate takes the
/// platform's changes of speed. Neither lags, slides off nor hops: the contact
/// never has to push them, so riding looks the same at any platform speed.
class Riders {
 public:
  // Room for a few riders from the start: boarding in play never allocates.
  Riders() { bodies_.reserve(4); }
  /// Collision enter: the ball or a crate (layer Box) above `platformY` boards.
  void Enter(engine::Collision2D& c, float platformY, bool ballOnly = false);
  void Exit(engine::Collision2D& c);
  /// Carries every rider along a platform step of `delta` at `velocity` (call in the
  /// physics step that moves the platform by it).
  void Carry(engine::Vec2 delta, engine::Vec2 velocity);
  bool Has(const engine::GameObject* o) const;
  bool Empty() const { return bodies_.empty(); }
  void Clear() { bodies_.clear(); }

  /// A rider moving up faster than the platform by more than this is leaving it (a jump, a throw).
  static constexpr float LEAVING = 0.5f;

 private:
  std::vector<engine::Handle<engine::Rigidbody2D>> bodies_;
  engine::Vec2 lastVelocity_;
};

}  // namespace game
