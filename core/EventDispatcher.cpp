/*
 * Routes posted events to callbacks through one hub component, found by a static handle and
 * created on demand. Each event has its own engine::Event, held in a map; registering adds to it,
 * posting invokes it, and the returned Subscription removes the callback. The extension functions
 * fetch the hub for each call and cope with a null one.
 */
#include "core/EventDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

// The engine's test reset destroys the hub like a shutdown would; the next
// test must be able to create a new one.
struct EventDispatcherReset : engine::Subsystem {
  void OnReset() override { EventDispatcher::isDestroyed = false; }
};

EventDispatcher* EventDispatcher::Instance() {
  static EventDispatcherReset reset;
  // The comma expression runs AddSubsystem once, on the first call, and yields true for the
  // static.
  static bool registered = (engine::World::Get().AddSubsystem(&reset), true);
  (void)registered;
  if (EventDispatcher* hub = s_instance.Get()) return hub;
  if (isDestroyed) return nullptr;
  EventDispatcher* hub = engine::GameObject::Create("Singleton - EventDispatcher")->AddComponent<EventDispatcher>();
  s_instance = hub;  // claimed now: inside a build scope Awake runs later
  return hub;
}

bool EventDispatcher::HasInstance() { return s_instance.IsValid(); }

void EventDispatcher::Awake() {
  EventDispatcher* current = s_instance.Get();
  if (current && current != this) {
    engine::Destroy(gameObject());
    return;
  }
  s_instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

// Raising isDestroyed makes Instance() return null from here on, so a late post during shutdown
// can't create a new hub.
void EventDispatcher::OnDestroy() {
  if (s_instance.Get() != this) return;  // a duplicate leaving changes nothing
  isDestroyed = true;
  ClearAllListener();
  s_instance.Reset();
}

engine::Subscription EventDispatcher::RegisterListener(EventID eventID, Callback callback) {
  auto& entry = _listeners[eventID];
  if (!entry) entry = std::make_shared<Entry>();
  return entry->Subscribe(std::move(callback));
}

// An entry whose listeners have all gone is removed here, on its next post, rather than when the
// last subscription ends.
void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  if (it->second->ListenerCount() == 0) {
    _listeners.erase(it);
    return;
  }
  std::shared_ptr<Entry> entry = it->second;  // a callback may clear the table
  entry->Invoke(param);
}

// The subscription alone ends the registration, so a mismatched eventID has no effect.
void EventDispatcher::RemoveListener(EventID eventID, engine::Subscription& subscription) {
  (void)eventID;
  subscription.Reset();
}

void EventDispatcher::ClearAllListener() {
  // Cleared, not just dropped: a post running right now stops calling them too.
  for (auto& [id, entry] : _listeners) entry->Clear();
  _listeners.clear();
}

size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listeners.find(eventID);
  return it == _listeners.end() ? 0 : it->second->ListenerCount();
}

// With no hub the caller gets an empty subscription, and the callback is dropped.
engine::Subscription EventDispatcherExtension::RegisterListener(const engine::Component*, EventID eventID,
                                                                EventDispatcher::Callback callback) {
  if (EventDispatcher* hub = EventDispatcher::Instance()) return hub->RegisterListener(eventID, std::move(callback));
  return {};
}

void EventDispatcherExtension::PostEvent(const engine::Component*, EventID eventID, const std::any& param) {
  if (EventDispatcher* hub = EventDispatcher::Instance()) hub->PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(const engine::Component* sender, EventID eventID) {
  PostEvent(sender, eventID, std::any{});
}

// Both branches reset the subscription, so the caller's copy ends even when the hub is gone.
void EventDispatcherExtension::RemoveListener(const engine::Component*, EventID eventID,
                                              engine::Subscription& subscription) {
  if (EventDispatcher* hub = EventDispatcher::Instance()) hub->RemoveListener(eventID, subscription);
  else subscription.Reset();
}

}  // namespace game
