#pragma once
// ShowRewardedController: what a rewarded-video button carries. Show() checks
// the connection and whether a video is loaded, logs "will_show_rewarded",
// silences the game while the video plays and raises one of four outcomes:
// not available, started (then closed with or without the reward), or failed
// to show (then closed without the reward, so a popup waiting for the close
// always resumes). A video is optional: only closed(true) grants anything.
#include <functional>
#include <string>

#include "ZentrofaFoundation/AnalyticsParameter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace ZentrofaFoundation {

class BaseShowRewardedController : public engine::Component {
 public:
  std::string _placement;
  std::function<void()> _onRewardedAdsNotAvailable;
  std::function<void()> _onRewardedAdsStart;
  std::function<void()> _onRewardedAdsFailedToShow;
  std::function<void(bool success)> _onRewardedAdsClosed;

  /// Set by code just before Show() (the try-free stand, the shop row).
  void SetPlacement(std::string placement) { _placement = std::move(placement); }

  virtual void Show();
  virtual AnalyticsParameters GetWillShowRewardedAdsExtrasParameters() { return {}; }
  virtual void InvokeOnRewardedAdsNotAvailable();
  virtual void InvokenOnRewardedAdsClosed(bool success);
  void InvokeOnRewaredAdsFailedToShow();

 protected:
  virtual void OnPreAdsShowing() = 0;
  virtual void OnPostAdsShowing() = 0;
  virtual void OnNoInternetConnection() = 0;
};

class ShowRewardedController : public BaseShowRewardedController {
 public:
  bool showNoInternetPopup = true;

  /// What the game does around a video; the UI installs it at start-up (the
  /// SDK draws nothing and plays no sound of its own).
  struct GameHooks {
    std::function<void(bool silenced)> silenceAudio;  // music and sound effects
    std::function<void()> showNoInternetPopup;
  };
  static void SetGameHooks(GameHooks hooks);

 protected:
  void OnPreAdsShowing() override;
  void OnPostAdsShowing() override;
  void OnNoInternetConnection() override;
};

/// Shows a waiting spinner on a video button until a video has loaded.
class VideoAdLoadingSpinnerController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> spinner, videoIcon;
  bool subscribeVideoAdAvailableEvent = false;

  void ActivateWaitingState();
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRewardedReady(bool ready);
  engine::Subscription readySub_;
};

}  // namespace ZentrofaFoundation
