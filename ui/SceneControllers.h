#pragma once
// The scene forms of the back key with no box open (BaseScene; the world
// map's is WorldMapController in ui/map/, which rebuilds scene 1 on the home screen): the home screen does nothing (and asks for 60 frames a
// second on its first frame). The gameplay form is the HUD (UIGameController),
// which pauses. UiStage is the neutral scene that --box and UI scripts start
// in: a backdrop and the home form, so nothing but the boxes reacts.
#include "core/BaseScene.h"

namespace game {

class MainHomeController : public BaseScene {
 public:
  void Start() override;
  void OnEscapeWhenStackBoxEmpty() override {}
};

struct UiStage {
  static constexpr int BUILD_INDEX = 91;
  static void Build();
};

}  // namespace game
