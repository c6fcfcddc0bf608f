#pragma once
// Elements that push what touches them: conveyor belts, springs, spiral tubes
// and portal pairs.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

/// The push of a belt: every physics step of contact adds `sliderSpeed` to the
/// horizontal speed of each body on it (its sign sets the way).
class ConveyorSlider : public engine::Component {
 public:
  float sliderSpeed = 0.2f;
  void OnCollisionStay2D(engine::Collision2D& c) override;
};

/// The belt's look: stripes that roll (and gears that turn) while the ball is within 15 units.
class Conveyor : public engine::Component {
 public:
  enum Direction { LEFT = 0, RIGHT = 1 };
  int direction = RIGHT;
  float rollSpeed = 4;
  float rollDistance = 0;
  float xBound = 0;  // stripe spacing
  engine::Handle<engine::GameObject> gears;

  static constexpr float RANGE = 15;
  engine::Vec2 half{1, 0.25f};
  std::vector<engine::Transform*> stripes;

  /// Builds the belt art over a belt of half size `h`.
  void MakeArt(engine::Vec2 h);
  void Start() override;
  void FixedUpdate() override;
};

/// Spring: throws the ball or a crate that lands on it. With a head object the
/// throw is sized so the body's highest point is the head's height.
class Springs : public engine::Component {
 public:
  int force = 850;
  engine::Handle<engine::GameObject> posHead;

  /// The throw velocity for a body at `from` with gravity `g` (> 0): the apex
  /// reaches `headY`, along the line from the spring to its head.
  static engine::Vec2 LaunchVelocity(engine::Vec2 spring, engine::Vec2 head, engine::Vec2 from, float g);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Update() override;

 private:
  float squash_ = 0;
  engine::Vec2 restScale_;
};

/// Spiral tube: once the ball touches it, it is whirled along (its run held
/// back) until it reaches the tube's exit sensor.
class Spiral : public engine::Component {
 public:
  bool stop = false;
  bool startCol = false;
  float force = 1;
  engine::Handle<engine::GameObject> exit;

  /// The push for a ball moving at `v`.
  static engine::Vec2 Push(engine::Vec2 v);
  void Start() override;
  void OnCollisionEnter2D(engine::Collision2D& c) override;
  void OnCollisionStay2D(engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// The ball reached the exit.
  void Release();
};

/// Portal: sends the ball or a crate to its partner at the partner's height,
/// with 0.8 of its speed; the partner ignores it until it has left.
class Portal : public engine::Component {
 public:
  engine::Handle<engine::GameObject> portal;
  int id = 0;  // 0 free, 1 busy
  /// The last body sent: its speed on entering, and what it left the partner with.
  engine::Vec2 enterVelocity, exitVelocity;

  static constexpr float KEEP = 0.8f;
  static constexpr float FREE_AFTER = 0.3f;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void Update() override;

 private:
  float pulse_ = 0;
  engine::Vec2 base_;
};

/// Whether `o` is something portals, springs and platforms act on: the ball or a crate (layer Box).
bool BallOrCrate(const engine::GameObject* o);

}  // namespace game
