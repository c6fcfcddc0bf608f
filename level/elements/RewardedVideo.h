#pragma once
// The one door through which in-level pickups ask for a voluntary rewarded
// video. The ads mediation layer installs its source here; until one is
// installed, the stand-in says that no video is available and grants nothing.
#include <functional>
#include <memory>
#include <string>

namespace game {

class RewardedVideoSource {
 public:
  struct Callbacks {
    std::function<void()> notAvailable;
    std::function<void()> started;
    std::function<void(bool success)> closed;  // success: watched to the end
  };
  virtual ~RewardedVideoSource() = default;
  /// Shows a video for `placement`; exactly one of notAvailable or started
  /// (followed later by closed) is called.
  virtual void Show(const std::string& placement, Callbacks callbacks) = 0;
};

class RewardedVideo {
 public:
  /// The installed source (the stand-in until an ad network is installed).
  static RewardedVideoSource& Source();
  /// Installs a source; null restores the stand-in.
  static void Install(std::shared_ptr<RewardedVideoSource> source);
  static void Show(const std::string& placement, RewardedVideoSource::Callbacks callbacks) {
    Source().Show(placement, std::move(callbacks));
  }
};

}  // namespace game
