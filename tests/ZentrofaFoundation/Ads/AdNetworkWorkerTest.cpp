#include "ZentrofaFoundation/Ads/AdNetworkWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using ZentrofaFoundation::AdNetworkWorker;

// Each answer lands in the frame it falls due, on the worker's thread, in the
// order scheduled; an answer scheduled by an answer waits for a later frame.
TEST(AdNetworkWorkerTest, AnswersLandInTheFrameTheyFallDueOnTheWorker) {
  AdNetworkWorker worker;
  worker.Start();
  std::vector<int> given;  // written by the worker, read between Ticks
  std::atomic<bool> offMain{true};
  const auto main = std::this_thread::get_id();
  auto answer = [&](int n) {
    return [&, n] {
      offMain = offMain && std::this_thread::get_id() != main;
      given.push_back(n);
    };
  };
  worker.Schedule(0.1, answer(1));
  worker.Schedule(0.1, answer(2));
  worker.Schedule(0.3, [&] {
    given.push_back(3);
    worker.Schedule(0, answer(4));
  });

  struct Frame {
    double now;
    std::vector<int> expected;
  };
  const Frame frames[] = {
      {0.05, {}}, {0.1, {1, 2}}, {0.2, {1, 2}}, {0.3, {1, 2, 3}}, {0.31, {1, 2, 3, 4}}, {5, {1, 2, 3, 4}},
  };
  for (const Frame& f : frames) {
    worker.Tick(f.now);
    EXPECT_EQ(given, f.expected) << "at " << f.now;
    EXPECT_DOUBLE_EQ(worker.Now(), f.now);
  }
  EXPECT_TRUE(offMain);
  worker.Stop();
  worker.Schedule(0, answer(5));
  worker.Tick(6);  // a stopped worker answers nothing and does not block
  EXPECT_EQ(given.size(), 4u);
}

}  // namespace
