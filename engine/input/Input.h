#pragma once
// Raw input as the game sees it in a frame: keys, mouse, touches, gamepad
// buttons and sticks, typed text and the back key. Backends (and tests, and
// the headless runner) queue events; they take effect at the start of the next
// frame, so GetKeyDown/GetKeyUp are true for exactly one frame.
//
// Screen positions are pixels with the origin at the top-left, y down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
  None, Left, Right, Up, Down, Space, Return, Escape, Backspace, Delete, Tab, Home, End,
  LeftShift, RightShift, LeftControl, RightControl,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  AndroidBack,
  Count
};
/// "Left", "Space", "A"... (used in stored bindings).
const char* KeyName(KeyCode k);
KeyCode KeyFromName(const std::string& name);

enum class GamepadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count };
const char* GamepadButtonName(GamepadButton b);
GamepadButton GamepadButtonFromName(const std::string& name);  // Count if unknown

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

/// One pointer event for the UI, in the order it happened: the mouse is
/// pointer -1, a finger its id (>= 0).
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel, Wheel };
  Type type = Type::Down;
  int pointerId = -1;
  Vec2 position{};
  Vec2 wheel{};
};

class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool anyKeyDown();

  /// Mouse: button 0 left, 1 right, 2 middle.
  static Vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mouseScrollDelta();

  static int touchCount();
  static Touch GetTouch(int index);

  static bool GetGamepadButton(GamepadButton b);
  static bool GetGamepadButtonDown(GamepadButton b);
  static bool GetGamepadButtonUp(GamepadButton b);
  /// Left stick, each axis -1..1 (y up), after the dead zone.
  static Vec2 gamepadStick();
  static int gamepadCount();

  /// Text typed this frame (UTF-8).
  static const std::string& inputString();
  /// The back key (Escape, gamepad B, Android back) was released this frame.
  static bool GetBackKeyUp();
  /// Raised at the start of the frame in which the back key was released.
  static Event<>& backPressed();
  /// Pointer events of this frame, in order (the UI consumes them).
  static const std::vector<PointerEvent>& pointerEvents();

  // --- injection (backends, tests, the headless runner) ----------------------
  static void QueueKey(KeyCode k, bool down);
  static void QueueMouseButton(int button, bool down, Vec2 position);
  static void QueueMouseMove(Vec2 position);
  static void QueueMouseWheel(Vec2 delta);
  static void QueueTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void QueueText(const std::string& utf8);
  static void QueueGamepadButton(GamepadButton b, bool down);
  static void QueueGamepadStick(Vec2 stick);
  static void SetGamepadCount(int n);
  /// Everything released and cleared (tests; losing focus).
  static void Reset();
  /// Registers the per-frame sampling with the engine (idempotent).
  static void EnsureRegistered();
  /// Applies queued events now (the engine does this at each frame's start).
  static void BeginFrame();

  static constexpr float STICK_DEAD_ZONE = 0.25f;
};

}  // namespace engine
