// Coins, hearts and keys as the ball rolls through them.
#include "ContentTestSupport.h"
#include "play/Health.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SkeletonAnimation.h"
#include "level/elements/CoinObject.h"
#include "level/elements/HeartObject.h"
#include "level/elements/HelpBall.h"
#include "level/elements/RescueBoxV2.h"
#include "level/elements/KeyObject.h"
#include "level/elements/RewardedVideo.h"
#include "level/elements/TryFreeCharacter.h"

namespace {

using bqtest::MapFixture;
using bqtest::Prop;
using bqtest::Props;
using game::GameData;

// Plays short levels built with MapFixture: a test adds its pickups, starts the level, holds a HUD
// button or places the ball, lets game time pass, then reads GameData, GC() and the component's
// own fields. Tests that loop over cases call SetUp and TearDown themselves to get a fresh game
// per case. GoogleTest calls both around the body as well, so the fixture has to bear two SetUps
// in a row at the start and two TearDowns in a row at the end.
class PickupTest : public bqtest::ContentTest {};

TEST_F(PickupTest, CoinsCountDoubleUnderDoubleCoinButVideoCoinsNever) {
  struct Case {
    bool doubleCoin, video;
    int stored, level;  // coins added to the store and to the level's count
  };
  // Three coins worth 2 each make 6, and doubling makes 12. The score is 10 per coin either way,
  // so 30, and does not double.
  for (const Case& c : {Case{false, false, 6, 6}, Case{true, false, 12, 12}, Case{true, true, 0, 0}}) {
    SCOPED_TRACE(std::string(c.doubleCoin ? "double coin" : "plain") + (c.video ? ", video coins" : ""));
    SetUp();
    GameData::SetIsDoubleCoin(c.doubleCoin);
    MapFixture m;
    for (int i = 0; i < 3; ++i)
      m.Rect(5 + 2 * i, -2.2, 0.6, 0.6, Props({Prop("coins", 2), Prop("canAds", c.video)}), "", "CoinObject");
    m.Flush("items");
    StartLevel(m);
    int before = GameData::Coins();
    game::HudButtons::Press("right");
    Seconds(1.5);
    EXPECT_EQ(GameData::Coins() - before, c.stored);
    EXPECT_EQ(GameData::curCoins, c.level);
    int left = 0;
    // Passing true lists switched-off coins too; activeSelf then tells the remaining ones from
    // those taken.
    for (auto* coin : engine::FindObjectsOfType<game::CoinObject>(true)) left += coin->gameObject()->activeSelf();
    EXPECT_EQ(left, c.video ? 3 : 0) << "with no video to watch, video coins stay";
    EXPECT_EQ(GC().curScore, c.video ? 0 : 30);
    TearDown();
  }
}

TEST_F(PickupTest, HeartGivesALifeUnlessLivesAreAtLeastFull) {
  struct Case {
    int lives;
    bool full;
  };
  // With 2 lives the heart adds one and pays its own 5 coins. 4 and 6 both count as full: the
  // lives stay and 5 x 10 = 50 coins are paid.
  for (const Case& c : {Case{2, false}, Case{4, true}, Case{6, true}}) {
    SCOPED_TRACE("lives " + std::to_string(c.lives));
    SetUp();
    // Has to follow SetUp, which puts the lives back to 3.
    GameData::SetLife(c.lives);
    MapFixture m;
    m.Rect(6, -2.2, 0.7, 0.7, Props({Prop("coins", 5)}), "", "HeartObject");
    m.Flush("items");
    StartLevel(m);
    int coins = GameData::Coins();
    game::HudButtons::Press("right");
    Seconds(1);
    EXPECT_EQ(GameData::Life(), c.full ? c.lives : c.lives + 1);
    EXPECT_EQ(GameData::Coins() - coins, c.full ? 50 : 5) << "full lives pay ten times the coins";
    EXPECT_FALSE(Find<game::HeartObject>()->gameObject()->activeSelf());
    Seconds(2);
    EXPECT_EQ(GC().realLife, c.full ? c.lives : c.lives + 1) << "the bar counts the life once the heart lands";
    TearDown();
  }
}

TEST_F(PickupTest, KeyTakenInAWonAttemptStaysTakenOnAReplay) {
  MapFixture m;
  m.Rect(5, -2.2, 0.6, 0.6, {}, "Coin", "CoinObject");
  m.Rect(8, -2.2, 0.7, 0.7, {}, "Key", "KeyObject");
  m.Flush("items");
  StartLevel(m);
  game::HudButtons::Press("right");
  // The default door stands at x = 40 - 6 = 34, so the ball has 32 units to roll in 10 s, with the
  // coin and the key on its way.
  ASSERT_TRUE(RunUntil([] { return GC().winLevel; }, 10));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level_key_collected_1_1", 0), 1) << "remembered by its id (1: second item)";

  game::HudButtons::ResetForTests();
  game::GameData::ResetRunState();
  // Loads the level scene again with no SetUp in between, so the key stored by the first attempt
  // is still in PlayerPrefs.
  engine::SceneManager::LoadScene(2);
  Frames(3);
  auto* key = Find<game::KeyObject>();
  ASSERT_TRUE(key);
  EXPECT_FALSE(key->gameObject()->activeSelf()) << "hidden on the replay";
  EXPECT_TRUE(Find<game::CoinObject>()->gameObject()->activeSelf()) << "coins come back";
}

TEST_F(PickupTest, StompingTheCageFreesTheFriend) {
  MapFixture m;
  m.Rect(9.2, -1.3, 1.6, 1.7, {}, "Cage", "HelpBall");
  StartLevel(m);
  auto* cage = Find<game::HelpBall>();
  ASSERT_EQ(cage->rb.size(), 5u);
  // The cage spans x 9.2 to 10.8 with its top at -1.3, so the ball drops 1.8 units towards its
  // middle.
  Ball().PlaceAt({10, 0.5f});
  ASSERT_TRUE(RunUntil([&] { return cage->freed; }, 2));
  for (auto& bar : cage->rb) EXPECT_EQ(bar->bodyType(), engine::RigidbodyType2D::Dynamic);
  Seconds(1.5);
  for (auto& bar : cage->rb) EXPECT_LT(bar->transform().position().y, -3.5f) << "the bars fall through the floor";
  EXPECT_EQ(cage->anim->AnimationName(), "win");
}

TEST_F(PickupTest, BreakingTheRescueBoxOpensTheDoorToTheEnd) {
  MapFixture m;
  nlohmann::json door = MapFixture::Tag("Door");
  int doorId = m.Rect(5, -1, 1, 2, door, "ExitDoor");
  m.Rect(9, -1.6, 1.4, 1.4, Props({Prop("doorOpen", doorId, "object")}), "Box", "RescueBoxV2");
  // Passing false leaves out the default door, so the hidden one is the level's only end.
  nlohmann::json j = m.Json(false);
  for (auto& layer : j["layers"])
    for (auto& o : layer["objects"])
      if (o["id"] == doorId) o["visible"] = false;
  std::string file = dir.File("rescue.tmj");
  std::ofstream(file) << j.dump();
  game::LevelLoader::SetFileOverride(file);
  engine::SceneManager::LoadScene(2);
  Frames(3);
  auto* box = Find<game::RescueBoxV2>();
  ASSERT_TRUE(box && box->doorOpen.Get());
  EXPECT_FALSE(box->doorOpen->activeSelf());
  // The door stands at x 5 to 6, between the start at 2 and the box at 9. The ball passes it while
  // it is still hidden and has to come back left to finish.
  game::HudButtons::Press("right");
  ASSERT_TRUE(RunUntil([&] { return box->breaks > 0; }, 3));
  EXPECT_TRUE(box->doorOpen->activeSelf());
  EXPECT_EQ(box->lastState, "rescue_box_breaking");
  game::HudButtons::Release("right");
  Seconds(3);
  game::HudButtons::Press("left");
  EXPECT_TRUE(RunUntil([] { return GC().winLevel; }, 5)) << "the open door ends the level";
}

// Every video is watched to the end.
class WatchedVideo : public game::RewardedVideoSource {
 public:
  // Both callbacks run before Show returns, so the caller gets its "watched to the end" result
  // (true) inside its own call.
  void Show(const std::string& placement, Callbacks c) override {
    placements.push_back(placement);
    if (c.started) c.started();
    if (c.closed) c.closed(true);
  }
  std::vector<std::string> placements;
};

TEST_F(PickupTest, VideoPickupsPayOnlyAfterAWatchedVideo) {
  for (bool network : {false, true}) {
    SCOPED_TRACE(network ? "video watched" : "no ad network");
    SetUp();
    auto source = std::make_shared<WatchedVideo>();
    game::RewardedVideo::Install(network ? source : nullptr);
    MapFixture m;
    m.Rect(5, -1.8, 1, 1.2, Props({Prop("character", "CharacterChuckBolt")}), "Stand", "TryFreeCharacter");
    m.Rect(8, -2.2, 0.7, 0.7, Props({Prop("canAds", true)}), "", "HeartObject");
    m.Flush("items");
    StartLevel(m);
    int lives = GameData::Life();
    game::HudButtons::Press("right");
    Seconds(1.5);
    EXPECT_EQ(GameData::TemporarySelectedCharacter(),
              network ? game::ResourceDetail::CharacterChuckBolt : game::ResourceDetail::None);
    EXPECT_EQ(GameData::Life(), network ? lives + 1 : lives);
    EXPECT_EQ(Find<game::TryFreeCharacter>()->gameObject()->activeSelf(), !network);
    if (network) {
      // The stand at x=5 is reached before the heart at 8, so its placement comes first in the
      // list.
      EXPECT_EQ(source->placements.front(), "in_game_try_freeCharacterChuckBolt");
    }
    // The source is installed for the whole program, so it is taken out before the next case or
    // test.
    game::RewardedVideo::Install(nullptr);
    TearDown();
  }
}

}  // namespace
