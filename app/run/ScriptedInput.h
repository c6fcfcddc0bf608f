#pragma once
// ScriptedInput: plays an input script through the play input path: each
// event is queued at the start of its physics step and applied there, before
// the ball moves, exactly as a live press would be.
#include "app/run/InputScript.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ScriptedInput : public engine::Component {
 public:
  InputScript script;

  /// At creation: joins the step input.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Step(long step);
  size_t next_ = 0;
  engine::Subscription source_;
};

}  // namespace game
