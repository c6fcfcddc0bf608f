// The daily rewards' rules: today's card by the stored claim, a claim (and a
// doubled one) with what it stores, and the daily bonus once per calendar day
// with every premium character.
#include "core/CoreTestSupport.h"
#include "core/DataHolder.h"
#include "engine/core/Engine.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Json.h"
#include "progression/DailyRewards.h"

namespace {

using engine::DateTime;
using game::DailyRewards;
using game::GameData;
using game::ResourceDetail;
using game::ResourceType;

using DailyRewardsTest = coretest::StoreTest;

// Each case stores a card index and a claim moment, then reads back today's card. A claim made
// today keeps its own index. Any earlier day gives the next index, and 6 wraps to 0. Skipped days
// are not counted, so day 2 claimed a week ago still leads to 3.
TEST_F(DailyRewardsTest, TodaysCardFollowsTheLastClaimWhateverDaysWereSkipped) {
  const DateTime now = engine::GameClock::Now();
  struct Case {
    const char* what;
    int lastIndex;
    // Zero puts the claim at the present moment, the one case where nothing may be claimed again.
    double daysAgo;  // < 0: never claimed
    int expected;
  };
  for (Case c : {Case{"never", -1, -1, 0}, Case{"day 2 earlier today", 2, 0, 2}, Case{"day 2 yesterday", 2, 1, 3},
                 Case{"day 6 yesterday", 6, 1, 0}, Case{"day 2 a week ago", 2, 7, 3}}) {
    GameData::SetLastDailyRewardDayIndex(c.lastIndex);
    // MinDate is the stored form of "never claimed". Together with index -1 it leads to card 0.
    GameData::SetLastDailyRewardClaim(c.daysAgo < 0 ? GameData::MinDate() : now.AddDays(-c.daysAgo));
    EXPECT_EQ(GameData::CurrentDailyRewardDayIndex(), c.expected) << c.what;
    // The never-claimed case has -1 here, so it counts as claimable along with the earlier days.
    EXPECT_EQ(DailyRewards::IsClaimable(), c.daysAgo != 0) << c.what;
  }
}

// The multiplier reaches the coin reward and leaves the character at one. The claim also writes
// the index and the moment that the next claim is judged by.
TEST_F(DailyRewardsTest, ADoubledClaimDoublesCoinsOnlyAndStoresTheCardAndTheMoment) {
  const auto* card = DailyRewards::CardOf(6);
  ASSERT_TRUE(card);
  // The card's contents are pinned before the claim, because the totals below derive from them:
  // 100 coins times 2 is 200.
  ASSERT_EQ(card->rewards.size(), 2u);
  ASSERT_EQ(card->rewards[0].type, ResourceType::Coin);
  ASSERT_EQ(card->rewards[0].quantity, 100);
  auto granted = DailyRewards::Claim(*card, 2);
  ASSERT_EQ(granted.size(), 2u);
  EXPECT_EQ(GameData::Coins(), 200);
  EXPECT_EQ(GameData::GetTotalResourceDetail(ResourceType::Character, card->rewards[1].detail), 1);
  EXPECT_EQ(GameData::LastDailyRewardDayIndex(), 6);
  // The moment is compared with a small tolerance, since the claim and this check read the clock
  // separately.
  EXPECT_NEAR(GameData::LastDailyRewardClaim().SecondsSince(engine::GameClock::Now()), 0, 0.01);
  // Once a day: a second claim grants nothing.
  EXPECT_TRUE(DailyRewards::Claim(*DailyRewards::CardOf(0), 1).empty());
  EXPECT_EQ(GameData::Coins(), 200);
  // The refused claim was for card 0, so an index still at 6 shows that the refusal stored
  // nothing.
  EXPECT_EQ(GameData::CurrentDailyRewardDayIndex(), 6);
}

// The first call of a day grants and returns true, and a repeat returns false and adds nothing.
// Coins therefore stand at 1000 after two calls on day one and at 2000 after the next day's call.
TEST_F(DailyRewardsTest, TheBonusComesOncePerCalendarDayWithThePremiumCharacters) {
  EXPECT_TRUE(DailyRewards::CheckAndReceiveDailyBonus());
  EXPECT_FALSE(DailyRewards::CheckAndReceiveDailyBonus());
  EXPECT_EQ(GameData::Life(), 5);
  EXPECT_EQ(GameData::Coins(), 1000);
  EXPECT_EQ(GameData::Gems(), 10);
  int premium = 0;
  for (auto& c : game::DataHolder::Instance().characters)
    if (c.isPremium) {
      ++premium;
      EXPECT_TRUE(GameData::HasCharacter(c.detail)) << game::ToString(c.detail);
    }
  // Without this check the loop above would pass even if no character were marked premium.
  EXPECT_GT(premium, 0);
  // 11 hours later is still the same day (12:00 to 23:00); midnight is the next.
  engine::GameClock::Advance(11 * 3600);
  EXPECT_FALSE(DailyRewards::CheckAndReceiveDailyBonus());
  engine::GameClock::Advance(3600);
  EXPECT_TRUE(DailyRewards::CheckAndReceiveDailyBonus());
  EXPECT_EQ(GameData::Coins(), 2000);
  // The return value counts newly granted characters, and the first bonus has already given all
  // the premium ones.
  EXPECT_EQ(DailyRewards::ClaimAllPremiumCharacters(), 0);  // nothing owned twice
}

}  // namespace

namespace {

// The kept-alive controller: the bonus at its start, none on a resume the same
// day, the next day's on the resume after midnight; one controller per run.
TEST_F(DailyRewardsTest, TheShippedCardsLoadAndBrokenOnesAreRefusedNamingTheField) {
  ASSERT_TRUE(game::DailyRewardData::Reload()) << game::DailyRewardData::LoadError();
  // Equal data pointers show that Cards() hands out the loaded table's own storage and not a copy.
  EXPECT_EQ(DailyRewards::Cards().data(), game::DailyRewardData::Instance().cards.data());
  // Builds n good cards numbered 0 to n-1 and appends one more. Each good card ends in a comma, so
  // the last argument must be a card for the text to parse.
  auto cards = [](int n, const std::string& last) {
    std::string doc = R"({"cards": [)";
    for (int i = 0; i < n; ++i) doc += R"({"dayIndex": )" + std::to_string(i) + R"(, "rewards": [{"type": "Coin", "quantity": 1}]},)";
    return doc + last + "]}";
  };
  const std::string coin = R"({"type": "Coin", "quantity": 1})";
  struct Case {
    std::string doc, field;
  };
  // The first document has 5 + 1 = 6 cards. The others have seven and break only the last one: a
  // repeated index 2, an index 7 past the end, three rewards, and no rewards.
  for (const Case& c : {Case{cards(5, R"({"dayIndex": 5, "rewards": [)" + coin + "]}"), "expected 7 cards"},
                        Case{cards(6, R"({"dayIndex": 2, "rewards": [)" + coin + "]}"), "cards[6].dayIndex"},
                        Case{cards(6, R"({"dayIndex": 7, "rewards": [)" + coin + "]}"), "cards[6].dayIndex"},
                        Case{cards(6, R"({"dayIndex": 6, "rewards": [)" + coin + "," + coin + "," + coin + "]}"), "cards[6].rewards"},
                        Case{cards(6, R"({"dayIndex": 6, "rewards": []})"), "cards[6].rewards"}}) {
    game::DailyRewardData data;
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(engine::Json::parse(c.doc), "Data/DailyRewardData.json", error)) << c.field;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

TEST_F(DailyRewardsTest, TheControllerGrantsAtStartAndOnAResumeOnANewDay) {
  auto* c = game::DailyBonusController::Ensure();
  EXPECT_EQ(game::DailyBonusController::Ensure(), c);
  // The bonus is checked after two frames, which give the controller time to start.
  Frames(2);
  EXPECT_EQ(GameData::Coins(), 1000);
  // A pause and resume within the same day must leave the coins at 1000.
  engine::Engine::Pause(true);
  engine::Engine::Pause(false);
  EXPECT_EQ(GameData::Coins(), 1000);
  engine::Engine::Pause(true);
  engine::GameClock::Advance(12 * 3600);  // past midnight while in the background
  engine::Engine::Pause(false);
  EXPECT_EQ(GameData::Coins(), 2000);
  EXPECT_EQ(GameData::Life(), 10);
}

}  // namespace
