/*
 * Turns queued device events into a per-frame snapshot that the getters read. The Queue calls only
 * append to one shared state; BeginFrame, run by a subsystem registered on first use, clears last
 * frame's edges and replays the queue in order. Each event updates the held state, and a change of
 * that state sets a down or up edge. Mouse and touch events are also copied to an ordered pointer
 * list, so a press and release within one frame both survive there.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputActions.h"

namespace engine {
namespace {

constexpr size_t NK = static_cast<size_t>(KeyCode::Count);
constexpr size_t NB = static_cast<size_t>(GamepadButton::Count);

// Indexed by KeyCode, so the order must match the enum. A missing entry would leave a null pointer
// at the end, which KeyFromName would then compare with a string.
const char* const KEY_NAMES[NK] = {
    "None", "Left", "Right", "Up", "Down", "Space", "Return", "Escape", "Backspace", "Delete", "Tab", "Home", "End",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "AndroidBack"};
const char* const PAD_NAMES[NB] = {"A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder",
                                   "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

// One queued event; `kind` says which fields matter.
struct Ev {
  // The Queue functions fill this struct by position, so reordering or inserting a field means
  // changing each of those initialisers.
  enum Kind { Key, Mouse, Move, Wheel, TouchK, Text, Pad, Stick } kind;
  KeyCode k = KeyCode::None;
  bool down = false;
  int button = 0;  // mouse button or finger id
  // Also carries the wheel delta and the raw stick value, depending on the kind.
  Vec2 pos{};
  TouchPhase phase = TouchPhase::Began;
  GamepadButton b = GamepadButton::A;
  std::string text;
};

// The key, mouse and pad arrays hold state from frame to frame; their Down and Up partners last
// until the next BeginFrame.
struct State {
  std::array<bool, NK> key{}, keyDown{}, keyUp{};
  std::array<bool, 3> mouse{}, mouseDown{}, mouseUp{};
  std::array<bool, NB> pad{}, padDown{}, padUp{};
  Vec2 mousePos{}, wheel{}, stick{};
  std::vector<Touch> touches;
  std::string text;
  bool back = false;
  int pads = 0;
  std::vector<Ev> queue;
  std::vector<PointerEvent> pointer;
  Event<> backPressed;
};
State& S() {
  static State* s = new State;  // outlives every component that may ask at exit
  return *s;
}

class InputSystem : public Subsystem {
 public:
  // Lower orders run first, so input is sampled ahead of subsystems with a higher order, such as
  // the default 0.
  InputSystem() { order = -1000; }
  void OnBeginFrame() override { Input::BeginFrame(); }
};

template <size_t N, typename E> bool At(const std::array<bool, N>& a, E e) {
  // A value outside the array, including the Count sentinel, reads as not pressed.
  size_t i = static_cast<size_t>(e);
  return i < N && a[i];
}

}  // namespace

const char* KeyName(KeyCode k) { return static_cast<size_t>(k) < NK ? KEY_NAMES[static_cast<size_t>(k)] : "None"; }
KeyCode KeyFromName(const std::string& n) {
  for (size_t i = 0; i < NK; ++i)
    if (n == KEY_NAMES[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}
const char* GamepadButtonName(GamepadButton b) { return static_cast<size_t>(b) < NB ? PAD_NAMES[static_cast<size_t>(b)] : ""; }
GamepadButton GamepadButtonFromName(const std::string& n) {
  for (size_t i = 0; i < NB; ++i)
    if (n == PAD_NAMES[i]) return static_cast<GamepadButton>(i);
  // Count fails the range check in At, so polling an unknown button gives false.
  return GamepadButton::Count;
}

bool Input::GetKey(KeyCode k) { return At(S().key, k); }
bool Input::GetKeyDown(KeyCode k) { return At(S().keyDown, k); }
bool Input::GetKeyUp(KeyCode k) { return At(S().keyUp, k); }
bool Input::anyKeyDown() {
  auto& s = S();
  // Counts keys, mouse buttons and pad buttons, but neither touches nor the stick.
  return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
         std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; }) ||
         std::any_of(s.padDown.begin(), s.padDown.end(), [](bool b) { return b; });
}
Vec2 Input::mousePosition() { return S().mousePos; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[static_cast<size_t>(b)]; }
Vec2 Input::mouseScrollDelta() { return S().wheel; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  // An index out of range returns a default Touch whose phase is Began, so callers should check
  // touchCount first.
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
bool Input::GetGamepadButton(GamepadButton b) { return At(S().pad, b); }
bool Input::GetGamepadButtonDown(GamepadButton b) { return At(S().padDown, b); }
bool Input::GetGamepadButtonUp(GamepadButton b) { return At(S().padUp, b); }
Vec2 Input::gamepadStick() { return S().stick; }
int Input::gamepadCount() { return S().pads; }
const std::string& Input::inputString() { return S().text; }
bool Input::GetBackKeyUp() { return S().back; }
Event<>& Input::backPressed() { return S().backPressed; }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().pointer; }

void Input::QueueKey(KeyCode k, bool down) { EnsureRegistered(); S().queue.push_back(Ev{Ev::Key, k, down, 0, {}, {}, {}, {}}); }
void Input::QueueMouseButton(int b, bool down, Vec2 p) { EnsureRegistered(); S().queue.push_back(Ev{Ev::Mouse, {}, down, b, p, {}, {}, {}}); }
void Input::QueueMouseMove(Vec2 p) { EnsureRegistered(); S().queue.push_back(Ev{Ev::Move, {}, false, 0, p, {}, {}, {}}); }
void Input::QueueMouseWheel(Vec2 d) { EnsureRegistered(); S().queue.push_back(Ev{Ev::Wheel, {}, false, 0, d, {}, {}, {}}); }
void Input::QueueTouch(int id, TouchPhase ph, Vec2 p) { EnsureRegistered(); S().queue.push_back(Ev{Ev::TouchK, {}, false, id, p, ph, {}, {}}); }
void Input::QueueText(const std::string& t) { EnsureRegistered(); S().queue.push_back(Ev{Ev::Text, {}, false, 0, {}, {}, {}, t}); }
void Input::QueueGamepadButton(GamepadButton b, bool down) { EnsureRegistered(); S().queue.push_back(Ev{Ev::Pad, {}, down, 0, {}, {}, b, {}}); }
void Input::QueueGamepadStick(Vec2 v) { EnsureRegistered(); S().queue.push_back(Ev{Ev::Stick, {}, false, 0, v, {}, {}, {}}); }
void Input::SetGamepadCount(int n) {
  // The count changes at once, whereas the releases queued below take effect at the next
  // BeginFrame.
  S().pads = std::max(0, n);
  if (n == 0) {
    // An unplugged pad releases what it held.
    for (size_t i = 0; i < NB; ++i)
      if (S().pad[i]) S().queue.push_back(Ev{Ev::Pad, {}, false, 0, {}, {}, static_cast<GamepadButton>(i), {}});
    // A zero stick event recentres the stick along with the released buttons.
    S().queue.push_back(Ev{Ev::Stick, {}, false, 0, {}, {}, {}, {}});
  }
}

// Drops held state without setting Up edges, and a release arriving later sets none either, since
// the key no longer counts as held. Mouse position, pad count and backPressed subscribers are
// kept.
void Input::Reset() {
  auto& s = S();
  s.key = {}; s.keyDown = {}; s.keyUp = {};
  s.mouse = {}; s.mouseDown = {}; s.mouseUp = {};
  s.pad = {}; s.padDown = {}; s.padUp = {};
  s.wheel = {}; s.stick = {};
  s.touches.clear();
  s.text.clear();
  s.back = false;
  s.queue.clear();
  s.pointer.clear();
}

void Input::EnsureRegistered() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call returns at once instead of registering twice.
  done = true;
  // The World stores a plain pointer, so this object is never deleted.
  static InputSystem* sys = new InputSystem;
  World::Get().AddSubsystem(sys);
  InputActions::EnsureRegistered();
}

void Input::BeginFrame() {
  auto& s = S();
  s.keyDown = {}; s.keyUp = {};
  s.mouseDown = {}; s.mouseUp = {};
  s.padDown = {}; s.padUp = {};
  s.wheel = {};
  s.text.clear();
  s.back = false;
  s.pointer.clear();
  // Touches that ended last frame are gone; the rest become stationary.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // A finger without an event this frame keeps its entry, with no movement; Moved has to be
  // reported again each frame.
  for (auto& t : s.touches) { t.phase = TouchPhase::Stationary; t.deltaPosition = {}; }

  // Taking the queue out leaves an empty one, so events queued from here on, for example by a
  // backPressed handler, wait for the next frame.
  auto queue = std::exchange(s.queue, {});
  for (auto& ev : queue) {
    switch (ev.kind) {
      case Ev::Key: {
        size_t i = static_cast<size_t>(ev.k);
        if (i >= NK) break;
        // Edges need a change of state, so a repeated down from a held key sets nothing. Down and
        // up queued together set both edges and leave the key released.
        if (ev.down && !s.key[i]) s.keyDown[i] = true;
        if (!ev.down && s.key[i]) {
          s.keyUp[i] = true;
          if (ev.k == KeyCode::Escape || ev.k == KeyCode::AndroidBack) s.back = true;
        }
        s.key[i] = ev.down;
        break;
      }
      case Ev::Mouse: {
        // The position is taken even when the button is outside the three tracked ones.
        s.mousePos = ev.pos;
        if (ev.button < 0 || ev.button > 2) break;
        size_t b = static_cast<size_t>(ev.button);
        if (ev.down && !s.mouse[b]) s.mouseDown[b] = true;
        if (!ev.down && s.mouse[b]) s.mouseUp[b] = true;
        s.mouse[b] = ev.down;
        // Only the left button acts as the mouse pointer; the others show up just in the button
        // arrays.
        if (b == 0) s.pointer.push_back({ev.down ? PointerEvent::Type::Down : PointerEvent::Type::Up, -1, ev.pos, {}});
        break;
      }
      case Ev::Move:
        s.mousePos = ev.pos;
        s.pointer.push_back({PointerEvent::Type::Move, -1, ev.pos, {}});
        break;
      case Ev::Wheel:
        // Notches add up over the frame, while each pointer event keeps its own delta: two events
        // of 1 give a total of 2.
        s.wheel += ev.pos;
        s.pointer.push_back({PointerEvent::Type::Wheel, -1, s.mousePos, ev.pos});
        break;
      case Ev::TouchK: {
        int id = ev.button;
        auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& x) { return x.fingerId == id; });
        if (ev.phase == TouchPhase::Began) {
          if (it == s.touches.end()) s.touches.push_back({id, ev.pos, {}, TouchPhase::Began});
          s.pointer.push_back({PointerEvent::Type::Down, id, ev.pos, {}});
        } else if (it != s.touches.end()) {
          // Sums the moves of a frame: from 10 to 13 to 18 gives a delta of 3 + 5 = 8.
          it->deltaPosition += ev.pos - it->position;
          it->position = ev.pos;
          // A finger that landed this frame stays Began despite moving, so game code sees the
          // start; an end or cancel still replaces it.
          if (it->phase != TouchPhase::Began || ev.phase != TouchPhase::Moved) it->phase = ev.phase;
          PointerEvent::Type type = ev.phase == TouchPhase::Moved      ? PointerEvent::Type::Move
                                    : ev.phase == TouchPhase::Canceled ? PointerEvent::Type::Cancel
                                                                       : PointerEvent::Type::Up;
          if (ev.phase != TouchPhase::Stationary) s.pointer.push_back({type, id, ev.pos, {}});
        }
        break;
      }
      case Ev::Text: s.text += ev.text; break;
      case Ev::Pad: {
        size_t i = static_cast<size_t>(ev.b);
        if (i >= NB) break;
        if (ev.down && !s.pad[i]) s.padDown[i] = true;
        if (!ev.down && s.pad[i]) {
          s.padUp[i] = true;
          // As with Escape, back fires on release, and only if the button was held.
          if (ev.b == GamepadButton::B) s.back = true;
        }
        s.pad[i] = ev.down;
        break;
      }
      case Ev::Stick: {
        // Each axis is cut separately and not rescaled: 0.2 becomes 0, 0.3 stays 0.3 and 1.4
        // becomes 1.
        auto dz = [](float a) { return std::fabs(a) < STICK_DEAD_ZONE ? 0.f : Mathf::Clamp(a, -1.f, 1.f); };
        s.stick = {dz(ev.pos.x), dz(ev.pos.y)};
        break;
      }
    }
  }
  // Raised after the whole queue is applied, so handlers see the frame's final input, and once
  // even if two back keys were released.
  if (s.back) s.backPressed.Invoke();
}

}  // namespace engine
