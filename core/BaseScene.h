#pragma once
// BaseScene: the base of the three scene controllers (the gameplay HUD, the
// world map, the home screen). The popup framework calls
// OnEscapeWhenStackBoxEmpty when the back key is pressed with no popup open.
#include "engine/core/Component.h"

namespace game {

class BaseScene : public engine::Component {
 public:
  virtual void OnEscapeWhenStackBoxEmpty() = 0;
};

}  // namespace game
