/*
 * Turns the JSON price table into rows and answers a level's price from them. Get runs FromJson on
 * the first call and keeps the result for the rest of the run. An empty levels vector is how a
 * failed read reaches getPriceByLevel, which then answers FALLBACK_PRICE.
 */
#include "progression/LifeRefillData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

const LifeRefillData& LifeRefillData::Get() {
  static const LifeRefillData data = [] {
    std::string error;
    auto j = engine::Resources::LoadJson("Data/LifeRefillData", error);
    if (!j) {
      engine::Log::Warn("life refill prices: ", error, "; every refill costs ", FALLBACK_PRICE);
      return LifeRefillData{};
    }
    return FromJson(*j, "Data/LifeRefillData.json");
  }();
  return data;
}

LifeRefillData LifeRefillData::FromJson(const engine::Json& j, const std::string& file, std::string* error) {
  LifeRefillData d;
  std::string wrong;
  if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array() || j["levels"].empty()) {
    wrong = file + ": expected an object with a non-empty \"levels\" array";
  } else {
    size_t i = 0;
    for (auto& row : j["levels"]) {
      // The tests run left to right, so get<int> is reached only for an integer.
      if (!row.is_object() || !row.contains("price") || !row["price"].is_number_integer() || row["price"].get<int>() <= 0) {
        // A half-read table would price some levels by the wrong row: refuse it whole.
        wrong = file + ": levels[" + std::to_string(i) + "]: expected {\"price\": a positive whole number}";
        d.levels.clear();
        break;
      }
      d.levels.push_back({row["price"].get<int>()});
      ++i;
    }
  }
  if (!wrong.empty()) {
    engine::Log::Error(wrong, "; every refill costs ", FALLBACK_PRICE);
    if (error) *error = wrong;
  }
  return d;
}

int LifeRefillData::getPriceByLevel(int level) const {
  // The empty check comes first because std::clamp needs an upper bound of at least 1 here. With
  // 10 rows, level 0 reads row 0 and level 25 reads row 9.
  if (levels.empty()) return FALLBACK_PRICE;
  size_t row = static_cast<size_t>(std::clamp(level, 1, static_cast<int>(levels.size())) - 1);
  return levels[row].price;
}

}  // namespace game
