/*
 * Covers two kinds of resource lookup: templates built by registered factories, found by exact
 * path or by prefix, and JSON files read from the asset directory. A failed lookup gives an empty
 * result and an error text that names what was asked for.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace {

class ResourcesTest : public bqtest::EngineTest {};

TEST_F(ResourcesTest, TemplatesResolveByPathAndPrefix) {
  engine::Resources::Register("Fx/Death", [](engine::GameObject* parent) {
    return engine::GameObject::Create("Death", parent);
  });
  // The resolver receives the whole path with its prefix, so it compares against "Level/Level7".
  // Returning null with the error filled in means not found.
  engine::Resources::RegisterPrefix("Level/", [](const std::string& path, std::string& error) -> std::shared_ptr<engine::Template> {
    if (path != "Level/Level7") {
      error = "no level file for '" + path + "'";
      return nullptr;
    }
    return std::make_shared<engine::Template>(engine::Template{path, [](engine::GameObject* p) {
      return engine::GameObject::Create("Level7", p);
    }});
  });
  auto* parent = engine::GameObject::Create("parent");
  auto* fx = engine::Instantiate("Fx/Death", parent);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), &parent->transform());
  ASSERT_NE(engine::Instantiate("Level/Level7"), nullptr);

  std::string error;
  EXPECT_EQ(engine::Resources::TryLoad("Level/Level8", error), nullptr);
  EXPECT_NE(error.find("Level/Level8"), std::string::npos);
  EXPECT_EQ(engine::Resources::TryLoad("Box/Nothing", error), nullptr);
  EXPECT_NE(error.find("'Box/Nothing'"), std::string::npos);
  EXPECT_EQ(engine::Instantiate("Box/Nothing"), nullptr);
}

TEST_F(ResourcesTest, DataFileErrorsNameTheFile) {
  bqtest::TempDir dir;
  std::filesystem::create_directories(dir.File("Data"));
  { std::ofstream(dir.File("Data/Good.json")) << R"({"a": 1})"; }
  { std::ofstream(dir.File("Data/Bad.json")) << R"({"a": )"; }
  // LoadJson paths are relative to this directory and carry no extension: "Data/Good" reads
  // Data/Good.json, and errors name the file with its extension.
  engine::Paths::SetAssetDir(dir.path());
  std::string error;
  auto good = engine::Resources::LoadJson("Data/Good", error);
  ASSERT_TRUE(good);
  EXPECT_EQ((*good)["a"], 1);
  EXPECT_FALSE(engine::Resources::LoadJson("Data/Bad", error));
  EXPECT_NE(error.find("Data/Bad.json"), std::string::npos);
  EXPECT_FALSE(engine::Resources::LoadJson("Data/Missing", error));
  EXPECT_NE(error.find("Data/Missing.json"), std::string::npos);
}

}  // namespace
