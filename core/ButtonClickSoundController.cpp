/*
 * Subscribes the click sound in Awake and keeps the subscription in click_; an object without a
 * button is left alone.
 */
#include "core/ButtonClickSoundController.h"

#include "core/Constants.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonClickSoundController::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    click_ = button->onClick.Subscribe([] { engine::AudioManager::PlaySound(Constants::Audio::SOUND_CLICK); });
}

}  // namespace game
