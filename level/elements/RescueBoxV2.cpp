/*
 * Plays a timed rescue sequence when the player hits the box. Awake builds the character with a
 * hidden sparkle, Start dresses it, and a collision shows the door object, starts the animations
 * and turns the character into a solid, falling body. Two seconds later HideBall shows the
 * sparkle, and 0.7 s after that the character is hidden and the door gets its tag, so the exit
 * counts as a door about 2.7 s after the hit. No flag blocks a second hit, so overlapping
 * sequences must stay harmless.
 */
#include "level/elements/RescueBoxV2.h"

#include "core/Constants.h"
#include "core/DataHolder.h"
#include "level/MapLevel.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Routine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include "art/ElementArt.h"

namespace game {

void RescueBoxV2::Awake() {
  if (!animator.Get()) animator = GetComponent<engine::Animator>();
  ElementArt::AttachBox(*gameObject(), "rescue_box", {1.4f, 1.4f}, 1);
  // A character assigned beforehand is kept as it is, so nothing below is built for it.
  if (anim.Get()) return;
  engine::GameObject* c = engine::GameObject::Create("Character", gameObject());
  c->transform().SetLocalPosition({0, 0.05f});
  engine::GameObject* sparkle = engine::GameObject::Create("Sparkle", c);
  ElementArt::AttachBox(*sparkle, "rescue_sparkle", {1.4f, 1.4f}, 4);
  sparkle->SetActive(false);
  // Kinematic with a trigger circle: the character neither falls nor blocks the ball until the
  // break swaps both settings.
  auto* body = c->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* circle = c->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(0.4f);
  circle->SetIsTrigger(true);
  auto* s = c->AddComponent<engine::SkeletonAnimation>();
  s->radius = 0.4f;
  s->sortingOrder = 2;
  anim = s;
}

void RescueBoxV2::Start() {
  auto* s = anim.Get();
  if (!s || !MapLevel::instance) return;
  // With no entry for the rescued character, the skeleton keeps the skin it already has.
  if (auto* info = DataHolder::Instance().GetCharacter(MapLevel::instance->rescueCharacter)) {
    s->skeleton().SetSkin(info->skinName);
    s->skeleton().SetSlotsToSetupPose();
  }
}

void RescueBoxV2::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(Constants::TAG_PLAYER)) return;
  ++breaks;
  if (auto* d = doorOpen.Get()) d->SetActive(true);
  if (collision.rigidbody) collision.rigidbody->AddForce({0, 500});
  lastState = "rescue_box_breaking";
  if (auto* a = animator.Get()) a->Play(lastState);
  if (auto* s = anim.Get()) {
    s->state().SetAnimation(0, "win", true);
    if (auto* c = s->GetComponent<engine::CircleCollider2D>()) c->SetIsTrigger(false);
    if (auto* b = s->GetComponent<engine::Rigidbody2D>()) b->SetBodyType(engine::RigidbodyType2D::Dynamic);
  }
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_RESCUE);
  StartCoroutine([](RescueBoxV2* self) -> engine::Routine {
    co_await engine::WaitSeconds(2.0f);
    self->HideBall();
  }(this));
}

void RescueBoxV2::HideBall() {
  auto* s = anim.Get();
  // In the character built by Awake, child 0 is the sparkle; the count check covers an assigned
  // character without children.
  if (s && s->transform().childCount() > 0) s->transform().GetChild(0)->gameObject()->SetActive(true);
  StartCoroutine([](RescueBoxV2* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.7f);
    if (auto* sk = self->anim.Get()) sk->SetEnabled(false);
    if (auto* d = self->doorOpen.Get()) {
      if (auto* a = d->GetComponent<engine::Animator>()) a->SetEnabled(true);
      d->SetTag(Constants::TAG_DOOR);
      // Index 3 is the fourth child, so a door with three or fewer is left alone.
      if (d->transform().childCount() > 3) d->transform().GetChild(3)->gameObject()->SetActive(true);
    }
  }(this));
}

}  // namespace game
