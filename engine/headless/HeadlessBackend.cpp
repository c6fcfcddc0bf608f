#include "engine/headless/HeadlessBackend.h"

#include "engine/core/Time.h"

namespace engine {

double HeadlessBackend::FrameDelta() {
  int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  return 1.0 / fps;
}

}  // namespace engine
