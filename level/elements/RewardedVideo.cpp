#include "level/elements/RewardedVideo.h"

#include "ZentrofaFoundation/Ads/ShowRewardedController.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

// The ads mediation behind the door: one video button that lives across
// scenes; each request sets its placement and outcomes (a request made while
// a video plays replaces the earlier one's outcomes, as the controller does).
class MediationVideo : public RewardedVideoSource {
 public:
  void Show(const std::string& placement, Callbacks callbacks) override {
    auto* button = button_.Get();
    if (!button || button->gameObject()->IsDestroying()) {
      engine::GameObject* go = engine::GameObject::Create("RewardedVideoButton");
      engine::DontDestroyOnLoad(go);
      button = go->AddComponent<ZentrofaFoundation::ShowRewardedController>();
      button_ = button;
    }
    button->SetPlacement(placement);
    button->_onRewardedAdsNotAvailable = std::move(callbacks.notAvailable);
    button->_onRewardedAdsStart = std::move(callbacks.started);
    button->_onRewardedAdsFailedToShow = nullptr;  // followed by closed(false)
    button->_onRewardedAdsClosed = std::move(callbacks.closed);
    button->Show();
  }

 private:
  engine::Handle<ZentrofaFoundation::ShowRewardedController> button_;
};

std::shared_ptr<RewardedVideoSource>& Installed() {
  static std::shared_ptr<RewardedVideoSource> s = std::make_shared<MediationVideo>();
  return s;
}

}  // namespace

RewardedVideoSource& RewardedVideo::Source() { return *Installed(); }

void RewardedVideo::Install(std::shared_ptr<RewardedVideoSource> source) {
  Installed() = source ? std::move(source) : std::make_shared<MediationVideo>();
}

}  // namespace game
