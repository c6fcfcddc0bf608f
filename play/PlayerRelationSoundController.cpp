/*
 * Turns enter and leave events into starts and stops of one sound group. playingAudio remembers
 * whether this controller is in the shared objectCount, so it adds one at most and takes back only
 * what it added, whether it goes by a leave event or by being disabled. The distance rules are set
 * before the controller registers to hear events.
 */
#include "play/PlayerRelationSoundController.h"

#include "core/Constants.h"
#include "engine/core/Transform.h"

namespace game {

void PlayerRelationSoundController::ConfigureRules() {
  using engine::CustomEventReceiveMode;
  engine::AudioManager::SetCustomEventRule(Constants::Audio::EVENT_PLAYER_ENTER,
                                           {CustomEventReceiveMode::WhenDistanceLessThan, kEnterDistance});
  engine::AudioManager::SetCustomEventRule(Constants::Audio::EVENT_PLAYER_LEAVE,
                                           {CustomEventReceiveMode::WhenDistanceMoreThan, kLeaveDistance});
}

void PlayerRelationSoundController::OnEnable() {
  ConfigureRules();
  engine::AudioManager::AddCustomEventReceiver(this);
}

void PlayerRelationSoundController::OnDisable() {
  engine::AudioManager::RemoveCustomEventReceiver(this);
  engine::AudioManager::StopAllOfSound(soundGroup);
  // A controller that goes away while playing no longer counts, or the shared
  // count would stay above zero and the next leave would never stop its group.
  if (playingAudio) {
    --objectCount;
    playingAudio = false;
  }
}

bool PlayerRelationSoundController::SubscribesToEvent(const std::string& eventName) const {
  return eventName == Constants::Audio::EVENT_PLAYER_ENTER || eventName == Constants::Audio::EVENT_PLAYER_LEAVE;
}

void PlayerRelationSoundController::ReceiveEvent(const std::string& eventName, engine::Vec2) {
  if (eventName == Constants::Audio::EVENT_PLAYER_ENTER) {
    // A repeated enter must not count twice, since one leave takes off only one.
    if (playingAudio) return;
    ++objectCount;
    playingAudio = true;
    engine::AudioManager::PlaySound(soundGroup);
  } else if (eventName == Constants::Audio::EVENT_PLAYER_LEAVE) {
    // A leave can reach a controller that never heard an enter; counting it down would take away
    // another controller's share.
    if (!playingAudio) return;
    --objectCount;
    // With two playing, the first leave brings the count to 1 and the sound goes on; the second
    // brings it to 0.
    if (objectCount <= 0) engine::AudioManager::StopAllOfSound(soundGroup);
    playingAudio = false;
  }
}

engine::Vec2 PlayerRelationSoundController::ReceiverPosition() const { return transform().position(); }

}  // namespace game
