// The shops and reward rooms through the real executable and the UI scripts
// of tests/e2e/ui/: buying, earning and lending characters, the chest room and
// the gift box, with what the store and the analytics log say afterwards; and
// a kill in the middle of a purchase.
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "TestSupport.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using nlohmann::json;

const std::string SCRIPTS = std::string(BQ_TEST_ASSET_DIR) + "/../tests/e2e/ui/";

class ShopTest : public ::testing::Test {
 protected:
  struct Outcome {
    int exitCode;
    std::string out;
    json report;
  };
  Outcome Run(const std::string& script) {
    std::string report = dir.File("report.json");
    std::filesystem::remove(report);
    auto r = bqtest::RunGame("--headless --data-dir '" + dir.path() + "' --script '" + SCRIPTS + script + "' --report '" +
                                 report + "'",
                             true);
    std::ifstream in(report);
    return {r.exitCode, r.out, json::parse(in, nullptr, false)};
  }
  /// The analytics events of that name, each as its parameters by name.
  std::vector<json> Events(const std::string& name) {
    return bqtest::AnalyticsEvents(dir.File("analytics.jsonl"), name);
  }
  std::vector<std::string> OpenedBoxes(const json& report) {
    std::vector<std::string> out;
    for (auto& b : report["boxes"])
      if (b["open"]) out.push_back(b["box"]);
    return out;
  }
  bqtest::TempDir dir;
};

TEST_F(ShopTest, ACharacterBoughtWithExactlyItsPriceAndAGemBuyThatFallsShort) {
  auto r = Run("shop_buy_character.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto spends = Events("spend_virtual_currency");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0], (json{{"item", "buy_character_CharacterBigBomb"}, {"virtual_currency_name", "Coin"}, {"value", 1000}}));
  std::vector<std::string> clicks;
  for (auto& c : Events("button_click"))
    if (c["name"].get<std::string>().rfind("buy_", 0) == 0) clicks.push_back(c["name"]);
  EXPECT_EQ(clicks, (std::vector<std::string>{"buy_Coin_CharacterBigBomb_True", "buy_Gem_CharacterMaler_False"}));
  // Only the coin purchase showed anything: one claim panel, no notice for the gems.
  auto boxes = OpenedBoxes(r.report);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "UIClaimResourcePanel"), 1) << r.report["boxes"].dump();
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "NotEnoughCoins"), 0);
}

TEST_F(ShopTest, VideosEarnACharacterAndATryFreeVideoLendsOneForTheNextLevel) {
  auto r = Run("shop_videos.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::string> answers;
  for (auto& e : r.report["log"])
    if (e["event"] == "video") answers.push_back(e["answer"]);
  // The last is level 1's trial stand, left unwatched so the shop's lent character plays.
  EXPECT_EQ(answers, (std::vector<std::string>{"none", "skipped", "watched", "watched", "watched", "watched", "none"}));
  auto ends = Events("level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["character"], "CharacterJungleBoy");  // the lent skin rolled the level
  EXPECT_EQ(ends[0]["pass"], "True");
}

TEST_F(ShopTest, TheChestRoomSpendsKeysSellsMoreAndTheGiftPaysOnce) {
  auto r = Run("chest_room.json");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto chests = Events("open_chest");
  ASSERT_EQ(chests.size(), 8u);
  EXPECT_EQ(chests[0]["currency"], "Coin");  // the level's row: chest 1 is never gems or a character
  std::vector<std::string> places;
  for (auto& e : r.report["log"])
    if (e["event"] == "video") places.push_back(e["placement"]);
  EXPECT_EQ(places.size(), 2u);  // the two more-keys videos: 3 keys, then 4
  auto gift = Run("gift_box.json");
  ASSERT_EQ(gift.exitCode, 0) << gift.out;
  auto items = Events("get_item");
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back()["placement"], "popup_gift_box");
}

// A kill -9 between paying and granting leaves the old wallet or the new one
// with the character, never the coins gone without it: every purchase is one
// store transaction.
TEST_F(ShopTest, AKillDuringAPurchaseLeavesTheOldWalletOrTheNewOne) {
  setenv("BQ_KILL_MID_PURCHASE", "1", 1);
  auto r = Run("shop_buy_character.json");
  unsetenv("BQ_KILL_MID_PURCHASE");
  // The shell between reports a SIGKILL as 128 + 9.
  ASSERT_TRUE(r.exitCode == 137 || r.exitCode == -1) << "the process was not killed: " << r.exitCode << r.out;
  std::string error;
  auto store = engine::KeyValueStore::Open(dir.File("store.db"), error);
  ASSERT_TRUE(store) << error;
  int coins = store->GetInt("res_Coin", 0);
  int owned = store->GetInt("res_Character_CharacterBigBomb", 0);
  EXPECT_TRUE((coins == 1000 && owned == 0) || (coins == 0 && owned == 1)) << "coins " << coins << ", owned " << owned;
}

}  // namespace
