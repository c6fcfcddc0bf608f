/*
 * Takes a key on the ball's touch: reports it to the attempt, plays the sound, scores it and
 * switches the object off.
 */
#include "level/elements/KeyObject.h"

#include "core/Constants.h"
#include "level/Attempt.h"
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
  auto* attempt = Attempt::Current();
  // A key without a score record is reported with id -1; with no attempt running, just the curKey
  // counter goes up.
  if (attempt) attempt->TakeKey(score ? score->objectId : -1);
  else GameData::curKey += 1;
  engine::AudioManager::PlaySound(Constants::Audio::SOUND_KEY_TAKEN);
  if (score) score->SetScore();
  gameObject()->SetActive(false);
}

}  // namespace game
