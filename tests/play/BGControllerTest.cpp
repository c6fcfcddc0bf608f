// The gameplay background: the world's landscape behind the level and its
// weather, chosen from the selected level and the game's seeded random source.
#include <algorithm>

#include "art/WorldArt.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/BGController.h"
#include "play/GameplayTestSupport.h"

namespace {

using bqtest::MapFixture;
using game::BGController;
using game::GameData;
using game::WorldArt;

// Checks the choice of landscape and weather at two levels. This table feeds LookFor plain values
// with no scene running, while the fixture tests below start real levels from a pinned seed and
// look at the objects that appear. Start rebuilds the engine and the game for each case, so the
// reference it returns is good only until the next Start. The last test takes one landscape out of
// the resources and puts it back when it ends.
TEST(BGControllerLookTest, ThemeAndWeatherFollowTheWorldTheDrawAndTheKindOfLevel) {
  struct Case {
    bool christmas, bonus;
    int level, draw;
    BGController::Look want;
  };
  const std::string none;
  // Expected themes fit (level - 1) / 15 held within 0 to 4: level 15 gives 0, level 16 gives 1,
  // level 46 gives 3, and level 90 would give 5 but stays at 4.
  const Case cases[] = {
      {false, false, 1, 1, {0, WorldArt::RAIN, true}},
      {false, false, 15, 4, {0, WorldArt::RAIN, true}},   // the last of the 4 lucky draws
      {false, false, 15, 5, {0, none, false}},            // the first unlucky one
      {false, false, 1, 29, {0, none, false}},
      {false, false, 16, 2, {1, WorldArt::LEAVES, false}},
      {false, false, 31, 1, {2, none, false}},            // the desert has no weather
      {false, false, 46, 3, {3, WorldArt::SNOW, true}},
      {false, false, 61, 1, {4, none, false}},
      {false, false, 75, 1, {4, none, false}},
      {false, false, 90, 1, {4, none, false}},            // past the last world: its landscape, never none
      {false, false, 0, 1, {0, WorldArt::RAIN, true}},    // no level selected yet: the first world
      {false, true, 1, 1, {0, none, false}},              // a bonus level keeps its world's landscape, no weather
      {false, true, 46, 1, {3, none, false}},
      {true, false, 1, 29, {4, WorldArt::SNOW, false}},   // Christmas: always the night theme and snow
      {true, true, 46, 1, {4, WorldArt::SNOW, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "christmas " << c.christmas << " bonus " << c.bonus << " level " << c.level
                                    << " draw " << c.draw);
    BGController::Look got = BGController::LookFor(c.christmas, c.bonus, c.level, c.draw);
    EXPECT_EQ(got.theme, c.want.theme);
    EXPECT_EQ(got.weather, c.want.weather);
    EXPECT_EQ(got.tinted, c.want.tinted);
  }
}

class BGControllerTest : public bqtest::GameplayTest {
 protected:
  // Start calls this again after its engine reset, so every row of a table begins with the game
  // registered and three lives.
  void SetUp() override {
    GameplayTest::SetUp();
    GameData::SetLife(3);
  }
  /// Starts main level `level` (bonus `bonus`, Christmas if `christmas`) with the random source at `seed`.
  BGController& Start(int seed, int level, int bonus = 0, bool christmas = false) {
    engine::Engine::ResetForTests();
    SetUp();
    // Seeded after the setup and right before the level loads, so the weather draw made during
    // loading depends on the seed alone.
    engine::Random::InitState(static_cast<uint64_t>(seed));
    GameData::selectedLevelBonus = bonus;
    // Written on every start, false included, so a Christmas row cannot carry over into the next
    // one.
    GameData::eventNoel = christmas;
    MapFixture m(40);
    StartLevel(m, level);
    EXPECT_TRUE(BGController::Current());
    return *BGController::Current();
  }
  // Rebuilds the resource path from the spawned object's name, so it compares directly with the
  // WorldArt constants; with no effect object it returns an empty string.
  static std::string Weather(BGController& bg) {
    engine::GameObject* fx = bg.weather.Get();
    return fx ? "Fx/" + fx->name() : "";
  }
};

TEST_F(BGControllerTest, APinnedSeedGivesTheSameWeatherEveryTime) {
  struct Case {
    int seed, level, bonus;
    bool christmas;
    const char* weather;
  };
  // Seed 3 draws a 4 or less on the first try, seed 1 does not.
  const Case cases[] = {
      {3, 1, 0, false, WorldArt::RAIN},  {1, 1, 0, false, ""},
      {3, 16, 0, false, WorldArt::LEAVES}, {3, 31, 0, false, ""},
      {3, 46, 0, false, WorldArt::SNOW}, {3, 1, 1, false, ""},
      {1, 1, 0, true, WorldArt::SNOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << " level " << c.level << " bonus " << c.bonus << " christmas "
                                    << c.christmas);
    // The second run starts from a fresh engine with the same seed and must end in the same
    // weather.
    for (int run = 0; run < 2; ++run) {
      BGController& bg = Start(c.seed, c.level, c.bonus, c.christmas);
      EXPECT_EQ(Weather(bg), c.weather);
      if (engine::GameObject* fx = bg.weather.Get()) {
        engine::Camera* cam = engine::Camera::main();
        ASSERT_TRUE(cam);
        EXPECT_EQ(fx->transform().parent(), &cam->transform()) << "weather hangs under the camera";
        auto* ps = fx->GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(ps);
        EXPECT_TRUE(ps->isPlaying());
        // Only the few frames of StartLevel have run by now, so the particles must be there from
        // the start instead of building up over time.
        EXPECT_GT(ps->particleCount(), 0) << "the view starts with weather in it";
      }
    }
  }
}

TEST_F(BGControllerTest, TheLandscapeIsTheWorldsTintedUnderRainOrSnowAndCoversTheView) {
  struct Case {
    int seed, level;
    bool christmas;
    const char* sprite;
    bool tinted;
  };
  // Sprite names count from 1 and themes from 0: level 46 is theme 3 and shows bg_theme4, and
  // Christmas is theme 4 and shows bg_theme5.
  const Case cases[] = {
      {3, 1, false, "bg_theme1", true}, {1, 1, false, "bg_theme1", false}, {3, 16, false, "bg_theme2", false},
      {3, 46, false, "bg_theme4", true}, {1, 61, false, "bg_theme5", false}, {1, 1, true, "bg_theme5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << " level " << c.level << " christmas " << c.christmas);
    BGController& bg = Start(c.seed, c.level, 0, c.christmas);
    engine::SpriteRenderer* sr = bg.spritesBg.Get();
    ASSERT_TRUE(sr);
    ASSERT_TRUE(sr->sprite());
    EXPECT_EQ(sr->sprite()->name, c.sprite);
    EXPECT_EQ(sr->gameObject()->transform().parent(), &bg.transform());
    EXPECT_EQ(sr->color == BGController::WEATHER_TINT, c.tinted);
    // Together with the line above this leaves two legal colours, the exact weather tint or plain
    // white; a blend of them fails.
    EXPECT_EQ(sr->color == engine::Color::White(), !c.tinted);
    EXPECT_FALSE(engine::Find("Sun") || engine::Find("Moon")) << "one sun: the landscape's";
    // After the ball has run a while the picture still fills the camera's view.
    game::HudButtons::Press("right");
    Seconds(2);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    engine::Vec2 camAt = cam->transform().position(), at = bg.transform().position();
    float scale = bg.transform().localScale().x;
    // OrthographicSize is half the view's height, so the half width follows from the aspect ratio:
    // 5 high at an aspect of 2 would be 10 wide.
    float halfH = cam->OrthographicSize(), halfW = halfH * engine::Camera::aspect();
    // The camera's distance from the picture's centre plus half the view must fit into half the
    // scaled picture. With a half view of 9 and a half picture of 10, the camera could be off
    // centre by 1 at most. The small margin absorbs float rounding.
    EXPECT_LE(std::fabs(camAt.x - at.x) + halfW, WorldArt::THEME_WIDTH * scale / 2 + 1e-3f);
    EXPECT_LE(std::fabs(camAt.y - at.y) + halfH, WorldArt::THEME_HEIGHT * scale / 2 + 1e-3f);
  }
}

TEST_F(BGControllerTest, AMissingLandscapeLeavesTheLevelsOwnSkyAndTheLevelPlays) {
  WorldArt::Register();
  const std::string path = WorldArt::ThemeTemplate(0);
  // Put the landscape back for the tests after this one, however this one ends.
  struct Restore {
    std::string path;
    std::shared_ptr<engine::Template> kept;
    ~Restore() {
      // The lambda holds its own copy of the shared pointer, so the template outlives this guard
      // for as long as it stays registered.
      engine::Resources::Register(path, [t = kept](engine::GameObject* parent) { return engine::Instantiate(t, parent); });
    }
  } restore{path, engine::Resources::Load(path)};
  ASSERT_TRUE(restore.kept);
  // Comes after the guard has loaded the template, since the path can no longer supply it from
  // here on.
  engine::Resources::Unregister(path);
  // Seed 1 brings no weather on level 1, so the missing landscape is the only thing out of the
  // ordinary.
  engine::Random::InitState(1);
  MapFixture m(40);
  StartLevel(m, 1);
  float startX = Ball().transform().position().x;
  ASSERT_TRUE(BGController::Current());
  // The controller itself is still there; only its picture is absent.
  EXPECT_FALSE(BGController::Current()->spritesBg.Get());
  EXPECT_TRUE(engine::Find("Sun")) << "the level's backdrop brings its sun back";
  game::HudButtons::Press("right");
  Seconds(1);
  EXPECT_GT(Ball().transform().position().x, startX + 1);
}

}  // namespace
