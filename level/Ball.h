#pragma once
// Ball: what level elements, enemies and bosses may do to the player's ball.
// The play module implements it; an element asks `Ball::Current()` (null
// outside a level, or once the scene is going) and never reaches the ball's
// component directly:
//
//   if (auto* ball = Ball::Current(); ball && ball->Object() == other.gameObject()) ball->Hurt(1);
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

/// Something the ball's ground probe can stomp (the enemies' hit colliders).
class Stompable {
 public:
  virtual ~Stompable() = default;
  virtual void Hurt(int damage) = 0;
};

/// Something an explosion or a crushing element destroys at once (enemies).
class Blastable {
 public:
  virtual ~Blastable() = default;
  virtual void Blast() = 0;
};

class Ball {
 public:
  /// The ball of the running level, or null.
  static Ball* Current();

  /// Loses hit points, with the short hurt lock and a knockback (ignored while protected).
  virtual void Hurt(int damage) = 0;
  /// Hurt by something at x = sourceX: the knockback points away from it.
  virtual void HurtFrom(float sourceX, int damage) = 0;
  /// Dies at once (ignored while protected).
  virtual void Kill() = 0;
  /// Dies with the ball's normal death sequence (a fall, a crush).
  virtual void Die() = 0;
  /// Bounces off an enemy it stomped.
  virtual void Bounce() = 0;
  /// The landing puff and camera kick of a stomp.
  virtual void Impact() = 0;
  /// Shielded or dashing (abilities and items included): hurts are ignored.
  virtual bool Protected() const = 0;
  /// Not dead and not finished.
  virtual bool Alive() const = 0;
  /// Damage one stomp does to an enemy.
  virtual int Damage() const = 0;
  virtual engine::Vec2 Position() const = 0;
  /// The ball's object (compare it with what a trigger touched) and body.
  virtual engine::GameObject* Object() = 0;
  virtual engine::Rigidbody2D* Body() = 0;
  /// Stops the ball's controls (a rewarded video starts over the level).
  virtual void StopControl() = 0;
  /// Holds back (or releases) the ball's run, e.g. while a lift or tube carries it.
  virtual void SetStopMove(bool on) = 0;
  virtual bool StopMove() const = 0;
  /// The way the player steers: -1 left, 0 none, 1 right (a boat follows it).
  virtual int InputDirection() const = 0;
  /// The render sorting layer of the ball's body ("Player", or "Default" inside a tube).
  virtual void SetSortingLayer(const std::string& layer) = 0;

 protected:
  Ball() = default;
  ~Ball() = default;
  /// The implementation registers itself while it lives.
  static void SetCurrent(Ball* ball);
};

}  // namespace game
