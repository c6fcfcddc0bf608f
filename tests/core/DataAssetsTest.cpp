// The tuned price tables: the shipped files load and keep the economy's rules
// (dearer with the level and with each revive of a level); a file of the wrong
// shape is refused with a message naming the file and the entry.
#include <string>

#include "CoreTestSupport.h"
#include "core/DataAssets.h"

namespace {

using game::LevelRewardData;
using game::ReviveData;

std::string Rows(int n, const std::string& row) {
  std::string s = "{\"levels\": [";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + row;
  return s + "]}";
}

TEST(DataAssetsTest, ShippedRevivePricesRiseWithTheLevelAndWithEachRevive) {
  const ReviveData& d = ReviveData::Get();
  ASSERT_EQ(d.levels.size(), 75u);
  for (int level = 1; level <= 75; ++level)
    for (int count = 0; count < 5; ++count) {
      SCOPED_TRACE(std::to_string(level) + "/" + std::to_string(count));
      EXPECT_GT(d.PriceFor(level, count), 0);
      if (count > 0) EXPECT_GE(d.PriceFor(level, count), d.PriceFor(level, count - 1));
      if (level > 1) EXPECT_GE(d.PriceFor(level, count), d.PriceFor(level - 1, count));
    }
  // Entries past the fifth and rows past the last use the last ones.
  EXPECT_EQ(d.PriceFor(2, 9), d.PriceFor(2, 4));
  EXPECT_EQ(d.PriceFor(90, 0), d.PriceFor(75, 0));
  // The win reward rises with the level too; a boss level (every 15th) pays a
  // bonus on top, so the level after it is compared with the one before it.
  const LevelRewardData& r = LevelRewardData::Get();
  ASSERT_EQ(r.levelRewards.size(), 75u);
  for (int level = 2; level <= 75; ++level) {
    int before = (level - 1) % 15 == 0 && level > 2 ? level - 2 : level - 1;
    EXPECT_GE(r.CoinsFor(level), r.CoinsFor(before)) << level;
    if (level % 15 == 0) EXPECT_GT(r.CoinsFor(level), r.CoinsFor(level - 1)) << "boss level " << level;
  }
  EXPECT_EQ(r.CoinsFor(76), 0);
}

TEST(DataAssetsTest, AWrongShapeIsRefusedNamingTheFileAndTheEntry) {
  const std::string five = "{\"prices\": [1, 2, 3, 4, 5]}";
  struct Case {
    std::string text, says;
  };
  for (const Case& c : {Case{"[]", "ReviveData.json: expected an object"},
                        Case{Rows(74, five), "\"levels\" has 74 rows, expected 75"},
                        Case{Rows(74, five).replace(12, 0, "{\"prices\": [1, 2]},"), "levels[0]: expected \"prices\" with 5 entries"},
                        Case{Rows(74, five).replace(12, 0, "{\"prices\": [1, 2, \"x\", 4, 5]},"), "levels[0].prices[2]: expected a positive"},
                        Case{Rows(74, five).replace(12, 0, "{\"prices\": [5, 4, 3, 2, 1]},"), "levels[0].prices[1]: cheaper than"},
                        Case{"{\"levels\": ", "expected an object"}}) {
    SCOPED_TRACE(c.text.substr(0, 60));
    ReviveData d;
    d.levels.resize(3);
    std::string wrong = ReviveData::Parse(c.text, d);
    EXPECT_NE(wrong.find(c.says), std::string::npos) << wrong;
    EXPECT_NE(wrong.find("Data/ReviveData.json"), std::string::npos);
    EXPECT_EQ(d.levels.size(), 3u) << "a refused file changes nothing";
  }
  ReviveData ok;
  EXPECT_EQ(ReviveData::Parse(Rows(75, five), ok), "");
  EXPECT_EQ(ok.levels.size(), 75u);
  LevelRewardData l;
  std::string rewards = "{\"levelRewards\": [{\"totalCoin\": 0}";
  for (int i = 1; i < 75; ++i) rewards += ", {\"totalCoin\": 5}";
  EXPECT_NE(LevelRewardData::Parse(rewards + "]}", l).find("LevelRewardData.json: levelRewards[0]"), std::string::npos);
  // A refused table still never makes a revive free.
  EXPECT_GT(ReviveData{}.PriceFor(3, 0), 0);
}

TEST(DataAssetsTest, ChristmasGiftsLoadAndAnUnknownPrizeIsRefusedByName) {
  ASSERT_EQ(game::GiftDataNoel::Get().giftNoels.size(), 4u);
  for (auto& gift : game::GiftDataNoel::Get().giftNoels) EXPECT_FALSE(gift.empty());
  const std::string gift = "{\"giftNoels\": [{\"type\": \"Coin\", \"quantity\": 5}]}";
  std::string four = "{\"giftNoels\": [" + gift + "," + gift + "," + gift + "," + gift + "]}";
  game::GiftDataNoel g;
  EXPECT_EQ(game::GiftDataNoel::Parse(four, g), "");
  struct Case {
    std::string text, says;
  };
  std::string cheese = four;
  cheese.replace(cheese.rfind("Coin"), 4, "Cheese");
  for (const Case& c : {Case{four.substr(0, four.rfind(",{")) + "]}", "has 3 rows, expected 4"},
                        Case{cheese, "giftNoels[3].giftNoels[0]"}}) {
    std::string wrong = game::GiftDataNoel::Parse(c.text, g);
    EXPECT_NE(wrong.find("GiftDataNoel.json"), std::string::npos) << wrong;
    EXPECT_NE(wrong.find(c.says), std::string::npos) << wrong;
  }
}

}  // namespace
