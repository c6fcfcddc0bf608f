/*
 * Contact and trigger callbacks here change how bodies move, while the Update and FixedUpdate
 * methods only animate the art. A belt's push and its look are separate components, tied together
 * in Start, which takes the push's sign from the belt's direction. A spiral runs one way through
 * two flags, first touched and then released. Portals work as a pair: the sender marks its partner
 * busy before moving the body, and the partner frees itself a short time after the body leaves.
 */
#include "level/elements/platforms/Forces.h"

#include <cmath>

#include "core/Constants.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/BallAccess.h"
#include "art/ElementArt.h"

namespace game {

bool BallOrCrate(const engine::GameObject* o) {
  return o && (BallAccess::Is(o) || o->layer() == Constants::LAYER::BOX);
}

namespace {

engine::Rigidbody2D* DynamicBody(engine::Collider2D& c) {
  auto* b = c.attachedRigidbody();
  return b && b->bodyType() == engine::RigidbodyType2D::Dynamic ? b : nullptr;
}

}  // namespace

// --- Conveyor -------------------------------------------------------------------------

void ConveyorSlider::OnCollisionStay2D(engine::Collision2D& c) {
  // Adds to the velocity instead of applying a force, so mass makes no difference: at 0.2, five
  // contact steps add 1 unit a second before friction.
  if (auto* b = c.rigidbody; b && b->bodyType() == engine::RigidbodyType2D::Dynamic)
    b->SetVelocity(b->velocity() + engine::Vec2{sliderSpeed, 0});
}

void Conveyor::MakeArt(engine::Vec2 h) {
  half = h;
  ElementArt::AttachBox(*gameObject(), "conveyor_belt", {h.x * 2, h.y * 2}, 4);
  xBound = 0.5f;
  engine::GameObject* band = engine::GameObject::Create("Stripes", gameObject());
  int n = static_cast<int>(std::floor(h.x * 2 / xBound));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* s = engine::GameObject::Create("Stripe", band);
    s->transform().SetLocalPosition({-h.x + xBound * (static_cast<float>(i) + 0.5f), 0});
    s->transform().SetLocalScale({0.18f, h.y * 1.5f});
    ElementArt::AttachBox(*s, "conveyor_stripe", {1, 1}, 5);
    stripes.push_back(&s->transform());
  }
  engine::GameObject* g = engine::GameObject::Create("Gears", gameObject());
  for (int side : {-1, 1}) {
    engine::GameObject* gear = engine::GameObject::Create("Gear", g);
    gear->transform().SetLocalPosition({side * (h.x - h.y), 0});
    ElementArt::AttachBox(*gear, "conveyor_gear", {h.y * 1.7f, h.y * 1.7f}, 6);
  }
  gears = g;
}

void Conveyor::Start() {
  // The push goes the way the stripes roll.
  if (auto* slider = GetComponent<ConveyorSlider>())
    slider->sliderSpeed = std::fabs(slider->sliderSpeed) * (direction == RIGHT ? 1.0f : -1.0f);
}

void Conveyor::FixedUpdate() {
  bool near = BallAccess::Object() &&
              std::fabs(BallAccess::Position().x - transform().position().x) < RANGE;
  if (auto* g = gears.Get()) {
    if (near != g->activeSelf()) g->SetActive(near);
    if (near)
      for (engine::Transform* gear : g->transform().children())
        gear->SetLocalRotation(gear->localRotation() + (direction == RIGHT ? -8.0f : 8.0f));
  }
  if (!near || xBound <= 0) return;
  float step = rollSpeed * engine::Time::fixedDeltaTime();
  rollDistance += step;
  if (rollDistance >= xBound) rollDistance -= xBound;
  // Each stripe sits at its slot shifted by the rolled distance, wrapping at the belt's end.
  float sign = direction == RIGHT ? 1.0f : -1.0f;
  float span = xBound * static_cast<float>(stripes.size());
  for (size_t i = 0; i < stripes.size(); ++i) {
    float x = xBound * (static_cast<float>(i) + 0.5f) + sign * rollDistance;
    // Adding the span first keeps the value positive when rolling left. With 4 stripes 0.5 apart,
    // the first, at 0.25 and rolled 0.4 left, comes to -0.15, which becomes 1.85 and puts it near
    // the right end.
    x = std::fmod(x + span, span);
    stripes[i]->SetLocalPosition({-half.x + x, 0});
  }
}

// --- Springs ---------------------------------------------------------------------------

engine::Vec2 Springs::LaunchVelocity(engine::Vec2 spring, engine::Vec2 head, engine::Vec2 from, float g) {
  engine::Vec2 dir = head - spring;
  float rise = head.y - from.y;
  // A head barely above the spring, or a body already at the head's height, gets a zero throw;
  // this keeps the division and square root below valid.
  if (dir.y <= 0.05f || rise <= 0) return {};
  // Semi-implicit Euler climbs half a step's travel less than the exact curve; the
  // throw makes up for it so the ball's highest point is the head's height.
  float dt = engine::Time::fixedDeltaTime();
  // With g 10, a rise of 5 and a 0.02 s step this is 10 + 0.1; a head 1 across and 5 up from the
  // spring then gives a sideways speed of 2.02.
  float vy = std::sqrt(2 * g * rise) + 0.5f * g * dt;
  return {dir.x / dir.y * vy, vy};
}

void Springs::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.isTrigger() || !BallOrCrate(other.gameObject())) return;
  engine::Rigidbody2D* body = DynamicBody(other);
  if (!body) return;
  squash_ = 1;
  engine::Vec2 at = transform().position();
  // Clears the landing speed, so the force used when there is no head starts from rest however
  // hard the body fell.
  body->SetVelocity({});
  if (auto* head = posHead.Get()) {
    float g = std::fabs(engine::Physics2D::gravity().y) * body->gravityScale();
    body->SetVelocity(LaunchVelocity(at, head->transform().position(), body->position(), g));
  } else {
    body->AddForce(transform().up() * static_cast<float>(force));
  }
  if (std::fabs(BallAccess::Position().x - at.x) < 4) engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOUNCE);
}

void Springs::Update() {
  // The bounce: the coil stretches and settles back in a quarter second.
  if (squash_ <= 0) return;
  squash_ = std::max(0.0f, squash_ - engine::Time::deltaTime() * 4);
  if (engine::Transform* art = transform().Find("Art")) {
    // Taken once, before the first stretch, since reading it in mid-bounce would build one stretch
    // on another. The sine is zero at both ends of the bounce, so the art returns to this scale.
    if (restScale_.x == 0) restScale_ = art->localScale();
    art->SetLocalScale({restScale_.x, restScale_.y * (1 + 0.5f * std::sin(squash_ * 3.14159f))});
  }
}

// --- Spiral -----------------------------------------------------------------------------

namespace {
class SpiralExit : public engine::Component {
 public:
  engine::Handle<engine::Component> spiral;
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    if (other.isTrigger() || !BallAccess::Is(other.gameObject())) return;
    if (auto* s = dynamic_cast<Spiral*>(spiral.Get())) s->Release();
  }
};
}  // namespace

engine::Vec2 Spiral::Push(engine::Vec2 v) {
  // Only the signs of the motion count: (3, -2) gives (10, -11). Level motion such as (3, 0) is
  // returned unchanged.
  float sx = v.x >= 0 ? 10.0f : -10.0f;
  if (v.y > 0) return {sx, 11};
  if (v.y < 0) return {sx, -11};
  return v;
}

void Spiral::Start() {
  // A separate exit object gets a forwarding sensor; when the tube is its own exit, its own
  // trigger callback does that job.
  if (auto* e = exit.Get(); e && e != gameObject()) e->AddComponent<SpiralExit>()->spiral = engine::Handle<engine::Component>(this);
}

void Spiral::OnCollisionEnter2D(engine::Collision2D& c) {
  if (startCol || !BallAccess::Is(c.gameObject)) return;
  // Stays set after the release, so touching the tube again gives no second starting push and does
  // not hold back the run.
  startCol = true;
  BallAccess::SetStopMove(true);
  if (auto* b = BallAccess::Body()) b->AddForce(Push(b->velocity()) * force);
}

void Spiral::OnCollisionStay2D(engine::Collision2D& c) {
  if (stop || !startCol || !BallAccess::Is(c.gameObject)) return;
  if (auto* b = BallAccess::Body()) b->AddForce(Push(b->velocity()) * (force * 8));
}

void Spiral::OnTriggerEnter2D(engine::Collider2D& other) {
  // The tube's own exit sensor, when it is a trigger collider of the tube itself.
  if (!other.isTrigger() && BallAccess::Is(other.gameObject()) && exit.Get() == gameObject()) Release();
}

void Spiral::Release() {
  BallAccess::SetStopMove(false);
  stop = true;
}

// --- Portal ------------------------------------------------------------------------------

void Portal::OnTriggerEnter2D(engine::Collider2D& other) {
  if (id != 0 || other.isTrigger()) return;
  engine::Rigidbody2D* body = DynamicBody(other);
  engine::GameObject* o = body ? body->gameObject() : nullptr;
  Portal* partner = portal.Get() ? portal->GetComponent<Portal>() : nullptr;
  if (!o || !BallOrCrate(o) || !partner || partner == this) return;
  // Must come before the move: otherwise the body's arrival would trigger the partner, which could
  // send it straight back.
  partner->id = 1;
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_TELEPORT_IN);
  enterVelocity = body->velocity();
  exitVelocity = enterVelocity * KEEP;
  engine::Vec2 keep = exitVelocity;
  engine::Vec2 here = transform().position(), there = partner->transform().position();
  // Keeps the sideways offset: entering 0.3 right of a portal at x 2, with the partner at (20, 6),
  // puts the body at (20.3, 6).
  body->SetPosition({there.x + (body->position().x - here.x), there.y});
  body->SetVelocity(keep);
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_TELEPORT_OUT);
}

void Portal::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.isTrigger() || !BallOrCrate(other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : nullptr))
    return;
  // The portal is passed as a parameter because a coroutine's frame keeps its parameters, while a
  // lambda's captures would die with the temporary lambda before the wait ends.
  StartCoroutine([](Portal* self) -> engine::Routine {
    co_await engine::WaitSeconds(FREE_AFTER);
    self->id = 0;
  }(this));
}

void Portal::Update() {
  // The swirl breathes; a busy portal glows brighter while it holds what it received.
  pulse_ += engine::Time::deltaTime() * (id == 0 ? 3.0f : 8.0f);
  if (engine::Transform* art = transform().Find("Art")) {
    if (base_.x == 0) base_ = art->localScale();
    float k = 1 + 0.06f * std::sin(pulse_);
    art->SetLocalScale({base_.x * k, base_.y * (2 - k)});
  }
}

}  // namespace game
