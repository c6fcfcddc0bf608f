#pragma once
// ScriptedInput: plays an input script into the HUD buttons, each event at the
// start of its physics step. Created before the ball, so within a step the
// buttons change before the ball moves.
#include "app/run/InputScript.h"
#include "engine/core/Component.h"

namespace game {

class ScriptedInput : public engine::Component {
 public:
  InputScript script;

  /// Every physics step: the events of this step, in order.
  void FixedUpdate() override;

 private:
  size_t next_ = 0;
};

}  // namespace game
