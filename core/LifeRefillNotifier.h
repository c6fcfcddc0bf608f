#pragma once
// LifeRefillNotifier: when the game is paused with no life left, schedules
// the "lives are full" notification for the next refill moment; on resume (or
// a pause with lives left) it cancels the notification the game was opened
// from. Lives on the persistent services object next to NotificationMobile.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class LifeRefillNotifier : public engine::Component {
 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Subscription destroyed_;
};

}  // namespace game
