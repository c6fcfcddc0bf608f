// The hard level's start box in a level: time stands still until Play; a slot
// spends one item and puts it to work (a heart becomes a life, a shield goes up
// when play starts); the plus sign opens the packs; on a boss level Play opens
// the booster box, and taking both boosters closes it and lets time run.
#include "play/GameplayTestSupport.h"
#include "engine/core/Time.h"
#include "play/Health.h"
#include "play/ItemUsing.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/ItemPackBoxes.h"
#include "ui/boxes/PopupBooster.h"
#include "ui/boxes/PopupStartLevelHard.h"

namespace {

using bqtest::MapFixture;
using game::GameData;
using game::PopupBooster;
using game::PopupStartLevelHard;

class PopupStartLevelHardTest : public bqtest::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    game::RegisterUi();
    game::StartUi();
    GameData::SetLife(3);
  }
  PopupStartLevelHard* StartHard(bool boss) {
    MapFixture m;
    m.MapProperty("hardLevel", "bool", true);
    if (boss) m.MapProperty("levelBoss", "bool", true);
    StartLevel(m, 8);
    Frames(2);
    auto* box = PopupStartLevelHard::instance.Get();
    return box && box->IsOpen() ? box : nullptr;
  }
};

TEST_F(PopupStartLevelHardTest, TimeWaitsForPlayAndTheSlotsPutTheirItemToWork) {
  GameData::SetItemHeart(2);
  GameData::SetItemShield(1);
  auto* box = StartHard(false);
  ASSERT_TRUE(box) << "a hard level opens its start box";
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(box->txtLife->GetText(), "2");
  EXPECT_TRUE(box->checkLife->activeSelf());
  EXPECT_FALSE(box->addLife->activeSelf());

  int lives = GameData::Life();
  box->UsingHeartItem();
  box->UsingHeartItem();  // a slot is used once
  EXPECT_EQ(GameData::ItemHeart(), 1);
  EXPECT_EQ(GameData::Life(), lives + 1) << "the heart became a life of this attempt";
  box->UsingShieldItem();
  EXPECT_EQ(GameData::ItemShield(), 0);
  EXPECT_FALSE(game::ItemUsing::instance->usingShieldItem) << "the shield waits for play";

  box->PlayClick();
  Frames(2);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(game::ItemUsing::instance->usingShieldItem);
  EXPECT_EQ(GameData::ItemShield(), 0) << "taken once, by the slot";
  EXPECT_FALSE(PopupBooster::instance.Get() && PopupBooster::instance->IsOpen()) << "no boosters outside a boss fight";
}

TEST_F(PopupStartLevelHardTest, WithoutItemsThePlusSignOpensThePackAndABuyShowsTheTick) {
  GameData::SetItemHeart(0);
  GameData::SetCoins(5000);
  auto* box = StartHard(false);
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->txtLife->gameObject()->activeSelf());
  EXPECT_TRUE(box->addLife->activeSelf());
  box->AddLife();
  Frames(1);
  auto* pack = game::PopupLifeItem::instance.Get();
  ASSERT_TRUE(pack && pack->IsOpen());
  pack->BuyHeartItemThird();
  Frames(1);
  EXPECT_EQ(GameData::ItemHeart(), 10);
  EXPECT_TRUE(box->checkLife->activeSelf()) << "the bus event refreshed the slot";
  EXPECT_EQ(box->txtLife->GetText(), "10");
  EXPECT_EQ(engine::Time::timeScale(), 0) << "still waiting for play";
}

TEST_F(PopupStartLevelHardTest, PlayOnABossLevelOffersBoostersAndBothTakenCloseTheBoxAndCarryOverARevive) {
  GameData::SetCoins(2000);
  auto* box = StartHard(true);
  ASSERT_TRUE(box);
  box->PlayClick();
  Frames(1);
  auto* booster = PopupBooster::instance.Get();
  ASSERT_TRUE(booster && booster->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  booster->SetDoubleDamgeCoins();
  EXPECT_TRUE(booster->IsOpen()) << "one booster leaves the box open";
  booster->SetDoubleHealthCoins();
  Frames(1);
  EXPECT_FALSE(booster->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(GameData::Coins(), 0);
  EXPECT_EQ(Ball().damage, 2);
  EXPECT_EQ(GC().realHealth, 6);
  // A revive reloads the scene: the boosters of the attempt hold.
  GameData::revive = true;
  engine::SceneManager::LoadScene(2);
  Frames(3);
  EXPECT_EQ(Ball().damage, 2);
  EXPECT_EQ(GC().realHealth, 6);
  EXPECT_FALSE(PopupStartLevelHard::instance.Get() && PopupStartLevelHard::instance->IsOpen()) << "once per level";
}

}  // namespace
