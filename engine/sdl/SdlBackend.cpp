/*
 * Connects the engine to an SDL window, its renderer and the input devices. Init opens them,
 * subscribes to the engine's requests for fullscreen and text input, and starts background
 * painting of sprites; Shutdown takes all this down again. PumpEvents adopts painted sprites and
 * turns SDL events into queued Input calls, FrameDelta measures the time since its last call, and
 * EndFrame draws, presents and sleeps to hold the target rate. The paused_ and fullscreen_ flags
 * carry window state from one event to the next, so that repeated or overlapping requests take
 * effect once.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// Captured while the executable's statics are built, before main: the first
// frame's delay below is counted from (nearly) the process start.
const auto g_processStart = std::chrono::steady_clock::now();

// Scancodes name physical keys, so the mapping follows the key's position and not the keyboard
// layout. The range cases need both enums to run in the same unbroken order: D is 3 after A in
// each.
KeyCode MapKey(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    // SDL numbers 0 after 9, so the digit range above cannot cover it.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_LEFT: return KeyCode::Left;
    case SDL_SCANCODE_RIGHT: return KeyCode::Right;
    case SDL_SCANCODE_UP: return KeyCode::Up;
    case SDL_SCANCODE_DOWN: return KeyCode::Down;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_AC_BACK: return KeyCode::AndroidBack;
    default: return KeyCode::None;
  }
}

GamepadButton MapButton(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    // Count doubles as "no such button"; HandleEvent drops it.
    default: return GamepadButton::Count;
  }
}

}  // namespace

SdlBackend::SdlBackend() = default;
// Does nothing more if Shutdown has already run, since that leaves both pointers null.
SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(std::string& error) {
  // Touches arrive as finger events only: the UI tracks every finger itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Linear filtering; SDL reads this hint when a texture is created, so it has to be set before
  // the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  int w = PlayerPrefs::GetInt(KEY_WIDTH, DEFAULT_WIDTH), h = PlayerPrefs::GetInt(KEY_HEIGHT, DEFAULT_HEIGHT);
  // A stored size from a bigger monitor (or a corrupt one) must not open an unusable window.
  if (w < 320 || h < 240 || w > 16384 || h > 16384) {
    // Both values are replaced even if only one is out of range, so the window never opens with a
    // mixed shape.
    w = DEFAULT_WIDTH;
    h = DEFAULT_HEIGHT;
  }
  window_ = SDL_CreateWindow("Ball Quest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Without graphics acceleration the game still runs, on SDL's software renderer.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  target_ = std::make_unique<RenderTarget>(renderer_);
  SDL_StopTextInput();  // only while an input field has focus
  UpdateScreenSize();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  fullscreenSub_ = Screen::fullScreenRequested().Subscribe([this](bool on) { SetFullscreen(on); });
  textInputSub_ = EventSystem::textInputRequested().Subscribe([](bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
  });
  Input::EnsureRegistered();
  EventSystem::EnsureRegistered();
  // The window was first created at its windowed size, which gives it a size to return to when
  // fullscreen ends.
  if (PlayerPrefs::GetInt(KEY_FULLSCREEN, 0) == 1) SetFullscreen(true);
  // The first frame shows at once; the art appears as it is painted.
  Sprites::SetBackgroundPainting(true);
  // Start the clock last, so the first FrameDelta does not include the time spent in Init.
  last_ = SDL_GetPerformanceCounter();
  return true;
}

// The index is SDL's device index, valid at the moment of the call; the removal and axis events
// carry an instance ID instead, which is a different number.
void SdlBackend::OpenController(int index) {
  if (!SDL_IsGameController(index)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(index)) {
    controllers_.push_back(c);
    Input::SetGamepadCount(static_cast<int>(controllers_.size()));
    Log::Info("gamepad connected: ", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
  }
}

void SdlBackend::UpdateScreenSize() {
  int w = 0, h = 0;
  // This is the output size in pixels, which can exceed the window size on high-DPI screens. If
  // the query fails or gives zero, the last good size stays in force.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) Screen::SetSize(w, h);
}

void SdlBackend::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // Has to come before the switch: on the way in fullscreen_ is still false, so the windowed size
  // is stored; on the way out it is true and RememberSize returns at once.
  if (!on || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) RememberSize();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("cannot switch fullscreen: ", SDL_GetError());
    // After a failure neither the flag nor the stored preference has changed.
    return;
  }
  // Size events from the switch that are still in the queue will find this set, so RememberSize
  // does not store the desktop's size as the window's.
  fullscreen_ = on;
  PlayerPrefs::SetInt(KEY_FULLSCREEN, on ? 1 : 0);
  UpdateScreenSize();
}

void SdlBackend::RememberSize() {
  if (!window_ || fullscreen_) return;
  int w = 0, h = 0;
  // Window units, the same that SDL_CreateWindow takes in Init, and not output pixels. Sizes below
  // the minimum Init accepts are not stored.
  SDL_GetWindowSize(window_, &w, &h);
  if (w >= 320 && h >= 240) {
    if (PlayerPrefs::GetInt(KEY_WIDTH, 0) != w) PlayerPrefs::SetInt(KEY_WIDTH, w);
    if (PlayerPrefs::GetInt(KEY_HEIGHT, 0) != h) PlayerPrefs::SetInt(KEY_HEIGHT, h);
  }
}

// Returns false only when the program should end; unknown events count as handled.
bool SdlBackend::HandleEvent(const SDL_Event& e) {
  auto pos = [](float x, float y) { return Vec2{x, y}; };
  // Window coordinates to output pixels (they differ on high-DPI screens).
  auto scaleMouse = [this](int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // In a window 800 wide with 1600 output pixels, mouse x 100 becomes 200. The lower limit of 1
    // avoids a division by zero.
    return Vec2{x * static_cast<float>(Screen::width()) / std::max(1, ww), y * static_cast<float>(Screen::height()) / std::max(1, wh)};
  };
  switch (e.type) {
    case SDL_QUIT: return false;
    // Saved here because the system may end the process soon after this event.
    case SDL_APP_TERMINATING: PlayerPrefs::Save(); return false;
    case SDL_APP_WILLENTERBACKGROUND:
      // Going to the background and being minimised share paused_, so if both arrive the engine is
      // paused once, and the first event of return resumes it.
      if (!paused_) { paused_ = true; Engine::Pause(true); }
      PlayerPrefs::Save();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (paused_) { paused_ = false; Engine::Pause(false); }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        UpdateScreenSize();
        RememberSize();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Input::Reset();  // keys held while focus leaves would stay stuck
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        if (!paused_) { paused_ = true; Engine::Pause(true); }
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
        if (paused_) { paused_ = false; Engine::Pause(false); }
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats sent while a key is held are dropped, so Input gets one press and one release.
      if (e.key.repeat) break;
      KeyCode k = MapKey(e.key.keysym.scancode);
      // F11 and F3 act here and are still queued for Input like other keys.
      if (e.type == SDL_KEYDOWN && k == KeyCode::F11) SetFullscreen(!fullscreen_);
      if (e.type == SDL_KEYDOWN && k == KeyCode::F3) Graphics::SetDebugDraw(!Graphics::debugDraw());
      if (k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
    case SDL_MOUSEMOTION:
      // A second guard beside the hint in Init: a touch that also came in as a mouse would count
      // twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::QueueMouseMove(scaleMouse(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // SDL numbers the middle button before the right one; Input gets 0 left, 1 right, 2 middle,
      // and other buttons are ignored.
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b >= 0) Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, scaleMouse(e.button.x, e.button.y));
      break;
    }
    case SDL_MOUSEWHEEL: Input::QueueMouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window, so they scale straight to output pixels:
      // 0.5 of 1600 is 800.
      Vec2 p = pos(e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height());
      // SDL's finger ID has 64 bits; the mask keeps the low 31, so the int is not negative.
      int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
      TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
      Input::QueueTouch(id, ph, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
      // Taken off the list before it is closed, so Shutdown does not close it again. A null
      // pointer matches nothing, because OpenController stores only opened controllers.
      std::erase(controllers_, static_cast<void*>(gone));
      if (gone) SDL_GameControllerClose(gone);
      Input::SetGamepadCount(static_cast<int>(controllers_.size()));
      Log::Info("gamepad disconnected");
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b = MapButton(e.cbutton.button);
      if (b != GamepadButton::Count) Input::QueueGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      SDL_GameController* c = SDL_GameControllerFromInstanceID(e.caxis.which);
      if (!c) break;
      // Input takes the whole stick at once, so both axes are read whichever one moved; sending
      // just the changed one would lose the other.
      float x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f;
      // SDL's axis grows downwards, hence the sign. Its range is -32768 to 32767, so a full push
      // up comes out a hair above 1.
      float y = -SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.f;  // y up
      Input::QueueGamepadStick({x, y});
      break;
    }
    default: break;
  }
  return true;
}

bool SdlBackend::PumpEvents() {
  Sprites::AdoptPainted();
  SDL_Event e;
  bool keep = true;
  // The queue is emptied even after a quit event, so later events are still handled before false
  // is returned.
  while (SDL_PollEvent(&e))
    if (!HandleEvent(e)) keep = false;
  return keep;
}

double SdlBackend::FrameDelta() {
  uint64_t now = SDL_GetPerformanceCounter();
  // Ticks divided by ticks per second give seconds: 160,000 ticks at 10,000,000 per second are
  // 0.016.
  double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = now;
  return dt;
}

void SdlBackend::EndFrame() {
  if (target_) target_->Render(Graphics::frame());
  SDL_RenderPresent(renderer_);
  if (!presented_) {
    presented_ = true;
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
    Log::Info("first frame presented ", static_cast<long>(ms + 0.5), " ms after start");
  }
  int fps = Time::targetFrameRate();
  // A target of zero or less means no limit here, so there is no sleep.
  if (fps <= 0) return;
  // Sleep to the next frame's deadline (no spinning: the CPU and the battery
  // rest). Deadlines advance by whole frames so the pace stays even when one
  // sleep wakes late; a frame that overran starts the count again.
  using Clock = std::chrono::steady_clock;
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  auto now = Clock::now();
  // The clock's zero point marks the first frame. At 60 frames per second the budget is about 16.7
  // ms: a frame 5 ms past the last deadline sleeps only 11.7 ms and catches up, while one 20 ms
  // past it starts again from now.
  if (nextFrame_ == Clock::time_point{} || now - nextFrame_ > budget) nextFrame_ = now;
  nextFrame_ += budget;
  std::this_thread::sleep_until(nextFrame_);
}

void SdlBackend::Shutdown() {
  if (!window_ && !renderer_) return;
  // Goes first: it joins the worker and stores its last images while the renderer still exists.
  Sprites::SetBackgroundPainting(false);
  // Needs the window, so it comes before the window is destroyed.
  RememberSize();
  // The fullscreen handler holds this object's pointer, so it is unsubscribed before the members
  // it uses are torn down.
  fullscreenSub_.Reset();
  textInputSub_.Reset();
  // Built on the renderer in Init, so it must go before the renderer does.
  target_.reset();
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  controllers_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // Null pointers make a second call, such as the one from the destructor, return at the top.
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

std::string SdlBackend::PrefPath(const char* org, const char* app) {
  char* p = SDL_GetPrefPath(org, app);
  if (!p) return "";
  // SDL hands over ownership of the string, so it is copied before being freed. On failure the
  // result is empty; otherwise a closing '/' is removed.
  std::string dir = p;
  SDL_free(p);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

unsigned long long SdlBackend::PerformanceCounter() { return SDL_GetPerformanceCounter(); }

}  // namespace engine
