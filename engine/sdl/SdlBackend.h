#pragma once
// The window backend: a resizable SDL2 window (1280×720 by default, its size
// remembered in the store, F11 for fullscreen) that presents the frame's draw
// list, feeds keyboard, mouse, touch (real finger events, not synthetic
// mouse), text entry and gamepads (hot-plugged) to Input, pauses on background
// events, and caps frames at Time::targetFrameRate.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Event.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class RenderTarget;

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  bool Init(std::string& error) override;
  bool PumpEvents() override;
  double FrameDelta() override;
  void EndFrame() override;
  void Shutdown() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Handles one SDL event as PumpEvents would; false if it asks to quit.
  bool HandleEvent(const SDL_Event& e);

  /// The platform's per-user data dir for this game, without a trailing slash
  /// ("" if the platform has none).
  static std::string PrefPath(const char* org, const char* app);
  /// A high-resolution counter, to seed a play that need not repeat.
  static unsigned long long PerformanceCounter();
  static constexpr const char* KEY_WIDTH = "window_width";
  static constexpr const char* KEY_HEIGHT = "window_height";
  static constexpr const char* KEY_FULLSCREEN = "window_fullscreen";
  static constexpr int DEFAULT_WIDTH = 1280, DEFAULT_HEIGHT = 720;

 private:
  void SetFullscreen(bool on);
  void UpdateScreenSize();
  void OpenController(int deviceIndex);
  void RememberSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<RenderTarget> target_;
  std::vector<void*> controllers_;  // SDL_GameController*
  uint64_t last_ = 0;
  std::chrono::steady_clock::time_point nextFrame_{};  // when the next frame may start
  bool presented_ = false;
  bool fullscreen_ = false;
  bool paused_ = false;
  Subscription fullscreenSub_, textInputSub_;
};

}  // namespace engine
