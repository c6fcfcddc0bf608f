#pragma once
// A sound that plays only when the ball is near (tap remotes, laser remotes),
// so a switch flipped far off-screen stays quiet.
#include <string>

#include "engine/core/Component.h"

namespace game {

class GamePlayObjectSoundController : public engine::Component {
 public:
  /// Metres: the ball must be closer than this to hear the sound.
  float distance = 10;
  float sqrDistance = 100;

  /// Plays the group if the ball (the object tagged "Player") is strictly
  /// closer than `distance`; nothing without a ball.
  void PlaySound(const std::string& soundGroup);

  /// Before the first frame: squares the editor's distance once.
  void Start() override;
};

}  // namespace game
