#pragma once
// AdNetworkWorker: the thread on which a local ad network gives its answers.
// Answers are scheduled for a moment on the engine's unscaled clock; every
// frame the main thread passes the clock in (Tick) and, when an answer is due,
// waits until the worker has given each one, so a run lands every answer in
// the same frame each time while the answers still come from another thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ZentrofaFoundation {

class AdNetworkWorker {
 public:
  AdNetworkWorker() = default;
  ~AdNetworkWorker() { Stop(); }
  AdNetworkWorker(const AdNetworkWorker&) = delete;
  AdNetworkWorker& operator=(const AdNetworkWorker&) = delete;

  void Start();
  void Stop();
  /// Runs `answer` on the worker once `delay` seconds of unscaled time have passed (any thread).
  void Schedule(double delay, std::function<void()> answer);
  /// Main thread, every frame: the clock moves to `now`; returns once the due answers were given.
  void Tick(double now);
  /// The clock as of the last Tick.
  double Now() const;

 private:
  struct Job {
    double due;
    std::function<void()> answer;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<Job> jobs_;
  double now_ = 0;
  uint64_t tick_ = 0, handled_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ZentrofaFoundation
