/*
 * Builds a cage with a friend in it and takes it apart when a collider tagged as a foot enters the
 * trigger. Awake fills rb and anim, and Free works through those handles alone, so pieces given by
 * the level and pieces built here are released the same way. The built pieces stay kinematic until
 * Free makes them dynamic. The trigger flags change over at that moment: bars stop colliding and
 * the friend starts to.
 */
#include "level/elements/HelpBall.h"

#include "core/Constants.h"
#include "level/Ball.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonAnimation.h"
#include "art/ElementArt.h"

namespace game {

void HelpBall::Awake() {
  // The build is skipped only when both the bars and the friend are given.
  if (!rb.empty() && anim.Get()) return;
  // A 1.6 x 1.6 cage: two side bars and a lid; the friend sits inside.
  struct Bar { engine::Vec2 pos, size; };
  const Bar bars[] = {{{-0.75f, 0}, {0.1f, 1.6f}}, {{0.75f, 0}, {0.1f, 1.6f}}, {{0, 0.75f}, {1.6f, 0.1f}},
                      {{-0.25f, 0}, {0.06f, 1.5f}}, {{0.25f, 0}, {0.06f, 1.5f}}};
  for (auto& b : bars) {
    engine::GameObject* g = engine::GameObject::Create("Bar", gameObject());
    g->SetLayer(Constants::LAYER::LAND);
    g->SetTag(Constants::TAG_LAND);
    g->transform().SetLocalPosition(b.pos);
    auto* body = g->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    // Both tests must hold: the 0.06 by 1.5 bars pass, while the side bars are exactly 0.1 wide
    // and the lid is 1.6 wide, so those three stay solid.
    box->SetSize(b.size);
    // The thin inner bars are only drawn; the ball stands on the lid.
    if (b.size.x < 0.1f && b.size.y < 1.6f) box->SetIsTrigger(true);
    ElementArt::AttachBox(*g, "cage_bar", b.size, 3);
    rb.emplace_back(body);
  }
  engine::GameObject* f = engine::GameObject::Create("Friend", gameObject());
  f->transform().SetLocalPosition({0, -0.35f});
  auto* body = f->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  body->SetFreezeRotation(true);
  auto* c = f->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(0.4f);
  c->SetIsTrigger(true);
  auto* s = f->AddComponent<engine::SkeletonAnimation>();
  s->initialSkinName = friendSkin;
  s->AnimationNameAtStart = "bewildered";
  s->radius = 0.4f;
  s->sortingOrder = 2;
  anim = s;
}

void HelpBall::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(Constants::TAG_FOOT)) return;
  if (auto* ball = Ball::Current()) ball->Bounce();
  Free();
}

void HelpBall::Free() {
  freed = true;
  for (auto& h : rb) {
    engine::Rigidbody2D* b = h.Get();
    if (!b) continue;
    b->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Each bar gets its own random sideways push, so they scatter while all are thrown upwards.
    b->AddForce({static_cast<float>(engine::Random::Range(-100, 100)), 200});
    if (auto* box = b->GetComponent<engine::BoxCollider2D>()) box->SetIsTrigger(true);
  }
  if (auto* s = anim.Get()) {
    if (auto* b = s->GetComponent<engine::Rigidbody2D>()) b->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // The friend was a trigger inside the cage; it must become solid now that gravity acts on it,
    // or it would drop through the ground.
    if (auto* c = s->GetComponent<engine::CircleCollider2D>()) c->SetIsTrigger(false);
    if (auto* c = s->GetComponent<engine::BoxCollider2D>()) c->SetIsTrigger(false);
    s->state().SetAnimation(0, "win", false);
  }
}

}  // namespace game
