// The revive offer in process: the Christmas price, the missing amount and the
// countdown held while the not-enough-coins notice is open, and a coin revive
// that is charged and counted for the played level before the scene reloads.
#include "../../engine/render/RenderTestSupport.h"
#include "core/GameData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "ui/BoxController.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/UIPopupRevive.h"

namespace {

using namespace game;

class UIPopupReviveTest : public bqtest::PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    engine::Screen::SetSize(1920, 1080);
    RegisterUi();
    engine::SceneManager::RegisterScene(5, "A", [] {});
    engine::SceneManager::LoadScene(5);
    engine::SceneManager::ProcessPendingLoads();
    StartUi();
  }
  void TearDown() override {
    GameData::eventNoel = false;
    GameData::selectedLevel = 1;
    PresentTest::TearDown();
  }
};

TEST_F(UIPopupReviveTest, AChristmasRevivePricedAt200With150CoinsAsksFor50AndHoldsTheCountdown) {
  GameData::eventNoel = true;
  GameData::SetCoins(150);
  auto* box = UIPopupRevive::Setup();
  ASSERT_NE(box, nullptr);
  box->Show();
  Frames(1);
  EXPECT_EQ(box->coinPrice, 200);
  EXPECT_EQ(box->txtCoinPrice->GetText(), "200");
  EXPECT_TRUE(box->Counting());
  box->ReviveCoinsClick();
  auto* notice = NotEnoughCoins::instance.Get();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsOpen());
  EXPECT_EQ(notice->txtCoinsMissing->GetText(), "50");
  EXPECT_FALSE(box->Counting());
  EXPECT_EQ(GameData::Coins(), 150) << "nothing charged";
  notice->Close();
  EXPECT_TRUE(box->Counting());
}

TEST_F(UIPopupReviveTest, ACoinReviveIsChargedAndCountedUnderThePlayedLevel) {
  GameData::selectedLevel = 4;
  GameData::SetLevelUnlock(9);
  GameData::SetReviveCountLevel(4, 2);
  GameData::SetReviveCountLevel(9, 0);
  GameData::SetCoins(1000);
  auto* box = UIPopupRevive::Setup();
  ASSERT_NE(box, nullptr);
  box->Show();
  int count = 0;
  int price = UIPopupRevive::PriceNow(count);
  EXPECT_EQ(count, 2);
  box->ReviveCoinsClick();
  EXPECT_EQ(GameData::Coins(), 1000 - price);
  EXPECT_EQ(GameData::GetReviveCountForLevel(4), 3);
  EXPECT_EQ(GameData::GetReviveCountForLevel(9), 0);
  EXPECT_TRUE(GameData::revive);
  GameData::revive = false;
  box->ReviveCoinsClick();  // a second press while the scene reloads does nothing
  EXPECT_EQ(GameData::Coins(), 1000 - price);
}

}  // namespace
