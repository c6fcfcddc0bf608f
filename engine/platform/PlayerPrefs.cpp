/*
 * Holds the current store in a function-local static and replaces it whole, so a reference
 * obtained from Store() must not be kept across a successful Open or a UseInMemory call.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Paths.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& Current() {
  static std::unique_ptr<KeyValueStore> s;
  return s;
}
}  // namespace

bool PlayerPrefs::Open(const std::string& dataDir, std::string& error) {
  auto s = KeyValueStore::Open(dataDir + "/" + FILE_NAME, error);
  if (!s) return false;
  Current() = std::move(s);
  return true;
}

void PlayerPrefs::UseInMemory() { Current() = KeyValueStore::OpenInMemory(); }

KeyValueStore& PlayerPrefs::Store() {
  if (!Current()) UseInMemory();
  return *Current();
}

}  // namespace engine
