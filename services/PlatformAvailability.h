#pragma once
// PlatformAvailability: enables the referenced component only on the platform
// it was made for. This build counts as Android (the next target), so the
// component is enabled exactly when `android` is set; `ios` has no effect.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PlatformAvailability : public engine::Component {
 public:
  engine::Handle<engine::Component> component;
  bool android = false;
  bool ios = false;

  /// At creation: enable or disable the referenced component.
  void Awake() override {
    if (auto* c = component.Get()) c->SetEnabled(android);
  }
};

}  // namespace game
