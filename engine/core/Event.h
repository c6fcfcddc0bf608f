#pragma once
// engine::Event<Args...>: a multicast callback list. Subscribe returns a
// Subscription that unsubscribes when it dies, so a listener can never outlive
// its owner. Raising is safe against subscribe/unsubscribe from inside a listener:
// listeners added during a raise are heard from the next raise on, listeners
// removed during it are not called any more.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) { Reset(); cancel_ = std::exchange(o.cancel_, nullptr); }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  /// Unsubscribes now.
  void Reset() { if (cancel_) { auto c = std::exchange(cancel_, nullptr); c(); } }
  /// Keeps the listener for the life of the event (for process-wide listeners only).
  void Release() { cancel_ = nullptr; }
  bool Active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Listener fn) {
    uint64_t id = ++state_->nextId;
    state_->listeners.push_back({id, std::move(fn)});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) s->Remove(id);
    });
  }

  void Invoke(Args... args) const {
    auto keep = state_;  // a listener may destroy the owner of this event
    ++keep->depth;
    size_t n = keep->listeners.size();
    for (size_t i = 0; i < n && i < keep->listeners.size(); ++i) {
      if (keep->listeners[i].fn) {
        Listener fn = keep->listeners[i].fn;  // copy: the slot may be cleared during the call
        fn(args...);
      }
    }
    if (--keep->depth == 0) keep->Compact();
  }
  void operator()(Args... args) const { Invoke(args...); }

  size_t ListenerCount() const {
    size_t c = 0;
    for (auto& l : state_->listeners) c += l.fn ? 1 : 0;
    return c;
  }
  void Clear() {
    for (auto& l : state_->listeners) l.fn = nullptr;
    if (state_->depth == 0) state_->Compact();
  }

 private:
  struct Entry { uint64_t id; Listener fn; };
  struct State {
    std::vector<Entry> listeners;
    uint64_t nextId = 0;
    int depth = 0;
    void Remove(uint64_t id) {
      for (auto& l : listeners)
        if (l.id == id) l.fn = nullptr;
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(listeners, [](const Entry& e) { return !e.fn; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
