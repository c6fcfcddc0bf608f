#include "ZentrofaFoundation/Ads/AdNetworkWorker.h"

namespace ZentrofaFoundation {

void AdNetworkWorker::Start() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Work(); });
}

void AdNetworkWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  done_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AdNetworkWorker::Schedule(double delay, std::function<void()> answer) {
  std::lock_guard lock(mutex_);
  jobs_.push_back({now_ + delay, std::move(answer)});
}

double AdNetworkWorker::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void AdNetworkWorker::Tick(double now) {
  std::unique_lock lock(mutex_);
  now_ = now;
  if (!thread_.joinable() || stop_) return;
  // Nothing due: the worker would wake only to find no work, and the round trip
  // between the threads would cost every frame more than the frame itself.
  bool due = false;
  for (const Job& j : jobs_) due = due || j.due <= now_ + 1e-9;
  if (!due) return;
  uint64_t mine = ++tick_;
  wake_.notify_one();
  done_.wait(lock, [&] { return handled_ >= mine || stop_; });
}

void AdNetworkWorker::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || tick_ > handled_; });
    if (stop_) return;
    uint64_t tick = tick_;
    // Due answers in the order they were scheduled.
    std::vector<Job> due;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (it->due <= now_ + 1e-9) {
        due.push_back(std::move(*it));
        it = jobs_.erase(it);
      } else {
        ++it;
      }
    }
    lock.unlock();
    for (auto& j : due) j.answer();
    lock.lock();
    handled_ = tick;
    done_.notify_all();
  }
}

}  // namespace ZentrofaFoundation
