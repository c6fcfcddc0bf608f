#include "level/elements/RewardedVideo.h"

#include "engine/core/Log.h"

namespace game {
namespace {

// No ad network yet: every request answers "not available", so the pickup
// shows its no-video message and nothing is granted.
class NoVideo : public RewardedVideoSource {
 public:
  void Show(const std::string& placement, Callbacks callbacks) override {
    engine::Log::Info("rewarded video '", placement, "': no ad network installed; nothing is granted");
    if (callbacks.notAvailable) callbacks.notAvailable();
  }
};

std::shared_ptr<RewardedVideoSource>& Installed() {
  static std::shared_ptr<RewardedVideoSource> s = std::make_shared<NoVideo>();
  return s;
}

}  // namespace

RewardedVideoSource& RewardedVideo::Source() { return *Installed(); }

void RewardedVideo::Install(std::shared_ptr<RewardedVideoSource> source) {
  Installed() = source ? std::move(source) : std::make_shared<NoVideo>();
}

}  // namespace game
