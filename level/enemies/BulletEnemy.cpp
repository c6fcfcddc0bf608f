/*
 * Flies a bullet in a straight line until it meets the ball, a wall or its time limit, and
 * recycles it through a pool. Fire places and activates it, FixedUpdate drives it, and a hit goes
 * through Stop, which shows the explosion before Spend releases the object. An inactive object is
 * what the pool regards as free.
 */
#include "level/enemies/BulletEnemy.h"

#include "core/Constants.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "art/ElementArt.h"
#include "level/Ball.h"

namespace game {

// Returns the bullet inactive; it stays out of play until Fire. The name matters: one containing
// "BulletCandy" selects the candy picture here and another explosion trigger in Stop.
BulletEnemy* BulletEnemy::Make(const std::string& name, engine::GameObject* parent, float speed) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  g->SetActive(false);
  g->SetLayer(0);
  auto* rb = g->AddComponent<engine::Rigidbody2D>();
  // Dynamic without gravity: static ground and walls only report contacts to moving bodies.
  rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  rb->SetGravityScale(0);
  rb->SetFreezeRotation(true);
  rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
  auto* c = g->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(0.25f);
  c->SetIsTrigger(true);
  bool candy = name.find("BulletCandy") != std::string::npos;
  ElementArt::AttachBox(*g, candy ? "bullet_candy" : "bullet_enemy", {0.55f, 0.55f}, 8);
  engine::GameObject* fx = engine::GameObject::Create("Explore", g);
  ElementArt::AttachBox(*fx, "fx_explosion", {0.9f, 0.9f}, 10);
  fx->SetActive(false);
  auto* b = g->AddComponent<BulletEnemy>();
  b->speed = speed;
  b->explore = fx;
  return b;
}

bool BulletEnemy::PassesLayer(int layer) {
  return layer == 0 || layer == Constants::LAYER::ENEMY || layer == Constants::LAYER::ITEM;
}

void BulletEnemy::Awake() {
  myCollider_ = GetComponent<engine::Collider2D>();
  spriteRenderer_ = ElementArt::Find(*gameObject());
  rb_ = GetComponent<engine::Rigidbody2D>();
}

// Undoes what Stop switched off, so a reused bullet is visible, can hit again and has its full
// flight time.
void BulletEnemy::OnEnable() {
  if (auto* fx = explore.Get()) fx->SetActive(false);
  if (myCollider_) myCollider_->SetEnabled(true);
  if (spriteRenderer_) spriteRenderer_->SetEnabled(true);
  flown_ = 0;
}

// Position and motion are set before activation, so the bullet does not appear at its last place.
// dir is not normalised: its length multiplies the speed.
void BulletEnemy::Fire(engine::Vec2 at, engine::Vec2 dir) {
  transform().SetPosition(at);
  if (rb_) rb_->SetPosition(at);
  forward = dir;
  move = true;
  gameObject()->SetActive(true);
}

void BulletEnemy::FixedUpdate() {
  if (!rb_) return;
  if (!move) {
    rb_->SetVelocity({});
    return;
  }
  rb_->SetVelocity(forward * speed);
  flown_ += engine::Time::fixedDeltaTime();
  if (flown_ > MAX_FLIGHT_SECONDS) {
    move = false;
    Spend();
  }
}

void BulletEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!move) return;
  engine::GameObject* o = other.gameObject();
  Ball* ball = Ball::Current();
  bool hitBall = false;
  // The ball is tested before the layer and trigger filters, since its foot sensor could otherwise
  // be dropped by them. Walking up the parents ties the touched part to the current ball.
  if (ball && (o->CompareTag(Constants::TAG_PLAYER) || o->CompareTag(Constants::TAG_FOOT))) {
    // The foot sensor hurts the ball that carries it, as a body hit does.
    for (engine::Transform* t = &o->transform(); t; t = t->parent())
      if (t->gameObject() == ball->Object()) hitBall = true;
    if (hitBall) ball->Hurt(1);
  }
  if (!hitBall && PassesLayer(o->layer())) return;
  // Other sensors (checkpoints, zoom areas, water) are not walls.
  if (!hitBall && other.isTrigger()) return;
  Stop();
}

void BulletEnemy::Stop() {
  move = false;
  if (rb_) rb_->SetVelocity({});
  if (!explore.Get()) {
    Spend();
    return;
  }
  explore->SetActive(true);
  if (gameObject()->name().find("BulletCandy") != std::string::npos) exploreTrigger = "explore3";
  // Only the collider and picture are switched off; the object stays active so the explosion child
  // remains visible.
  if (myCollider_) myCollider_->SetEnabled(false);
  if (spriteRenderer_) spriteRenderer_->SetEnabled(false);
  StartCoroutine([](BulletEnemy* self) -> engine::Routine {
    co_await engine::WaitSeconds(EXPLODE_SECONDS);
    // A bullet fired again during the wait is moving and must not be released.
    if (!self->move) self->Spend();
  }(this));
}

void BulletEnemy::Spend() {
  if (destroyWhenSpent) engine::Destroy(gameObject(), 0);
  else gameObject()->SetActive(false);
}

void ProjectilePool::Fill(int count, engine::GameObject* parent) {
  for (int i = 0; i < count; ++i) items.emplace_back(BulletEnemy::Make(name, parent, speed)->gameObject());
}

// Reuses the first inactive bullet, or grows the pool when there is none. Call Fire before taking
// another: until then the same bullet still counts as free.
BulletEnemy* ProjectilePool::Take(engine::GameObject* parent) {
  for (auto& h : items)
    if (auto* g = h.Get(); g && !g->activeSelf()) return g->GetComponent<BulletEnemy>();
  BulletEnemy* b = BulletEnemy::Make(name, parent, speed);
  items.emplace_back(b->gameObject());
  return b;
}

int ProjectilePool::Active() const {
  int n = 0;
  for (const auto& h : items)
    if (auto* g = h.Get(); g && g->activeSelf()) ++n;
  return n;
}

}  // namespace game
