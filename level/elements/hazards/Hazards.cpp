/*
 * Runs the explosive, moving and touch hazards and decides when they harm the ball or enemies.
 * Explosives set a one-shot flag, switch off their colliders and art, draw a burst, deal damage
 * through an overlap circle and deactivate later from a coroutine. The saw, column and chain ball
 * are kinematic bodies steered by a velocity set in FixedUpdate, so the physics step carries them
 * to the computed place. The crate and the wooden circle judge an impact by a speed saved in
 * FixedUpdate, before contacts change it.
 */
#include "level/elements/hazards/Hazards.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Constants.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "level/Ball.h"
#include "level/elements/BallAccess.h"
#include "art/ElementArt.h"
#include "level/elements/platforms/PathWalk.h"

namespace game {

using engine::LayerMask;
using L = Constants::LAYER;

namespace {

float Dt() { return engine::Time::fixedDeltaTime(); }
// Frame time counted in 60 fps frames: a frame of 1/30 s gives 2, so a per-frame turn covers the
// same angle per second at other frame rates.
float Frames60() { return engine::Time::deltaTime() * 60; }

// The blast's look: a burst that grows and fades where the explosive was.
void Burst(engine::Vec2 at, float size, const char* name) {
  engine::GameObject* fx = engine::GameObject::Create(name);
  fx->transform().SetPosition(at);
  ElementArt::AttachBox(*fx, "fx_explosion", {size, size}, 12);
  engine::Destroy(fx, 0.5f);
  engine::AudioManager::PlaySound("explosion");
}

// Hides what an explosive looked like and takes away its collision.
void Vanish(engine::Component& c) {
  // The object itself stays active, because the coroutine that finishes the explosion still runs
  // on it.
  if (auto* rb = c.GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Static);
  for (auto* col : c.gameObject()->GetComponents<engine::Collider2D>()) col->SetEnabled(false);
  if (auto* art = ElementArt::Find(*c.gameObject())) art->color = engine::Color{0, 0, 0, 0};
}

// Reuses a body already on the object or adds one; either way it ends up moved by its velocity and
// not by gravity.
engine::Rigidbody2D* Kinematic(engine::Component& c) {
  auto* rb = c.GetComponent<engine::Rigidbody2D>();
  if (!rb) rb = c.gameObject()->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  return rb;
}

}  // namespace

// Returns whether a solid collider of the ball lies in the circle and leaves the harm to the
// caller; the ball's trigger sensors do not count. At most 64 colliders are examined. Blast runs
// once per enemy collider hit, so an enemy with two colliders in range can receive it twice.
bool BlastEnemies(engine::Vec2 at, float radius) {
  bool ball = false;
  std::array<engine::Collider2D*, 64> hits{};
  int n = engine::Physics2D::OverlapCircleNonAlloc(at, radius, hits, LayerMask::Everything());
  for (int i = 0; i < n; ++i) {
    engine::GameObject* g = hits[static_cast<size_t>(i)]->gameObject();
    if (BallAccess::Is(g) && !hits[static_cast<size_t>(i)]->isTrigger()) ball = true;
    if (!g->CompareTag(Constants::TAG_ENEMY)) continue;
    if (auto* target = g->GetComponentInParent<Blastable>()) target->Blast();
  }
  return ball;
}

// --- TNTBomb ---------------------------------------------------------------------------

void TNTBomb::OnEnable() {
  // Starts disarmed; Update switches the sensor on once the crate falls fast enough.
  if (auto* g = groundDetect.Get()) g->SetActive(false);
}

void TNTBomb::FixedUpdate() {
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) lastVy_ = rb->velocity().y;
}

void TNTBomb::Update() {
  if (isExplode) return;
  // Despite its name, explodeDistance is compared with a vertical velocity: at -5, a crate moving
  // at -6 arms the sensor and one at -4 does not.
  auto* rb = GetComponent<engine::Rigidbody2D>();
  // Falling fast: the ground sensor is armed, so landing sets the crate off.
  if (rb && rb->velocity().y < explodeDistance)
    if (auto* g = groundDetect.Get(); g && !g->activeSelf()) g->SetActive(true);
}

void TNTBomb::OnCollisionEnter2D(engine::Collision2D& c) {
  engine::GameObject* o = c.gameObject;
  if (!o || isExplode) return;
  bool hard = o->CompareTag(Constants::TAG_ENEMY) || o->CompareTag(Constants::TAG_BOMB) || o->CompareTag(Constants::TAG_FOOT);
  // The saved speed must be downward and faster than 1, so a crate resting against a bomb or an
  // enemy does not go off.
  if (hard && lastVy_ < -1) Explode();
}

void TNTBomb::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isExplode) return;
  engine::GameObject* o = other.gameObject();
  // The ball's foot is a sensor here, so a crate falling onto it arrives as a trigger.
  if (o->CompareTag(Constants::TAG_FOOT) && lastVy_ < -1) {
    Explode();
    return;
  }
  // Otherwise only the armed ground sensor reacts, to land and to the ball.
  if (!groundDetect.Get() || !groundDetect->activeSelf()) return;
  if (o->layer() == L::LAND || (o->CompareTag(Constants::TAG_PLAYER) && !other.isTrigger())) Explode();
}

void TNTBomb::Explode() {
  if (isExplode) return;
  // Set before any damage is dealt, so a neighbour's chain reaction or another contact cannot
  // explode this crate again.
  isExplode = true;
  explodedAt = engine::Time::time();
  engine::Vec2 at = transform().position();
  Vanish(*this);
  if (auto* g = groundDetect.Get()) g->SetActive(false);
  // The burst is never drawn smaller than 2: radius 0.5 would give 1.2 and is raised to 2, while
  // radius 1 gives 2.4.
  Burst(at, std::max(2.0f, radius * 2.4f), "explore5");
  if (BlastEnemies(at, radius)) BallAccess::DieInstant();
  if (isShakinCamera) BallAccess::ShakeCamera(0.1f);
  StartCoroutine([](TNTBomb* self) -> engine::Routine {
    co_await engine::WaitSeconds(CHAIN_DELAY);
    self->Chain();
    // The first wait is subtracted, so the crate disappears GONE_AFTER seconds after the blast in
    // total.
    co_await engine::WaitSeconds(GONE_AFTER - CHAIN_DELAY);
    self->gameObject()->SetActive(false);
  }(this));
}

// Sends one ray down, up, right and left and sets off the crate each meets first. That crate later
// runs its own Chain, so a row explodes one after another with CHAIN_DELAY between. Vanish has
// already disabled this crate's colliders, which keeps them out of the rays' way.
void TNTBomb::Chain() {
  engine::Vec2 at = transform().position();
  // The ball and items are left out of the mask so they cannot shield a neighbour; other solid
  // things in between still do.
  uint32_t mask = LayerMask::Everything() & ~LayerMask::Bit(L::PLAYERBALL) & ~LayerMask::Bit(L::ITEM);
  for (engine::Vec2 dir : {engine::Vec2{0, -1}, engine::Vec2{0, 1}, engine::Vec2{1, 0}, engine::Vec2{-1, 0}}) {
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(at, dir, checkDistance, mask, engine::QueryTriggers::Ignore);
    if (!hit) continue;
    // The collider may sit on a child, so the tag and component are looked up on the body's object
    // when there is one.
    engine::GameObject* g = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
    if (!g->CompareTag(Constants::TAG_BOMB)) continue;
    if (auto* other = g->GetComponent<TNTBomb>(); other && other != this) other->Explode();
  }
}

// --- BombBallon / TopBalloon -----------------------------------------------------------

void BombBallon::OnEnable() { exploded = false; }

void BombBallon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (exploded || other.isTrigger()) return;
  engine::GameObject* o = other.gameObject();
  if (BallAccess::Is(o)) {
    Explode();
    FlyToTheMoon();
  } else if (o->layer() == L::LAND || o->layer() == L::BOX) {
    Explode();
    // A ground or box hit releases the balloon and string only as a pair, whereas a ball hit
    // releases whichever of them exists.
    if (balloon.Get() && clew.Get()) FlyToTheMoon();
  }
}

// Called when the balloon above pops: the bomb falls at gravity scale 3 until it hits something or
// TopBalloon::Boom explodes it.
void BombBallon::Drop() {
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(3);
  }
}

void BombBallon::Explode() {
  if (exploded) return;
  exploded = true;
  engine::Vec2 at = transform().position();
  Vanish(*this);
  Burst(at, std::max(1.6f, radius * 2), "explore6");
  std::array<engine::Collider2D*, MAX_TARGETS> hits{};
  int n = engine::Physics2D::OverlapCircleNonAlloc(at, radius, hits, LayerMask::Everything());
  bool ball = false;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* g = hits[static_cast<size_t>(i)]->gameObject();
    if (BallAccess::Is(g) && !hits[static_cast<size_t>(i)]->isTrigger()) ball = true;
    if (g->CompareTag(Constants::TAG_ENEMY))
      if (auto* target = g->GetComponent<Blastable>()) target->Blast();
  }
  // Applied once after the loop, however many of the ball's colliders overlap. Unlike the crate,
  // this bomb costs a hit instead of killing at once.
  if (ball) BallAccess::Hurt(1, at);
  StartCoroutine([](BombBallon* self) -> engine::Routine {
    co_await engine::WaitSeconds(1.0f);
    self->gameObject()->SetActive(false);
  }(this));
}

void BombBallon::FlyToTheMoon() {
  // Tweens outlive the bomb (which is gone after 1 s); each rises for 5 s, then is destroyed.
  float topY = transform().position().y + 10;
  // Both pieces head for the same height. With the bomb at y 3 the goal is 13, so a balloon at 6
  // rises 7 units while a string at 4.5 rises 8.5 in the same 5 s.
  for (engine::GameObject* g : {balloon.Get(), clew.Get()}) {
    if (!g) continue;
    for (auto* col : g->GetComponents<engine::Collider2D>()) col->SetEnabled(false);
    engine::Handle<engine::GameObject> h(g);
    engine::Tween::MoveY(g->transform(), topY, 5).SetEase(engine::Ease::Linear).OnComplete([h] {
      if (engine::GameObject* o = h.Get()) engine::Destroy(o);
    });
  }
}

// Links the pair from the balloon's side: the bomb receives this balloon and its string unless it
// already has its own. Without a bomb there is nothing to hang, so no string is made.
void TopBalloon::Start() {
  BombBallon* b = bomb.Get() ? bomb->GetComponent<BombBallon>() : nullptr;
  if (!b) return;
  if (!b->balloon.Get()) b->balloon = gameObject();
  if (!clew.Get()) {
    // The string from the balloon down to the bomb.
    engine::Vec2 top = transform().position(), low = bomb->transform().position();
    engine::GameObject* s = engine::GameObject::Create("Clew");
    // The string is centred between the two: a balloon at y 6 and a bomb at y 3 give a centre of
    // 4.5 and a length of 3. The lower bound of 0.1 keeps the size positive if the bomb is level
    // with or above the balloon.
    s->transform().SetPosition((top + low) * 0.5f);
    ElementArt::AttachBox(*s, "balloon_string", {0.12f, std::max(0.1f, top.y - low.y)}, 3);
    clew = s;
  }
  if (!b->clew.Get()) b->clew = clew;
}

void TopBalloon::OnCollisionEnter2D(engine::Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag(Constants::TAG_BOMB)) Boom();
}

void TopBalloon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (boomed || !other.gameObject()->CompareTag(Constants::TAG_FOOT)) return;
  BallAccess::BounceUp(BOUNCE);
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOUNCE);
  Boom();
}

void TopBalloon::Boom() {
  if (boomed) return;
  boomed = true;
  if (auto* c = clew.Get()) c->SetActive(false);
  BombBallon* b = bomb.Get() ? bomb->GetComponent<BombBallon>() : nullptr;
  if (b) b->Drop();
  // The bomb may be destroyed during the wait, so it is held by handle. The cast back below is
  // valid because only a BombBallon is ever stored here, and a bomb that already went off ignores
  // the second Explode.
  engine::Handle<engine::Component> bh(b);
  StartCoroutine([](TopBalloon* self, engine::Handle<engine::Component> bh) -> engine::Routine {
    co_await engine::WaitSeconds(0.1f);
    if (auto* b = static_cast<BombBallon*>(bh.Get())) b->Explode();
    co_await engine::WaitSeconds(0.1f);
    self->gameObject()->SetActive(false);
  }(this, bh));
}

// --- Saw -------------------------------------------------------------------------------

void Saw::Start() {
  rb_ = Kinematic(*this);
  points = ParseWaypoints(vtMove, transform().position());
  // An index outside the parsed waypoints falls back to the first one.
  if (index < 0 || index >= static_cast<int>(points.size())) index = 0;
}

void Saw::FixedUpdate() {
  if (!rb_) return;
  engine::Vec2 at = rb_->position();
  // The saw sleeps unless the ball is within RANGE horizontally; height is ignored.
  near_ = BallAccess::Object() && std::fabs(BallAccess::Position().x - at.x) < RANGE;
  engine::Vec2 next = at;
  if (near_ && !points.empty()) {
    engine::Vec2 goal = points[static_cast<size_t>(index)];
    // Within 0.4 of the waypoint it counts as reached. That step only picks the next index, so
    // next stays equal to at and the saw pauses for one physics step.
    if ((goal - at).Length() > 0.4f) {
      next = MoveTowards(at, goal, speed * Dt());
      angleZ += (goal.x < at.x ? 2 : -2) * speed;
    } else {
      PingPong(index, inscrea, static_cast<int>(points.size()));
    }
  }
  // The step's displacement becomes a velocity: 0.1 units in 0.02 s is 5 units a second. When idle
  // the difference is zero, which also stops the body.
  rb_->SetVelocity((next - at) * (1 / Dt()));
}

void Saw::Update() {
  if (!near_) return;
  // A saw without waypoints spins in place at 5 degrees per 60 fps frame, or 300 degrees a second.
  if (points.empty()) angleZ -= 5 * Frames60();
  if (engine::Transform* art = transform().Find("Art")) art->SetLocalRotation(angleZ);
}

// --- HammerCollum -----------------------------------------------------------------------

void HammerCollum::Start() {
  rb_ = Kinematic(*this);
  // A kinematic body otherwise gets no collision callbacks from static or other kinematic bodies,
  // and the column must notice what blocks it.
  rb_->SetUseFullKinematicContacts(true);
  startY = transform().localPosition().y;
  engine::Vec2 at = transform().position();
  // Without a target the column drops 4 units. This is a world position, while startY is a local
  // height.
  targetPos_ = target.Get() ? target->transform().position() : engine::Vec2{at.x, at.y - 4};
}

void HammerCollum::Contracting() {
  if (isContracting) return;
  moving = false;
  isContracting = true;
  canKill = false;
  phase_ = 1;
  phaseTime_ = 0;
}

// Cycles through an initial wait of startTime, a fall at speed, a 1 s rest and a rise lasting
// contractingTime, then falls again. Phase 1 is the rest and phase 2 the rise; a blocked fall
// enters the rest early through Contracting.
void HammerCollum::FixedUpdate() {
  if (!rb_) return;
  float dt = Dt();
  engine::Vec2 at = rb_->position();
  float vy = 0;
  if (!moving && !isContracting) {
    startTime -= dt;
    if (startTime <= 0) moving = true;
  }
  if (isContracting) {
    phaseTime_ += dt;
    if (phase_ == 1 && phaseTime_ >= 1) {
      phase_ = 2;
      phaseTime_ = 0;
      // Spreads the climb evenly: from 1 back to 5 in 2 s is 2 units a second. A contractingTime
      // of zero gives speed 0, and the next step covers the whole gap at once.
      riseSpeed_ = contractingTime > 0 ? (startY - transform().localPosition().y) / contractingTime : 0;
    } else if (phase_ == 2) {
      float left = startY - transform().localPosition().y;
      vy = std::min(riseSpeed_, left / dt);
      if (phaseTime_ >= contractingTime) {
        // The last step covers exactly what is left, so rounding does not let the column drift
        // from startY over many cycles.
        vy = left / dt;
        moving = true;
        isContracting = false;
        canKill = true;
        phase_ = 0;
      }
    }
  } else if (moving) {
    vy = -speed;
    if (at.y + vy * dt <= targetPos_.y) {
      // Shortens the last step to land on the target: at 1.05 above a target of 1, speed 10 and a
      // 0.02 s step would reach 0.85, so vy becomes -2.5. Contracting leaves this vy alone, so the
      // step still completes.
      vy = (targetPos_.y - at.y) / dt;
      engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOSS_JUMP);
      Contracting();
    }
  }
  rb_->SetVelocity({0, vy});
  // Recomputed each step, overriding what was set above. The column kills only while not
  // contracting and between about 0.32 and 2 units from its target, since these are squared
  // distances.
  float d2 = (at - targetPos_).SqrLength();
  if (d2 < 0.1f) canKill = false;
  else canKill = !isContracting;
  if (d2 > 4) canKill = false;
}

void HammerCollum::OnCollisionEnter2D(engine::Collision2D& c) {
  if (!c.gameObject) return;
  if (BallAccess::Is(c.gameObject)) {
    if (canKill) BallAccess::DieInstant();
    return;
  }
  // Anything else in the way sends the column back up.
  if (moving && !isContracting) Contracting();
}

void HammerCollum::OnCollisionStay2D(engine::Collision2D& c) {
  // A ball pinned under the column dies once the column enters its deadly stretch.
  if (canKill && BallAccess::Is(c.gameObject)) BallAccess::DieInstant();
}

// --- IronBall ---------------------------------------------------------------------------

void IronBall::MakeChain() {
  // The links and the ball are children of the pivot, so turning the pivot's body swings the whole
  // chain.
  engine::GameObject* chain = engine::GameObject::Create("Chain", gameObject());
  // Length 2 gives 5 parts, with links at 0.4, 0.8, 1.2 and 1.6 below the pivot; the pivot and the
  // ball take the two ends. The minimum of 2 leaves at least one link.
  int links = std::max(2, static_cast<int>(length / 0.35f));
  for (int i = 1; i < links; ++i) {
    engine::GameObject* l = engine::GameObject::Create("Link", chain);
    l->transform().SetLocalPosition({0, -length * static_cast<float>(i) / static_cast<float>(links)});
    ElementArt::AttachBox(*l, "chain_link", {0.22f, 0.3f}, 4);
  }
  engine::GameObject* ball = engine::GameObject::Create("IronBall", gameObject());
  ball->SetTag(Constants::TAG_TRAP);
  ball->transform().SetLocalPosition({0, -length});
  auto* c = ball->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(0.55f);
  c->SetIsTrigger(true);
  ElementArt::AttachBox(*ball, "iron_ball", {1.4f, 1.4f}, 6);
  ironBall = ball;
  ElementArt::AttachBox(*gameObject(), "chain_pivot", {0.4f, 0.4f}, 7);
}

void IronBall::Start() {
  if (!ironBall.Get()) MakeChain();
  rb_ = Kinematic(*this);
  startRotation_ = transform().rotation();
}

// Signed turn since Start, wrapped to between -180 and 180 so the limits work across a full
// circle: from 350 to 10 the raw difference is -340, which becomes 20.
float IronBall::SwingAngle() const {
  float a = std::fmod(transform().rotation() - startRotation_, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

void IronBall::FixedUpdate() {
  if (!rb_) return;
  bool near = BallAccess::Object() && std::fabs(BallAccess::Position().x - transform().position().x) < distance;
  // Degrees per frame at 60 frames a second, as degrees per second for the body.
  float turn = 0;
  // Out of range the turn stays 0, so the chain freezes at its current angle and resumes from
  // there.
  if (near) {
    if (isLimitedRange) {
      // The direction flips only past a limit and holds in between: with a limit of 60, reaching
      // 61 turns it back until it passes -60.
      float a = SwingAngle();
      if (a > angleRangeLimit) isLeft = true;
      else if (a < -angleRangeLimit) isLeft = false;
      turn = isLeft ? -speedChain : speedChain;
    } else {
      turn = speedChain;
    }
  }
  rb_->SetAngularVelocity(turn * 60);
}

void IronBall::Update() {
  // Only the art turns here; the collider and the swing are unaffected.
  if (!isSpinBall || !ironBall.Get()) return;
  if (engine::Transform* art = ironBall->transform().Find("Art"))
    art->SetLocalRotation(art->localRotation() + speedIronBall * Frames60());
}

// --- Wire / WoodCircle ------------------------------------------------------------------

void Wire::OnTriggerEnter2D(engine::Collider2D& other) {
  // The ball's trigger sensors are ignored, and an immune ball causes neither the sound nor the
  // damage.
  if (other.isTrigger() || !BallAccess::Is(other.gameObject()) || BallAccess::ImmuneToWires()) return;
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_LASER_ON);
  BallAccess::Hurt(1, transform().position());
}

void WoodCircle::FixedUpdate() {
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) lastSpeed_ = rb->velocity().Length();
}

void WoodCircle::OnCollisionEnter2D(engine::Collision2D& c) {
  // Here force is a speed threshold, reached in any direction: a velocity of (3, 4) has length 5
  // and kills when force is 5.
  if (BallAccess::Is(c.gameObject) && lastSpeed_ >= force) BallAccess::Die();
}

}  // namespace game
