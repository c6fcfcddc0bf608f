// The HUD's counters: big numbers read with group separators and stay on one
// line, shrunk to fit their place.
#include "play/GameplayTestSupport.h"
#include "engine/ui/Text.h"
#include "hud/UIGameController.h"

namespace {

using bqtest::MapFixture;

class HudNumbersTest : public bqtest::GameplayTest {};

TEST_F(HudNumbersTest, ASevenDigitCoinCountReadsGroupedOnOneLine) {
  game::GameData::SetLife(3);
  game::GameData::SetCoins(1234567);
  MapFixture m;
  StartLevel(m);
  Frames(2);
  auto* label = engine::Find("TxtCoins");
  ASSERT_TRUE(label);
  auto* text = label->GetComponent<engine::Text>();
  EXPECT_EQ(text->text, "1,234,567");
  EXPECT_FALSE(text->wrap) << "never wraps over the keys row";
  EXPECT_TRUE(text->bestFit);
}

}  // namespace
