/*
 * Runs a walking bomb that notices the ball, chases it and blows up. FixedUpdate searches until a
 * ball is found, then steers toward it while lifeTime runs down; coming close lights a shorter
 * fuse as well. There are two endings: Exploded harms the ball, while Die is the defused one that
 * gives score and a bounce. Each sets its own flag and both test the two flags first, so only one
 * ending happens.
 */
#include "level/enemies/BoomGuy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Constants.h"
#include "level/Ball.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "art/ElementArt.h"
#include "level/ScoreObject.h"
#include "level/enemies/ElementEnemy.h"

namespace game {

using engine::LayerMask;
using L = Constants::LAYER;

void BoomGuy::Start() {
  rb = GetComponent<engine::Rigidbody2D>();
  if (rb) rb->SetFreezeRotation(true);
  if (auto* p = engine::FindWithTag(Constants::TAG_PLAYER)) player = &p->transform();
  scoreObject = GetComponent<ScoreObject>();
  animation = idle;
}

// The highest point of the solid colliders on this object, or its own position if they reach no
// higher. The collision handler uses it to tell a stomp from a side hit.
float BoomGuy::TopY() const {
  float top = transform().position().y;
  for (auto* c : gameObject()->GetComponents<engine::Collider2D>())
    if (!c->isTrigger()) top = std::max(top, c->bounds().max().y);
  return top;
}

void BoomGuy::FixedUpdate() {
  if (isDying || isExplode) return;
  engine::Vec2 at = transform().position();
  // A zero target stands for no ball seen yet. It only ends the search; the chase below follows
  // the player's current position.
  if (target == engine::Vec2{}) {
    // Into a fixed buffer: this runs every step until the ball comes near.
    std::array<engine::Collider2D*, 16> near{};
    int n = engine::Physics2D::OverlapBoxNonAlloc(at, {checkDistance, checkDistanceY}, 0, near,
                                                  LayerMask::Bit(L::PLAYERBALL));
    for (engine::Collider2D* c : std::span(near.data(), static_cast<size_t>(n))) {
      if (!c->gameObject()->CompareTag(Constants::TAG_PLAYER)) continue;
      target = c->transform().position();
      player = &c->transform();
      chasePlayer = true;
      startDying = true;
      if (rb) rb->SetFreezeRotation(false);
      break;
    }
  }
  float dt = engine::Time::fixedDeltaTime();
  if (startDying) {
    // Runs from the first sighting, or from a bump that sets startDying, and goes on during the
    // short fuse, so whichever ends first sets off the blast.
    lifeTime -= dt;
    if (lifeTime <= 0) {
      Exploded();
      return;
    }
    if (lifeTime <= 2 && animation != angry) animation = angry;
  }
  if (!chasePlayer || !player) return;
  float dx = player->position().x - at.x;
  // Vertical speed is overwritten with the gravity value on each step, so the walker falls at a
  // steady rate instead of accelerating.
  if (rb) rb->SetVelocity({dx >= 0 ? speed : -speed, engine::Physics2D::gravity().y});
  // Measured horizontally only; clearing chasePlayer ends the steering while the fuse burns.
  if (std::fabs(dx) < explodeDistance) {
    chasePlayer = false;
    Explode();
  }
}

void BoomGuy::Explode() {
  animation = angry;
  if (fuseStarted_) return;
  fuseStarted_ = true;
  StartCoroutine([](BoomGuy* self) -> engine::Routine {
    co_await engine::WaitSeconds(self->explodeTimer);
    // lifeTime or a collision may already have ended the walker during the wait.
    if (!self->isExplode && !self->isDying) self->Exploded();
  }(this));
}

bool BoomGuy::BlastReaches(engine::Vec2 from, engine::GameObject& ball) {
  engine::Vec2 to = ball.transform().position() - from;
  // At almost the same point there is no usable direction for a ray, so the ball counts as
  // reached.
  if (to.Length() < 1e-5f) return true;
  // Terrain, walls and props block the ray; only the ball's own body counts as a hit.
  uint32_t mask = LayerMask::Bit(L::PLAYERBALL) | LayerMask::Bit(L::LAND) | LayerMask::Bit(L::BORDER) |
                  LayerMask::Bit(L::BOX) | LayerMask::Bit(0) | LayerMask::Bit(L::DEFAULTLAYER);
  for (auto& hit : engine::Physics2D::RaycastAll(from, to.Normalized(), BLAST_RAY, mask, engine::QueryTriggers::Ignore)) {
    engine::GameObject* g = hit.collider->gameObject();
    if (hit.rigidbody && hit.rigidbody->gameObject()->CompareTag("Bomb")) continue;
    if (g->GetComponentInParent<BoomGuy>()) continue;  // the walker itself
    // The first hit not skipped above decides, which relies on hits coming nearest first: a wall
    // in front of the ball gives false.
    return g == &ball || g->CompareTag(Constants::TAG_PLAYER);
  }
  return false;
}

void BoomGuy::Exploded() {
  if (isExplode || isDying) return;
  isExplode = true;
  engine::Vec2 at = transform().position();
  // The effect is an object of its own, because the walker is destroyed below and the effect has
  // to last 0.6 seconds longer.
  engine::GameObject* fx = engine::GameObject::Create("BoomGuyExplosion");
  fx->transform().SetPosition(at);
  engine::Vec2 s = transform().lossyScale();
  ElementArt::AttachBox(*fx, explodeEffect, {2 * std::fabs(s.x) * 1.4f, 2 * std::fabs(s.y) * 1.4f}, 10);
  engine::Destroy(fx, 0.6f);
  engine::AudioManager::PlaySound("explosion");
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, BLAST_RADIUS, LayerMask::Everything())) {
    engine::GameObject* g = c->gameObject();
    if (!g->CompareTag(Constants::TAG_PLAYER) || c->isTrigger() || !BlastReaches(at, *g)) continue;
    // The offset is not normalised, so the push grows with distance: a ball 2 units away gets
    // twice the force of one at 1.
    if (auto* body = c->attachedRigidbody()) body->AddForce((g->transform().position() - at) * BLAST_FORCE);
    if (auto* p = Ball::Current(); p && p->Object() == g) p->Kill();
    // One reached collider is enough; going on could push the ball again through another of its
    // colliders.
    break;
  }
  engine::Destroy(gameObject());
}

void BoomGuy::Die() {
  if (isDying || isExplode) return;
  isDying = true;
  chasePlayer = false;
  // Cancels a burning fuse.
  StopAllCoroutines();
  if (scoreObject) scoreObject->SetScore();
  engine::Vec2 at = transform().position();
  engine::GameObject* fx = explore.Get();
  if (!fx) {
    fx = engine::GameObject::Create("BoomGuyDefused");
    ElementArt::AttachBox(*fx, "rescue_sparkle", {1.2f, 1.2f}, 10);
    engine::Destroy(fx, 0.6f);
  } else {
    // Detached first, since a child would be destroyed along with the walker.
    fx->transform().SetParent(nullptr);
    fx->SetActive(true);
  }
  fx->transform().SetPosition(at);
  if (auto* p = Ball::Current()) {
    p->Bounce();
    p->Impact();
  }
  engine::Destroy(gameObject());
}

void BoomGuy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(Constants::TAG_FOOT)) return;
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOSS_DAMAGE);
  Die();
}

void BoomGuy::OnCollisionEnter2D(engine::Collision2D& collision) {
  engine::GameObject* o = collision.gameObject;
  if (!o || isDying || isExplode) return;
  if (o->CompareTag(Constants::TAG_PLAYER)) {
    // Landing on it is a stomp, whichever of body and ground probe touches first.
    if (ElementEnemy::LandsOnTop(o->transform().position(), TopY())) {
      engine::AudioManager::PlaySound(Constants::Audio::SOUND_BOSS_DAMAGE);
      Die();
    } else {
      Exploded();
    }
    return;
  }
  // Touching another enemy, a border or a deadly object sets it off at once, with no fuse.
  if (o->CompareTag(Constants::TAG_ENEMY) || o->CompareTag("Border") || o->CompareTag(Constants::TAG_DIE)) {
    Exploded();
    return;
  }
  // Plain ground must not start the countdown, or merely standing would use up lifeTime.
  if (o->CompareTag(Constants::TAG_LAND)) return;
  // Any other contact starts the countdown without starting a chase.
  startDying = true;
}

}  // namespace game
