// The main-thread dispatcher: work from worker threads runs once each, in
// order per thread, on the main thread; actions may enqueue more during the
// drain; a second dispatcher stands aside; routines and throwing actions.
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "services/ServicesTestSupport.h"

namespace {

using ZentrofaFoundation::ZTFMainThreadDispatcher;

class DispatcherTest : public bqtest::ServicesTest {};

TEST_F(DispatcherTest, WorkersAndNestedEnqueuesRunExactlyOnceOnTheMainThread) {
  constexpr int PER_WORKER = 2000;
  const auto mainThread = std::this_thread::get_id();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<int> runs(2 * PER_WORKER, 0);  // touched only on the main thread
    std::vector<int> lastSeen = {-1, -1};
    int nestedRuns = 0;
    bool offMain = false, outOfOrder = false;
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};
    auto worker = [&](int w) {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < PER_WORKER; ++i) {
        ZTFMainThreadDispatcher::Post([&, w, i] {
          offMain |= std::this_thread::get_id() != mainThread;
          outOfOrder |= lastSeen[w] != i - 1;
          lastSeen[w] = i;
          ++runs[w * PER_WORKER + i];
          // Every tenth action enqueues a follow-up from the main thread.
          if (i % 10 == 0) ZTFMainThreadDispatcher::Instance()->Enqueue([&] { ++nestedRuns; });
        });
      }
      ++finished;
    };
    std::thread a(worker, 0), b(worker, 1);
    go = true;
    while (finished < 2) Frames(1);  // drain while they post
    a.join();
    b.join();
    Frames(1);
    EXPECT_FALSE(offMain);
    EXPECT_FALSE(outOfOrder);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 2 * PER_WORKER);
    EXPECT_EQ(nestedRuns, 2 * PER_WORKER / 10);
    EXPECT_EQ(ZTFMainThreadDispatcher::PendingCount(), 0u);
  }
}

TEST_F(DispatcherTest, WorkQueuedDuringTheDrainRunsInTheSameDrain) {
  std::vector<int> order;
  auto* d = ZTFMainThreadDispatcher::Instance();
  d->Enqueue([&] {
    order.push_back(1);
    d->Enqueue([&] {
      order.push_back(3);
      d->Enqueue([&] { order.push_back(4); });
    });
  });
  d->Enqueue([&] { order.push_back(2); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(DispatcherTest, ASecondDispatcherDisablesItself) {
  auto* first = ZTFMainThreadDispatcher::Instance();
  ASSERT_NE(first, nullptr);
  auto* other = engine::GameObject::Create("Other")->AddComponent<ZentrofaFoundation::ZTFMainThreadDispatcher>();
  EXPECT_FALSE(other->enabled());
  EXPECT_EQ(ZTFMainThreadDispatcher::Instance(), first);
  int runs = 0;
  ZTFMainThreadDispatcher::Instance()->Enqueue([&] { ++runs; });
  Frames(2);
  EXPECT_EQ(runs, 1);
  // When the instance goes away, the queue waits for the next dispatcher.
  engine::Destroy(sdk);
  Frames(1);
  EXPECT_EQ(ZTFMainThreadDispatcher::Instance(), nullptr);
  ZTFMainThreadDispatcher::Post([&] { ++runs; });
  Frames(2);
  EXPECT_EQ(runs, 1);
  engine::GameObject::Create("SDK2")->AddComponent<ZentrofaFoundation::ZTFMainThreadDispatcher>();
  Frames(1);
  EXPECT_EQ(runs, 2);
}

engine::Routine TwoSteps(std::vector<std::string>& steps) {
  steps.push_back("first");
  co_await engine::NextFrame();
  steps.push_back("second");
}

TEST_F(DispatcherTest, QueuedRoutineStartsAtTheDrainAndContinuesNextFrame) {
  std::vector<std::string> steps;
  ZTFMainThreadDispatcher::Instance()->Enqueue(TwoSteps(steps));
  EXPECT_TRUE(steps.empty());
  Frames(1);
  EXPECT_EQ(steps, std::vector<std::string>{"first"});
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DispatcherTest, AThrowingActionEndsTheDrainAndTheRestRunNextTime) {
  int after = 0;
  ZTFMainThreadDispatcher::Post([] { throw std::runtime_error("boom"); });
  ZTFMainThreadDispatcher::Post([&] { ++after; });
  EXPECT_THROW(ZTFMainThreadDispatcher::Drain(), std::runtime_error);
  EXPECT_EQ(after, 0);
  // The lock was released: posting from here does not deadlock.
  ZTFMainThreadDispatcher::Post([&] { ++after; });
  ZTFMainThreadDispatcher::Drain();
  EXPECT_EQ(after, 2);
}

}  // namespace
