#pragma once
// Routines: C++20 coroutines driven by the frame loop, in the manner of a
// Unity-style engine's coroutines.
//
//   engine::Routine Blink(Sprite* s) {
//     for (;;) { s->visible = !s->visible; co_await engine::WaitSeconds(0.5f); }
//   }
//   component->StartCoroutine(Blink(sprite));
//
// A routine belongs to the component that started it: it stops when that
// component's object is deactivated or destroyed (not when only the component
// is disabled). Scaled waits stop while Time::timeScale is 0.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Component;

/// A running routine; null once it ended or was stopped.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
};

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Frames, FixedStep, Condition, Routine };

struct WaitState {
  WaitKind kind = WaitKind::NextFrame;
  double until = 0;          // ScaledSeconds/RealSeconds: resume when the clock reaches this
  int64_t frame = 0;         // Frames: resume at or after this frame count
  int64_t fixedStep = 0;     // FixedStep: resume after this physics step count
  std::function<bool()> condition;  // Condition: resume when true (asked once a frame)
  uint64_t routine = 0;      // Routine: resume when this routine has ended
  int64_t setFrame = 0;      // frame in which the wait began: never resumes in that frame
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames are pooled by size (see Routine.cpp).
    static void* operator new(size_t n);
    static void operator delete(void* p, size_t n) noexcept;
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { if (h_) h_.destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { if (h_) h_.destroy(); }

  explicit operator bool() const { return static_cast<bool>(h_); }
  handle_type Release() { return std::exchange(h_, {}); }

  /// `co_await child;` inside a routine starts the child (owned by the same
  /// component) and resumes when it has ended.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  handle_type h_;
};

struct Routine::ChildAwaiter {
  Routine child;
  uint64_t id = 0;
  bool await_ready() const { return false; }
  bool await_suspend(handle_type parent);
  void await_resume() const {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

namespace detail {
void BeginWait(WaitState& into, WaitState&& from);
struct WaitAwaiter {
  WaitState state;
  bool ready = false;
  bool await_ready() const { return ready; }
  void await_suspend(Routine::handle_type h) { BeginWait(h.promise().wait, std::move(state)); }
  void await_resume() const {}
};
}  // namespace detail

/// Resumes in the next frame, after Update.
detail::WaitAwaiter NextFrame();
/// Resumes after `n` frames (n <= 0 behaves as 1).
detail::WaitAwaiter WaitFrames(int n);
/// Resumes once `seconds` of game time have passed; frozen while timeScale is 0.
detail::WaitAwaiter WaitSeconds(float seconds);
/// Resumes once `seconds` of real time have passed, whatever the time scale.
detail::WaitAwaiter WaitSecondsRealtime(float seconds);
/// Resumes after the next physics step.
detail::WaitAwaiter WaitFixedUpdate();
/// Resumes in the first frame where `condition` returns true (asked once a frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
/// Resumes when the given routine has ended (at once if it is not running).
detail::WaitAwaiter WaitFor(RoutineHandle other);

/// The scheduler behind StartCoroutine; engine-internal apart from StartGlobal.
class Routines {
 public:
  /// Starts a routine with no owner: it lives until it ends or the engine shuts
  /// down (for delays that must outlive every scene object).
  static RoutineHandle StartGlobal(Routine r);
  static RoutineHandle Start(Component* owner, Routine r);
  static void Stop(RoutineHandle h);
  static void StopAllOwnedBy(ObjectId owner);
  /// Stops every routine whose owner is no longer active in its hierarchy.
  static void StopInactiveOwners();
  /// Resumes the routines waiting on frames, time, conditions and other routines.
  static void TickFrame();
  /// Resumes the routines waiting for the physics step that just ran.
  static void TickFixed();
  static void StopAll();
  static size_t RunningCount();
  static bool IsRunning(uint64_t id);
};

}  // namespace engine
