// The transition overlay's backgrounds: world index (level - 1) / 15, bonus
// level n at n + 2, and a missing entry shows the first background.
#include <gtest/gtest.h>

#include "ui/loading/LoadNewSceneController.h"

namespace {

TEST(BackgroundDataTest, WorldsAndBonusLevelsPickTheirBackgroundAndAMissingOneFallsBack) {
  const auto& d = game::BackgroundData::Default();
  // Worlds and bonus levels share one zero-based list. Integer division gives 15 / 15 = 1 for
  // level 16 and 74 / 15 = 4 for level 75, the same entry that bonus level 2 reaches as 2 + 2.
  const std::pair<int, const char*> cases[] = {
      {(16 - 1) / 15, "bg_theme2"},  // level 16
      {(75 - 1) / 15, "bg_theme5"},  // level 75
      {2 + 2, "bg_theme5"},          // bonus level 2: background 4
      {1 + 2, "bg_theme4"},          // bonus level 1
      {0, "bg_theme1"},
      {42, "bg_theme1"},
      {-1, "bg_theme1"},
  };
  for (auto [index, sprite] : cases) EXPECT_EQ(d.At(index), sprite) << "index " << index;
  EXPECT_EQ(game::BackgroundData{}.At(0), "bg_theme1") << "an empty array still shows a background";
}

TEST(BackgroundDataTest, TheShippedFileLoadsAndAWrongEntryIsRefusedByName) {
  // Ties the shipped JSON to the built-in defaults: changing one list without the other fails
  // here.
  EXPECT_EQ(game::BackgroundData::Get().backgrounds, game::BackgroundData::Default().backgrounds);
  game::BackgroundData d = game::BackgroundData::Default();
  const std::pair<const char*, const char*> cases[] = {
      {R"({"backgrounds": ["bg_theme1", 3]})", "BackgroundData.json: backgrounds[1]"},
      {R"({"backgrounds": []})", "BackgroundData.json: expected"},
      {R"(["bg_theme1"])", "BackgroundData.json: expected"},
  };
  for (auto [text, says] : cases) {
    // FromJson returns its complaint as text and fills d on success. The same d serves every case,
    // so a refused file that wrote even part of its list would show in the comparison below.
    std::string wrong = game::BackgroundData::FromJson(engine::Json::parse(text), "Data/BackgroundData.json", d);
    EXPECT_NE(wrong.find(says), std::string::npos) << wrong;
    EXPECT_EQ(d.backgrounds, game::BackgroundData::Default().backgrounds) << "a refused file changes nothing";
  }
}

}  // namespace
