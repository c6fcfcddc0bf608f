/*
 * Fetches a picture over https, decodes it into a sprite and hands it to a UI image, keeping the
 * sprites in a process-wide map keyed by the full address. Load tests the address, then the cache,
 * and only then sends a request, and each way out reports through finish.
 */
#include "engine/ui/RemoteImage.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

std::map<std::string, SpritePtr>& Cache() {
  static std::map<std::string, SpritePtr> c;
  return c;
}

}  // namespace

bool RemoteImage::Allowed(const std::string& url) {
  const std::string scheme = "https://";
  if (url.rfind(scheme, 0) != 0) return false;
  std::string rest = url.substr(scheme.size());
  // With no path, query or fragment, end is npos and substr takes the whole rest as the host.
  size_t end = rest.find_first_of("/?#");
  std::string host = rest.substr(0, end);
  // A host, and no credentials in the address.
  return !host.empty() && host.find('@') == std::string::npos && url.find_first_of(" \t\r\n") == std::string::npos;
}

void RemoteImage::ClearCache() { Cache().clear(); }

void RemoteImage::Load(const std::string& url, Handle<Image> target, std::function<void(bool ok)> done) {
  auto finish = [done](bool ok) { if (done) done(ok); };
  if (!Allowed(url)) {
    Log::Warn("picture not fetched: only https addresses are (", url.substr(0, 80), ")");
    finish(false);
    return;
  }
  // A cache hit, like a refused address, calls done before Load returns, so the caller must be
  // ready for it by then.
  if (auto it = Cache().find(url); it != Cache().end()) {
    if (Image* img = target.Get()) img->SetSprite(it->second);
    finish(true);
    return;
  }
  HttpRequest req;
  req.url = url;
  req.timeoutSeconds = TIMEOUT_SECONDS;
  req.maxBodyBytes = MAX_BYTES;
  Http::Send(std::move(req), [url, target, finish](const HttpResponse& r) {
    if (!r.ok) {
      Log::Warn("picture not fetched: ", r.error);
      finish(false);
      return;
    }
    ImageData data;
    std::string error;
    if (!ImageStore::LoadBytes(r.body, data, error, MAX_SIDE)) {
      Log::Warn("picture not shown: ", error);
      finish(false);
      return;
    }
    // The size is read before data is moved into the store, since arguments may be evaluated in
    // any order.
    int w = data.width, h = data.height;
    SpritePtr sprite = Sprites::FromImage("remote:" + url, ImageStore::Add(std::move(data)), w, h);
    // Cached before the target is looked up, so the download is kept even if the image is gone.
    Cache()[url] = sprite;
    if (Image* img = target.Get()) img->SetSprite(sprite);
    finish(true);
  });
}

}  // namespace engine
