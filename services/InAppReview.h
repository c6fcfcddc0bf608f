#pragma once
// In-app review. InAppReviewService asks the platform's review manager for a
// review ticket once per initialisation; StartReview launches the review with
// it and falls back to the store page when there is no ticket or the launch
// fails, so a second request opens the store. On the desktop the review
// manager is simulated: its prompt is a box the UI installs, and "opening"
// the store page writes an opened-URL record ("opened_urls.jsonl" in the data
// dir: one {"url", "at"} per line). InAppReviewController forwards to the
// service; AskAttController is the tracking-permission check, which on this
// platform has nothing to ask and finishes at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class InAppReviewService : public engine::Component {
 public:
  static constexpr const char* OBJECT_NAME = "InAppReviewService";
  static constexpr const char* URL_FILE = "opened_urls.jsonl";
  /// The simulated review prompt: show it, then call done(ok) once it is gone.
  using ReviewPrompt = std::function<void(std::function<void(bool ok)> done)>;

  /// The service, created (on its own persistent object) on first use.
  static InAppReviewService& Instance();
  static void SetReviewPrompt(ReviewPrompt prompt);
  /// The store page of this application (market link by package id).
  static std::string StorePageUrl();
  /// Every URL opened so far (read back from the record).
  static std::vector<std::string> OpenedUrls();

  /// Creates the review manager and requests a ticket (once per initialisation).
  void Init();
  void StartReview();
  void OpenGooglePlay();
  bool Requesting() const { return _requesting; }
  bool HasTicket() const { return _playReviewInfo.has_value(); }

  void OnDestroy() override;

 private:
  engine::Routine RequestFlow();
  engine::Routine Review();
  bool _reviewManager = false;
  std::optional<int> _playReviewInfo;
  bool _requesting = false;
  int nextTicket_ = 1;
};

class InAppReviewController : public engine::Component {
 public:
  void Start() override;
  void StartReview();
};

class AskAttController : public engine::Component {
 public:
  std::function<void()> askAttFinished, askOpenSettings;
  void CheckAndShowATTPopup(std::function<void()> finished, std::function<void()> openSettings);

 private:
  engine::Routine Check();
};

}  // namespace game
