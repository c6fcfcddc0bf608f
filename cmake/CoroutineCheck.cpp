// Configure-time check: a closure that captures by copy, passed as a
// temporary inside a co_await expression, must be destroyed exactly once.
// GCC 12 destroys it twice, which corrupts reference counts in routines such as
// `co_await WaitUntil([state] { return state->done; });`.
#include <coroutine>
#include <functional>

static int live = 0;
struct Tracker {
  Tracker() { ++live; }
  Tracker(const Tracker&) { ++live; }
  Tracker(Tracker&&) noexcept { ++live; }
  ~Tracker() { --live; }
};
struct Task {
  struct promise_type {
    std::function<bool()> f;
    Task get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> h;
};
struct Awaiter {
  std::function<bool()> f;
  bool await_ready() { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) { h.promise().f = std::move(f); }
  void await_resume() {}
};
static Awaiter Wait(std::function<bool()> f) { return {std::move(f)}; }
static Task Body() {
  Tracker t;
  co_await Wait([t] { return true; });
}
int main() {
  Task task = Body();
  task.h.resume();
  task.h.resume();
  task.h.destroy();
  return live == 0 ? 0 : 1;
}
