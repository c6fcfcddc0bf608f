/*
 * Plays a generated clip as a full-screen video ad. The presenter sets up the overlay and shows
 * it; Setup resets the state and stops game time, Update advances the clip on unscaled time,
 * Finish grants the reward, and Closed restores game time and reports the end. The three outcome
 * callbacks stay with the overlay from Setup until Closed drops them, so the reward and the close
 * are reported separately.
 */
#include "ui/ads/VideoAdOverlay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"

namespace game {
namespace {

// One look of the clip: ball is a sprite name, the two keys are localization keys resolved in
// Setup.
struct Creative {
  engine::Color sky, ground;
  const char* ball;
  const char* titleKey;
  const char* taglineKey;
};
// Setup wraps the index with a literal 3, so the number of entries and that literal must change
// together.
const Creative CREATIVES[] = {
    {{0.16f, 0.42f, 0.86f, 1}, {0.22f, 0.68f, 0.3f, 1}, "ball_chuck_bolt", "video_ad_title_0", "video_ad_tagline_0"},
    {{0.45f, 0.2f, 0.62f, 1}, {0.93f, 0.55f, 0.2f, 1}, "ball_little_angel", "video_ad_title_1", "video_ad_tagline_1"},
    {{0.05f, 0.55f, 0.6f, 1}, {0.95f, 0.9f, 0.96f, 1}, "ball_frozen_princess", "video_ad_title_2", "video_ad_tagline_2"},
};
constexpr int COIN_COUNT = 7;

class OverlayPresenter : public ZentrofaFoundation::IVideoAdPresenter {
 public:
  // False means no video was started; the outcome is dropped in that case and none of its
  // callbacks runs from here.
  bool Present(const std::string& placement, int creative, double lengthSeconds, Outcome outcome) override {
    auto* box = VideoAdOverlay::Setup(placement, creative, lengthSeconds, std::move(outcome));
    if (!box) return false;
    box->Show();
    return true;
  }
};

}  // namespace

void VideoAdOverlay::InstallPresenter() {
  ZentrofaFoundation::LocalAdNetwork::SetPresenter(std::make_shared<OverlayPresenter>());
}

// Both early returns come before game time is touched. After a successful return time is already
// stopped, so the caller has to show the box; closing it is what starts time again.
VideoAdOverlay* VideoAdOverlay::Setup(const std::string& placement, int creative, double lengthSeconds,
                                      ZentrofaFoundation::IVideoAdPresenter::Outcome outcome) {
  auto* box = LoadBox(instance);
  if (!box) return nullptr;
  if (box->gameObject()->activeSelf()) return nullptr;  // one video at a time
  box->placement_ = placement;
  // Wraps any index into 0 to 2, negatives too: 4 gives 1, and -1 gives -1 + 3 = 2.
  box->creative_ = ((creative % 3) + 3) % 3;
  // A zero or negative length becomes 5 seconds, which also keeps the division in Animate away
  // from zero.
  box->length_ = lengthSeconds > 0 ? lengthSeconds : 5;
  box->elapsed_ = 0;
  box->finished_ = false;
  box->clicked_ = false;
  box->outcome_ = std::move(outcome);
  const Creative& c = CREATIVES[box->creative_];
  box->background->color = c.sky;
  box->ball->SetSprite(c.ball);
  box->txtTitle->SetText(engine::Localization::Get(c.titleKey));
  box->txtTagline->SetText(engine::Localization::Get(c.taglineKey));
  box->btnSkip->SetActive(true);
  box->btnClose->SetActive(false);
  box->txtDone->gameObject()->SetActive(false);
  box->OnCloseBox = [h = engine::Handle<VideoAdOverlay>(box)] {
    if (auto* b = h.Get()) b->Closed();
  };
  // The game stands still while the video plays.
  box->timeScaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  // Places everything for time 0, so the first visible frame does not show the previous video's
  // end.
  box->Animate();
  return box;
}

void VideoAdOverlay::OnStart() {
  if (popupCanvas) popupCanvas->SetSortingOrder(SORTING_ORDER);
}

void VideoAdOverlay::Update() {
  // Time keeps running after the end so the clip goes on moving behind the close button, while
  // Finish is not called again.
  if (finished_) {
    Animate();
    elapsed_ += engine::Time::unscaledDeltaTime();
    return;
  }
  elapsed_ += engine::Time::unscaledDeltaTime();
  // Finish comes before Animate so the countdown label changes to the reward text in the same
  // frame.
  if (elapsed_ >= length_) Finish();
  Animate();
}

void VideoAdOverlay::Animate() {
  double t = elapsed_;
  // The ball rolls left to right and bounces; the coins fall and turn.
  float x = static_cast<float>(-760 + std::fmod(t * 340.0, 1520.0));
  // The bounce runs between -210 and 90, one hop taking about a second. The horizontal run above
  // wraps after 1520 units, about 4.5 seconds.
  float y = static_cast<float>(-210 + std::abs(std::sin(t * 3.2)) * 300);
  ball->rectTransform()->SetAnchoredPosition({x, y});
  ball->transform().SetLocalRotation(static_cast<float>(std::fmod(-t * 300.0, 360.0)));
  auto* coinRoot = coins.Get();
  for (int i = 0; coinRoot && i < coinRoot->transform().childCount(); ++i) {
    auto& ct = *coinRoot->transform().GetChild(i);
    float cx = -820.f + i * 270.f;
    // Each coin has its own speed and head start, so they do not fall in a row: at time 0 coin 0
    // is at 480 and coin 2 at 480 - 280 = 200. The wrap at 860 sends a coin back to the top.
    float cy = static_cast<float>(480 - std::fmod(t * (150.0 + i * 23.0) + i * 140.0, 860.0));
    ct.gameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({cx, cy});
    // The width swings between a quarter and full size, which looks like turning without the coin
    // vanishing edge-on.
    float s = static_cast<float>(std::abs(std::cos(t * 2.5 + i)));
    ct.SetLocalScale({0.25f + 0.75f * s, 1});
  }
  // Clamped because elapsed_ passes length_ after the end. The label rounds up, so 4.2 seconds
  // left reads 5.
  double left = std::max(0.0, length_ - elapsed_);
  progress->SetFillAmount(static_cast<float>(std::min(1.0, elapsed_ / length_)));
  txtCountdown->SetText(finished_ ? engine::Localization::Get("video_ad_reward_ready")
                                  : engine::Localization::Get("video_ad_countdown",
                                                                 {{"seconds", std::to_string(static_cast<int>(std::ceil(left)))}}));
}

void VideoAdOverlay::Clicked() {
  if (clicked_) return;
  // Set before the callback, so a tap arriving during it is not counted twice.
  clicked_ = true;
  if (outcome_.clicked) outcome_.clicked();
}

void VideoAdOverlay::Finish() {
  // The reward is granted here, not on closing, so how the box is closed afterwards cannot take it
  // away.
  finished_ = true;
  btnSkip->SetActive(false);
  btnClose->SetActive(true);
  txtDone->gameObject()->SetActive(true);
  if (outcome_.rewarded) outcome_.rewarded();
}

void VideoAdOverlay::Closed() {
  // Game time is restored before the callback, so that code runs at the earlier speed. The outcome
  // is emptied first as well; clearing it afterwards would wipe one stored during the call.
  engine::Time::SetTimeScale(timeScaleBefore_);
  auto closed = std::move(outcome_.closed);
  outcome_ = {};
  if (closed) closed();
}

void VideoAdOverlay::RegisterTemplate() {
  RegisterBoxTemplate(PATH, [] {
    using engine::Vec2;
    auto f = kit::BuildBoxFrame("VideoAd", "", {1920, 1080}, false, SORTING_ORDER);
    auto* box = f.root->AddComponent<VideoAdOverlay>();
    box->isAnim = false;
    f.backdrop->color = engine::Color{0, 0, 0, 1};
    f.panel->SetAnchoredPosition({0, 0});  // edge to edge
    // The clip: sky, ground, coins, the ball, the title.
    auto* sky = kit::MakeImage(f.body, "VideoClip", "ui_white", {0, 0}, {1920, 1080});
    box->background = sky;
    // A tap on the clip is the advertiser's call to action: counted once per video.
    sky->raycastTarget = true;
    kit::Bind(sky->gameObject()->AddComponent<engine::Button>(), [h = engine::Handle<VideoAdOverlay>(box)] {
      if (h) h->Clicked();
    });
    auto* ground = kit::MakeImage(f.body, "Ground", "ui_white", {0, -430}, {1920, 220});
    ground->color = CREATIVES[0].ground;
    auto* coinRoot = kit::Node("Coins", f.body, {0, 0}, {1920, 1080});
    for (int i = 0; i < COIN_COUNT; ++i) kit::MakeIcon(coinRoot, "Coin" + std::to_string(i), kit::IconKind::Coin, {0, 0}, 90);
    box->coins = coinRoot;
    box->ball = kit::MakeImage(f.body, "Ball", CREATIVES[0].ball, {0, -210}, {220, 220});
    box->txtTitle = kit::MakeText(f.body, "TxtTitle", "", {0, 300}, {1500, 140}, 96, engine::Color{1, 1, 1, 1}, true, 4);
    box->txtTagline =
        kit::MakeText(f.body, "TxtTagline", "", {0, 190}, {1500, 80}, 48, engine::Color{1, 1, 1, 1}, true, 3);
    box->txtDone = kit::MakeText(f.body, "TxtDone", engine::Localization::Get("video_ad_reward_earned"), {0, 40},
                                 {1200, 110}, 72, kit::TextYellow(), true, 4);
    // Top bar: who serves it and the countdown.
    auto* bar = kit::MakeImage(f.body, "TopBar", "ui_white", {0, 495}, {1920, 90});
    bar->color = engine::Color{0, 0, 0, 0.45f};
    kit::MakeText(f.body, "TxtSponsored", engine::Localization::Get("video_ad_sponsored"), {-700, 495}, {480, 70}, 36,
                  engine::Color{1, 1, 1, 0.9f}, false);
    box->txtCountdown =
        kit::MakeText(f.body, "TxtCountdown", "", {0, 495}, {700, 70}, 44, engine::Color{1, 1, 1, 1}, true, 2);
    // The progress of the clip along the bottom edge.
    auto* track = kit::MakeImage(f.body, "ProgressTrack", "ui_white", {0, -528}, {1920, 24});
    track->color = engine::Color{0, 0, 0, 0.5f};
    auto* fill = kit::MakeImage(f.body, "Progress", "ui_white", {0, -528}, {1920, 24});
    fill->color = kit::TextYellow();
    fill->type = engine::Image::Type::Filled;
    box->progress = fill;
    auto* skip = kit::MakeButton(f.body, "BtnSkip", engine::Localization::Get("video_ad_close_no_reward"),
                                 kit::ButtonStyle::Secondary, "", {600, 385}, {640, 110});
    // Skip and close both just call Close; what differs is whether Finish has already run.
    kit::Bind(skip, [h = engine::Handle<VideoAdOverlay>(box)] {
      if (h) h->Close();
    });
    box->btnSkip = skip->gameObject();
    auto* close = kit::MakeButton(f.body, "BtnClose", engine::Localization::Get("video_ad_close"),
                                  kit::ButtonStyle::Primary, "", {0, -110}, {440, 140});
    kit::Bind(close, [h = engine::Handle<VideoAdOverlay>(box)] {
      if (h) h->Close();
    });
    box->btnClose = close->gameObject();
    box->mainPanel = f.panel;
    return f.root;
  });
}

}  // namespace game
