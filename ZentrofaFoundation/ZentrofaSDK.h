#pragma once
// ZentrofaSDK: the publisher SDK's entry, on a persistent object of the first
// scene. At creation it attaches the SDK's long-lived components (dispatcher,
// REST client, then what other modules registered: update and ads
// controllers), records the first launch, applies the cached runtime ad
// settings and, if they are more than an hour old, downloads fresh ones.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace ZentrofaFoundation {

class ZentrofaSDK : public engine::Component {
 public:
  /// Whether the runtime ad settings are settled for this launch (fresh,
  /// cached or given up).
  static bool IsRuntimeApiLoaded() { return isRuntimeApiLoaded_; }

  /// Components attached after the REST client, in registration order (the
  /// in-app update controller, then the ads mediation controller).
  static void RegisterAttachment(std::function<void(engine::GameObject&)> attach);

  static constexpr double REFRESH_AFTER_SECONDS = 3600;
  static constexpr double DOWNLOAD_TIMEOUT_SECONDS = 3;

  /// At creation: the whole start of the SDK.
  void Awake() override;

  static void ResetForTests() { isRuntimeApiLoaded_ = false; }

 private:
  engine::Routine LoadDynamicData();
  static std::vector<std::function<void(engine::GameObject&)>>& Attachments();
  static inline bool isRuntimeApiLoaded_ = false;
};

}  // namespace ZentrofaFoundation
