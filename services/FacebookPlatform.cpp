/*
 * Answers a given callback before returning, and no login succeeds, even when the platform is
 * initialised.
 */
#include "services/FacebookPlatform.h"

#include "ZentrofaFoundation/AnalyticsLog.h"

namespace game {

void FacebookPlatform::Init(InitDelegate onInit, HideUnityDelegate onHide) {
  hide_ = std::move(onHide);
  // Copies availability before onInit runs, so the callback can read the result; a later
  // SetAvailable counts from the next Init.
  initialized_ = available_;
  if (onInit) onInit();
}

void FacebookPlatform::ActivateApp() { ZentrofaFoundation::AnalyticsLog::Append("social_activate_app", engine::Json::object()); }

void FacebookPlatform::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                                std::function<void(bool, const std::string&)> done) {
  if (!done) return;
  if (!initialized_) done(false, "not available");
  else done(false, "login cancelled");
}

}  // namespace game
