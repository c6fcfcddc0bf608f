#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

bool SdlBackend::Init(std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  window_ = SDL_CreateWindow("Ball Quest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  last_ = SDL_GetPerformanceCounter();
  return true;
}

bool SdlBackend::PumpEvents() {
  frameStart_ = SDL_GetPerformanceCounter();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_APP_WILLENTERBACKGROUND: Engine::Pause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Engine::Pause(false); break;
      default: break;
    }
  }
  return true;
}

double SdlBackend::FrameDelta() {
  uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = now;
  return dt;
}

void SdlBackend::EndFrame() {
  SDL_SetRenderDrawColor(renderer_, 120, 190, 235, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  int fps = Time::targetFrameRate();
  if (fps > 0) {
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / SDL_GetPerformanceFrequency();
    double wait = 1.0 / fps - spent;
    if (wait > 0) SDL_Delay(static_cast<uint32_t>(wait * 1000));
  }
}

void SdlBackend::Shutdown() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

}  // namespace engine
