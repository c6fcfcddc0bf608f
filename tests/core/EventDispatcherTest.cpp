// The event bus: order, removal, lifetime of listeners and the single hub.
#include <any>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

using game::EventDispatcher;
using game::EventDispatcherExtension;
using game::EventID;

// Registers lambdas on the hub, posts events and judges the result by what each callback left in a
// log or a counter. Most tests talk to EventDispatcher::Instance() directly; Listener takes the
// component route through EventDispatcherExtension. A callback stays registered only while its
// handle lives, so handles such as a and b are kept in locals even where nothing reads them again.
// The lambdas capture those locals by reference, so no post may reach them after the test body has
// ended.
class EventDispatcherTest : public bqtest::EngineTest {};

// A component that listens as a popup would: from enable, through a member handle.
struct Listener : engine::Component {
  std::vector<std::string>* log = nullptr;
  std::string name;
  engine::Subscription sub;
  // The lambda captures this and reads log and name only when the event arrives. That is why both
  // can be filled in after AddComponent, as long as it happens before the first post.
  void OnEnable() override {
    sub = EventDispatcherExtension::RegisterListener(this, EventID::BuyItemHeart,
                                                    [this](const std::any&) { log->push_back(name); });
  }
  // Unregisters here because the callback holds a raw this pointer, which must not be called once
  // the component is gone.
  void OnDisable() override { EventDispatcherExtension::RemoveListener(this, EventID::BuyItemHeart, sub); }
};

TEST_F(EventDispatcherTest, CallbacksRunInRegistrationOrderWithTheArgument) {
  EventDispatcher* hub = EventDispatcher::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject()->name(), "Singleton - EventDispatcher");
  std::vector<std::string> log;
  auto a = hub->RegisterListener(EventID::LifeRefillCountdown, [&](const std::any& p) {
    log.push_back("a" + std::to_string(std::any_cast<int64_t>(p)));
  });
  auto b = hub->RegisterListener(EventID::LifeRefillCountdown, [&](const std::any&) { log.push_back("b"); });
  auto other = hub->RegisterListener(EventID::CurrencyType, [&](const std::any& p) {
    log.push_back(p.has_value() ? "currency with value" : "currency");
  });
  // The payload has to be an exact int64_t: any_cast does not convert, so a plain int 42 would
  // make callback a throw std::bad_any_cast.
  hub->PostEvent(EventID::LifeRefillCountdown, int64_t{42});
  // Posted without an argument, the callback receives an empty any, so has_value() is false and
  // the log gets "currency".
  EventDispatcherExtension::PostEvent(nullptr, EventID::CurrencyType);
  hub->PostEvent(EventID::FillHeart);  // nobody heard of it
  EXPECT_EQ(log, (std::vector<std::string>{"a42", "b", "currency"}));
}

TEST_F(EventDispatcherTest, RemovedCallbacksAreNotCalledAndAnEmptiedEntryGoesAtTheNextPost) {
  EventDispatcher* hub = EventDispatcher::Instance();
  int calls = 0;
  auto sub = hub->RegisterListener(EventID::BuyItemShield, [&](const std::any&) { ++calls; });
  hub->RemoveListener(EventID::BuyItemShield, sub);
  // Removing the last callback leaves the event's entry in the table. The next post finds nothing
  // to call and drops it, so HasEntry turns false only after that post.
  EXPECT_TRUE(hub->HasEntry(EventID::BuyItemShield));
  hub->PostEvent(EventID::BuyItemShield);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(hub->HasEntry(EventID::BuyItemShield));

  // Letting the handle die removes the callback just the same.
  { auto scoped = hub->RegisterListener(EventID::BuyItemShield, [&](const std::any&) { ++calls; }); }
  hub->PostEvent(EventID::BuyItemShield);
  EXPECT_EQ(calls, 0);
}

TEST_F(EventDispatcherTest, APostSurvivesCallbacksThatChangeTheListeners) {
  EventDispatcher* hub = EventDispatcher::Instance();
  std::vector<std::string> log;
  // Declared ahead of the callbacks because the first one resets or assigns all three handles
  // while it runs.
  engine::Subscription first, second, late;
  first = hub->RegisterListener(EventID::CurrencyType, [&](const std::any&) {
    log.push_back("first");
    second.Reset();  // removed during the post: not called any more
    late = hub->RegisterListener(EventID::CurrencyType, [&](const std::any&) { log.push_back("late"); });
    // Comes last in the callback, so nothing captured is used after the callback has removed
    // itself. It also means late is registered only once: the second post finds late alone.
    first.Reset();   // removes itself while running
  });
  second = hub->RegisterListener(EventID::CurrencyType, [&](const std::any&) { log.push_back("second"); });
  hub->PostEvent(EventID::CurrencyType);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  hub->PostEvent(EventID::CurrencyType);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));

  // A callback that clears the whole table mid-post.
  auto clearer = hub->RegisterListener(EventID::FillHeart, [&](const std::any&) { hub->ClearAllListener(); });
  // Registered after clearer, so in registration order its turn would come once the table is
  // already empty. The last log entry therefore stays "late" from the earlier post.
  auto after = hub->RegisterListener(EventID::FillHeart, [&](const std::any&) { log.push_back("after clear"); });
  hub->PostEvent(EventID::FillHeart);
  EXPECT_FALSE(hub->HasEntry(EventID::FillHeart));
  EXPECT_EQ(log.back(), "late") << "a cleared callback is not called by the running post";
}

TEST_F(EventDispatcherTest, ADestroyedComponentNoLongerListens) {
  std::vector<std::string> log;
  auto make = [&](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::BuildScope scope;
    auto* l = go->AddComponent<Listener>();
    l->log = &log, l->name = name;
    return go;
  };
  engine::GameObject* popup = make("popup");
  make("shop");
  EventDispatcherExtension::PostEvent(nullptr, EventID::BuyItemHeart);
  // The first post logs popup and shop. Running a frame lets the destruction take effect, so the
  // second post adds only shop.
  engine::Destroy(popup);
  Frames(1);
  EventDispatcherExtension::PostEvent(nullptr, EventID::BuyItemHeart);
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "shop", "shop"}));
}

TEST_F(EventDispatcherTest, ASecondHubDestroysItselfAndTheFirstKeepsItsListeners) {
  EventDispatcher* hub = EventDispatcher::Instance();
  int calls = 0;
  auto sub = hub->RegisterListener(EventID::BuyItemHeart, [&](const std::any&) { ++calls; });
  engine::GameObject* second = engine::GameObject::Create("scene hub");
  // The extra hub takes its whole GameObject with it, which is why the object can no longer be
  // found by name after one frame.
  second->AddComponent<EventDispatcher>();
  Frames(1);
  EXPECT_EQ(engine::Find("scene hub"), nullptr);
  EXPECT_EQ(EventDispatcher::Instance(), hub);
  hub->PostEvent(EventID::BuyItemHeart);
  EXPECT_EQ(calls, 1);

  // Survives a scene load.
  engine::SceneManager::RegisterScene(1, "Map", [] {});
  // The hub and its registrations carry over the load: sub is still held, so the next post raises
  // calls from 1 to 2.
  engine::SceneManager::LoadScene(1);
  Frames(2);
  EXPECT_EQ(EventDispatcher::Instance(), hub);
  hub->PostEvent(EventID::BuyItemHeart);
  EXPECT_EQ(calls, 2);
}

TEST_F(EventDispatcherTest, NothingIsRecreatedAfterTheHubWasDestroyed) {
  EventDispatcher* hub = EventDispatcher::Instance();
  engine::Destroy(hub->gameObject());
  Frames(1);
  EXPECT_FALSE(EventDispatcher::HasInstance());
  // Instance() returns null here instead of building a new hub, so code that runs late has to
  // expect null or go through the extension.
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  // With no hub the extension hands back an inactive handle rather than failing.
  EXPECT_FALSE(EventDispatcherExtension::RegisterListener(nullptr, EventID::BuyItemHeart, [](const std::any&) {})
                   .Active());
  EventDispatcherExtension::PostEvent(nullptr, EventID::BuyItemHeart);  // quietly nothing
}

}  // namespace
