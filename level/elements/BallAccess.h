#pragma once
// BallAccess: the one door through which the moving platforms, force elements
// and hazards reach the ball and the level attempt. Keeping every such reach
// here means a change in how the game exposes its ball touches this file only.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class BallAccess {
 public:
  /// The ball's object, or null when the scene has none.
  static engine::GameObject* Object();
  /// Whether `o` is the ball's own body object (tagged "Player").
  static bool Is(const engine::GameObject* o);
  /// The ball exists, is not dead and the attempt has not ended in death.
  static bool Alive();
  static engine::Vec2 Position();
  static engine::Vec2 Velocity();
  static engine::Rigidbody2D* Body();

  /// One hit point (or `points`) with the usual knockback away from `from`.
  static void Hurt(int points, engine::Vec2 from);
  /// Death with the ball's normal death sequence.
  static void Die();
  /// All hit points at once, unless protected.
  static void DieInstant();
  /// Shielded or dashing: hurts and instant deaths are ignored.
  static bool Protected();
  /// Holds back (or releases) the automatic run of a run level.
  static void SetStopMove(bool on);
  /// The way the player steers: -1 left, 0 none, 1 right.
  static int InputDirection();
  static bool StopMove();
  /// Render sorting layer of the ball's body ("Player", or "Default").
  static void SetSortingLayer(const std::string& layer);
  /// Stops the ball's vertical motion and pushes it up by `force` (a bounce).
  static void BounceUp(float force);
  /// Wires cannot hurt the selected character (Chuck Bolt).
  static bool ImmuneToWires();
  /// Shakes the main camera a little (explosions).
  static void ShakeCamera(float trauma);
};

}  // namespace game
