#pragma once
// RemoteConfigManager: typed access to the game's tunable numbers. Every key
// has an in-app default that answers until fetched values are activated (and
// whenever the fetch fails). Call the getter at the moment the value is needed;
// never cache it. Storage, fetch and activation live in the Firebase manager.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace game {

class RemoteConfigManager {
 public:
  /// A default value: truth value, 32-bit integer or text.
  using Value = std::variant<bool, int32_t, std::string>;

  // Keys and their in-app defaults.
  static constexpr const char* STARS_TO_UNLOCK_NEW_WORLDS = "stars_to_unlock_new_worlds";          // "0,35,80,130,175, 220"
  static constexpr const char* TIME_REFILL_LIFE_SECONDS = "time_refill_life_seconds";              // 900
  static constexpr const char* LEVEL_SHOW_RATE = "level_show_rate";                                // 10
  static constexpr const char* LEVEL_SHOW_RATE_INTERVAL = "level_show_rate_interval";              // 8
  static constexpr const char* KEYS_SHOW_TREASURE_CHEST = "keys_show_treasure_chest";              // 3
  static constexpr const char* COINS_DOUBLE_DAMAGE = "coins_double_damage";                        // 1000
  static constexpr const char* COINS_DOUBLE_HEALTH = "coins_double_health";                        // 1000
  static constexpr const char* FREE_COIN_REWARD = "free_coin_reward";                              // 50
  static constexpr const char* TOTAL_NUMBER_SHOW_GET_MORE_LIFE_REFILL = "total_number_show_get_more_life_refill";  // 3
  static constexpr const char* GOLDEN_TIME = "golden_time";                                        // "21:00"
  static constexpr const char* GOLDEN_TIME_ENABLED = "golden_time_enabled";                        // false
  static constexpr const char* GOLDEN_TIME_DURATION_SECONDS1 = "golden_time_duration_seconds1";    // 86400
  static constexpr const char* FIRST_LEVEL_UNLIMITED_LIFE_IN_DAY = "first_level_unlimited_life_in_day";  // false
  static constexpr const char* LEVEL_FINISH_TUT = "level_finish_tut";                              // 3
  static constexpr const char* ENABLE_LIFE_ADS_LEVEL2 = "enable_life_ads_level2";                  // true
  static constexpr const char* REVIVE_COIN_ENABLED = "revive_coin_enabled";                        // true
  static constexpr const char* ENABLE_CLICK_CHEST_4 = "enable_click_chest_4";                      // true
  static constexpr const char* ENABLE_EVENT_HALLOWEEN = "enable_event_halloween";                  // false
  static constexpr const char* END_DATE_HALLOWEEN = "end_date_halloween";                          // "11/15/2021 00:00:00"
  static constexpr const char* LEVEL_UNLOCK_EVENT_NOEL = "level_unlock_event_noel";                // 5

  /// The game's keys with their in-app defaults, in table order.
  static const std::vector<std::pair<std::string, Value>>& Defaults();

  /// Registers the defaults with the Firebase manager (once, at start-up,
  /// right after Firebase initialisation was requested).
  static void InitializeRemoteConfig();

  /// Typed values: the activated value if any, else the in-app default; an
  /// unknown key gives 0 / false / 0.0 / nothing. Callers wanting 32 bits truncate.
  /// A whole-number key's value; one outside the key's range (Ranges) is
  /// refused with a warning and the in-app default is used.
  static int64_t GetLong(const std::string& key);
  static const std::map<std::string, std::pair<int64_t, int64_t>>& Ranges();
  static bool GetBool(const std::string& key);
  static double GetDouble(const std::string& key);
  static std::optional<std::string> GetString(const std::string& key);

  /// True once a fetch succeeded and its values were activated.
  static bool remoteConfigActivated();
  /// True once a fetch failed (there is no retry in the same run).
  static bool remoteConfigFetchError();

  /// Raised on the main thread once per fetch attempt with its success.
  static engine::Event<bool>& OnRemoteConfigFetchCompleted();
};

}  // namespace game
