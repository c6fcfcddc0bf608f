// The money changes of the shops and reward rooms, each as one function:
// an equal amount pays, too little changes nothing, videos count toward a
// character and own it at the price, a lent character leaves ownership alone,
// a chest spends exactly one key and counts what it paid.
#include "core/CoreTestSupport.h"
#include "progression/GiftData.h"
#include "progression/ShopPurchase.h"

namespace {

using game::GameData;
using game::ResourceDetail;
using game::ResourceItem;
using game::ResourceType;
using game::ShopPurchase;

ResourceItem Character(ResourceDetail d) {
  ResourceItem i;
  i.type = ResourceType::Character;
  i.detail = d;
  i.quantity = 1;
  i.countable = false;
  return i;
}

using ShopPurchaseTest = coretest::StoreTest;

TEST_F(ShopPurchaseTest, AnEqualAmountPaysAndTooLittleChangesNothing) {
  ResourceItem meow[] = {Character(ResourceDetail::CharacterMeow)};
  GameData::SetCoins(1000);
  EXPECT_TRUE(ShopPurchase::BuyWithCurrency(ResourceType::Coin, 1000, meow));
  EXPECT_EQ(GameData::Coins(), 0);
  EXPECT_TRUE(GameData::HasCharacter(ResourceDetail::CharacterMeow));

  ResourceItem maler[] = {Character(ResourceDetail::CharacterMaler)};
  GameData::SetGems(119);
  EXPECT_FALSE(ShopPurchase::BuyWithCurrency(ResourceType::Gem, 120, maler));
  EXPECT_EQ(GameData::Gems(), 119);
  EXPECT_FALSE(GameData::HasCharacter(ResourceDetail::CharacterMaler));
  EXPECT_FALSE(ShopPurchase::BuyWithCurrency(ResourceType::Gem, -5, maler));  // no negative prices
  EXPECT_EQ(GameData::Gems(), 119);
}

TEST_F(ShopPurchaseTest, VideosOwnAndSelectAtThePriceAndALendOnlyLends) {
  GameData::SetSelectedCharacter(ResourceDetail::CharacterColor);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ShopPurchase::WatchTowardCharacter(ResourceDetail::CharacterBigBomb, 3), i);
    EXPECT_EQ(GameData::HasCharacter(ResourceDetail::CharacterBigBomb), i == 3);
  }
  EXPECT_EQ(GameData::SelectedCharacter(), ResourceDetail::CharacterBigBomb);

  ShopPurchase::LendCharacter(ResourceDetail::CharacterJungleBoy);
  EXPECT_EQ(GameData::TryFreeCharacter(), ResourceDetail::CharacterJungleBoy);
  EXPECT_EQ(GameData::SelectedCharacter(), ResourceDetail::CharacterJungleBoy);  // for the next level
  EXPECT_FALSE(GameData::HasCharacter(ResourceDetail::CharacterJungleBoy));
  GameData::SetTemporarySelectedCharacter(ResourceDetail::None);
  EXPECT_EQ(GameData::SelectedCharacter(), ResourceDetail::CharacterBigBomb);
}

TEST_F(ShopPurchaseTest, AChestSpendsOneKeyAndCountsWhatItPaid) {
  game::GiftData gifts;
  game::GiftRow row;
  for (int i = 0; i < 8; ++i) {
    ResourceItem coins;
    coins.type = ResourceType::Coin;
    coins.quantity = 100;
    row.resourceItems.push_back(coins);
  }
  gifts.levels = {row};
  GameData::SetKeys(3);
  auto prize = ShopPurchase::OpenChest(gifts, 1, 1, true);
  ASSERT_TRUE(prize);
  EXPECT_EQ(GameData::Keys(), 2);
  EXPECT_EQ(GameData::Coins(), 100);
  EXPECT_EQ(GameData::CoinReceived(), 100);
  ShopPurchase::OpenChest(gifts, 1, 2, false);  // the extra chest of a video: no key
  EXPECT_EQ(GameData::Keys(), 2);
  EXPECT_EQ(GameData::Coins(), 200);

  ShopPurchase::ClaimGift(6, row.resourceItems[0]);
  EXPECT_EQ(GameData::GetLevelRecieveGiftBox(6), 1);
  EXPECT_EQ(GameData::Coins(), 300);
}

}  // namespace
