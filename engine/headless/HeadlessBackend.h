#pragma once
// The backend without a window or audio device: every frame is exactly one
// target-frame-rate interval of simulated time, run as fast as the CPU allows,
// so a run is the same bit for bit each time. Drawing is skipped unless an
// offscreen size is set, in which case frames are drawn with the software
// renderer in memory and the last one can be saved as a PNG.
#include <memory>
#include <string>

#include "engine/core/Backend.h"

namespace engine {

class OffscreenTarget;

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;
  bool Init(std::string& error) override;
  bool PumpEvents() override { return true; }
  double FrameDelta() override;
  void Shutdown() override;

  /// Draws frames offscreen at this size (call before Init).
  void SetOffscreen(int width, int height);
  /// Renders the last frame's draw list and writes it as a PNG.
  bool SaveScreenshot(const std::string& path, std::string& error);

 private:
  int width_ = 0, height_ = 0;
  std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace engine
