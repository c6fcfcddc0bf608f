#pragma once
// ScriptedAdsMediation: an ad network that plays a script, for headless runs
// and tests. Its answers come on its own worker thread, as a vendor network's
// do, at moments measured on the engine's unscaled clock: every frame the
// controller passes the clock in (Tick) and waits until the worker has given
// every answer that was due, so a run is the same frame for frame.
//
// (The clock hand-shake is AdNetworkWorker's.)
//
// The script (a JSON object; every field optional):
//   {"network": "ScriptedNetwork",           network name of the loaded videos
//    "ad_unit": "scripted_rewarded",         ad-unit id in the revenue records
//    "revenue": 0.012,                       USD per paid impression
//    "load": ["loaded", {"result": "failed", "delay": 1.5}, ...],
//    "show": ["reward_close", "close", "display_failed", ...],
//    "load_delay": 0.25, "show_delay": 0.5}  default delays in seconds
// Load answers: "loaded" or "failed"; show answers: "reward_close" (reward,
// then close), "close" (closed without the reward) or "display_failed". Each
// entry is a name or {"result", "delay"}; the last entry repeats for ever.
// A shown video (reward_close or close) is one paid impression.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ZentrofaFoundation/Ads/AdNetworkWorker.h"
#include "ZentrofaFoundation/Ads/BaseAdsMediation.h"
#include "engine/platform/Json.h"

namespace ZentrofaFoundation {

class ScriptedAdsMediation : public BaseAdsMediation {
 public:
  enum class LoadResult { Loaded, Failed };
  enum class ShowResult { RewardClose, CloseOnly, DisplayFailed };
  template <typename R>
  struct Step {
    R result;
    double delay;
  };
  struct Script {
    std::string network = "ScriptedNetwork";
    std::string adUnit = "scripted_rewarded";
    double revenue = 0.012;
    std::vector<Step<LoadResult>> load{{LoadResult::Loaded, 0.25}};
    std::vector<Step<ShowResult>> show{{ShowResult::RewardClose, 0.5}};
  };

  /// Reads a script; nothing (and a message naming the field) if it is malformed.
  static std::optional<Script> Parse(const engine::Json& json, std::string& error);
  static std::optional<Script> ReadFile(const std::string& path, std::string& error);

  explicit ScriptedAdsMediation(Script script);
  ~ScriptedAdsMediation() override;

  std::string AdPlatform() const override { return "Scripted"; }
  bool IsRewardedAdsAvailable() override;
  void Init() override;
  void LoadRewardedAds() override;
  void ShowRewardedAds(const std::string& placement) override;
  void Tick(double unscaledNow) override;

  /// Unscaled times at which loads were requested (main thread).
  const std::vector<double>& LoadRequestTimes() const { return loadRequests_; }
  int ShowRequests() const { return showRequests_; }

 private:
  template <typename R>
  static const Step<R>& Pick(const std::vector<Step<R>>& steps, size_t index) {
    return steps[index < steps.size() ? index : steps.size() - 1];
  }

  const Script script_;
  std::vector<double> loadRequests_;
  int showRequests_ = 0;
  size_t loadIndex_ = 0, showIndex_ = 0;

  std::mutex mutex_;
  bool ready_ = false;  // a loaded video waits
  AdNetworkWorker worker_;
};

}  // namespace ZentrofaFoundation
