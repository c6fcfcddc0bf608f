#pragma once
// SDKInitializer: brings the outside services up one per frame so no frame of
// the loading screen stalls: attribution, Firebase (with remote config), the
// social platform, one quiet frame, then rewarded video. Nothing waits for a
// service to finish starting; each reports readiness through its manager.
// Each step is also recorded in the analytics log ("startup_step").
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class SDKInitializer : public engine::Component {
 public:
  static inline SDKInitializer* instance = nullptr;
  /// Read by the home screen before it starts the consent flow; nothing sets it.
  static inline bool isConsentStarted = false;

  void InitializeMMP();
  void InitializeFirebase();
  void InitializeFacebook();
  void InitCallback();

  /// Starts rewarded video (the ads controller registers itself here).
  static void SetRewardedAdsStarter(std::function<void()> start) { RewardedStarter() = std::move(start); }

  /// At creation: becomes the instance.
  void Awake() override;
  /// First frame: starts the sequence.
  void Start() override;
  /// At destruction: stops being the instance.
  void OnDestroy() override;

 private:
  static std::function<void()>& RewardedStarter();
  engine::Routine Sequence();
  static void Record(const char* step);
};

}  // namespace game
