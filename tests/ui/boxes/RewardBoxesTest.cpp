// The gift box and the chest room in process: a beginner opens the gift for
// free and everyone else by a finished video (a skipped one changes nothing),
// the prize comes 1.5 s later with the level's mark; with no keys left one
// extra chest can be opened by a video, once per room.
#include <memory>

#include "../UiStageTest.h"
#include "core/GameData.h"
#include "engine/core/SceneManager.h"
#include "level/elements/RewardedVideo.h"
#include "ui/SceneControllers.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/PopupGift.h"
#include "ui/boxes/PopupTreasureChest.h"
#include "ui/boxes/UIClaimResourcePanel.h"

namespace {

using namespace game;

class RewardBoxesTest : public bqtest::UiStageTest {
 protected:
  static int Wallet() { return GameData::Coins() + GameData::Gems() + GameData::ItemHeart() + GameData::ItemShield() +
                               GameData::GetTotalResource(ResourceType::FreeSpinTicket); }
};

TEST_F(RewardBoxesTest, ABeginnerOpensTheGiftForFreeAndOthersNeedAFinishedVideo) {
  auto* gift = PopupGift::Setup(6);
  gift->Show();
  Frames(2);
  EXPECT_TRUE(Shown(gift->btnClaim));
  EXPECT_FALSE(Shown(gift->btnGetMore));
  gift->Close();
  Frames(2);

  GameData::SetNewUserFinishTut(false);
  bool finished = false;
  gift = PopupGift::Setup(6);
  gift->onFinished = [&] { finished = true; };
  gift->Show();
  Frames(2);
  EXPECT_FALSE(Shown(gift->btnClaim));
  EXPECT_TRUE(Shown(gift->btnGetMore));
  video->watch = false;
  gift->GetMoreClick();
  Seconds(2);
  EXPECT_TRUE(Shown(gift->txtNotvideo));
  EXPECT_EQ(Wallet(), 0);
  EXPECT_EQ(GameData::GetLevelRecieveGiftBox(6), 0);

  video->watch = true;
  gift->GetMoreClick();
  Seconds(1.2);
  EXPECT_EQ(Wallet(), 0);  // the prize comes 1.5 s after opening
  Seconds(0.5);
  EXPECT_GT(Wallet(), 0);
  EXPECT_EQ(GameData::GetLevelRecieveGiftBox(6), 1);
  EXPECT_FALSE(gift->IsOpen());
  ASSERT_TRUE(UIClaimResourcePanel::instance && UIClaimResourcePanel::instance->IsOpen());
  EXPECT_FALSE(finished);  // the chain goes on when the claim panel closes
  UIClaimResourcePanel::instance->Close();
  Frames(1);
  EXPECT_TRUE(finished);
}

TEST_F(RewardBoxesTest, WithNoKeysOneExtraChestOpensByVideoOncePerRoom) {
  GameData::SetKeys(0);
  auto* room = PopupTreasureChest::Setup(3);
  room->Show();
  Frames(2);
  EXPECT_TRUE(Shown(room->getMore));
  room->OpenChest(room->chests[0].Get());
  EXPECT_TRUE(room->chests[0]->opened);
  EXPECT_EQ(room->openChestCount, 1);
  room->OpenChest(room->chests[1].Get());
  EXPECT_FALSE(room->chests[1]->opened);
  EXPECT_EQ(video->shown, 1);
  room->Close();
  Frames(2);

  room = PopupTreasureChest::Setup(3);  // a new room: the extra chest is offered again
  room->Show();
  Frames(2);
  room->OpenChest(room->chests[1].Get());
  EXPECT_TRUE(room->chests[1]->opened);
  EXPECT_EQ(GameData::TreasurePopupOpenCount(), 2);
}

}  // namespace
