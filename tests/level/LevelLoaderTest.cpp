// The Tiled loader: what a well-formed map builds, and how a malformed one is refused.
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <algorithm>

#include "TestSupport.h"
#include "level/elements/CheckRevive.h"
#include "level/elements/RegisterElements.h"
#include "app/GameBootstrap.h"
#include "core/GameData.h"
#include "level/MapLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "level/ElementRegistry.h"
#include "level/LevelLoader.h"
#include "level/MapFixture.h"

namespace {

using bqtest::MapFixture;
using nlohmann::json;

// Maps pass through up to three calls here: TiledMap::Parse turns text into a map,
// LevelLoader::Validate checks it, and LevelLoader::Build makes the tree of game objects. The
// first two report a refusal through an error string, which the tests compare with the expected
// wording. Small maps come from MapFixture and are spoiled one way at a time, while the shipped
// levels and catalogue are read from the asset directory. Element classes must be registered
// before a map that names them is checked, so SetUp does that first and the tests on shipped files
// register the whole game on top.
class LevelLoaderTest : public bqtest::EngineTest {
 protected:
  // The maps use the revive marker and the hidden-area cover, which the
  // elements module registers.
  void SetUp() override {
    // The base fixture is set up before any element is registered.
    EngineTest::SetUp();
    game::RegisterContent();
  }
  // Returns the first refusal, from parsing or from validation, or an empty string when both
  // accept the map. Validation is skipped when parsing gave no map, so the parser's message is the
  // one returned.
  std::string Validate(const json& map) {
    std::string error;
    auto parsed = game::TiledMap::Parse(map.dump(), "test.tmj", error);
    if (parsed) game::LevelLoader::Validate(*parsed, error);
    return error;
  }
};

TEST_F(LevelLoaderTest, BuildsTheLevelTreeFromTheMap) {
  MapFixture m;
  int trap = m.Rect(10, -2.5, 1, 0.5, MapFixture::Tag("Trap"), "Spikes");
  int revive = m.Rect(14, 0, 1, 3, {}, "Revive", "CheckRevive");
  // The tag and layer are given as plain properties here. The crate has to come out solid and on
  // layer 11, which shows that having a tag does not by itself make a sensor.
  int solid = m.Rect(20, -2, 1, 1, json::array({{{"name", "tag"}, {"type", "string"}, {"value", "Cactus"}},
                                                   {{"name", "layer"}, {"type", "string"}, {"value", "Box"}}}),
                     "Crate");
  // Spikes, Revive and Crate are the three children counted under level->items below, so all of
  // them are added before this call.
  m.Flush("items");
  std::string error;
  auto map = game::TiledMap::Parse(m.Json().dump(), "built.tmj", error);
  ASSERT_TRUE(map) << error;
  // The map is validated before it is built, in the same order as for the shipped levels.
  ASSERT_TRUE(game::LevelLoader::Validate(*map, error)) << error;
  engine::GameObject* root = game::LevelLoader::Build(*map, nullptr, 0);
  ASSERT_TRUE(root);
  auto* level = root->GetComponent<game::MapLevel>();
  ASSERT_TRUE(level);
  EXPECT_FLOAT_EQ(level->threeStar, 0.9f);  // the component's default, not set by the map
  ASSERT_TRUE(level->posStartPlayer);
  EXPECT_NEAR(level->StartPosition().x, 2, 1e-4);
  EXPECT_NEAR(level->StartPosition().y, -2.4, 1e-4);
  ASSERT_TRUE(level->items);
  EXPECT_EQ(level->items->transform().childCount(), 3);
  EXPECT_EQ(level->items->transform().GetChild(0)->gameObject()->name(), "Spikes");  // map order kept

  auto object = [&](const char* name) { return engine::Find(name); };
  ASSERT_TRUE(object("Floor"));
  auto* floor = object("Floor")->GetComponent<engine::ChainCollider2D>();
  ASSERT_TRUE(floor) << "ground polygons are chains";
  // A polygon's outline is closed, so the chain must join its last point to its first.
  EXPECT_TRUE(floor->loop());
  EXPECT_EQ(object("Floor")->layer(), 10);
  EXPECT_TRUE(object("Floor")->CompareTag("Land"));
  EXPECT_TRUE(object("Spikes")->GetComponent<engine::BoxCollider2D>()->isTrigger()) << "trap tags are sensors";
  EXPECT_TRUE(object("Revive")->GetComponent<game::CheckRevive>());
  EXPECT_TRUE(object("Revive")->GetComponent<engine::BoxCollider2D>()->isTrigger());
  EXPECT_FALSE(object("Crate")->GetComponent<engine::BoxCollider2D>()->isTrigger());
  EXPECT_EQ(object("Crate")->layer(), 11);
  EXPECT_TRUE(object("PosMax")->GetComponent<engine::BoxCollider2D>()->isTrigger()) << "bounds are sensors";
  // A rectangle is placed by its centre: 1 x 0.5 at left 10, top -2.5.
  EXPECT_NEAR(object("Spikes")->transform().position().x, 10.5, 1e-4);
  // The y axis points up, so half the height is taken off the top edge: -2.5 - 0.25 = -2.75. In x,
  // half the width is added to the left edge: 10 + 0.5 = 10.5.
  EXPECT_NEAR(object("Spikes")->transform().position().y, -2.75, 1e-4);
  (void)trap; (void)revive; (void)solid;
}

// Each case spoils a fresh fixture map in one way and looks for one message. The fixture's own
// objects come first, so an object added by a case is number 7, and the floor is number 4.
TEST_F(LevelLoaderTest, RefusesMalformedMapsNamingTheObjectAndTheProblem) {
  struct Case {
    const char* name;
    // Runs on the fixture before it is turned into JSON, for faults that can be made with an extra
    // object.
    std::function<void(MapFixture&)> change;
    // Runs on the finished JSON, for faults in the map's own structure. These edits go by
    // position: layers[1] is the ground with Floor as its first object, properties[0] is
    // posStartPlayer, and the last layer holds the end. Reordering what MapFixture writes would
    // make them spoil something else.
    std::function<void(json&)> edit;
    const char* expected;
  };
  // Builds a property list with a single entry. json::array is spelled out so that the braces
  // cannot be read as an object.
  auto prop = [](const char* n, const char* t, json v) { return json::array({{{"name", n}, {"type", t}, {"value", v}}}); };
  const Case cases[] = {
      {"unknown class", [](MapFixture& m) { m.Rect(5, 0, 1, 1, {}, "Thing", "NoSuchThing"); }, nullptr,
       "object 7 \"Thing\": unknown class 'NoSuchThing'"},
      {"unknown field", [&](MapFixture& m) { m.Rect(5, 0, 1, 1, prop("radius", "float", 2), "R", "CheckRevive"); },
       nullptr, "object 7 \"R\": unknown field 'radius' for class CheckRevive"},
      {"wrong kind", [&](MapFixture& m) { m.Rect(5, 0, 1, 1, prop("posCheckL", "int", 3), "H", "MapHide"); }, nullptr,
       "field 'posCheckL' must be object, not int"},
      {"dangling reference", [&](MapFixture& m) { m.Rect(5, 0, 1, 1, prop("arrow", "object", 99), "H", "MapHide"); },
       nullptr, "refers to object 99, which does not exist"},
      {"bad layer name", [&](MapFixture& m) { m.Rect(5, 0, 1, 1, prop("layer", "string", "Lava"), "L"); }, nullptr,
       "object 7 \"L\": unknown layer 'Lava'"},
      {"no end", nullptr, [](json& j) { j["layers"].erase(j["layers"].size() - 1); }, "the level has no end"},
      {"no start", nullptr, [](json& j) { j["properties"].erase(0); }, "missing property 'posStartPlayer'"},
      {"unknown map field", nullptr, [](json& j) { j["properties"].push_back({{"name", "speed"}, {"type", "int"}, {"value", 1}}); },
       "map: unknown field 'speed' for class MapLevel"},
      {"duplicate id", nullptr, [](json& j) { j["layers"][1]["objects"][0]["id"] = 1; }, "the id is used twice"},
      {"polygon too small", nullptr, [](json& j) { j["layers"][1]["objects"][0]["polygon"].erase(0); j["layers"][1]["objects"][0]["polygon"].erase(0); },
       "object 4 \"Floor\": a polygon needs at least 3 points"},
      {"not a map", nullptr, [](json& j) { j["type"] = "tileset"; }, "not a Tiled map"},
      {"property of the wrong type", nullptr, [](json& j) { j["properties"][3] = {{"name", "oneStar"}, {"type", "float"}, {"value", "x"}}; },
       "property 'oneStar' does not hold a float"},
      // Tiled features the loader does not read are refused, never mis-read.
      {"template instance", nullptr, [](json& j) { j["layers"][1]["objects"][0]["template"] = "coins.tx"; },
       "object 4 \"Floor\": template instances are not supported"},
      {"layer offset", nullptr, [](json& j) { j["layers"][1]["offsetx"] = 16; },
       "layer \"ground\": layer offsets are not supported"},
      {"text note", nullptr, [](json& j) { j["layers"][1]["objects"][0]["text"] = {{"text", "a note"}}; },
       "text objects are not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture m;
    // An empty std::function tests false, so a case passes nullptr for the stage it does not use.
    if (c.change) c.change(m);
    json j = m.Json();
    if (c.edit) c.edit(j);
    std::string error = Validate(j);
    // The file name must be in every message, whichever stage refused the map.
    EXPECT_NE(error.find("test.tmj: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  // Text that is not JSON is reported through the error string like other refusals, and here the
  // whole message is compared.
  EXPECT_FALSE(game::TiledMap::Parse("{ not json", "broken.tmj", error));
  EXPECT_EQ(error, "broken.tmj: not valid JSON");
}

TEST_F(LevelLoaderTest, LevelPathsMapToFilesAndNothingElse) {
  // A fixed root lets the expected paths be written out in full.
  engine::Paths::SetAssetDir("/assets");
  // An empty result means the path is refused: no number, a leading zero, anything after the
  // number, or a folder that holds no levels.
  const std::pair<const char*, const char*> cases[] = {
      {"Level/Level7", "/assets/levels/Level/Level7.tmj"},
      {"Level/LevelBonus2", "/assets/levels/Level/LevelBonus2.tmj"},
      {"LevelNoel/Level10", "/assets/levels/LevelNoel/Level10.tmj"},
      {"Level/Level", ""},
      {"Level/Level07", ""},
      {"Level/Level1/../../x", ""},
      {"Level/LevelBonus", ""},
      {"Box/PopupRevive", ""},
  };
  for (auto& [path, file] : cases) EXPECT_EQ(game::LevelLoader::FileForPath(path), file) << path;
  // The asset directory is static and outlives this test, so it is put back. The checks above use
  // EXPECT, which carries on after a failure, so this line is still reached.
  engine::Paths::SetAssetDir(BQ_TEST_ASSET_DIR);
}

// World 1's maps as the game builds them: each level states an idea of its own,
// exactly the levels the map marks as hard are hard, and bonus levels say so.
TEST_F(LevelLoaderTest, ShippedWorldOneLevelsEachHaveTheirOwnIdeaAndTheirKind) {
  struct Case {
    std::string file;
    bool hard, bonus;
  };
  std::vector<Case> cases;
  for (int n = 1; n <= 14; ++n) {
    // levelHard holds level numbers, so the expected flag comes from the game's own list. A level
    // listed there but not marked in its map fails, and so does one marked but not listed.
    bool hard = std::count(game::GameData::levelHard.begin(), game::GameData::levelHard.end(), n) > 0;
    cases.push_back({"Level/Level" + std::to_string(n) + ".tmj", hard, false});
  }
  for (int n = 1; n <= 3; ++n) cases.push_back({"Level/LevelBonus" + std::to_string(n) + ".tmj", false, true});
  game::RegisterGame();  // the enemies and mechanisms the levels use
  // Shared by normal and bonus levels, so an idea may not be repeated between the two kinds
  // either.
  std::set<std::string> ideas;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(std::string(BQ_TEST_ASSET_DIR) + "/levels/" + c.file);
    ASSERT_TRUE(in) << "shipped";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto map = game::TiledMap::Parse(text, c.file, error);
    // The && keeps Validate from being given a null map, and error holds the message of whichever
    // step failed.
    ASSERT_TRUE(map && game::LevelLoader::Validate(*map, error)) << error;
    engine::GameObject* root = game::LevelLoader::Build(*map, nullptr, 0);
    ASSERT_TRUE(root);
    auto* level = root->GetComponent<game::MapLevel>();
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->idea.empty());
    // insert().second is false when the idea is already in the set.
    EXPECT_TRUE(ideas.insert(level->idea).second) << "idea repeated: " << level->idea;
    EXPECT_EQ(level->hardLevel, c.hard);
    EXPECT_EQ(level->levelBonus, c.bonus);
    EXPECT_FALSE(level->levelBoss);
    // Seventeen levels are built in this one test, so each tree is given up once it has been
    // checked.
    engine::Destroy(root);
  }
}

// Compares the exported files with what the registry produces now, so a changed element fails here
// until the export is run again. The project files are compared as parsed JSON, where layout and
// key order do not matter; the XML and the reference page must match character for character.
TEST_F(LevelLoaderTest, ShippedCatalogueMatchesTheRegistry) {
  game::RegisterGame();  // as the export tool does: every module's elements
  std::ifstream in(std::string(BQ_TEST_ASSET_DIR) + "/levels/ballquest.tiled-project");
  ASSERT_TRUE(in) << "assets/levels/ballquest.tiled-project is missing: run export_catalogue";
  json shipped = json::parse(in);
  EXPECT_EQ(shipped, game::ElementRegistry::ExportTiledProject())
      << "the catalogue changed: run export_catalogue to refresh assets/levels/ballquest.tiled-project";
  // The same catalogue for Tiled 1.8 (Debian 12).
  std::ifstream types(std::string(BQ_TEST_ASSET_DIR) + "/levels/objecttypes.xml");
  // A file that cannot be opened reads as empty text and shows up as a mismatch in the comparison
  // below.
  std::string xml((std::istreambuf_iterator<char>(types)), std::istreambuf_iterator<char>());
  EXPECT_EQ(xml, game::ElementRegistry::ExportTiledObjectTypes()) << "run export_catalogue to refresh objecttypes.xml";
  std::ifstream old(std::string(BQ_TEST_ASSET_DIR) + "/levels/ballquest-tiled-1.8.tiled-project");
  ASSERT_TRUE(old);
  EXPECT_EQ(json::parse(old), game::ElementRegistry::ExportTiled18Project("objecttypes.xml"));
  std::ifstream ref(std::string(BQ_TEST_ASSET_DIR) + "/../docs/elements.md");
  std::string md((std::istreambuf_iterator<char>(ref)), std::istreambuf_iterator<char>());
  EXPECT_EQ(md, game::ElementRegistry::ExportReference()) << "run export_catalogue to refresh docs/elements.md";
  // The quotes are part of the search, so only the complete string LevelObject counts, not a
  // longer name containing it.
  EXPECT_FALSE(shipped.dump().find("\"LevelObject\"") != std::string::npos) << "no class the loader refuses";
  const game::ElementType* ml = game::ElementRegistry::Find("MapLevel");
  ASSERT_TRUE(ml && ml->mapClass);
  ASSERT_TRUE(ml->FindField("oneStar"));
  // The comparison is exact, so the default has to be kept as a double: 0.3f widened to double is
  // about 0.30000001 and would not be equal.
  EXPECT_EQ(ml->FindField("oneStar")->defaultValue, 0.3);
  EXPECT_EQ(ml->FindField("pool")->defaultValue, 5);
}

}  // namespace
