#pragma once
// GoldenTimeController: shows and ends a period of unlimited lives. On its
// first frame, once remote config has answered, it looks at the stored period:
// while "golden_time_enabled" is on, a period not yet joined counts down to its
// start (a start in the past starts it at once) and a joined one counts down to
// its stored end, then switches unlimited lives off. With the flag off a golden
// period stays on; a period won as a prize ends at its end all the same.
// The map and the HUD follow through unlimitedLifeChanged().
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"

namespace game {

class GoldenTimeController : public engine::Component {
 public:
  /// The first one started.
  static inline engine::Handle<GoldenTimeController> instance;
  int64_t seconds = 0;  ///< seconds left until the period starts
  engine::Handle<engine::Text> txtTime;                    ///< lead-in countdown
  engine::Handle<engine::Text> txtTimeCountDownUnlimited;  ///< time left of unlimited lives
  engine::Handle<engine::GameObject> btnGoldenTime;
  engine::DateTime startAt;
  engine::DateTime dayNow;
  bool goldenEnabled = false;
  int64_t secondsBeforeInComing = 10800;

  /// True when the unlimited sign should show, false when the period ended.
  static engine::Event<bool>& unlimitedLifeChanged();

  void CheckTime();
  void CountTimer();
  void ClaimResource();
  void SetUnlimitedLife();
  void CountUnlimtedLife();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine FirstFrame();
  engine::Routine LeadIn();
  engine::Routine Period();
  void EndPeriod();
  engine::RoutineHandle timer_;
};

}  // namespace game
