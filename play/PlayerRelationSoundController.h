#pragma once
// An ambient sound (a saw's whine, a fan's hum) that plays while the ball is
// around. The ball fires "PlayerEnter" and "PlayerLeave" at its position; the
// audio manager's distance rule decides which controllers hear them. Every
// controller shares one count of playing ambients, and the group stops when
// the last one leaves.
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/core/Component.h"

namespace game {

class PlayerRelationSoundController : public engine::Component, public engine::CustomEventReceiver {
 public:
  std::string soundGroup;
  bool playingAudio = false;
  /// Ambient controllers currently playing, over the whole run.
  static inline int objectCount = 0;
  /// The ball is heard within kEnterDistance and leaves beyond kLeaveDistance;
  /// the gap between them keeps a ball at the edge from starting and stopping
  /// the sound in the same frame.
  static constexpr float kEnterDistance = 10;
  static constexpr float kLeaveDistance = 12;
  /// Gives the audio manager the two distance rules (done on every enable).
  static void ConfigureRules();

  /// When enabled: starts hearing the ball's events.
  void OnEnable() override;
  /// When disabled or destroyed: stops hearing them and silences its group.
  void OnDisable() override;

  bool SubscribesToEvent(const std::string& eventName) const override;
  void ReceiveEvent(const std::string& eventName, engine::Vec2 origin) override;
  engine::Vec2 ReceiverPosition() const override;
};

}  // namespace game
