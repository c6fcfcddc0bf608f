/*
 * Gates a sound by comparing squared lengths, which spares a square root: with distance 10, a ball
 * offset by (6, 8) gives 100 against 100 and stays silent.
 */
#include "play/GamePlayObjectSoundController.h"

#include "core/Constants.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"

namespace game {

void GamePlayObjectSoundController::Start() { sqrDistance = distance * distance; }

void GamePlayObjectSoundController::PlaySound(const std::string& soundGroup) {
  engine::GameObject* ball = engine::FindWithTag(Constants::TAG_PLAYER);
  if (!ball) return;
  float sqr = (ball->transform().position() - transform().position()).SqrLength();
  if (sqr < sqrDistance) engine::AudioManager::PlaySound(soundGroup);
}

}  // namespace game
