/*
 * Picks the clock a time query reads: the fixed step's while inFixed_ is set, otherwise the
 * frame's, while unscaled values stay the same either way.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
float Time::unscaledDeltaTime() { return unscaledDeltaTime_; }
double Time::time() { return inFixed_ ? fixedTime_ : time_; }
double Time::unscaledTime() { return unscaledTime_; }

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = unscaledTime_ = fixedTime_ = 0;
  timeScale_ = 1;
  frameCount_ = fixedStepCount_ = 0;
  inFixed_ = false;
}

}  // namespace engine
