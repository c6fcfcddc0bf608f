/*
 * Keeps a trigger at a fixed offset from the ball and turns its contacts into ball state. Each
 * frame first undoes the spin the ball gave the probe, then, while the ball moves, casts rays for
 * a box below and a block beside it. The trigger callbacks work apart from that: they stomp
 * enemies and write the grounded flag on the controller taken from the ball in Start.
 */
#include "play/GroundPlayer.h"

#include "play/CharacterController2D.h"
#include "core/Constants.h"
#include "play/PlayerMovement.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace game {

void GroundPlayer::Start() {
  if (!player) player = GetComponentInParent<PlayerMovement>();
  if (player) characterController2 = player->controller2D;
  OrgRotation = transform().rotation();
  // Stored as ball minus probe, so Restore subtracts it: a ball at y 5 with the probe at 4.5 gives
  // 0.5, and a ball at 7 puts the probe at 6.5.
  if (player) OrgPosition = player->transform().position() - transform().position();
}

void GroundPlayer::Restore() {
  if (!player) return;
  transform().SetRotation(OrgRotation);
  transform().SetPosition(player->transform().position() - OrgPosition);
}

void GroundPlayer::Update() {
  Restore();
  if (!player || player->horizontalMove == 0) return;
  float bx = player->borderX;
  engine::Vec2 p = transform().position();
  // The two rays start 0.1 inside the ball's edges: with p.x 2 and borderX 0.5 they go down from
  // 1.6 and 2.4.
  auto downL = engine::Physics2D::Raycast({p.x - bx + 0.1f, p.y}, engine::Vec2::down(), bx, player->layerBox);
  auto downR = engine::Physics2D::Raycast({p.x + bx - 0.1f, p.y}, engine::Vec2::down(), bx, player->layerBox);
  if (!downL && !downR) return;
  engine::Vec2 c = player->transform().position();
  auto left = engine::Physics2D::Raycast(c, engine::Vec2::left(), bx, player->layer);
  auto right = engine::Physics2D::Raycast(c, engine::Vec2::right(), bx, player->layer);
  player->transform().SetRotation(player->transform().rotation() + player->horizontalMove * -0.1f);
  auto push = [&](const engine::RaycastHit2D& box) {
    engine::Transform* t = box.transform;
    if (!t) return;
    // World left in the box's own axes, moved in its local space: world left in the end.
    engine::Vec2 local = engine::Rotate(engine::Vec2::left(), -t->rotation()) * (player->horizontalMove * 0.0004f);
    t->Translate(engine::Rotate(local, t->rotation()));
  };
  // A box moves only when the ball is blocked on one side and the box lies under the opposite
  // edge.
  if (left && downR) push(downR);
  if (right && downL) push(downL);
}

void GroundPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* o = other.gameObject();
  if (o->CompareTag(Constants::TAG_ENEMY))
    if (auto* enemy = o->GetComponent<Stompable>();
        enemy && player && player->TakeContactOutcome(PlayerMovement::ContactOutcome::Stomp)) {
      enemy->Hurt(player->damage);
      player->JumpEnemy();
      player->Impact();
    }
  if (!o->CompareTag("Rope") && player) player->Impact();
}

void GroundPlayer::OnTriggerStay2D(engine::Collider2D& other) {
  if (!m_WhatIsGround.Contains(other.gameObject()->layer()) || other.isTrigger()) return;
  // Set again on every stay, so leaving one of two touching ground pieces clears the flag only
  // until the other reports.
  if (characterController2) characterController2->m_Grounded = true;
  if (player) player->stopMove = false;
}

void GroundPlayer::OnTriggerExit2D(engine::Collider2D& other) {
  if (!m_WhatIsGround.Contains(other.gameObject()->layer())) return;
  if (characterController2) characterController2->m_Grounded = false;
}

}  // namespace game
