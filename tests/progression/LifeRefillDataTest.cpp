// The refill price table: a row per LevelUnlock, the last row beyond the table,
// and a safe price (not a free refill) when the table is missing, empty or bad.
#include <gtest/gtest.h>

#include "progression/LifeRefillData.h"

namespace {

using game::LifeRefillData;

TEST(LifeRefillDataTest, PricesFollowTheRowsAndTheLastRowAppliesBeyondTheTable) {
  auto d = LifeRefillData::FromJson({{"levels", {{{"price", 100}}, {{"price", 120}}, {{"price", 150}}}}}, "t.json");
  const std::pair<int, int> cases[] = {{1, 100}, {2, 120}, {3, 150}, {4, 150}, {76, 150}, {0, 100}, {-5, 100}};
  for (auto [level, price] : cases) EXPECT_EQ(d.getPriceByLevel(level), price) << "level " << level;
}

TEST(LifeRefillDataTest, AMissingEmptyOrBrokenTableIsRefusedForTheSafePrice) {
  const nlohmann::json tables[] = {
      nlohmann::json::object(),
      {{"levels", nlohmann::json::array()}},
      {{"levels", "cheap"}},
      {{"levels", {{{"price", 0}}, {{"price", "100"}}, 7}}},
  };
  for (auto& t : tables) EXPECT_EQ(LifeRefillData::FromJson(t, "t.json").getPriceByLevel(3), LifeRefillData::FALLBACK_PRICE) << t;
  // One bad row refuses the table, naming the file and the row.
  std::string error;
  auto mixed = LifeRefillData::FromJson({{"levels", {{{"price", 90}}, {{"price", -1}}}}}, "t.json", &error);
  EXPECT_EQ(mixed.getPriceByLevel(1), LifeRefillData::FALLBACK_PRICE);
  EXPECT_NE(error.find("t.json: levels[1]"), std::string::npos) << error;
}

TEST(LifeRefillDataTest, TheShippedTableCoversEveryLevel) {
  const auto& d = LifeRefillData::Get();
  ASSERT_EQ(d.levels.size(), 75u);
  for (int level = 2; level <= 75; ++level) EXPECT_GE(d.getPriceByLevel(level), d.getPriceByLevel(level - 1));
}

}  // namespace
