#pragma once
// Things the ball rides: the path platform, the lift and its lever, spinning
// blocks (and the one that hurts), the drifting balloon and the boat. Each is
// a kinematic body moved by velocity, so the physics sees its motion; riders
// are carried by the platform's own displacement (see Riders).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "level/elements/platforms/PathWalk.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

/// Platform that walks its waypoints back and forth while the ball is alive and near.
class MoveObject : public engine::Component {
 public:
  std::string vtMove;  // "x,y x,y ..." relative to the placed position
  int index = 0;
  float speed = 2;
  float distance = 7;
  bool moveRepeat = true;  // the walk ping-pongs either way
  bool canMove = true;
  bool inscrea = true;

  std::vector<engine::Vec2> points;
  Riders riders;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionExit2D(engine::Collision2D& c) override;

 private:
  engine::Rigidbody2D* rb_ = nullptr;
};

/// Lift between `start` and `end`, worked by an AxisRemote; stops within 0.2 of its target height.
class Elevator : public engine::Component {
 public:
  engine::Handle<engine::GameObject> wheel;
  bool moveDown = false;
  bool canMove = false;
  engine::Handle<engine::GameObject> start;
  engine::Handle<engine::GameObject> end;
  float speed = 6;

  static constexpr float STOP_RANGE = 0.2f;
  Riders riders;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionExit2D(engine::Collision2D& c) override;

 private:
  engine::Rigidbody2D* rb_ = nullptr;
  engine::Vec2 startPos_, endPos_;
  bool hasEnd_ = false;
};

/// Lever the ball rolls through: rolling right sends the lift down, rolling left brings it up.
class AxisRemote : public engine::Component {
 public:
  engine::Handle<engine::GameObject> elevator;
  engine::Handle<engine::GameObject> remote;  // what shows the lever's angle (its art by default)
  bool rotRemote = false;
  int once = 0;

  static constexpr float LEVER_ANGLE = 35;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Throws the lever: right (lift down) or left (lift up).
  void Throw(bool right);

 private:
  float angle_ = LEVER_ANGLE;
};

/// Spinning block, optionally also travelling round a loop of points.
class Rotator : public engine::Component {
 public:
  enum Direction { LEFT = 0, RIGHT = 1 };
  float rotateSpeed = 1.5f;  // degrees per physics step; units per second along the loop
  int rotateDirection = RIGHT;
  std::string checkPos;  // loop of points "x,y x,y ..." relative to the placed position
  int nextPosIndex = 0;
  bool disable = false;
  bool canMoving = false;

  std::vector<engine::Vec2> points;
  engine::Vec2 nextPos;
  Riders riders;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionExit2D(engine::Collision2D& c) override;

 protected:
  engine::Rigidbody2D* rb_ = nullptr;
};

/// A spinning block that hurts the ball by 1 at every touch.
class FightBox : public Rotator {
 public:
  void OnCollisionEnter2D(engine::Collision2D& c) override;
};

/// Balloon the ball can stand on: bobs, and drifts left once the ball comes within range.
class Ballon : public engine::Component {
 public:
  float ballonSpeed = 1.5f;
  bool idle = false;
  float rangeCheck = 2;

  static constexpr float BOB = 0.2f;
  Riders riders;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionExit2D(engine::Collision2D& c) override;

 private:
  engine::Rigidbody2D* rb_ = nullptr;
  float baseY_ = 0;
  float clock_ = 0;
};

/// Boat on water: sails the way the ball rolls while it is aboard, stops at a
/// bank and opens its side walls there so the ball can roll ashore.
class Boat : public engine::Component {
 public:
  float speed = 4;
  engine::BoxCollider2D* box1 = nullptr;  // side walls, made with the boat
  engine::BoxCollider2D* box2 = nullptr;

  static constexpr float ACCEL = 10;
  Riders riders;
  bool touchingLand = false;

  /// Builds the side walls on the hull `hull` (half size in world units).
  void MakeWalls(engine::Vec2 half);
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionExit2D(engine::Collision2D& c) override;

 private:
  engine::Rigidbody2D* rb_ = nullptr;
  engine::Vec2 half_{1, 0.2f};
};

}  // namespace game
