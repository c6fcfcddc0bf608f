/*
 * Checks that a listener stays registered for as long as the handle returned by Subscribe, and
 * that listeners may be added or removed while the event is being raised. Each listener logs its
 * letter and argument, so one comparison covers both order and values.
 */
#include <vector>

#include "TestSupport.h"
#include "engine/core/Event.h"

namespace {

TEST(EventTest, SubscriptionsEndWithTheirHandleAndSurviveChangesDuringRaise) {
  engine::Event<int> e;
  std::vector<std::string> log;
  engine::Subscription late;
  auto a = e.Subscribe([&](int v) {
    log.push_back("a" + std::to_string(v));
    late = e.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
  });
  engine::Subscription b;
  b = e.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  auto c = e.Subscribe([&](int v) {
    log.push_back("c" + std::to_string(v));
    b.Reset();  // removing a listener that already ran this time
  });
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"})) << "a listener added during a raise waits";
  log.clear();
  // b is already gone, so this leaves c and late; late was added last and runs last.
  a.Reset();
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"c2", "late2"}));
  {
    auto scoped = e.Subscribe([&](int) { log.push_back("scoped"); });
  }
  log.clear();
  e.Invoke(3);
  EXPECT_EQ(log, (std::vector<std::string>{"c3", "late3"}));
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  engine::Subscription s;
  {
    engine::Event<> e;
    s = e.Subscribe([] {});
  }
  s.Reset();
  SUCCEED();
}

}  // namespace
