#pragma once
// EventDispatcher: the publish-subscribe hub for notices that are not resource
// changes (those are GameData's own events). One hub lives for the whole run,
// created on first use and kept across scene loads, so a popup in one scene
// and a controller in another meet through it.
//
// Registering returns a Subscription that removes the callback when it dies:
// keep it as a member of the component that listens, and the callback can
// never outlive the component. A post calls the callbacks registered when it
// began, in registration order; callbacks may register, remove or post freely.
//
//   sub = EventDispatcherExtension::RegisterListener(this, EventID::BuyItemHeart,
//                                                    [this](const std::any&) { Refresh(); });
//   EventDispatcherExtension::PostEvent(this, EventID::LifeRefillCountdown, int64_t{42});
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

enum class EventID : int32_t {
  None = 0,
  ChangeScore = 1,
  ChangeCoins = 2,
  FillHeart = 3,
  LifeRefillCountdown = 4,  ///< seconds left until the next life, as int64_t
  EnoughCoins = 6,
  BuyItemHeart = 7,
  BuyItemShield = 8,
  CurrencyType = 9,
};

class EventDispatcher : public engine::Component {
 public:
  using Callback = std::function<void(const std::any& param)>;

  /// The hub; created (on an object named "Singleton - EventDispatcher") when
  /// there is none, except while the program shuts down (then null).
  static EventDispatcher* Instance();
  static bool HasInstance();

  [[nodiscard]] engine::Subscription RegisterListener(EventID eventID, Callback callback);
  /// Calls every callback of the event now, in registration order.
  void PostEvent(EventID eventID, const std::any& param = {});
  /// Removes the callback behind `subscription` (the same as letting it die).
  void RemoveListener(EventID eventID, engine::Subscription& subscription);
  void ClearAllListener();

  /// Whether the event has an entry (an emptied entry stays until its next post).
  bool HasEntry(EventID eventID) const { return _listeners.count(eventID) > 0; }
  size_t ListenerCount(EventID eventID) const;

  /// When the hub's object is created: the first hub claims the instance and
  /// survives scene loads; a later one destroys its own object.
  void Awake() override;
  /// When the hub is destroyed: the instance forgets its listeners.
  void OnDestroy() override;

 private:
  using Entry = engine::Event<const std::any&>;
  std::map<EventID, std::shared_ptr<Entry>> _listeners;
  static inline engine::Handle<EventDispatcher> s_instance;
  static inline bool isDestroyed = false;
  friend struct EventDispatcherReset;
};

/// The hub's operations callable from any component; they do nothing when no
/// hub can be had (during shutdown). The component itself is not passed on.
struct EventDispatcherExtension {
  [[nodiscard]] static engine::Subscription RegisterListener(const engine::Component* listener, EventID eventID,
                                                             EventDispatcher::Callback callback);
  static void PostEvent(const engine::Component* sender, EventID eventID, const std::any& param);
  static void PostEvent(const engine::Component* sender, EventID eventID);
  static void RemoveListener(const engine::Component* sender, EventID eventID, engine::Subscription& subscription);
};

}  // namespace game
