#pragma once
// Pictures fetched by address into a UI image (an avatar): https only, the
// download capped at MAX_BYTES and the picture at MAX_SIDE pixels a side, and
// each address fetched once per run (later requests use the cached sprite).
// `done(false)` reports a refused address, a failed download or a file that is
// not a picture, so the caller can show its placeholder; an image destroyed
// meanwhile is left alone.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {

class RemoteImage {
 public:
  static constexpr size_t MAX_BYTES = 512 * 1024;
  static constexpr int MAX_SIDE = 1024;
  static constexpr double TIMEOUT_SECONDS = 10;

  static void Load(const std::string& url, Handle<Image> target, std::function<void(bool ok)> done);
  /// Whether `url` may be fetched (https with a host).
  static bool Allowed(const std::string& url);
  /// Forgets the cached pictures (tests).
  static void ClearCache();
};

}  // namespace engine
