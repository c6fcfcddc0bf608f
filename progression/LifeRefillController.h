#pragma once
// LifeRefillController: the one refill timer of the run. When the stored lives
// reach 0 it stores the moment of the refill ("next_refill_time", now + the
// remote "time_refill_life_seconds", default 900 s); once a real-time second it
// posts the seconds left (EventID::LifeRefillCountdown, int64_t) and, when the
// moment has come, adds 3 lives. The stored moment survives restarts, so time
// spent with the game closed counts. Going to the background with 0 lives
// records the "lives refilled" notification for that moment; coming back (or
// going away with lives left) cancels it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace game {

class LifeRefillController : public engine::Component {
 public:
  static inline engine::Handle<LifeRefillController> instance;
  int64_t timeleft = 0;

  /// Creates the kept-alive controller unless one runs already; returns it.
  static LifeRefillController* Ensure();
  /// The refill interval in seconds (remote value, 900 when unset or not positive).
  static int64_t RefillSeconds();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLifeChanged();
  void StartCountdown();
  engine::Routine IECountdownToFillLife();
  engine::Subscription lifeSub_;
  engine::RoutineHandle countdown_;
};


}  // namespace game
