/*
 * Holds one process-wide queue of actions behind a mutex, filled from any thread and emptied by
 * the primary component's Update. The queue does not belong to a component, so actions posted
 * before a dispatcher exists wait for the first drain.
 */
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"

#include <memory>


namespace ZentrofaFoundation {
namespace {

// Created on first use, so Post also works while other static objects are still being constructed.
std::mutex& QueueLock() {
  static std::mutex m;
  return m;
}
std::deque<ZTFMainThreadDispatcher::Action>& Queue() {
  static std::deque<ZTFMainThreadDispatcher::Action> q;
  return q;
}

}  // namespace

std::atomic<ZTFMainThreadDispatcher*> ZTFMainThreadDispatcher::s_instance{nullptr};

void ZTFMainThreadDispatcher::Post(Action action) {
  if (!action) return;
  std::lock_guard lock(QueueLock());
  Queue().push_back(std::move(action));
}

void ZTFMainThreadDispatcher::Enqueue(engine::Routine routine) {
  // std::function needs a copyable callable; the routine rides in a shared box.
  auto box = std::make_shared<engine::Routine>(std::move(routine));
  // The action may run after this dispatcher is gone; the handle then gives null and the routine
  // is dropped without being started.
  engine::Handle<ZTFMainThreadDispatcher> self(this);
  Post([self, box] {
    if (auto* d = self.Get()) d->StartCoroutine(std::move(*box));
  });
}

void ZTFMainThreadDispatcher::Drain() {
  for (;;) {
    Action next;
    {
      std::lock_guard lock(QueueLock());
      if (Queue().empty()) return;
      // Moved out and popped before it runs, so an action that throws is not run a second time.
      next = std::move(Queue().front());
      Queue().pop_front();
    }
    next();
  }
}

size_t ZTFMainThreadDispatcher::PendingCount() {
  std::lock_guard lock(QueueLock());
  return Queue().size();
}

void ZTFMainThreadDispatcher::ClearForTests() {
  std::lock_guard lock(QueueLock());
  Queue().clear();
}

void ZTFMainThreadDispatcher::Awake() {
  ZTFMainThreadDispatcher* expected = nullptr;
  // The exchange succeeds only while no instance is set, so a later duplicate stays non-primary
  // and is disabled.
  if (s_instance.compare_exchange_strong(expected, this)) {
    primary_ = true;
  } else {
    SetEnabled(false);
  }
}

void ZTFMainThreadDispatcher::Update() {
  if (!primary_) return;
  Drain();
}

void ZTFMainThreadDispatcher::OnDestroy() {
  if (!primary_) return;
  ZTFMainThreadDispatcher* expected = this;
  s_instance.compare_exchange_strong(expected, nullptr);
}

}  // namespace ZentrofaFoundation
