#pragma once
// PlayInput: the one input path into play. Keys, gamepad and the on-screen
// buttons (engine actions, sampled at the start of each frame) and input
// scripts all become button presses in one queue, applied at the start of the
// next physics step, before anything moves: a press moves the ball in that
// step, live or scripted alike, and a recording replays step for step. A
// press lasts at least one step (a release queued in the same step waits).
//
//   sub = PlayInput::AddStepSource([](long step) { PlayInput::Queue("jump", true); });
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace game {

class PlayInput {
 public:
  /// The engine action behind each play button ("item_heart" is "item1"...).
  struct Mapping {
    const char* action;
    const char* button;
  };
  static const Mapping (&Buttons())[6];
  static constexpr size_t MAX_QUEUED = 64;

  /// Registers the frame and step hooks (idempotent).
  static void EnsureRegistered();
  /// Presses or releases a button at the start of the next physics step (while
  /// the game is frozen the queue keeps the last MAX_QUEUED changes).
  static void Queue(const std::string& button, bool press);
  /// Called at the start of every step with the step's index since the level
  /// started (scripts queue their events here); the handle removes it.
  [[nodiscard]] static engine::Subscription AddStepSource(std::function<void(long step)> source);
  /// The step a button change now belongs to: inside a step, that step; between
  /// frames, the next one.
  static long CurrentStep();
};

}  // namespace game
