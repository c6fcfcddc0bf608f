// The player data store as the executable leaves it: a first open run by the
// real game, progress written through GameData, read back with `store dump`.
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "core/GameData.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using game::GameData;
using game::ResourceDetail;
using game::ResourceType;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

nlohmann::json Dump(const std::string& dd) {
  auto r = bqtest::RunGame("store dump" + dd);
  EXPECT_EQ(r.exitCode, 0);
  return nlohmann::json::parse(r.out);
}

TEST(PlayerStoreKeysTest, FirstOpenAndProgressUseTheStoresKeyNames) {
  bqtest::TempDir dir;
  const std::string dd = " --data-dir " + Quote(dir.path());
  // The clock pinned, so both launches fall on one day.
  const std::string now = " --now 2026-12-24T12:00:00";
  ASSERT_EQ(bqtest::RunGame("--headless --frames 30" + now + dd).exitCode, 0);

  auto first = Dump(dd);
  const std::pair<const char*, int> firstOpen[] = {
      {"res_Life", 3 + 5},  // the first open's and the day's bonus
      {"res_Coin", 1000},
      {"res_Character_CharacterColor", 1},
      {"res_Character_CharacterHalloween", 1},
      {"selected_character", static_cast<int>(ResourceDetail::CharacterColor)},
  };
  for (auto& [key, value] : firstOpen) {
    ASSERT_TRUE(first.contains(key)) << key << " in " << first.dump();
    EXPECT_EQ(first[key]["type"], "int") << key;
    EXPECT_EQ(first[key]["value"], value) << key;
  }
  for (const char* dateKey : {"first_open_time", "last_opened"}) {
    ASSERT_TRUE(first.contains(dateKey)) << dateKey;
    EXPECT_EQ(first[dateKey]["type"], "str");
    const std::string text = first[dateKey]["value"];
    EXPECT_EQ(std::to_string(std::stoll(text)), text) << "decimal text of the binary form";
  }

  // Progress as a level end and a reward would write it.
  {
    std::string error;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path(), error)) << error;
    GameData::SetStarForLevel(5, 2);
    game::ResourceItem meow;
    meow.type = ResourceType::Character, meow.detail = ResourceDetail::CharacterMeow, meow.quantity = 1;
    game::ResourceItem coins;
    coins.type = ResourceType::Coin, coins.quantity = 250;
    GameData::ClaimResourceItems(std::vector<game::ResourceItem>{meow, coins});
    GameData::SetLife(1);
    engine::PlayerPrefs::UseInMemory();
  }

  // A second launch on the same day is not a first open and brings no second
  // daily bonus: nothing is granted again.
  ASSERT_EQ(bqtest::RunGame("--headless --frames 30" + now + dd).exitCode, 0);
  auto after = Dump(dd);
  const std::pair<const char*, int> progress[] = {
      {"level_star_5", 2}, {"res_LevelStar", 3}, {"res_Character_CharacterMeow", 1}, {"res_Coin", 1000 + 250},
      {"res_Life", 1},
  };
  for (auto& [key, value] : progress) {
    ASSERT_TRUE(after.contains(key)) << key << " in " << after.dump();
    EXPECT_EQ(after[key]["value"], value) << key;
  }
  EXPECT_EQ(after["first_open_time"], first["first_open_time"]);
}

}  // namespace
