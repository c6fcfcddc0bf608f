// The shops' boxes in process: the tab controller's delayed default tab and
// its no-op reselect, the rescue entry's unlock once the level is reached, a
// coin shortage opening the notice with what is missing, the shop panel's
// pack tab and snaps, and an offer that takes three videos.
#include <memory>

#include "../UiStageTest.h"
#include "core/GameData.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "level/elements/RewardedVideo.h"
#include "ui/BoxController.h"
#include "ui/SceneControllers.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/shop/TabController.h"
#include "ui/shop/UIShopCharacter.h"
#include "ui/shop/UIShopPanel.h"

namespace {

using namespace game;

// Every video is watched to the end (the fixture's default).
using ShopBoxesTest = bqtest::UiStageTest;

TEST_F(ShopBoxesTest, TheDefaultTabOpensATenthOfASecondLaterAndReselectingDoesNothing) {
  auto* shop = UIShopCharacter::Setup();
  ASSERT_TRUE(shop);
  shop->Show();
  // Two frames show the box but stay short of the tenth of a second, so no tab is selected yet and
  // the index is still -1.
  Frames(2);
  auto* tabs = shop->tabController.Get();
  EXPECT_EQ(tabs->selectedTabIndex, -1);
  Seconds(0.15);
  EXPECT_EQ(tabs->selectedTabIndex, 1);
  EXPECT_EQ(shop->resourceItem.detail, shop->shopCharacters.front()->resourceItem.detail);  // its first entry
  // Moves the selection off the tab's first entry. Opening a tab selects its first entry, so if
  // SelectTab(1) really reopened the current tab, the shown item would jump back and the next
  // check would fail.
  shop->shopCharacters[3]->OnClick();
  const ResourceDetail shown = shop->resourceItem.detail;
  tabs->SelectTab(1);
  EXPECT_EQ(shop->resourceItem.detail, shown);
  tabs->SelectTab(2);
  EXPECT_EQ(shop->resourceItem.detail, shop->rescueCharacters.front()->resourceItem.detail);
}

TEST_F(ShopBoxesTest, ARescueEntryUnlocksOnlyOnceItsLevelIsReached) {
  auto* shop = UIShopCharacter::Setup();
  shop->Show();
  // Waits past the delayed default tab, which would otherwise open later and replace the entry
  // clicked below.
  Seconds(0.2);
  auto* entry = shop->rescueCharacters.front().Get();
  const int level = entry->resourceItem.level;
  // One level short is the closest refusal: the rescue group shows, but without its unlock button,
  // and calling the unlock handler directly must still grant nothing.
  GameData::SetLevelUnlock(level - 1);
  entry->OnClick();
  EXPECT_TRUE(Shown(shop->btnGroupRescue));
  EXPECT_FALSE(Shown(shop->btnUnlock));
  shop->UnlockedCharacterClick();  // too early: nothing
  EXPECT_FALSE(GameData::HasCharacter(entry->resourceItem.detail));
  GameData::SetLevelUnlock(level);
  // The entry is clicked again after the level changes, so that the box shows its buttons for the
  // new state.
  entry->OnClick();
  EXPECT_TRUE(Shown(shop->btnUnlock));
  shop->UnlockedCharacterClick();
  EXPECT_TRUE(GameData::HasCharacter(entry->resourceItem.detail));
  // A count of 1 also proves that the early, refused attempt was not counted.
  EXPECT_EQ(GameData::RescueCount(), 1);
  EXPECT_TRUE(Shown(shop->btnUse));
}

TEST_F(ShopBoxesTest, TooFewCoinsOpensTheNoticeWithWhatIsMissing) {
  auto* shop = UIShopCharacter::Setup();
  shop->Show();
  Seconds(0.2);
  ShopCharacterController* entry = nullptr;
  // Looks the entry up by price, not position, so reordering the shop does not matter. The price
  // has to be 1000 for the shortage to come out as 1000 - 999 = 1.
  for (auto& h : shop->shopCharacters)
    if (h->resourceItem.price == 1000) entry = h.Get();
  ASSERT_TRUE(entry);
  GameData::SetCoins(999);
  entry->OnClick();
  shop->BuyCharacterClick();
  Frames(1);
  EXPECT_EQ(GameData::Coins(), 999);
  EXPECT_FALSE(GameData::HasCharacter(entry->resourceItem.detail));
  ASSERT_TRUE(NotEnoughCoins::instance && NotEnoughCoins::instance->IsOpen());
  EXPECT_EQ(NotEnoughCoins::instance->Missing(), 1);
}

TEST_F(ShopBoxesTest, ThePanelOpensOnItsPacksAndSnapsToCoinsOrGems) {
  auto* panel = UIShopPanel::Setup();
  ASSERT_TRUE(panel);
  // Asks for the items tab on purpose: the panel is expected to land on the pack tab anyway,
  // scrolled to the gems.
  panel->Show(UIShopPanel::TAB_ITEMS, UIShopPanel::SCROLL_TO_GEM);
  Seconds(0.6);
  EXPECT_EQ(panel->tabController->selectedTabIndex, UIShopPanel::TAB_PACK);
  const float atGems = panel->packContentTransform->anchoredPosition().x;
  panel->SnapToCoin();
  Frames(1);
  const float atCoins = panel->packContentTransform->anchoredPosition().x;
  // A smaller x means the content has moved further left, so the gems lie to the right of the
  // coins.
  EXPECT_LT(atGems, atCoins);
  auto* content = panel->packContentTransform->gameObject();
  // Reads the card's own active flag. Each snap leaves its own section's card active and switches
  // the other's off, as the two pairs of checks show.
  auto shown = [&](const char* card) { return content->transform().Find(card)->gameObject()->activeSelf(); };
  EXPECT_TRUE(shown("Card_free_coins"));
  EXPECT_FALSE(shown("CardGems2"));
  panel->SnapToGem();
  Frames(1);
  EXPECT_FALSE(shown("Card_free_coins"));
  EXPECT_TRUE(shown("CardGems2"));
}

TEST_F(ShopBoxesTest, AnOfferOfThreeVideosPaysOnceAtTheThirdAndStartsAgain) {
  auto* panel = UIShopPanel::Setup();
  panel->Show();
  Seconds(0.6);
  auto* offer = panel->packContentTransform->transform().Find("CardGemsVideo")->gameObject()->GetComponent<Shopitem>();
  ASSERT_TRUE(offer);
  // The first two videos only raise the counter and pay nothing.
  for (int i = 1; i <= 2; ++i) {
    offer->WatchClick();
    EXPECT_EQ(offer->adsCount, i);
    EXPECT_EQ(GameData::Gems(), 0);
  }
  // The third video pays 10 gems once and puts the counter back to 0, so a count of 3 is never
  // seen from outside. The fixture's own tally of videos is separate and stays at 3.
  offer->WatchClick();
  EXPECT_EQ(GameData::Gems(), 10);
  EXPECT_EQ(offer->adsCount, 0);
  EXPECT_EQ(video->shown, 3);
}

}  // namespace
