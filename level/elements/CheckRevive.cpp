/*
 * Passes this object's own position on as the revive point each time a player-tagged collider
 * enters.
 */
#include "level/elements/CheckRevive.h"

#include "core/Constants.h"
#include "level/Attempt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

void CheckRevive::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.CompareTag(Constants::TAG_PLAYER)) Attempt::SetRevivePoint(transform().position());
}

}  // namespace game
