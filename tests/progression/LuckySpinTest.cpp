// The lucky spin's rules: which slot a spin lands on, what a gift slot draws,
// the price ladder, and one spin as one store change that is refused, with
// nothing changed, when it cannot be paid.
#include "core/CoreTestSupport.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Json.h"
#include "progression/LuckySpin.h"

namespace {

using game::GameData;
using game::LuckySpin;
using game::ResourceType;
using game::SpinPayment;

using LuckySpinTest = coretest::StoreTest;

// The first spin gives slot 5 and the second slot 1, whatever the roll. After that the roll
// decides, except that a slot not yet open passes the win to a neighbour: 4 and 6 go to 5, and 10
// goes to 11.
TEST_F(LuckySpinTest, TheFirstTwoSpinsAreFixedAndHeldBackSlotsWait) {
  auto slots = LuckySpin::Slots();
  ASSERT_EQ(slots.size(), 12u);
  int total = 0;
  for (auto& s : slots) total += s.percentItem;
  // The weights must fill exactly 100, because rolls from 0 to 99 are matched against their
  // running sum.
  EXPECT_EQ(total, 100);
  // The roll that lands on slot k: the weights before it.
  auto rollFor = [&](int k) {
    // The sum of the earlier weights is the lowest roll belonging to slot k.
    int r = 0;
    for (int i = 0; i < k; ++i) r += slots[static_cast<size_t>(i)].percentItem;
    return r;
  };
  struct Case {
    int spins, slot, expected;
  };
  // spins is the number already made. The pairs sit on each side of a limit: slot 4 is closed
  // after 2 spins and open after 5, slot 6 opens between 5 and 6, and slot 10 between 24 and 25.
  for (Case c : {Case{0, 0, 5}, Case{0, 10, 5}, Case{1, 5, 1}, Case{2, 0, 0}, Case{2, 4, 5}, Case{5, 4, 4}, Case{5, 6, 5},
                 Case{6, 6, 6}, Case{24, 10, 11}, Case{25, 10, 10}, Case{30, 11, 11}})
    EXPECT_EQ(LuckySpin::IndexSpinRewardItem(slots, c.spins, rollFor(c.slot)), c.expected)
        << "after " << c.spins << " spins, a roll on slot " << c.slot;
  EXPECT_EQ(LuckySpin::IndexSpinRewardItem(slots, 3, 99), 11);  // the last roll lands on the last slot
}

// Fractions of a percent are dropped before the roll is compared. 60.9 counts as 60, so rolls 0 to
// 60 give the coin, 61 to 90 (60 + 30) the gem, and anything higher nothing.
TEST_F(LuckySpinTest, AGiftSlotDrawsByWholePercentsAndMayDrawNothing) {
  game::SpinRewardItem gift{0, game::TypeGift::gift,
                            {{{ResourceType::Coin, game::ResourceDetail::None, 1}, 60.9f},
                             {{ResourceType::Gem, game::ResourceDetail::None, 2}, 30}}};
  struct Case {
    int roll;
    int quantity;  // 0: nothing
  };
  for (Case c : {Case{0, 1}, Case{60, 1}, Case{61, 2}, Case{90, 2}, Case{91, 0}, Case{100, 0}}) {
    auto p = LuckySpin::PrizeOf(gift, c.roll);
    EXPECT_EQ(p ? p->quantity : 0, c.quantity) << "roll " << c.roll;
  }
  // The same items in a resource slot ignore the roll: even 100 gives the first item.
  game::SpinRewardItem fixed{0, game::TypeGift::resource, gift.resourceItems};
  EXPECT_EQ(LuckySpin::PrizeOf(fixed, 100)->type, ResourceType::Coin);
}

// Each step is the previous one grown by about a fifth and cut to a whole number: 50, 60, 72, 86,
// 103, 124, 149. From then on the step stays at 149, so 644 is followed by 793 and 942.
TEST_F(LuckySpinTest, ThePriceLadderClimbsToAStepOf149AndStopsAt2000) {
  std::vector<int> prices;
  int price = 0;
  // Each result is fed back as the current price, with the number of paid spins so far choosing
  // the step.
  for (int paid = 0; paid <= 8; ++paid) prices.push_back(price = LuckySpin::NextPrice(price, paid));
  EXPECT_EQ(prices, (std::vector<int>{50, 110, 182, 268, 371, 495, 644, 793, 942}));
  // 1900 + 149 would be 2049, so the cap applies.
  EXPECT_EQ(LuckySpin::NextPrice(1900, 7), 2000);
  EXPECT_EQ(LuckySpin::NextPrice(2000, 40), 2000);
}

// Follows one store through a free spin, two paid ones, several refusals and the next day. The
// steps build on each other, so their order matters.
TEST_F(LuckySpinTest, TheDailyFreeSpinIsSpentWhenTakenAndIsDueADayLater) {
  const auto start = engine::GameClock::Now();
  ASSERT_TRUE(LuckySpin::FreeSpinDue());  // a fresh store
  // No rolls are passed, yet the result is certain because the first spin is fixed.
  auto first = LuckySpin::TakeSpin(SpinPayment::DailyFree);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->index, 5);
  EXPECT_EQ(GameData::CountResetSpin(), 1);
  // The stored moment is when the next free spin falls due, one day ahead, and not when this one
  // was taken.
  EXPECT_NEAR(GameData::LastSpinFree().SecondsSince(start), 86400, 0.5);
  EXPECT_EQ(GameData::CurrentPrices(), 50);
  EXPECT_FALSE(LuckySpin::FreeSpinDue());
  EXPECT_FALSE(LuckySpin::TakeSpin(SpinPayment::DailyFree));  // not twice a day
  EXPECT_FALSE(LuckySpin::TakeSpin(SpinPayment::Ticket));     // no ticket held
  // The two refused spins are not counted.
  EXPECT_EQ(GameData::CountSpinLucky(), 1);

  // Paid spins charge the price shown and climb the ladder; a roll of 30
  // lands on slot 2 (lives), so the wallet only pays.
  GameData::SetCoins(160);
  auto second = LuckySpin::TakeSpin(SpinPayment::Coins, std::pair{30, 0});
  ASSERT_TRUE(second);
  // Roll 30 would land on slot 2, but the fixed second spin overrides it.
  EXPECT_EQ(second->index, 1);  // the second spin ever
  EXPECT_EQ(second->price, 50);
  EXPECT_EQ(GameData::Coins(), 110);
  EXPECT_EQ(GameData::Gems(), 5);
  auto third = LuckySpin::TakeSpin(SpinPayment::Coins, std::pair{30, 0});
  ASSERT_TRUE(third);
  EXPECT_EQ(third->index, 2);
  EXPECT_EQ(GameData::Coins(), 0);
  EXPECT_EQ(GameData::CurrentPrices(), 182);
  // The count covers paid spins and leaves out the free one, while the total below includes all
  // three.
  EXPECT_EQ(GameData::CountSpinInDay(), 2);
  // Short by one coin: nothing changes.
  GameData::SetCoins(181);
  EXPECT_FALSE(LuckySpin::TakeSpin(SpinPayment::Coins));
  EXPECT_EQ(GameData::Coins(), 181);
  EXPECT_EQ(GameData::CountSpinLucky(), 3);
  EXPECT_EQ(GameData::CurrentPrices(), 182);

  // A day later the free spin is due again and starts a new ladder.
  engine::GameClock::Advance(86400);
  ASSERT_TRUE(LuckySpin::TakeSpin(SpinPayment::DailyFree, std::pair{30, 0}));
  // Before this spin the price stood at 182. The free spin puts it back to the first step.
  EXPECT_EQ(GameData::CurrentPrices(), 50);
  EXPECT_EQ(GameData::CountResetSpin(), 2);
}

TEST_F(LuckySpinTest, ATicketPaysOneSpinAndKeepsTheLadder) {
  // A due moment an hour ahead means that no free spin is available, and ten earlier spins put the
  // fixed results out of play.
  GameData::SetLastSpinFree(engine::GameClock::Now().AddSeconds(3600));
  GameData::SetCountSpinLucky(10);
  GameData::SetCountSpinInDay(3);
  GameData::SetCurrentPrices(268);
  GameData::AddResource(ResourceType::FreeSpinTicket, 2);
  ASSERT_TRUE(LuckySpin::TakeSpin(SpinPayment::Ticket, std::pair{30, 0}));
  EXPECT_EQ(GameData::GetTotalResource(ResourceType::FreeSpinTicket), 1);
  // Unlike the free spin, a ticket neither resets the day's paid count nor adds to the reset
  // count. The two lives below are the prize of slot 2.
  EXPECT_EQ(GameData::CountSpinInDay(), 3);
  EXPECT_EQ(GameData::CountResetSpin(), 0);
  EXPECT_EQ(GameData::Life(), 2);
}

TEST_F(LuckySpinTest, TheShippedWheelLoadsAndABrokenOneIsRefusedNamingTheField) {
  ASSERT_TRUE(game::SpinData::Reload()) << game::SpinData::LoadError();
  // Slots() exposes the loaded table itself, as the equal pointers show.
  EXPECT_EQ(LuckySpin::Slots().data(), game::SpinData::Instance().slots.data());
  std::string slot = R"({"percentItem": 10, "resourceItems": [{"resourceItem": {"type": "Coin", "quantity": 5}}]})";
  // Puts the given slot first and fills up to n with good slots of weight 10. Twelve good ones
  // therefore add up to 120.
  auto wheel = [&](int n, const std::string& first) {
    std::string doc = R"({"slots": [)" + first;
    for (int i = 1; i < n; ++i) doc += "," + slot;
    return doc + "]}";
  };
  struct Case {
    std::string doc, field;
  };
  // In the negative case the total is -10 + 110 = 100, so only the check on the single weight can
  // refuse it. The cases with weight 0 add up to 110, yet the error must name the broken field and
  // not the total.
  for (const Case& c : {Case{wheel(11, slot), "slots"}, Case{wheel(12, slot), "add up to 120"},
                        Case{wheel(12, R"({"percentItem": -10, "resourceItems": [{"resourceItem": {"type": "Coin"}}]})"), "slots[0].percentItem"},
                        Case{wheel(12, R"({"percentItem": 0, "typeGift": "jackpot", "resourceItems": [{"resourceItem": {"type": "Coin"}}]})"), "slots[0].typeGift"},
                        Case{wheel(12, R"({"percentItem": 0, "resourceItems": []})"), "slots[0].resourceItems"},
                        Case{wheel(12, R"({"percentItem": 0, "resourceItems": [{"resourceItem": {"type": "Coin"}, "percent": "half"}]})"),
                             "slots[0].resourceItems[0].percent"}}) {
    // A new object and a new error text for each document keep one refusal from affecting the
    // next.
    game::SpinData data;
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(engine::Json::parse(c.doc), "Data/SpinData.json", error)) << c.field;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

}  // namespace
