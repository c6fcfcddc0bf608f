#pragma once
// Gives the button on the same object its click sound.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ButtonClickSoundController : public engine::Component {
 public:
  /// Once, when the object first becomes active: hooks "ClickSound" to the
  /// object's button, if it has one.
  void Awake() override;

 private:
  engine::Subscription click_;
};

}  // namespace game
