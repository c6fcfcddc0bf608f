// Level maps are outside input (designers' files, modded levels): parsing and
// checking any bytes must end in a map or a message, never a crash; and a map
// the checker passes must build into the gameplay scene and play a third of a second of
// headless frames (ball, camera, backdrop, physics: start-up and the first steps) without a crash or a hang.
// Seeds in fuzz/corpus/level_map use every property the checker reads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <cmath>

#include "core/GameBootstrap.h"
#include "core/GameController.h"
#include "core/GamePlayScene.h"
#include "core/LevelPopups.h"
#include "core/LevelRunner.h"
#include "core/MapLevel.h"
#include "core/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "level/LevelLoader.h"
#include "level/TiledMap.h"

namespace {
std::string& MapPath() {
  static std::string path;
  return path;
}
}  // namespace

// Most byte-level mutations break the JSON and stop at the parser; half the
// time, change one value of a well-formed map instead (a number to an extreme
// or a neighbour, a text to a class, tag or layer name, a flag flipped, an
// object dropped or doubled), so the checker's limits and the builder behind
// them get most of the work.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  std::mt19937 rng(seed);
  if (rng() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  nlohmann::json map = nlohmann::json::parse(data, data + size, nullptr, false);
  if (map.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<nlohmann::json*> leaves, arrays;
  std::vector<nlohmann::json*> todo{&map};
  while (!todo.empty()) {
    nlohmann::json* j = todo.back();
    todo.pop_back();
    if (j->is_structured()) {
      if (j->is_array() && !j->empty()) arrays.push_back(j);
      for (auto& child : *j) todo.push_back(&child);
    } else {
      leaves.push_back(j);
    }
  }
  if (leaves.empty()) return LLVMFuzzerMutate(data, size, maxSize);
  static const double numbers[] = {0, -1, 1, 0.5, 31, 32, 1e6, 1e300, -1e300, 1e39, -1e39, 4294967297.0, 2147483647.0,
                                   -2147483648.0, 3.4e38, 1e-300, 100000, 12000};
  static const char* texts[] = {"CoinObject", "KeyObject", "HeartObject", "CheckRevive", "MapLevel", "Trap", "Door",
                                "Complete", "NextLevel", "Water", "Die", "Cactus", "CheckPoint", "ZoomIn", "Box", "Land",
                                "group", "objectgroup", "object", "int", "float", "bool", "string", "layer", "tag",
                                "trigger", "items", ""};
  if (rng() % 8 == 0 && !arrays.empty()) {
    nlohmann::json& a = *arrays[rng() % arrays.size()];
    size_t i = rng() % a.size();
    if (rng() % 2) a.erase(i);
    else a.push_back(a[i]);
  } else {
    nlohmann::json& leaf = *leaves[rng() % leaves.size()];
    if (leaf.is_number()) {
      double v = leaf.get<double>();
      switch (rng() % 3) {
        case 0: leaf = numbers[rng() % std::size(numbers)]; break;
        case 1: leaf = v * (rng() % 2 ? 2 : -0.5); break;
        default:  // a neighbouring whole number, where there is one
          if (std::fabs(v) < 1e15) leaf = static_cast<long long>(v) + static_cast<long long>(rng() % 5) - 2;
      }
    } else if (leaf.is_boolean()) {
      leaf = !leaf.get<bool>();
    } else {
      leaf = texts[rng() % std::size(texts)];
    }
  }
  std::string out = map.dump();
  if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Paths::SetAssetDir(BQ_ASSET_DIR);
  engine::PlayerPrefs::UseInMemory();
  game::RegisterGame();
  char tmpl[] = "/tmp/bq-fuzz-map-XXXXXX";
  int fd = mkstemp(tmpl);
  if (fd >= 0) close(fd);
  MapPath() = tmpl;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > game::TiledMap::MAX_FILE_BYTES) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto map = game::TiledMap::Parse(text, "fuzz.tmj", error);
  if (!map || !game::LevelLoader::Validate(*map, error)) return 0;
  // The checked map as the runner plays it: a level file, the gameplay scene, frames.
  if (FILE* f = std::fopen(MapPath().c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // As the gameplay tests do: a clean engine, the gameplay scene registered again
  // (a reset forgets the scenes; the rest of the game's registrations stay),
  // fresh run state and a store with lives.
  engine::Engine::ResetForTests();
  game::GameData::ResetRunState();
  game::LevelRunner::ResetForTests();
  game::LevelPopups::Set(nullptr);
  game::LevelPopups::SetStandInContinues(false);
  engine::SceneManager::RegisterScene(2, "GamePlay", [] { game::GamePlayScene::Build(); });
  engine::PlayerPrefs::UseInMemory();
  engine::PlayerPrefs::SetInt("res_Life", 3);
  game::LevelLoader::SetFileOverride(MapPath());
  game::GameData::selectedLevel = 1;
  engine::SceneManager::LoadScene(2);
  engine::SceneManager::ProcessPendingLoads();
  for (int i = 0; i < 20; ++i) engine::Engine::Tick(1.0 / 60.0);
  // Reaching the builder is the point: a map that passed the checker must have built.
  if (!game::GameController::instance || !game::GameController::instance->loadError.empty() ||
      !game::MapLevel::instance)
    __builtin_trap();
  engine::Engine::ResetForTests();
  return 0;
}
