// The local ad network's video overlay can outlive the network (the game quits
// with a video up and the controller goes first): its answers then reach nothing.
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "ZentrofaFoundation/Ads/LocalAdNetwork.h"

namespace {

using ZentrofaFoundation::IVideoAdPresenter;
using ZentrofaFoundation::LocalAdNetwork;

struct KeepOutcome : IVideoAdPresenter {
  Outcome kept;
  bool Present(const std::string&, int, double, Outcome outcome) override {
    kept = std::move(outcome);
    return true;
  }
};

TEST(LocalAdNetworkTest, AnOverlayClosingAfterTheNetworkIsGoneReachesNothing) {
  auto presenter = std::make_shared<KeepOutcome>();
  LocalAdNetwork::SetPresenter(presenter);
  auto network = std::make_unique<LocalAdNetwork>();
  network->Init();
  network->LoadRewardedAds();
  for (double now = 0; now < 3 && !network->IsRewardedAdsAvailable(); now += 0.1) {
    network->Tick(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(network->IsRewardedAdsAvailable());
  network->ShowRewardedAds("revive");
  ASSERT_TRUE(presenter->kept.closed);
  network.reset();
  presenter->kept.rewarded();  // the sanitizer build sees any use of the gone network
  presenter->kept.closed();
  LocalAdNetwork::SetPresenter(nullptr);
}

}  // namespace
