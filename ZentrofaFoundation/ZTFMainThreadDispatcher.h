#pragma once
// ZTFMainThreadDispatcher: hands work from any thread to the main thread. It
// lives on the SDK's persistent object and empties its queue every frame.
// Actions are popped under the lock and run with the lock released, so an
// action may enqueue more work (picked up in the same drain) and a worker
// thread is never blocked behind a running action.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace ZentrofaFoundation {

class ZTFMainThreadDispatcher : public engine::Component {
 public:
  using Action = std::function<void()>;

  /// The live dispatcher, or null. Worker threads should call Post instead,
  /// which does not depend on a component that may be destroyed meanwhile.
  static ZTFMainThreadDispatcher* Instance() { return s_instance.load(); }

  /// Queues a plain action; it runs once, on the main thread, at the next drain.
  void Enqueue(Action action) { Post(std::move(action)); }
  /// Queues a routine to be started on this dispatcher; its first step runs at
  /// the drain, later steps on later frames.
  void Enqueue(engine::Routine routine);

  /// Thread-safe: queues an action for whichever dispatcher drains next.
  static void Post(Action action);
  /// Runs every queued action, including ones queued while draining. An action
  /// that throws ends this drain (the lock is not held); the rest run next time.
  static void Drain();
  /// Actions waiting (for tests and diagnostics).
  static size_t PendingCount();
  /// Drops every queued action (tests).
  static void ClearForTests();

  /// At creation: become the instance, or disable this one if one exists.
  void Awake() override;
  /// Every frame: drain the queue.
  void Update() override;
  /// At destruction: stop being the instance.
  void OnDestroy() override;

  bool isPrimary() const { return primary_; }

 private:
  static std::atomic<ZTFMainThreadDispatcher*> s_instance;
  bool primary_ = false;
};

}  // namespace ZentrofaFoundation
