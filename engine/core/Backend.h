#pragma once
// A platform backend drives the frame loop: it supplies events, the real clock
// and presentation. The window backend lives in engine/sdl, the one without a
// window in engine/headless.
#include <string>

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init(std::string& error) = 0;
  /// Handles pending platform events; false once the platform asked to quit.
  virtual bool PumpEvents() = 0;
  /// Seconds of real time since the previous frame.
  virtual double FrameDelta() = 0;
  /// Called after the frame was rendered (swap buffers, frame cap).
  virtual void EndFrame() {}
  virtual void Shutdown() {}
};

/// Runs frames until the backend or the game asks to quit, or `maxFrames`
/// frames have run (< 0: no limit). Returns the number of frames run.
long RunLoop(Backend& backend, long maxFrames);

}  // namespace engine
