#pragma once
// Shared real-time waits of the SDK.
#include "engine/core/Routine.h"

namespace ZentrofaFoundation {

class WaitObjects {
 public:
  static constexpr float ONE_SECOND = 1.f;
  static constexpr float FORTY_FIVE_SECONDS = 45.f;
  /// `co_await WaitObjects::WaitForOneSecond();`
  static engine::detail::WaitAwaiter WaitForOneSecond() { return engine::WaitSecondsRealtime(ONE_SECOND); }
  /// The mediation watchdog's wait.
  static engine::detail::WaitAwaiter WaitFor45Seconds() { return engine::WaitSecondsRealtime(FORTY_FIVE_SECONDS); }
};

}  // namespace ZentrofaFoundation
