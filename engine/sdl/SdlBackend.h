#pragma once
// The window backend: an SDL2 window with a renderer, the real clock and a
// frame cap at Time::targetFrameRate.
#include <cstdint>

#include "engine/core/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlBackend : public Backend {
 public:
  bool Init(std::string& error) override;
  bool PumpEvents() override;
  double FrameDelta() override;
  void EndFrame() override;
  void Shutdown() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  uint64_t last_ = 0;
  uint64_t frameStart_ = 0;
};

}  // namespace engine
