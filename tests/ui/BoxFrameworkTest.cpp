// The popup framework through its public entry points: the stack and its
// sorting orders, the back key on each scene form, isNotStack, scene changes,
// OnCloseBox, the notices and the claim panel, and input blocked under a box.
#include <vector>

#include "../engine/render/RenderTestSupport.h"
#include "core/DataHolder.h"
#include "core/GameData.h"
#include "hud/UIGameController.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GameClock.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "ui/BoxController.h"
#include "ui/BoxPaths.h"
#include "ui/SceneControllers.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"

namespace {

using namespace game;
using engine::GameObject;

// The least a BaseBox needs to work. ClassName returns a per-object name, so several boxes of this
// one class can be told apart in the stack.
class TestBox : public BaseBox {
 public:
  std::string name = "TestBox";
  std::string ClassName() const override { return name; }
};

class BoxFrameworkTest : public bqtest::PresentTest {
 protected:
  // Two build indices registered with empty builders, so loading them brings the effects of a
  // scene change and no boxes of their own.
  static constexpr int SCENE_A = 5, SCENE_B = 6;
  void SetUp() override {
    PresentTest::SetUp();
    engine::Screen::SetSize(1920, 1080);
    RegisterUi();
    // Today's daily reward was taken, so the map opens without its panel.
    game::GameData::SetLastDailyRewardDayIndex(0);
    game::GameData::SetLastDailyRewardClaim(engine::GameClock::Now());
    engine::SceneManager::RegisterScene(SCENE_A, "A", [] {});
    engine::SceneManager::RegisterScene(SCENE_B, "B", [] {});
    Load(SCENE_A);
    StartUi();
  }
  static void Load(int scene) {
    engine::SceneManager::LoadScene(scene);
    // LoadScene only queues the load. Carrying it out here lets a test check the result at once,
    // without running a frame.
    engine::SceneManager::ProcessPendingLoads();
  }
  // A box made in code: a canvas root, hidden until shown.
  static TestBox* MakeBox(const std::string& name, bool popup = true, bool notStack = false) {
    engine::BuildScope scope;  // as a template is built: hooks wait, so it is hidden before it is enabled
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::Canvas>();
    auto* box = go->AddComponent<TestBox>();
    box->name = name;
    box->isPopup = popup;
    box->isNotStack = notStack;
    go->SetActive(false);
    return box;
  }
  // Press and release get a frame each, so the next call is a new press and not a key still held.
  // Every call therefore advances two frames.
  static void Escape() {
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
  }
  // Ids run from the bottom of the stack to the top: A shown before B gives {"A", "B"}.
  static std::vector<std::string> StackIds() {
    std::vector<std::string> ids;
    for (BaseBox* b : BoxController::Instance().Stack()) ids.push_back(b->GetIDPopup());
    return ids;
  }
};

// A TestBox sorts at 20 plus its place on the stack, counted from 0: A gets 20 and B gets 21.
// Closing B must not renumber A beneath it.
TEST_F(BoxFrameworkTest, PopupsAreOrderedByStackPositionAndClosingTheTopLeavesTheRest) {
  TestBox* a = MakeBox("A");
  TestBox* b = MakeBox("B");
  std::vector<int> layers;
  // Reads the order back from the canvas instead of trusting the argument. The test only needs the
  // callback to have run, so it does not fix how often.
  a->OnChangeLayer = [&](int) { layers.push_back(a->popupCanvas->SortingOrder()); };
  a->Show();
  b->Show();
  b->Show();  // showing an open box pushes nothing
  EXPECT_EQ(a->popupCanvas->SortingOrder(), 20);
  EXPECT_EQ(b->popupCanvas->SortingOrder(), 21);
  EXPECT_EQ(StackIds(), (std::vector<std::string>{"A", "B"}));
  b->Close();
  EXPECT_FALSE(b->IsOpen());
  EXPECT_EQ(StackIds(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(a->popupCanvas->SortingOrder(), 20);
  EXPECT_FALSE(layers.empty());
  EXPECT_TRUE(BoxController::Instance().IsShowingPopup());
}

// The order shown is A, Banner, B, but only A and B are on the stack. B is second there, so it
// sorts at 20 + 1 = 21; counting the banner would have made it 22.
TEST_F(BoxFrameworkTest, BackKeyClosesTopFirstAndIgnoresNotStackBoxesAndLockFlags) {
  TestBox* a = MakeBox("A");
  TestBox* banner = MakeBox("Banner", true, true);
  TestBox* b = MakeBox("B");
  a->Show();
  banner->Show();
  b->Show();
  EXPECT_EQ(b->popupCanvas->SortingOrder(), 21);  // the banner takes no place in the order
  BoxController::Instance().isLockEscape = true;
  Escape();
  EXPECT_TRUE(b->IsOpen());  // dropped, not queued
  BoxController::Instance().isLockEscape = false;
  // One press must close one box. Had the locked press been kept, it would close a second box here
  // and the check on A would fail.
  Escape();
  EXPECT_FALSE(b->IsOpen());
  EXPECT_TRUE(a->IsOpen());
  Escape();
  EXPECT_FALSE(a->IsOpen());
  // The stack is empty by now although the banner is still visible, so this press finds no box to
  // close and must leave the banner alone.
  Escape();
  EXPECT_TRUE(banner->IsOpen());
  EXPECT_TRUE(BoxController::Instance().IsEmptyStackBox());
}

TEST_F(BoxFrameworkTest, BackKeyOnAnEmptyStackDoesTheSceneFormsAction) {
  std::vector<int> loads;
  // Declared after the vector it writes to, so it is destroyed before it.
  auto sub = engine::SceneManager::sceneLoaded().Subscribe([&](int i) { loads.push_back(i); });
  // The world map reloads itself.
  Load(1);
  // Drops the load the test itself asked for, so a 1 recorded from here on can only come from the
  // back key.
  loads.clear();
  Escape();
  engine::SceneManager::ProcessPendingLoads();
  EXPECT_EQ(loads, std::vector<int>{1});
  // The home form does nothing.
  Load(UiStage::BUILD_INDEX);
  loads.clear();
  Escape();
  // Extra frames give a load that was merely delayed the time to show up before the list is
  // checked.
  Frames(2);
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(BoxController::Instance().IsEmptyStackBox());
  // Gameplay pauses: the pause box at time scale 0; the back key again resumes.
  Load(SCENE_B);
  // The scene is built empty, so the test adds the gameplay controller itself, and a frame passes
  // before the key arrives.
  GameObject::Create("CanvasGame")->AddComponent<UIGameController>();
  Frames(1);
  Escape();
  ASSERT_TRUE(PopupPause::instance);
  EXPECT_TRUE(PopupPause::instance->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Frames(40);  // the appear animation runs on real time while the game stands still
  // An animation on game time would never advance at time scale 0. The tolerance allows for
  // rounding at the end of the scaling.
  EXPECT_NEAR(PopupPause::instance->mainPanel->transform().localScale().x, 1, 1e-3);
  Escape();
  EXPECT_FALSE(PopupPause::instance->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Resuming has to undo both effects of the pause, the stopped time and this flag.
  EXPECT_FALSE(GameData::onPopup);
}

TEST_F(BoxFrameworkTest, SceneChangeEmptiesTheStackRunsEachOnCloseBoxOnceAndSetupLoadsAFreshBox) {
  int closedA = 0, closedCoins = 0;
  TestBox* a = MakeBox("A");
  a->OnCloseBox = [&] { ++closedA; };
  a->Show();
  NotEnoughCoins* coins = NotEnoughCoins::Setup(10);
  ASSERT_NE(coins, nullptr);
  coins->OnCloseBox = [&] { ++closedCoins; };
  coins->Show();
  EXPECT_EQ(BoxController::Instance().Stack().size(), 2u);
  Load(SCENE_B);
  Frames(1);
  EXPECT_TRUE(BoxController::Instance().IsEmptyStackBox());
  EXPECT_EQ(closedA, 1);
  EXPECT_EQ(closedCoins, 1);
  // The handle reads as empty once its box has gone with the scene, which is why the next Setup
  // has to build another one.
  EXPECT_FALSE(NotEnoughCoins::instance);
  NotEnoughCoins* fresh = NotEnoughCoins::Setup(10);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsOpen());  // Setup does not show
  fresh->Show();
  fresh->Close();
  // The fresh box was given no callback, so a count of 2 would mean the old box's callback had
  // survived.
  EXPECT_EQ(closedCoins, 1);  // a callback runs once and is cleared
}

TEST_F(BoxFrameworkTest, SavedBoxesComeBackOnAnEmptyStackBackKeyAndAfterASceneLoad) {
  int reopened = 0, mapLoads = 0;
  // The comparison adds 1 for a load of scene 1, the map, and 0 for any other scene.
  auto sub = engine::SceneManager::sceneLoaded().Subscribe([&](int i) { mapLoads += i == 1; });
  Load(1);
  mapLoads = 0;
  TestBox* a = MakeBox("A");
  // The action only counts and shows nothing, so the stack is still empty after it has run.
  a->SetupBase(true, [&] { ++reopened; });
  a->Show();
  a->SaveBox();
  a->SaveBox();  // registered once per id
  a->Close();
  Escape();  // the saved box's action instead of the map's reload
  engine::SceneManager::ProcessPendingLoads();
  EXPECT_EQ(reopened, 1);
  EXPECT_EQ(mapLoads, 0);
  Load(SCENE_B);
  EXPECT_EQ(reopened, 2);  // the registration stays
  // The scene load took the first box away, so the pointer is renewed. The new box has the same
  // name and so the same id, which lets its RemoveSaveBox cancel the registration made through the
  // old one.
  a = MakeBox("A");
  a->Show();
  a->RemoveSaveBox();
  a->Close();
  Load(1);
  mapLoads = 0;
  Escape();
  engine::SceneManager::ProcessPendingLoads();
  EXPECT_EQ(reopened, 2);
  EXPECT_EQ(mapLoads, 1);
}

TEST_F(BoxFrameworkTest, BoxWithoutPanelOrAnimationComesUpAtOnce) {
  NotEnoughStars* stars = NotEnoughStars::Setup(30);
  ASSERT_NE(stars, nullptr);
  // Set before Show, since no frame runs afterwards: the scale must be exactly 1 as soon as Show
  // returns.
  stars->isAnim = false;
  stars->Show();
  EXPECT_EQ(stars->mainPanel->transform().localScale().x, 1);
  TestBox* plain = MakeBox("Plain");
  plain->Show();  // no mainPanel: nothing to scale, nothing breaks
  EXPECT_TRUE(plain->IsOpen());
}

// With 100 coins and 50 missing the goal is 150. Adding 30 leaves 20 missing, and adding 20 more
// leaves 0 and closes the box. No frame runs in between, so the box has to react within
// AddResource itself.
TEST_F(BoxFrameworkTest, NotEnoughCoinsShowsWhatIsMissingAndClosesItselfAtZero) {
  GameData::SetCoins(100);
  NotEnoughCoins* box = NotEnoughCoins::Setup(50);
  ASSERT_NE(box, nullptr);
  box->Show();
  // The box is alone on the stack yet sorts at 22, not at the 20 of a lone TestBox, so the
  // starting order differs between box classes.
  EXPECT_EQ(box->popupCanvas->SortingOrder(), 22);
  EXPECT_EQ(box->txtCoinsMissing->GetText(), "50");
  GameData::AddResource(ResourceType::Coin, 30);
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(box->txtCoinsMissing->GetText(), "20");
  GameData::AddResource(ResourceType::Coin, 20);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_TRUE(BoxController::Instance().IsEmptyStackBox());
  GameData::AddResource(ResourceType::Coin, 20);  // no longer listening
  EXPECT_FALSE(box->IsOpen());
}

TEST_F(BoxFrameworkTest, ClaimPanelShownTwiceShowsOnlyTheSecondList) {
  ResourceItem coin, gem, key;
  coin.type = ResourceType::Coin;
  coin.quantity = 100;
  gem.type = ResourceType::Gem;
  gem.quantity = 5;
  key.type = ResourceType::Key;
  key.quantity = 2;
  UIClaimResourcePanel* panel = UIClaimResourcePanel::Setup(std::vector<ResourceItem>{coin, gem});
  ASSERT_NE(panel, nullptr);
  panel->Show();
  Frames(1);
  EXPECT_EQ(panel->popupCanvas->SortingOrder(), UIClaimResourcePanel::SORTING_ORDER);
  panel->Close();
  // Setup hands back the panel that already exists, so the older pointer stays good for the checks
  // below.
  UIClaimResourcePanel::Setup(std::vector<ResourceItem>{key})->Show();
  Frames(1);
  auto shown = panel->ShownItems();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, ResourceType::Key);
  // Counted after a frame, when the coin and gem entries must be gone. Entries left over from the
  // first list would make this 3.
  EXPECT_EQ(panel->horizontalClaimItems->transform().childCount(), 1);
  auto* qty = panel->resourceItemObjects[0]->txtQuantity.Get();
  EXPECT_EQ(qty->GetText(), "x2");
  // A character set up while the panel is hidden still shows its own skin once shown.
  panel->Close();
  ResourceItem angel;
  angel.type = ResourceType::Character;
  angel.detail = ResourceDetail::CharacterLittleAngel;
  angel.countable = false;
  UIClaimResourcePanel::Setup(std::vector<ResourceItem>{angel})->Show();
  Frames(1);
  auto* sg = panel->resourceItemObjects[0]->characterAnim->GetComponent<engine::SkeletonGraphic>();
  EXPECT_EQ(sg->skeleton().skinName, DataHolder::Instance().GetCharacter(ResourceDetail::CharacterLittleAngel)->skinName);
}

// The two casts make values outside the named enumerators. All three items must still get an
// entry, in the order given.
TEST_F(BoxFrameworkTest, ClaimPanelFallsBackForItemsTheTablesDoNotKnow) {
  ResourceItem unknownCharacter, noPicture, doubleCoin;
  unknownCharacter.type = ResourceType::Character;
  unknownCharacter.detail = static_cast<ResourceDetail>(999);
  unknownCharacter.countable = false;
  noPicture.type = static_cast<ResourceType>(77);
  noPicture.quantity = 1;
  doubleCoin.type = ResourceType::DoubleCoin;
  doubleCoin.countable = false;
  auto* panel = UIClaimResourcePanel::Setup(std::vector<ResourceItem>{unknownCharacter, noPicture, doubleCoin});
  ASSERT_NE(panel, nullptr);
  panel->Show();
  Frames(1);
  ASSERT_EQ(panel->ShownItems().size(), 3u);
  EXPECT_FALSE(panel->resourceItemObjects[0]->txtQuantity->gameObject()->activeSelf());
  EXPECT_EQ(panel->resourceItemObjects[1]->staticImage->GetComponent<engine::Image>()->sprite()->name, "icon_star");
  // This item is uncountable like the character above, but its label carries a localization term
  // where the character's label is hidden.
  EXPECT_EQ(panel->resourceItemObjects[2]->txtQuantity->term(), "shop_double_all_coin_pick");
}

TEST_F(BoxFrameworkTest, AnOpenBoxBlocksClicksOnWhatLiesBeneath) {
  GameObject* hud = GameObject::Create("Hud");
  hud->AddComponent<engine::Canvas>()->sortingOrder = 10;
  GameObject* btnGo = GameObject::Create("Button", hud);
  // Centred at 1900x1000 on a 1920x1080 screen, the button covers x 10 to 1910 and y 40 to 1040,
  // so both points clicked below lie on it.
  btnGo->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1900, 1000});
  btnGo->AddComponent<engine::Image>();
  auto* button = btnGo->AddComponent<engine::Button>();
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });
  auto click = [](engine::Vec2 p) {
    engine::Input::QueueMouseButton(0, true, p);
    engine::Input::QueueMouseButton(0, false, p);
    Frames(1);
  };
  // Proves that the button answers at this point, so the silence later is the box's doing. If the
  // box let both clicks through, the count would end at 3.
  click({60, 60});
  EXPECT_EQ(clicks, 1);
  ComingSoon::Setup()->Show();
  click({60, 60});    // on the backdrop
  click({960, 540});  // on the panel
  EXPECT_EQ(clicks, 1);
}

TEST_F(BoxFrameworkTest, GetBoxAsyncBuildsOnceThenHandsTheSameBoxOn) {
  std::vector<std::string> calls;
  BaseBox* made = nullptr;
  auto& c = BoxController::Instance();
  // The first callback stores the box and the second compares against it, so "loaded" is recorded
  // only if they run in that order and with the same box.
  c.GetBoxAsync(nullptr, [&](BaseBox* b) { made = b; calls.push_back("first"); }, [&](BaseBox* b) {
    calls.push_back(b == made && b ? "loaded" : "wrong");
  }, "Box/ComingSoon");
  EXPECT_TRUE(calls.empty());  // not in the same frame
  Frames(2);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ClassName(), "ComingSoon");
  // Passing a box that exists skips the first callback, so "first again" must not appear in the
  // final list.
  c.GetBoxAsync(made, [&](BaseBox*) { calls.push_back("first again"); }, [&](BaseBox* b) {
    calls.push_back(b == made ? "loaded" : "wrong");
  }, "Box/ComingSoon");
  Frames(2);
  // A path with no box still answers: the first callback runs with null, so a caller must check
  // its argument.
  c.GetBoxAsync(nullptr, [&](BaseBox* b) { calls.push_back(b ? "box" : "none"); }, nullptr, "Box/Nothing");
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "loaded", "loaded", "none"}));
}

TEST(BoxPathsTest, EveryBoxClassHasOnePathAndTheBuiltOnesResolve) {
  // A fixed count: adding or removing a box class means changing this number too.
  EXPECT_EQ(BoxPaths::All().size(), 35u);
  // The trailing space belongs to the path. Trimming it would make the lookup differ from the
  // table.
  EXPECT_EQ(BoxPaths::PathOf("PopupLifeItem"), "Box/PopupLifeItem ");
  // The class name is plural and the path singular, so a path cannot be worked out from its class
  // name.
  EXPECT_EQ(BoxPaths::PathOf("NotEnoughStars"), "Box/NotEnoughStar");
  EXPECT_EQ(BoxPaths::ClassAt("Box/PopupNoInternet"), "PopupNoInternet");
  // This test has no fixture, so it registers the boxes itself before asking whether their paths
  // resolve.
  RegisterUi();
  for (const char* built : {"NotEnoughCoins", "NotEnoughStars", "ComingSoon", "PopupNoInternet", "PopupPause",
                            "UIClaimResourcePanel", "VideoAdOverlay", "ConsentForm", "InAppReviewBox", "MapNotice", "SpinLucky",
                            "UINotEnoughCoinsSpin", "UIDailyRewardPanel", "BannerGoldenTime"})
    EXPECT_TRUE(engine::Resources::Exists(BoxPaths::PathOf(built))) << built;
}

}  // namespace
