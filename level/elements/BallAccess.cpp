#include "level/elements/BallAccess.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/PlayerMovement.h"
#include "core/ResourceType.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace game {

engine::GameObject* BallAccess::Object() {
  return PlayerMovement::instance ? PlayerMovement::instance->gameObject() : nullptr;
}

bool BallAccess::Is(const engine::GameObject* o) { return o && o == Object(); }

bool BallAccess::Alive() {
  auto* p = PlayerMovement::instance;
  if (!p || p->checkDie) return false;
  return !(GameController::instance && GameController::instance->die);
}

engine::Vec2 BallAccess::Position() { return Object() ? Object()->transform().position() : engine::Vec2{}; }

engine::Vec2 BallAccess::Velocity() { return Body() ? Body()->velocity() : engine::Vec2{}; }

engine::Rigidbody2D* BallAccess::Body() { return PlayerMovement::instance ? PlayerMovement::instance->body() : nullptr; }

void BallAccess::Hurt(int points, engine::Vec2 from) {
  if (auto* p = PlayerMovement::instance) {
    p->forward = p->transform().position().x - from.x;
    p->Hurt(points);
  }
}

void BallAccess::Die() {
  if (auto* p = PlayerMovement::instance) p->Die();
}

void BallAccess::DieInstant() {
  if (auto* p = PlayerMovement::instance) p->DieInstant();
}

bool BallAccess::Protected() { return PlayerMovement::instance && PlayerMovement::instance->IsProtected(); }

void BallAccess::SetStopMove(bool on) {
  if (auto* p = PlayerMovement::instance) p->stopMove = on;
}

int BallAccess::InputDirection() {
  auto* p = PlayerMovement::instance;
  if (!p || p->horizontalMove == 0) return 0;
  return p->horizontalMove > 0 ? 1 : -1;
}

bool BallAccess::StopMove() { return PlayerMovement::instance && PlayerMovement::instance->stopMove; }

void BallAccess::SetSortingLayer(const std::string& layer) {
  if (auto* p = PlayerMovement::instance) p->sortingLayer = layer;
}

void BallAccess::BounceUp(float force) {
  if (auto* b = Body()) {
    b->SetVelocity({b->velocity().x, 0});
    b->AddForce({0, force});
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
