// The prize table: rows clamp to the table, the gift box draws only from a
// row's first 8 prizes, and the chest draw keeps its rules (no gems or
// characters on chest 1, characters only from chest 4 when stale or last,
// each prize once per room, a zero-weight row takes entry 0).
#include <set>

#include "core/CoreTestSupport.h"
#include "engine/core/Random.h"
#include "progression/GiftData.h"

namespace {

using game::GameData;
using game::GiftData;
using game::GiftRow;
using game::ResourceDetail;
using game::ResourceItem;
using game::ResourceType;

// The detail matters just for characters here, so coins and gems leave it at None.
ResourceItem Item(ResourceType type, int quantity, ResourceDetail d = ResourceDetail::None) {
  ResourceItem i;
  i.type = type;
  i.quantity = quantity;
  i.detail = d;
  return i;
}

// Coins 0-5, gems at 6, a character at 7.
GiftRow Row() {
  // The eight quantities all differ (100 to 105, 10 and 1), so a test can tell which prize was
  // drawn from its quantity alone.
  GiftRow r;
  for (int i = 0; i < 6; ++i) r.resourceItems.push_back(Item(ResourceType::Coin, 100 + i));
  r.resourceItems.push_back(Item(ResourceType::Gem, 10));
  r.resourceItems.push_back(Item(ResourceType::Character, 1, ResourceDetail::CharacterMeow));
  return r;
}

class GiftDataTest : public coretest::StoreTest {
 protected:
  // This override replaces the base set-up, so the base version has to be called by hand. Two rows
  // give levels 1 and 2 a row each.
  void SetUp() override {
    coretest::StoreTest::SetUp();
    gifts.levels = {Row(), Row()};
  }
  GiftData gifts;
};

// Levels count from 1 and rows from 0: level 2 takes row 1, level 76 stays on row 1, and levels 0
// and -5 fall back to row 0. A table with no rows yields a null row and no prize.
TEST_F(GiftDataTest, RowsClampToTheTableSoALevelPastTheEndUsesTheLastRow) {
  // The two rows start out equal, so this value marks the last one for the content check below.
  gifts.levels[1].resourceItems[0].quantity = 999;
  for (auto [level, row] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {76, 1}, {-5, 0}})
    EXPECT_EQ(gifts.RowFor(level), &gifts.levels[static_cast<size_t>(row)]) << "level " << level;
  EXPECT_EQ(gifts.RowFor(300)->resourceItems[0].quantity, 999);
  GiftData empty;
  EXPECT_EQ(empty.RowFor(1), nullptr);
  EXPECT_FALSE(empty.GetTreasureChestReward(1, 1));
}

TEST_F(GiftDataTest, TheGiftDrawsFromTheFirstEightAndRefusesAShortRow) {
  // A ninth entry with a quantity found nowhere else shows at once if a draw reaches past index 7.
  gifts.levels[0].resourceItems.push_back(Item(ResourceType::Coin, 7777));  // index 8: never drawn
  std::set<int> seen;
  // With 400 draws over eight prizes, one of them staying unseen is very unlikely, so the set
  // should reach its full size of 8.
  for (int i = 0; i < 400; ++i) {
    auto prize = gifts.GetGiftBoxReward(1);
    ASSERT_TRUE(prize);
    EXPECT_NE(prize->quantity, 7777);
    seen.insert(prize->quantity);
  }
  EXPECT_EQ(seen.size(), 8u);
  // Level 2 uses row 1, now cut to five prizes. The draw gives no prize instead of choosing among
  // the five.
  gifts.levels[1].resourceItems.resize(5);
  EXPECT_FALSE(gifts.GetGiftBoxReward(2));
}

// The expected coin weights follow 10 + L - index, which is 18 at entry 0 and 13 at entry 5. Gems
// weigh 10 and a character 5 when allowed. A claimed or forbidden entry stays in the list with
// weight 0, so positions still match the row.
TEST_F(GiftDataTest, ChestWeightsFollowTheRoomsRules) {
  GiftRow row = Row();  // L = 8
  struct Case {
    const char* what;
    // opens is the running count of openings, and the two last values hold that count at the
    // latest gem and character. The gap between them decides staleness: 5 against 4 is fresh, 9
    // against 2 or 1 is stale. time is the chest's number within the room.
    int opens, lastGem, lastCharacter, time;
    std::set<int> claimed;
    std::vector<int> weights;
  };
  const std::vector<Case> cases = {
      {"chest 1: no gems, no character", 1, 0, 0, 1, {}, {18, 17, 16, 15, 14, 13, 0, 0}},
      {"chest 2, fresh wins: gems, no character", 5, 4, 4, 2, {0}, {0, 17, 16, 15, 14, 13, 10, 0}},
      {"chest 4, stale: character, no gems", 9, 2, 1, 4, {0}, {0, 17, 16, 15, 14, 13, 0, 5}},
      {"chest 3, stale: still no character", 9, 2, 1, 3, {}, {18, 17, 16, 15, 14, 13, 0, 0}},
      {"only the character left at chest 5", 5, 4, 4, 5, {0, 1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 5}},
  };
  for (auto& c : cases) {
    GameData::SetTreasurePopupOpenCount(c.opens);
    GameData::SetLastGemReceiveInTreasure(c.lastGem);
    GameData::SetLastCharacterReceiveInTreasure(c.lastCharacter);
    // ChestWeights reads the claimed entries from the object, so each case replaces the whole set.
    gifts.claimedIndices = c.claimed;
    EXPECT_EQ(gifts.ChestWeights(row, c.time), c.weights) << c.what;
  }
  // The last entry alone, when it is an ordinary prize, weighs nothing: entry 0 is taken.
  GiftRow coins;
  // Each quantity equals its index, so the quantity of 0 expected below identifies entry 0.
  for (int i = 0; i < 8; ++i) coins.resourceItems.push_back(Item(ResourceType::Coin, i));
  gifts.levels = {coins};
  gifts.claimedIndices = {0, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(gifts.ChestWeights(coins, 8), std::vector<int>(8, 0));
  EXPECT_EQ(gifts.GetTreasureChestReward(1, 8)->quantity, 0);
}

// Plays 60 seeded rooms of eight chests, as many as the row has prizes. claimedIndices is not
// cleared here between rooms, so the draw for chest 1 has to begin a new room by itself.
TEST_F(GiftDataTest, ARoomNeverRepeatsAPrizeAndChestOneIsNeverGemsOrACharacter) {
  GameData::SetTreasurePopupOpenCount(20);  // stale: characters possible from chest 4
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // A fixed seed lets a failing room be replayed from the number in the message.
    engine::Random::InitState(seed);
    std::set<int> quantities;
    for (int time = 1; time <= 8; ++time) {
      auto prize = gifts.GetTreasureChestReward(1, time);
      ASSERT_TRUE(prize);
      if (time == 1) {
        EXPECT_EQ(prize->type, ResourceType::Coin) << "seed " << seed;
      }
      if (prize->type == ResourceType::Character) {
        EXPECT_GE(time, 4);
        // Drawing a character stores the current open count, 20, as its latest receipt, which ends
        // the stale state.
        EXPECT_EQ(GameData::LastCharacterReceiveInTreasure(), 20);
      }
      // insert reports false for a key already in the set. Each prize in Row() gives its own key,
      // so a false means the same prize came again.
      EXPECT_TRUE(quantities.insert(prize->quantity * 10 + static_cast<int>(prize->type)).second)
          << "a prize came twice in one room, seed " << seed;
    }
    // Draws move these marks up to 20. Putting them back to 0 makes the next room start stale as
    // well.
    GameData::SetLastCharacterReceiveInTreasure(0);
    GameData::SetLastGemReceiveInTreasure(0);
  }
}

TEST_F(GiftDataTest, TheShippedTableServesEveryMainLevel) {
  ASSERT_TRUE(GiftData::Reload()) << GiftData::LoadError();
  auto& table = GiftData::Instance();
  EXPECT_GE(table.levels.size(), 75u);
  for (auto& row : table.levels) EXPECT_GE(row.resourceItems.size(), GiftData::MIN_ROW);
  std::string error;
  GiftData bad;
  // This table is also far too short, yet the error has to name the row that holds too few prizes.
  EXPECT_FALSE(bad.LoadFromJson(engine::Json::parse(R"({"levels": [{"resourceItems": [{"type": "Coin"}]}]})"),
                                "Data/GiftData.json", error));
  EXPECT_NE(error.find("levels[0].resourceItems"), std::string::npos) << error;
  // Good rows, but one level short of the map: refused too.
  engine::Json row = {{"resourceItems", engine::Json::array()}};
  for (int i = 0; i < 8; ++i) row["resourceItems"].push_back({{"type", "Coin"}, {"quantity", 1}});
  engine::Json rows = engine::Json::array();
  for (int i = 0; i < 74; ++i) rows.push_back(row);
  // Clearing the text keeps the earlier refusal's message from being mistaken for this one.
  error.clear();
  EXPECT_FALSE(bad.LoadFromJson(engine::Json{{"levels", rows}}, "Data/GiftData.json", error));
  EXPECT_NE(error.find("has 74 rows, expected 75"), std::string::npos) << error;
}

}  // namespace
