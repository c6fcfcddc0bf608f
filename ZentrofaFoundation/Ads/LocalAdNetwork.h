#pragma once
// LocalAdNetwork: the ad network of the desktop build, in place of a vendor
// mediation SDK. A load takes a moment on the network's thread and fails
// while the device is offline; a loaded video is a short generated clip that
// the installed presenter plays full screen (ui/ads draws it: a countdown,
// "Close" once it has run, "Close without reward" at any time). The network
// gives its answers on its own thread, as a vendor SDK does.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ZentrofaFoundation/Ads/AdNetworkWorker.h"
#include "ZentrofaFoundation/Ads/BaseAdsMediation.h"

namespace ZentrofaFoundation {

/// Plays one loaded video; installed by the UI at start-up.
class IVideoAdPresenter {
 public:
  struct Outcome {
    std::function<void()> rewarded;  // the clip ran to its end
    std::function<void()> clicked;   // the clip's call-to-action
    std::function<void()> closed;    // the overlay is gone
  };
  virtual ~IVideoAdPresenter() = default;
  /// Shows the clip; false if it cannot be shown now (nothing is called then).
  virtual bool Present(const std::string& placement, int creative, double lengthSeconds, Outcome outcome) = 0;
};

class LocalAdNetwork : public BaseAdsMediation {
 public:
  static constexpr const char* NETWORK = "LocalAdNetwork";
  static constexpr const char* AD_UNIT = "local_rewarded";
  static constexpr double LOAD_SECONDS = 0.4;
  static constexpr double VIDEO_SECONDS = 5.0;
  static constexpr double REVENUE_USD = 0.01;

  static void SetPresenter(std::shared_ptr<IVideoAdPresenter> presenter);
  static std::shared_ptr<IVideoAdPresenter> Presenter();

  LocalAdNetwork() = default;
  ~LocalAdNetwork() override { worker_.Stop(); }

  std::string AdPlatform() const override { return "LocalAdNetwork"; }
  bool IsRewardedAdsAvailable() override;
  void Init() override { worker_.Start(); }
  void LoadRewardedAds() override;
  void ShowRewardedAds(const std::string& placement) override;
  void Tick(double unscaledNow) override { worker_.Tick(unscaledNow); }

 private:
  std::mutex mutex_;
  bool ready_ = false;
  int creative_ = 0, nextCreative_ = 0;
  AdNetworkWorker worker_;
  // The overlay may close after the network is gone (the game quitting with a
  // video up): its answers then reach nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ZentrofaFoundation
