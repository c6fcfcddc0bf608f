// The transition overlay's backgrounds: world index (level - 1) / 15, bonus
// level n at n + 2, and a missing entry shows the first background.
#include <gtest/gtest.h>

#include "ui/loading/LoadNewSceneController.h"

namespace {

TEST(BackgroundDataTest, WorldsAndBonusLevelsPickTheirBackgroundAndAMissingOneFallsBack) {
  const auto& d = game::BackgroundData::Default();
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

}  // namespace
