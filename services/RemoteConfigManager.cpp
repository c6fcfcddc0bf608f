/*
 * Answers lookups of tunable values by passing them to the Firebase manager, which holds both
 * fetched values and in-app defaults. One table feeds the map registered with that manager and the
 * fallback for a whole number that is out of range. Getters can run before InitializeRemoteConfig
 * because each goes through WithDefaults, which registers the table if it is not there yet. Only
 * GetLong checks what comes back; the other getters return the manager's answer unchanged.
 */
#include "services/RemoteConfigManager.h"

#include <set>
#include <variant>

#include "ZentrofaFoundation/FirebaseManager.h"
#include "engine/core/Log.h"

namespace game {

using ZentrofaFoundation::FirebaseManager;

const std::vector<std::pair<std::string, RemoteConfigManager::Value>>& RemoteConfigManager::Defaults() {
  // The alternative chosen for each entry matters: GetLong looks for its fallback among int32_t
  // entries only. Text is wrapped in std::string because a bare literal can convert to bool under
  // older variant rules.
  static const std::vector<std::pair<std::string, Value>> defaults = {
      {STARS_TO_UNLOCK_NEW_WORLDS, std::string("0,35,80,130,175, 220")},
      {TIME_REFILL_LIFE_SECONDS, int32_t{900}},
      {LEVEL_SHOW_RATE, int32_t{10}},
      {LEVEL_SHOW_RATE_INTERVAL, int32_t{8}},
      {KEYS_SHOW_TREASURE_CHEST, int32_t{3}},
      {COINS_DOUBLE_DAMAGE, int32_t{1000}},
      {COINS_DOUBLE_HEALTH, int32_t{1000}},
      {FREE_COIN_REWARD, int32_t{50}},
      {TOTAL_NUMBER_SHOW_GET_MORE_LIFE_REFILL, int32_t{3}},
      {GOLDEN_TIME, std::string("21:00")},
      {GOLDEN_TIME_ENABLED, false},
      {GOLDEN_TIME_DURATION_SECONDS1, int32_t{86400}},
      {FIRST_LEVEL_UNLIMITED_LIFE_IN_DAY, false},
      {LEVEL_FINISH_TUT, int32_t{3}},
      {ENABLE_LIFE_ADS_LEVEL2, true},
      {REVIVE_COIN_ENABLED, true},
      {ENABLE_CLICK_CHEST_4, true},
      {ENABLE_EVENT_HALLOWEEN, false},
      {END_DATE_HALLOWEEN, std::string("11/15/2021 00:00:00")},
      {LEVEL_UNLOCK_EVENT_NOEL, int32_t{5}},
  };
  return defaults;
}

namespace {
FirebaseManager::RCDefaults DefaultsMap() {
  FirebaseManager::RCDefaults defaults;
  for (auto& [key, value] : RemoteConfigManager::Defaults()) defaults[key] = value;
  return defaults;
}
// Readers may come before start-up registers the defaults (the loading scene's
// first frame); they get the in-app defaults, not zeros.
FirebaseManager& WithDefaults() {
  FirebaseManager& m = FirebaseManager::Instance();
  // One key stands for the whole table, so it must stay in Defaults(); without it this test would
  // fail on every read and merge the table each time.
  if (!m.HasDefault(RemoteConfigManager::STARS_TO_UNLOCK_NEW_WORLDS)) m.MergeDefaults(DefaultsMap());
  return m;
}
}  // namespace

void RemoteConfigManager::InitializeRemoteConfig() {
  FirebaseManager::Instance().InitializeFirebaseRemoteConfig(DefaultsMap());
}

const std::map<std::string, std::pair<int64_t, int64_t>>& RemoteConfigManager::Ranges() {
  // What each whole-number key may sensibly hold: a fetched INT64_MIN or a
  // century-long duration would overflow the sums and dates built from it.
  constexpr int64_t DAY = 86400;
  // Both bounds are inclusive, and a key without an entry here is not checked at all. A new entry
  // also needs an int32_t default, since GetLong falls back to it.
  static const std::map<std::string, std::pair<int64_t, int64_t>> ranges = {
      {TIME_REFILL_LIFE_SECONDS, {1, 7 * DAY}},
      {LEVEL_SHOW_RATE, {0, 100000}},
      {LEVEL_SHOW_RATE_INTERVAL, {0, 100000}},
      {KEYS_SHOW_TREASURE_CHEST, {0, 100000}},
      {COINS_DOUBLE_DAMAGE, {0, 100000000}},
      {COINS_DOUBLE_HEALTH, {0, 100000000}},
      {FREE_COIN_REWARD, {0, 100000000}},
      {TOTAL_NUMBER_SHOW_GET_MORE_LIFE_REFILL, {0, 100000}},
      {GOLDEN_TIME_DURATION_SECONDS1, {0, 366 * DAY}},
      {LEVEL_FINISH_TUT, {0, 100000}},
      {LEVEL_UNLOCK_EVENT_NOEL, {0, 100000}},
  };
  return ranges;
}

int64_t RemoteConfigManager::GetLong(const std::string& key) {
  int64_t v = WithDefaults().GetRCLongValue(key);
  auto r = Ranges().find(key);
  // For time_refill_life_seconds, a fetched 604800 (7 * 86400) passes as the upper bound, while 0
  // is below 1 and gives the default 900.
  if (r == Ranges().end() || (v >= r->second.first && v <= r->second.second)) return v;
  // Stays 0 if a key with a range has no int32_t entry in Defaults().
  int64_t def = 0;
  for (auto& [k, value] : Defaults())
    if (k == key && std::holds_alternative<int32_t>(value)) def = std::get<int32_t>(value);
  // Keyed by name and value together, so reading the same bad value repeatedly logs once per run,
  // while a different bad value for that key logs again.
  static std::set<std::string> warned;
  if (warned.insert(key + "=" + std::to_string(v)).second)
    engine::Log::Warn("remote config: ", key, " = ", v, " is outside ", r->second.first, "..", r->second.second,
                      "; the default ", def, " is kept");
  return def;
}
bool RemoteConfigManager::GetBool(const std::string& key) { return WithDefaults().GetRCBoolValue(key); }
double RemoteConfigManager::GetDouble(const std::string& key) { return WithDefaults().GetRCDoubleValue(key); }
std::optional<std::string> RemoteConfigManager::GetString(const std::string& key) {
  return WithDefaults().GetRCStringValue(key);
}
bool RemoteConfigManager::remoteConfigActivated() { return FirebaseManager::Instance().IsRemoteConfigFetched(); }
bool RemoteConfigManager::remoteConfigFetchError() { return FirebaseManager::Instance().IsRemoteConfigFetchError(); }
engine::Event<bool>& RemoteConfigManager::OnRemoteConfigFetchCompleted() {
  return FirebaseManager::Instance().OnRemoteConfigFetchCompleted;
}

}  // namespace game
