#pragma once
// Game time as a Unity-style engine exposes it. The frame loop (Engine) is the
// only writer; everything else reads.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// Seconds of game time since the previous frame (scaled); inside FixedUpdate
  /// and physics callbacks it is the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  /// Game time since start (scaled); advances in fixed steps inside FixedUpdate.
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
  static double fixedTime() { return fixedTime_; }
  /// 0 stops physics steps, scaled routines and scaled timers; 0.8 slows them.
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static int64_t frameCount() { return frameCount_; }
  static int64_t fixedStepCount() { return fixedStepCount_; }
  /// Frames per second the loop aims at (60 by default); <= 0 means uncapped.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// Largest game-time step one frame may take, so a stall does not explode physics.
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
  static bool inFixedTimeStep() { return inFixed_; }

 private:
  friend class Engine;
  static void Reset();
  static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline int64_t frameCount_ = 0, fixedStepCount_ = 0;
  static inline int targetFrameRate_ = 60;
  static inline bool inFixed_ = false;
};

}  // namespace engine
