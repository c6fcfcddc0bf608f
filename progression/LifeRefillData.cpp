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

LifeRefillData LifeRefillData::FromJson(const engine::Json& j, const std::string& file) {
  LifeRefillData d;
  if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    engine::Log::Warn(file, ": no \"levels\" array; every refill costs ", FALLBACK_PRICE);
    return d;
  }
  size_t i = 0;
  for (auto& row : j["levels"]) {
    if (row.is_object() && row.contains("price") && row["price"].is_number_integer() && row["price"].get<int>() > 0)
      d.levels.push_back({row["price"].get<int>()});
    else
      engine::Log::Warn(file, ": levels[", i, "]: expected {\"price\": a positive whole number}; row skipped");
    ++i;
  }
  if (d.levels.empty()) engine::Log::Warn(file, ": the price table is empty; every refill costs ", FALLBACK_PRICE);
  return d;
}

int LifeRefillData::getPriceByLevel(int level) const {
  if (levels.empty()) return FALLBACK_PRICE;
  size_t row = static_cast<size_t>(std::clamp(level, 1, static_cast<int>(levels.size())) - 1);
  return levels[row].price;
}

}  // namespace game
