// Every shipped table passes its shape check at start, so a designer's broken
// edit of any file under assets/Data fails here before it reaches a player.
#include <gtest/gtest.h>

#include "progression/CommunityReward.h"
#include "ui/DataAssetCheck.h"

namespace {

TEST(DataAssetCheckTest, EveryShippedTableIsAccepted) {
  EXPECT_EQ(game::CheckDataAssets(), std::vector<std::string>{});
  ASSERT_FALSE(game::CommunityReward::Items().empty());
  EXPECT_GT(game::CommunityReward::Items().front().quantity, 0);
}

}  // namespace
