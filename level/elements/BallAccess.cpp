/*
 * Forwards each request to the current ball, looked up anew on every call so that callers need not
 * keep a pointer to it. Without a ball, queries answer null, false or zero and commands do
 * nothing. Wire immunity and camera shake do not involve the ball: they ask the game data and the
 * main camera.
 */
#include "level/elements/BallAccess.h"

#include "core/GameData.h"
#include "core/ResourceType.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "level/Ball.h"

namespace game {

engine::GameObject* BallAccess::Object() {
  auto* b = Ball::Current();
  return b ? b->Object() : nullptr;
}

// The null test comes first because Object() is null without a ball, and a null `o` would then
// match.
bool BallAccess::Is(const engine::GameObject* o) { return o && o == Object(); }

bool BallAccess::Alive() {
  auto* b = Ball::Current();
  return b && b->Alive();
}

engine::Vec2 BallAccess::Position() {
  auto* b = Ball::Current();
  return b ? b->Position() : engine::Vec2{};
}

engine::Vec2 BallAccess::Velocity() { return Body() ? Body()->velocity() : engine::Vec2{}; }

engine::Rigidbody2D* BallAccess::Body() {
  auto* b = Ball::Current();
  return b ? b->Body() : nullptr;
}

void BallAccess::Hurt(int points, engine::Vec2 from) {
  // Only the horizontal position of the source is passed on; its height is dropped.
  if (auto* b = Ball::Current()) b->HurtFrom(from.x, points);
}

void BallAccess::Die() {
  if (auto* b = Ball::Current()) b->Die();
}

void BallAccess::DieInstant() {
  if (auto* b = Ball::Current()) b->Kill();
}

bool BallAccess::Protected() {
  auto* b = Ball::Current();
  return b && b->Protected();
}

void BallAccess::SetStopMove(bool on) {
  if (auto* b = Ball::Current()) b->SetStopMove(on);
}

int BallAccess::InputDirection() {
  auto* b = Ball::Current();
  return b ? b->InputDirection() : 0;
}

bool BallAccess::StopMove() {
  auto* b = Ball::Current();
  return b && b->StopMove();
}

void BallAccess::SetSortingLayer(const std::string& layer) {
  if (auto* b = Ball::Current()) b->SetSortingLayer(layer);
}

void BallAccess::BounceUp(float force) {
  if (auto* body = Body()) {
    // Clearing the vertical speed first keeps a fast fall from weakening the bounce; horizontal
    // speed is kept.
    body->SetVelocity({body->velocity().x, 0});
    body->AddForce({0, force});
  }
}

bool BallAccess::ImmuneToWires() {
  return GameData::SelectedCharacter() == ResourceDetail::CharacterChuckBolt ||
         GameData::TemporarySelectedCharacter() == ResourceDetail::CharacterChuckBolt;
}

void BallAccess::ShakeCamera(float trauma) {
  if (auto* cam = engine::Camera::main())
    if (auto* shake = cam->GetComponent<engine::CameraShake>()) shake->Shake(0.3f, trauma);
}

}  // namespace game
