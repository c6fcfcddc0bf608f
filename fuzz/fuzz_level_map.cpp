// Level maps are outside input (designers' files, modded levels): parsing and
// checking any bytes must end in a map or a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/LevelLoader.h"
#include "level/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto map = game::TiledMap::Parse(text, "fuzz.tmj", error)) game::LevelLoader::Validate(*map, error);
  return 0;
}
