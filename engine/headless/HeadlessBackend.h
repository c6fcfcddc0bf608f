#pragma once
// The backend without a window or audio device: every frame is exactly one
// target-frame-rate interval of simulated time, run as fast as the CPU allows,
// so a run is the same bit for bit each time.
#include "engine/core/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  bool Init(std::string&) override { return true; }
  bool PumpEvents() override { return true; }
  double FrameDelta() override;
};

}  // namespace engine
