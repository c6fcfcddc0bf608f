#pragma once
// Helpers for the engine's few background threads (sound synthesis, art).

namespace engine {

/// Lowers the calling thread's priority: start-up work done in the background
/// gives way to the frame on a busy machine.
void LowerThreadPriority();

}  // namespace engine
