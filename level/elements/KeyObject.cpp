#include "level/elements/KeyObject.h"

#include "core/Constants.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/ScoreObject.h"

namespace game {

void KeyObject::Awake() {
  if (!score) score = GetComponent<ScoreObject>();
}

void KeyObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag(Constants::TAG_PLAYER)) return;
  GameData::curKey += 1;
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_KEY_TAKEN);
  if (score) {
    score->SetScore();
    if (auto* gc = GameController::instance) gc->objectId.push_back(score->objectId);
  }
  gameObject()->SetActive(false);
}

}  // namespace game
