// The rules of a fair level on small maps: each bad fixture breaks one rule
// and the finding names the map, the object and the number; a fair map passes.
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "level/LevelLint.h"
#include "level/MapFixture.h"
#include "app/GameBootstrap.h"

namespace {

using bqtest::MapFixture;
using nlohmann::json;

class LevelLintTest : public bqtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterGame();  // default tags and scores come from the element catalogue
  }
  // A fair 90 m level: an idea, coins, a checkpoint with 10 m of run-up, a pit
  // sensor buried under the floor, and a door at the end.
  static MapFixture Fair(bool idea = true) {
    MapFixture m(90);
    if (idea) m.MapProperty("idea", "string", "spikes after a rest");
    for (int i = 0; i < 4; ++i) m.Rect(6 + i * 1.5, -2, 0.5, 0.5, {}, "", "CoinObject");
    m.Rect(20, 0, 1, 3, MapFixture::Tag("CheckPoint"), "Check");
    m.Rect(31, -2.5, 2, 0.5, MapFixture::Tag("Trap"), "Spikes");
    m.Rect(0, -4, 90, 1, MapFixture::Tag("Die"), "Underfloor");  // below the floor's top: cannot be reached
    return m;
  }
  static std::vector<std::string> Lint(MapFixture& m, bool door = true) {
    std::string error;
    auto map = game::TiledMap::Parse(m.Json(door).dump(), "levels/Fixture.tmj", error);
    EXPECT_TRUE(map) << error;
    return map ? game::LevelLint::Check(*map) : std::vector<std::string>{"unparsed"};
  }
  static std::string All(const std::vector<std::string>& v) {
    std::string s;
    for (auto& f : v) s += f + "\n";
    return s;
  }
};

TEST_F(LevelLintTest, AFairMapPasses) {
  MapFixture m = Fair();
  EXPECT_EQ(All(Lint(m)), "");
}

TEST_F(LevelLintTest, EachBrokenRuleIsNamedWithItsObjectAndNumber) {
  struct Case {
    const char* rule;
    std::function<void(MapFixture&)> spoil;
    bool idea, door;
    std::vector<std::string> expect;  // all in one finding
  };
  const Case cases[] = {
      {"idea", [](MapFixture&) {}, false, true, {"Fixture.tmj: map: no `idea`"}},
      {"run-up", [](MapFixture& m) { m.Rect(25, -2.5, 1, 0.5, MapFixture::Tag("Trap"), "EarlySpikes"); }, true, true,
       {"Fixture.tmj: object", "\"EarlySpikes\": 4.5 m after the checkpoint", "\"Check\"", "8.0 m"}},
      {"run-up into water", [](MapFixture& m) { m.Rect(26, -2, 3, 1.5, MapFixture::Tag("Water"), "Pool"); }, true, true,
       {"\"Pool\": 5.5 m after the checkpoint"}},
      {"run-up to a walker", [](MapFixture& m) { m.Rect(22, -2.3, 0.6, 0.6, {}, "", "Snowman"); }, true, true,
       {"(Snowman): 1.5 m after the checkpoint"}},
      {"goal", [](MapFixture& m) {
         m.Rect(80, -1, 1, 2, MapFixture::Tag("Complete"), "Flag");
         m.Rect(86, -1, 1, 2, MapFixture::Tag("NextLevel"), "Next");
       }, true, false, {"\"Flag\": the goal is a \"Complete\" flag"}},
      {"checkpoint at the goal", [](MapFixture& m) { m.Rect(83.5, 0, 1, 3, {}, "GoalRevive", "CheckRevive"); }, true, true,
       {"\"GoalRevive\": a checkpoint at the goal", "\"Door\""}},
      {"repeated stretch", [](MapFixture& m) {
         for (double base : {36.0, 60.0})
           for (double dx : {0.0, 2.0, 4.0}) m.Rect(base + dx, -1, 0.5, 0.5, {}, "", "KeyObject");
       }, true, true, {"the 20.0 m from x = 36.2 repeat 24.0 m on"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    MapFixture m = Fair(c.idea);
    c.spoil(m);
    auto found = Lint(m, c.door);
    ASSERT_EQ(found.size(), 1u) << All(found);
    for (auto& part : c.expect) EXPECT_NE(found[0].find(part), std::string::npos) << found[0] << "\nwants: " << part;
  }
}

TEST_F(LevelLintTest, ALevelWithoutCoinsHasNoScoreEither) {
  MapFixture m(40);
  m.MapProperty("idea", "string", "a short reward");
  std::string all = All(Lint(m));
  EXPECT_NE(all.find("Fixture.tmj: map: 0 coins"), std::string::npos) << all;
  EXPECT_NE(all.find("a total score of 0.0"), std::string::npos) << all;
}

TEST_F(LevelLintTest, AHazardMustBeOnScreenASecondBeforeTheBallCanTouchIt) {
  MapFixture m = Fair();
  std::string error;
  auto map = game::TiledMap::Parse(m.Json().dump(), "Fixture.tmj", error);
  ASSERT_TRUE(map) << error;
  struct Case {
    double seen, near;
    const char* finding;  // "" when fair
  };
  const Case cases[] = {
      {1.0, 2.5, ""},       // seen 1.5 s ahead
      {2.0, 3.0, ""},       // exactly the second
      {0.0, -1, ""},        // never came close
      {4.3, 5.0, "object 9 \"Saw\": on screen 0.70 s before the ball could touch it, at 5.00 s (at least 1.00 s)"},
      {-1, 2.0, "on screen 0.00 s before"},  // touched before it was ever in view
  };
  for (const Case& c : cases) {
    json sighting = {{"id", 9}, {"name", "Saw"}, {"kind", "Saw"}, {"seen", c.seen}, {"near", c.near}};
    auto found = game::LevelLint::CheckSightings(*map, json::array({sighting}));
    if (!*c.finding) {
      EXPECT_TRUE(found.empty()) << All(found);
    } else {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_NE(found[0].find(c.finding), std::string::npos) << found[0];
      EXPECT_EQ(found[0].rfind("Fixture.tmj: ", 0), 0u) << found[0];
    }
  }
}

}  // namespace
