/*
 * Makes a random identifier when none is stored, keeps it in PlayerPrefs and hands out the stored
 * text from then on.
 */
#include "ZentrofaFoundation/AdvertisingIdentifier.h"

#include <random>

#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "engine/platform/PlayerPrefs.h"

namespace ZentrofaFoundation {

std::string AdvertisingIdentifier::Get() {
  std::string id = engine::PlayerPrefs::GetString(STORE_KEY);
  if (id.empty()) {
    std::random_device rd;  // per install; never the gameplay source
    std::uniform_int_distribution<int> hex(0, 15);
    // Gives 32 hex digits and 4 dashes, grouped 8-4-4-4-12; the bounds 0 and 15 are inclusive and
    // match the 16 characters.
    for (int i = 0; i < 36; ++i) id.push_back(i == 8 || i == 13 || i == 18 || i == 23 ? '-' : "0123456789abcdef"[hex(rd)]);
    engine::PlayerPrefs::SetString(STORE_KEY, id);
  }
  return id;
}

bool AdvertisingIdentifier::Request(std::function<void(const std::string&)> callback) {
  if (!callback) return false;
  std::string id = Get();
  ZTFMainThreadDispatcher::Post([callback = std::move(callback), id] { callback(id); });
  return true;
}

}  // namespace ZentrofaFoundation
