// Level maps are outside input (designers' files, modded levels): parsing and
// checking any bytes must end in a map or a message, never a crash; and a map
// the checker passes must build into the gameplay scene and play a second of
// headless frames (ball, camera, backdrop, physics) without a crash or a hang.
// Seeds in fuzz/corpus/level_map use every property the checker reads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/GameBootstrap.h"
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
  engine::Engine::ResetForTests();
  engine::PlayerPrefs::UseInMemory();
  engine::PlayerPrefs::SetInt("res_Life", 3);
  game::LevelLoader::SetFileOverride(MapPath());
  game::GameData::selectedLevel = 1;
  engine::SceneManager::LoadScene(2);
  engine::SceneManager::ProcessPendingLoads();
  for (int i = 0; i < 60; ++i) engine::Engine::Tick(1.0 / 60.0);
  engine::Engine::ResetForTests();
  return 0;
}
