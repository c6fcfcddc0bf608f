#pragma once
// The one door through which game code asks for a voluntary rewarded video.
// By default it goes to the ads mediation (a ShowRewardedController: offline
// or with no video loaded it answers "not available"; a display failure ends
// in closed(false)); tests may install their own source.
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
  /// The installed source (the ads mediation unless a test installed another).
  static RewardedVideoSource& Source();
  /// Installs a source; null restores the ads mediation.
  static void Install(std::shared_ptr<RewardedVideoSource> source);
  static void Show(const std::string& placement, RewardedVideoSource::Callbacks callbacks) {
    Source().Show(placement, std::move(callbacks));
  }
};

}  // namespace game
