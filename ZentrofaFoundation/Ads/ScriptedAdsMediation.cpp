/*
 * Replays a JSON script as an ad network, so load and show results and their delays are fixed in
 * advance. Parse checks the script and fills gaps with defaults; each load or show request then
 * takes the next step of its own list and schedules the result on worker_. The worker raises the
 * events, and ready_, shared with the main thread, is guarded by mutex_.
 */
#include "ZentrofaFoundation/Ads/ScriptedAdsMediation.h"

#include <algorithm>
#include <map>

namespace ZentrofaFoundation {
namespace {

// Reads one list of steps, each a bare result name or an object with its own delay. With a default
// delay of 0.25, ["failed", {"result": "loaded", "delay": 1}] gives a failure after 0.25 s, then a
// load after 1 s.
template <typename R>
bool ParseSteps(const engine::Json& json, const char* field, double defaultDelay, const std::map<std::string, R>& names,
                std::vector<ScriptedAdsMediation::Step<R>>& out, std::string& error) {
  if (!json.contains(field)) {
    // Without the field, the steps already in `out` stay and only take on the default delay.
    for (auto& s : out) s.delay = defaultDelay;
    return true;
  }
  const engine::Json& list = json[field];
  if (!list.is_array() || list.empty()) {
    error = std::string(field) + ": expected a non-empty list";
    return false;
  }
  // The built-in steps are replaced, not extended. An error further down leaves `out` half filled,
  // which is harmless as Parse then discards the whole script.
  out.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::Json& e = list[i];
    std::string where = std::string(field) + "[" + std::to_string(i) + "]";
    std::string name;
    double delay = defaultDelay;
    if (e.is_string()) name = e.get<std::string>();
    else if (e.is_object() && e.contains("result") && e["result"].is_string()) {
      name = e["result"].get<std::string>();
      if (e.contains("delay")) {
        if (!e["delay"].is_number() || e["delay"].get<double>() < 0) {
          error = where + ".delay: expected seconds (a number, 0 or more)";
          return false;
        }
        delay = e["delay"].get<double>();
      }
    } else {
      error = where + ": expected a result name or {\"result\": NAME, \"delay\": SECONDS}";
      return false;
    }
    auto it = names.find(name);
    if (it == names.end()) {
      error = where + ": unknown result '" + name + "' (expected";
      for (auto& [n, r] : names) error += " " + n;
      error += ")";
      return false;
    }
    out.push_back({it->second, delay});
  }
  return true;
}

// A missing field is a success that leaves `out` at the caller's default; ReadText follows the
// same rule.
bool ReadDelay(const engine::Json& json, const char* field, double& out, std::string& error) {
  if (!json.contains(field)) return true;
  if (!json[field].is_number() || json[field].get<double>() < 0) {
    error = std::string(field) + ": expected seconds (a number, 0 or more)";
    return false;
  }
  out = json[field].get<double>();
  return true;
}

bool ReadText(const engine::Json& json, const char* field, std::string& out, std::string& error) {
  if (!json.contains(field)) return true;
  if (!json[field].is_string() || json[field].get<std::string>().empty()) {
    error = std::string(field) + ": expected a non-empty text";
    return false;
  }
  out = json[field].get<std::string>();
  return true;
}

}  // namespace

std::optional<ScriptedAdsMediation::Script> ScriptedAdsMediation::Parse(const engine::Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "expected a JSON object";
    return std::nullopt;
  }
  Script s;
  double loadDelay = 0.25, showDelay = 0.5;
  // The delays must be read before the step lists, which use them as defaults wherever a step
  // names none.
  if (!ReadText(json, "network", s.network, error) || !ReadText(json, "ad_unit", s.adUnit, error) ||
      !ReadDelay(json, "load_delay", loadDelay, error) || !ReadDelay(json, "show_delay", showDelay, error))
    return std::nullopt;
  if (json.contains("revenue")) {
    if (!json["revenue"].is_number() || json["revenue"].get<double>() < 0) {
      error = "revenue: expected USD per impression (a number, 0 or more)";
      return std::nullopt;
    }
    s.revenue = json["revenue"].get<double>();
  }
  static const std::map<std::string, LoadResult> loads = {{"loaded", LoadResult::Loaded}, {"failed", LoadResult::Failed}};
  static const std::map<std::string, ShowResult> shows = {{"reward_close", ShowResult::RewardClose},
                                                          {"close", ShowResult::CloseOnly},
                                                          {"display_failed", ShowResult::DisplayFailed}};
  if (!ParseSteps(json, "load", loadDelay, loads, s.load, error) ||
      !ParseSteps(json, "show", showDelay, shows, s.show, error))
    return std::nullopt;
  // Unknown keys are refused, so a misspelt "laod" is reported instead of silently running the
  // default steps.
  for (const auto& item : json.items()) {
    static const char* known[] = {"network", "ad_unit", "revenue", "load", "show", "load_delay", "show_delay"};
    const std::string key = item.key();
    if (std::none_of(std::begin(known), std::end(known), [&](const char* n) { return key == n; })) {
      error = key + ": unknown field";
      return std::nullopt;
    }
  }
  return s;
}

std::optional<ScriptedAdsMediation::Script> ScriptedAdsMediation::ReadFile(const std::string& path, std::string& error) {
  auto json = engine::JsonUtil::ReadFile(path, error);
  if (!json) return std::nullopt;
  auto s = Parse(*json, error);
  // The path is added to Parse errors only; an error from reading the file is passed on as it
  // came.
  if (!s) error = path + ": " + error;
  return s;
}

ScriptedAdsMediation::ScriptedAdsMediation(Script script) : script_(std::move(script)) {}

// Stop joins the worker while the script, mutex and flag its jobs use still exist.
ScriptedAdsMediation::~ScriptedAdsMediation() { worker_.Stop(); }

void ScriptedAdsMediation::Init() { worker_.Start(); }

bool ScriptedAdsMediation::IsRewardedAdsAvailable() {
  std::lock_guard lock(mutex_);
  return ready_;
}

void ScriptedAdsMediation::LoadRewardedAds() {
  // Records the clock of the last Tick, so requests within one frame get the same time.
  loadRequests_.push_back(worker_.Now());
  const auto& step = Pick(script_.load, loadIndex_++);
  // The result is copied into the job, which runs later on the worker's thread.
  worker_.Schedule(step.delay, [this, result = step.result] {
    if (result == LoadResult::Loaded) {
      {
        // Released before RaiseLoaded, so a subscriber may ask IsRewardedAdsAvailable, which locks
        // the same mutex.
        std::lock_guard lock(mutex_);
        ready_ = true;
      }
      RaiseLoaded(script_.network);
    } else {
      RaiseLoadFailed();
    }
  });
}

void ScriptedAdsMediation::ShowRewardedAds(const std::string& placement) {
  SetCurrentRewardedPlacement(placement);
  ++showRequests_;
  bool had;
  {
    std::lock_guard lock(mutex_);
    had = ready_;
    ready_ = false;  // the loaded video is used up by this show
  }
  // A show with nothing loaded still uses up a step and keeps its delay; only the result is
  // overridden to DisplayFailed.
  const auto& step = Pick(script_.show, showIndex_++);
  ShowResult result = had ? step.result : ShowResult::DisplayFailed;
  worker_.Schedule(step.delay, [this, result, placement] {
    if (result == ShowResult::DisplayFailed) {
      RaiseDisplayFailed();
      return;
    }
    // One job reports impression, reward and close in that order, so the reward is raised before
    // the close. A CloseOnly step still counts as a paid impression; a failed display does not.
    ReportPaidImpression("scripted_sdk", script_.network, script_.adUnit, "REWARDED", script_.revenue, placement);
    if (result == ShowResult::RewardClose) RaiseRewardReceived();
    RaiseClosed();
  });
}

void ScriptedAdsMediation::Tick(double unscaledNow) { worker_.Tick(unscaledNow); }

}  // namespace ZentrofaFoundation
