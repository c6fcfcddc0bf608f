#pragma once
// VideoAdOverlay: the local ad network's full-screen video. A short generated
// clip (a ball rolling and bouncing through falling coins, three looks) runs
// on real time with a countdown and a progress bar while the game is paused;
// "Close without reward" is there from the first frame, "Close" once the clip
// has run (the reward is earned at that moment). The back key closes it like
// the visible button. A tap on the clip counts as the ad's click.
#include <string>

#include "ZentrofaFoundation/Ads/LocalAdNetwork.h"
#include "ui/BaseBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class VideoAdOverlay : public BaseBox {
 public:
  static constexpr const char* PATH = "Box/VideoAd";
  static constexpr int SORTING_ORDER = 60;  // above every box
  static inline engine::Handle<VideoAdOverlay> instance;

  engine::Handle<engine::Text> txtCountdown, txtTitle, txtTagline, txtDone;
  engine::Handle<engine::Image> background, progress, ball;
  engine::Handle<engine::GameObject> btnSkip, btnClose, coins;

  /// Loads the overlay for one video (not shown yet).
  static VideoAdOverlay* Setup(const std::string& placement, int creative, double lengthSeconds,
                               ZentrofaFoundation::IVideoAdPresenter::Outcome outcome);
  static void RegisterTemplate();
  /// The presenter the local ad network plays its videos through.
  static void InstallPresenter();

  bool Finished() const { return finished_; }
  /// A tap on the clip (reported once per video).
  void Clicked();
  double Elapsed() const { return elapsed_; }

  std::string ClassName() const override { return "VideoAdOverlay"; }
  void OnStart() override;
  void Update() override;

 private:
  void Animate();
  void Finish();
  void Closed();

  ZentrofaFoundation::IVideoAdPresenter::Outcome outcome_;
  std::string placement_;
  int creative_ = 0;
  double length_ = 5, elapsed_ = 0;
  bool finished_ = false, clicked_ = false;
  float timeScaleBefore_ = 1;
};

}  // namespace game
