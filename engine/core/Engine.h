#pragma once
// The frame loop. One Tick is one frame:
//   1. time advances (deltaTime = real delta, capped, times timeScale)
//   2. subsystems' OnBeginFrame (input), then pending Start calls
//   3. physics steps from the accumulator, each: subsystems' OnBeforeFixedStep
//      (input), FixedUpdate, subsystems' OnFixedStep (world step + contact callbacks), fixed-step routines,
//      destroys
//   4. Start calls for components created by the steps, then Update, destroys
//   5. routines waiting on frames, time and conditions, destroys
//   6. LateUpdate, delayed and pending destroys
//   7. a pending scene load
//   8. subsystems' OnRender with the interpolation factor
#include <functional>

#include "engine/core/Event.h"

namespace engine {

class Engine {
 public:
  /// Runs one frame of `realDeltaSeconds` of real time.
  static void Tick(double realDeltaSeconds);
  /// Runs frames at the target frame rate's fixed delta (headless, tests).
  static void RunFrames(int frames);
  /// Physics steps at most per frame before the accumulator is dropped.
  static void SetMaxStepsPerFrame(int n);
  /// Fraction of a physics step left in the accumulator (for interpolation).
  static float InterpolationFactor();
  /// Application lifecycle, forwarded to every component.
  static void Pause(bool paused);
  /// Raised by Pause before the components hear of it (the app flushes the
  /// store here: a backgrounded app may be killed without notice).
  static Event<bool>& applicationPaused();
  static void Quit();
  /// Quit was requested (by game code, a window close or a signal).
  static bool QuitRequested();
  static void RequestQuit();
  /// Destroys every object, stops every routine, resets time and scenes (tests).
  static void ResetForTests();
};

}  // namespace engine
