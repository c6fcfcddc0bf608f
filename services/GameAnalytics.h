#pragma once
// GameAnalytics: the one static facade through which the game reports what its
// players do. Each operation builds a named event with typed parameters (names,
// order and kinds are the contract with the analytics backend), hands it to the
// Firebase manager (which queues it until Firebase is ready) and, for a few
// events, sends an Adjust event token. Call from the main thread only; nothing
// is ever reported back to the caller.
//
// Enumerations (ResourceType, ResourceDetail, ...) are accepted wherever a
// name is sent: they are written by enumerator name through a free function
// `std::string ToString(E)` declared beside the enum, found by argument-
// dependent lookup. Lists of resource items are any range whose elements have
// `type`, `quantity` and `countable` fields.
#include <concepts>
#include <cstdint>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ZentrofaFoundation/AnalyticsParameter.h"

namespace game {

/// A name sent as analytics text: a string, or an enumerator written by its name.
struct AnalyticsName {
  std::string text;
  AnalyticsName(const char* s) : text(s) {}
  AnalyticsName(std::string s) : text(std::move(s)) {}
  AnalyticsName(std::string_view s) : text(s) {}
  template <typename E>
    requires std::is_enum_v<E>
  AnalyticsName(E value) : text(ToString(value)) {}
};

/// A user property's value in its ordinary text form: integers in decimal,
/// truth values "True"/"False", enumerators by name, texts as they are.
struct PropertyText {
  std::string text;
  PropertyText(const char* s) : text(s) {}
  PropertyText(std::string s) : text(std::move(s)) {}
  PropertyText(std::string_view s) : text(s) {}
  template <typename T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
  PropertyText(T value) {
    if constexpr (std::is_same_v<T, bool>) text = value ? "True" : "False";
    else if constexpr (std::is_enum_v<T>) text = ToString(value);
    else if constexpr (std::is_floating_point_v<T>) text = FloatText(static_cast<double>(value));
    else text = std::to_string(value);
  }
  /// Shortest text that reads back as the same double ("1.5", "3").
  static std::string FloatText(double value);
};

class GameAnalytics {
 public:
  using Parameter = ZentrofaFoundation::AnalyticsParameter;
  using Parameters = ZentrofaFoundation::AnalyticsParameters;

  // --- User properties set by the game (names of the analytics backend).
  static constexpr const char* TOTAL_COIN = "total_coin";
  static constexpr const char* TOTAL_GEM = "total_gem";
  static constexpr const char* TOTAL_HEART = "total_heart";
  static constexpr const char* TOTAL_KEY = "total_key";
  static constexpr const char* ITEM_HEART = "item_heart";
  static constexpr const char* ITEM_SHIELD = "item_shield";
  static constexpr const char* LEVEL_MAX = "level_max";
  static constexpr const char* EVENT_NOEL_LEVEL = "event_noel_level";
  static constexpr const char* TOTAL_COINS_RECEIVE = "total_coins_receive";
  static constexpr const char* TOTAL_GEM_RECEIVE = "total_gem_receive";
  static constexpr const char* CURRENT_SKIN = "current_skin";
  static constexpr const char* USER_NAME = "user_name";
  static constexpr const char* LAST_SCENARIOS = "last_scenarios";
  static constexpr const char* SKIN_CHUCK_BOLT = "skin_chuck_bolt";
  static constexpr const char* BALL_FROZEN_PRINCESS = "ball_frozen_princess";
  static constexpr const char* BALL_LITTLE_ANGEL = "ball_little_angel";

  /// Forwards one event to the Firebase manager (sent now or queued).
  static void LogEventFirebase(const std::string& eventName, Parameters parameters);

  static void LogLoadingFinished();
  static void LogGamePlayLoadingFinished(int64_t level, int64_t duration);
  static void LogUIAppear(const std::string& name);
  static void LogLevelStart(int64_t level, const AnalyticsName& character, const std::string& from, bool isRestart,
                            const std::string& eventNoel);
  /// duration is sent truncated toward zero; timeSpent as a floating value.
  static void LogLevelEnd(int64_t level, const AnalyticsName& character, bool pass, const std::string& from,
                          double timeSpent, double duration, int64_t star, bool popup_open_Chest, int64_t received_key,
                          const std::string& eventNoel);
  static void LogRevive(int64_t level, const std::string& method, int64_t amount, const std::string& eventNoel);
  static void LogClickButtonUpgradePower(const std::string& nameItem, const std::string& method, int64_t price);
  static void LogUpgradePower(bool doubleDamage, bool doubleHealth);
  static void LogOpenChest(int64_t position, int64_t chestth, const AnalyticsName& resourceType, int64_t amount);
  static void LogBuyInShopCharacter(const std::string& tabName, const std::string& method, int64_t price,
                                    const AnalyticsName& nameItem, int64_t totalAds, int64_t watchAds);
  static void LogPlayerDie(int64_t level, const AnalyticsName& character, double xPosition, double yPosition,
                           const std::string& typeofDying, const std::string& eventNoel);
  /// internetAvailable is not used: "internet_available" is the reachability at the moment of logging.
  static void LogWatchRewardAdsDone(const std::string& scenarios, bool hasVideo, bool internetAvailable,
                                    const std::string& result, const std::string& eventNoel);
  static void LogButtonClick(const std::string& screen, const std::string& button, const std::string& eventNoel);
  static void LogSpendVirtualCurrency(const std::string& item, const AnalyticsName& resourceType, int64_t value,
                                      const std::string& eventNoel);
  static void LogSpendItem(const std::string& placement, const AnalyticsName& resourceType, const std::string& method,
                           int64_t amount);
  /// Never prefixed: eventNoel is ignored.
  static void LogSpinLucky(int64_t resetth, int64_t fee, int64_t sessionSpin, double amount,
                           const AnalyticsName& resourceType, const std::string& eventNoel = "");
  static void LogGetItem(const AnalyticsName& resourceType, double amount, const std::string& method,
                         const std::string& placement, const std::string& nameButton);
  static void LogEarnVirtualCurrency(const std::string& location, const AnalyticsName& resourceType, int64_t value,
                                     const std::string& eventNoel);

  /// List form: one "get_item" per countable item, with the item's own quantity
  /// (the amount argument is not used); items without `countable` are skipped.
  template <typename Items>
    requires(std::ranges::range<const Items> && !std::is_convertible_v<const Items&, std::string_view>)
  static void LogGetItem(const Items& resourceItems, double amount, const std::string& method,
                         const std::string& placement, const std::string& nameButton) {
    (void)amount;
    for (const auto& element : resourceItems) {
      const auto& item = Deref(element);
      if (item.countable) LogGetItem(AnalyticsName(item.type), static_cast<double>(item.quantity), method, placement, nameButton);
    }
  }
  /// List form: one "earn_virtual_currency" per countable item, never prefixed.
  template <typename Items>
    requires(std::ranges::range<const Items> && !std::is_convertible_v<const Items&, std::string_view>)
  static void LogEarnVirtualCurrency(const std::string& location, const Items& resourceItems,
                                     const std::string& eventNoel = "") {
    (void)eventNoel;
    for (const auto& element : resourceItems) {
      const auto& item = Deref(element);
      if (item.countable) LogEarnVirtualCurrency(location, AnalyticsName(item.type), static_cast<int64_t>(item.quantity), "");
    }
  }

  /// Sets a user property to the value's text form (eventNoel is ignored).
  static void LogFirebaseUserProperty(const std::string& userProperty, const PropertyText& value,
                                      const std::string& eventNoel = "");

  // --- Hooks filled by the modules that own the answers (the ads controller
  // and the reachability check); until set, "" and the platform's reachability.
  /// Name of the network that holds the loaded rewarded ad.
  static void SetLoadedRewardedNetworkSource(std::function<std::string()> source);

  // --- Game Adjust event tokens, read from the settings file.
  enum class AdjustToken { LevelStart, LevelPassed, LevelNotPassed, Revive, RewardedVideoWatched };
  static std::string AdjustEventToken(AdjustToken role);

 private:
  template <typename T> static const auto& Deref(const T& element) {
    if constexpr (std::is_pointer_v<T>) return *element;
    else if constexpr (requires { element.get(); *element; }) return *element;
    else return element;
  }
  static void SendAdjust(AdjustToken role);
};

}  // namespace game
