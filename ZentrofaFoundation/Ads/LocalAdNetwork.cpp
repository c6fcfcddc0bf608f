/*
 * Simulates a network by scheduling each answer on worker_, which delivers it during a later Tick.
 * A load marks one clip ready, and a show uses it up and hands it to the presenter, whose outcome
 * callbacks go back through the worker.
 */
#include "ZentrofaFoundation/Ads/LocalAdNetwork.h"

#include "engine/platform/Http.h"

namespace ZentrofaFoundation {
namespace {
std::shared_ptr<IVideoAdPresenter>& Installed() {
  static std::shared_ptr<IVideoAdPresenter> p;
  return p;
}
}  // namespace

void LocalAdNetwork::SetPresenter(std::shared_ptr<IVideoAdPresenter> presenter) { Installed() = std::move(presenter); }
std::shared_ptr<IVideoAdPresenter> LocalAdNetwork::Presenter() { return Installed(); }

bool LocalAdNetwork::IsRewardedAdsAvailable() {
  std::lock_guard lock(mutex_);
  return ready_;
}

void LocalAdNetwork::LoadRewardedAds() {
  // Reachability is tested when the answer falls due, so going offline during the 0.4 s wait fails
  // the load.
  worker_.Schedule(LOAD_SECONDS, [this] {
    // The network is out of reach while the device is offline.
    if (!engine::Http::IsReachable()) {
      RaiseLoadFailed();
      return;
    }
    {
      std::lock_guard lock(mutex_);
      ready_ = true;
      // Cycles through the creatives: 0, 1, 2, then 0 again.
      creative_ = nextCreative_++ % 3;
    }
    RaiseLoaded(NETWORK);
  });
}

void LocalAdNetwork::ShowRewardedAds(const std::string& placement) {
  SetCurrentRewardedPlacement(placement);
  int creative;
  bool had;
  {
    std::lock_guard lock(mutex_);
    had = ready_;
    ready_ = false;
    creative = creative_;
  }
  auto presenter = Presenter();
  IVideoAdPresenter::Outcome outcome;
  // The overlay answers on the main thread; the network reports on its own.
  std::weak_ptr<int> alive = alive_;
  // The token is checked before worker_ is touched, as the presenter may outlive this object.
  outcome.rewarded = [this, alive] { if (alive.lock()) worker_.Schedule(0, [this] { RaiseRewardReceived(); }); };
  outcome.clicked = [this, alive] { if (alive.lock()) worker_.Schedule(0, [this] { ReportClick(); }); };
  outcome.closed = [this, alive] { if (alive.lock()) worker_.Schedule(0, [this] { RaiseClosed(); }); };
  // Short-circuit order matters: Present is reached only with a loaded clip and a presenter.
  if (!had || !presenter || !presenter->Present(placement, creative, VIDEO_SECONDS, outcome)) {
    worker_.Schedule(0, [this] { RaiseDisplayFailed(); });
    return;
  }
  // A displayed video is one paid impression.
  worker_.Schedule(0, [this, placement] {
    ReportPaidImpression("local_ad_network", NETWORK, AD_UNIT, "REWARDED", REVENUE_USD, placement);
  });
}

}  // namespace ZentrofaFoundation
