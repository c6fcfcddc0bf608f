/*
 * Moves the kinematic platforms once per physics step, and handles the lever that commands the
 * lift. Each platform's FixedUpdate works out where its body should be after the step and hands
 * that point to Drive, which sets the velocity and carries the riders by the same displacement.
 * Collision enter and exit feed the rider list. The lever does not move the lift itself: it sets
 * moveDown and canMove, which the lift reads in its own step. Start must run first, since it
 * supplies the body and the reference positions.
 */
#include "level/elements/platforms/Platforms.h"

#include <array>
#include <cmath>

#include "core/Constants.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/BallAccess.h"

namespace game {
namespace {

float Dt() { return engine::Time::fixedDeltaTime(); }

// Moves a kinematic body to `next` over this step and its riders with it.
void Drive(engine::Rigidbody2D* rb, Riders& riders, engine::Vec2 next) {
  // Callers also come here when standing still: next equals the current position then, and the
  // resulting zero velocity replaces the one from the step before.
  if (!rb) return;
  engine::Vec2 delta = next - rb->position();
  // With a 0.02 s step, a delta of 0.04 gives 2 units per second, which covers exactly that delta
  // in one step.
  engine::Vec2 v = delta * (1.0f / Dt());
  rb->SetVelocity(v);
  riders.Carry(delta, v);
}

// Adds a body when the object has none, so rb_ is set once Start has run; the null checks in
// FixedUpdate cover the time before.
engine::Rigidbody2D* Kinematic(engine::Component& c) {
  auto* rb = c.GetComponent<engine::Rigidbody2D>();
  if (!rb) rb = c.gameObject()->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  return rb;
}

}  // namespace

// --- MoveObject ------------------------------------------------------------------------

void MoveObject::Start() {
  rb_ = Kinematic(*this);
  points = ParseWaypoints(vtMove, transform().position());
  // An index outside the path falls back to the first point. An empty path also ends at 0, and
  // FixedUpdate checks for that before indexing.
  if (index < 0 || index >= static_cast<int>(points.size())) index = 0;
}

void MoveObject::FixedUpdate() {
  if (!rb_) return;
  engine::Vec2 at = rb_->position();
  engine::Vec2 next = at;
  // Only the horizontal gap counts, so a ball far above or below still keeps the platform walking.
  bool near = std::fabs(BallAccess::Position().x - at.x) < distance;
  // When this fails, next stays at the current position and Drive holds the platform still.
  if (BallAccess::Alive() && near && !points.empty()) {
    // Arrival is exact (the step never overshoots), so the path keeps its full length.
    if ((points[static_cast<size_t>(index)] - at).Length() > 1e-4f)
      next = MoveTowards(at, points[static_cast<size_t>(index)], speed * Dt());
    else
      PingPong(index, inscrea, static_cast<int>(points.size()));
  }
  Drive(rb_, riders, next);
}

void MoveObject::OnCollisionEnter2D(engine::Collision2D& c) { riders.Enter(c, transform().position().y); }
void MoveObject::OnCollisionExit2D(engine::Collision2D& c) { riders.Exit(c); }

// --- Elevator ---------------------------------------------------------------------------

void Elevator::Start() {
  rb_ = Kinematic(*this);
  // Both end positions are read once, so moving the markers later does not change the lift's
  // travel. Without a start marker the placed position is the top.
  startPos_ = start.Get() ? start->transform().position() : transform().position();
  hasEnd_ = end.Get() != nullptr;
  if (hasEnd_) endPos_ = end->transform().position();
}

void Elevator::FixedUpdate() {
  if (!rb_) return;
  engine::Vec2 at = rb_->position();
  // A lift sent down without an end marker is held in place, since endPos_ was never filled in.
  if (!canMove || (moveDown && !hasEnd_)) {
    Drive(rb_, riders, at);
    return;
  }
  // Going up aims only at the start height and keeps the current x, while going down heads for the
  // full end point.
  engine::Vec2 target = moveDown ? endPos_ : engine::Vec2{at.x, startPos_.y};
  engine::Vec2 next = MoveTowards(at, target, speed * Dt());
  if (std::fabs(next.y - target.y) > STOP_RANGE) {
    // The same number serves two units: 6 moves the lift 6 units per second and turns the wheel 6
    // degrees per physics step.
    if (auto* w = wheel.Get()) w->transform().SetRotation(w->transform().rotation() + (moveDown ? -speed : speed));
  } else {
    // The last move is still driven below; the next step takes the holding branch and sets the
    // velocity to zero. The lift is not snapped to the target, so it may rest up to 0.2 away in
    // height.
    canMove = false;
  }
  Drive(rb_, riders, next);
}

void Elevator::OnCollisionEnter2D(engine::Collision2D& c) { riders.Enter(c, transform().position().y, true); }
void Elevator::OnCollisionExit2D(engine::Collision2D& c) { riders.Exit(c); }

// --- AxisRemote --------------------------------------------------------------------------

void AxisRemote::Start() {
  if (!remote.Get())
    if (engine::Transform* art = transform().Find("Art")) remote = art->gameObject();
  if (auto* r = remote.Get()) r->transform().SetLocalRotation(angle_);
}

void AxisRemote::FixedUpdate() {
  // Applies a throw to the art once; Throw resets once to 0 to ask for the next update.
  if (rotRemote && remote.Get() && once == 0) {
    remote->transform().SetLocalRotation(angle_);
    once = 1;
  }
}

void AxisRemote::Throw(bool right) {
  auto* lift = elevator.Get() ? elevator->GetComponent<Elevator>() : nullptr;
  if (!lift) return;
  // Only a change of direction counts. A ball rolling right while the lift is already sent down
  // changes nothing and plays no sound, but a lift in mid-travel can be turned back.
  if (right && !lift->moveDown) {
    lift->moveDown = true;
    lift->canMove = true;
  } else if (!right && lift->moveDown) {
    lift->moveDown = false;
    lift->canMove = true;
  } else {
    return;
  }
  angle_ = right ? -LEVER_ANGLE : LEVER_ANGLE;
  rotRemote = true;
  once = 0;
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_AXIS_CONTROLL);
}

void AxisRemote::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.isTrigger() || !BallAccess::Is(other.gameObject())) return;
  float vx = BallAccess::Velocity().x;
  // Positive when the ball is left of the lever: lever at 5 and ball at 3 gives 2, which throws it
  // right.
  float dx = transform().position().x - other.transform().position().x;
  // The way the ball rolls decides; a ball arriving at rest pushes away from the side it came from.
  Throw(std::fabs(vx) > 0.1f ? vx > 0 : dx > 0);
}

// --- Rotator / FightBox ------------------------------------------------------------------

void Rotator::Start() {
  rb_ = Kinematic(*this);
  points = ParseWaypoints(checkPos, transform().position());
  // nextPos is seeded only here, so canMoving has to be set before Start.
  if (canMoving && !points.empty()) {
    nextPosIndex = 0;
    nextPos = points[0];
  }
}

void Rotator::FixedUpdate() {
  if (!rb_) return;
  float turn = disable ? 0 : (rotateDirection == RIGHT ? -rotateSpeed : rotateSpeed);
  // Turns degrees per step into degrees per second: 1.5 with a 0.02 s step is 75. Setting disable
  // stops the spin only; travel along the loop goes on.
  rb_->SetAngularVelocity(turn / Dt());
  engine::Vec2 at = rb_->position();
  engine::Vec2 next = at;
  if (canMoving && !points.empty()) {
    next = MoveTowards(at, nextPos, rotateSpeed * Dt());
    if ((next - nextPos).SqrLength() < 1e-10f) {
      // The next point is chosen in the step that arrives, so there is no resting step. The modulo
      // closes the loop: with three points the order is 0, 1, 2, 0.
      nextPosIndex = (nextPosIndex + 1) % static_cast<int>(points.size());
      nextPos = points[static_cast<size_t>(nextPosIndex)];
    }
  }
  Drive(rb_, riders, next);
}

void Rotator::OnCollisionEnter2D(engine::Collision2D& c) { riders.Enter(c, transform().position().y); }
void Rotator::OnCollisionExit2D(engine::Collision2D& c) { riders.Exit(c); }

void FightBox::OnCollisionEnter2D(engine::Collision2D& c) {
  // The base call keeps the ball registered as a rider; the damage comes on top of it.
  Rotator::OnCollisionEnter2D(c);
  if (BallAccess::Is(c.gameObject)) BallAccess::Hurt(1, transform().position());
}

// --- Ballon -------------------------------------------------------------------------------

void Ballon::Start() {
  rb_ = Kinematic(*this);
  baseY_ = transform().position().y;
}

void Ballon::FixedUpdate() {
  if (!rb_) return;
  engine::Vec2 at = rb_->position();
  engine::Vec2 next = at;
  if (!idle) {
    // Up by 0.2 over 1 s, down over the next, eased at both ends.
    clock_ += Dt();
    float phase = std::fmod(clock_, 2.0f);
    float t = phase < 1 ? phase : 2 - phase;
    // Height is computed from baseY_ rather than added to the current y, so errors do not build
    // up. At phase 0.5 or 1.5, t is 0.5, the easing gives 0.5 and the rise is 0.1.
    next.y = baseY_ + BOB * t * t * (3 - 2 * t);
    // The difference is signed: a ball anywhere to the right also keeps the drift going. It stops
    // once the ball is 2 or more units to the left.
    if (BallAccess::Object() && rangeCheck > at.x - BallAccess::Position().x) next.x -= ballonSpeed * Dt();
  }
  Drive(rb_, riders, next);
}

void Ballon::OnCollisionEnter2D(engine::Collision2D& c) { riders.Enter(c, transform().position().y); }
void Ballon::OnCollisionExit2D(engine::Collision2D& c) { riders.Exit(c); }

// --- Boat ---------------------------------------------------------------------------------

void Boat::MakeWalls(engine::Vec2 half) {
  half_ = half;
  constexpr float WALL_H = 0.9f, WALL_W = 0.15f;
  for (int side : {-1, 1}) {
    engine::GameObject* w = engine::GameObject::Create(side < 0 ? "box1" : "box2", gameObject());
    w->SetLayer(gameObject()->layer());
    // Puts each wall's outer face flush with the hull's side and its foot on the deck. For a half
    // size of 1 by 0.2 the centres are at x 0.925 either way and y 0.65.
    w->transform().SetLocalPosition({side * (half.x - WALL_W / 2), half.y + WALL_H / 2});
    auto* box = w->AddComponent<engine::BoxCollider2D>();
    box->SetSize({WALL_W, WALL_H});
    (side < 0 ? box1 : box2) = box;
  }
}

void Boat::Start() { rb_ = Kinematic(*this); }

void Boat::FixedUpdate() {
  if (!rb_) return;
  engine::Vec2 at = rb_->position();
  // The hull with a little margin: land there means the boat lies at a bank.
  uint32_t land = engine::LayerMask::Bit(Constants::LAYER::LAND);
  int landSide = 0;
  for (int side : {-1, 1}) {
    // The probe is 0.1 wide and centred 0.05 outside the hull, so it covers the strip from the
    // hull's edge to 0.1 beyond it.
    engine::Vec2 probe{at.x + side * (half_.x + 0.05f), at.y};
    std::array<engine::Collider2D*, 8> hits{};
    int n = engine::Physics2D::OverlapBoxNonAlloc(probe, {0.1f, half_.y * 2}, 0, hits, land, engine::QueryTriggers::Ignore);
    for (int i = 0; i < n; ++i)
      if (hits[static_cast<size_t>(i)]->attachedRigidbody() != rb_) landSide = side;
  }
  // With land on both sides the right one wins, because it is probed last.
  touchingLand = landSide != 0;
  if (box1) box1->SetIsTrigger(touchingLand);
  if (box2) box2->SetIsTrigger(touchingLand);
  int dir = riders.Has(BallAccess::Object()) ? BallAccess::InputDirection() : 0;
  if (dir == landSide) dir = 0;  // never sails into the bank
  float vx = rb_->velocity().x;
  float want = dir * speed;
  float step = ACCEL * Dt();
  // Moves the speed toward the wanted one without passing it. With a 0.02 s step it changes by
  // 0.2, so reaching 4 from rest takes 20 steps; with no ball aboard the boat slows down at the
  // same rate.
  vx = want > vx ? std::min(want, vx + step) : std::max(want, vx - step);
  // Speed toward the bank is dropped at once instead of braked, while speed away from it is kept
  // so the boat can leave.
  if (landSide != 0 && vx * landSide > 0) vx = 0;
  Drive(rb_, riders, at + engine::Vec2{vx * Dt(), 0});
}

void Boat::OnCollisionEnter2D(engine::Collision2D& c) {
  riders.Enter(c, transform().position().y, true);
  if (BallAccess::Is(c.gameObject)) BallAccess::SetSortingLayer(Constants::LAYER::DEFAULT);
}

void Boat::OnCollisionExit2D(engine::Collision2D& c) { riders.Exit(c); }

}  // namespace game
