#pragma once
// MapHide: a cover over a hidden area that fades away while the ball is
// inside the area and comes back at once when it leaves.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MapHide : public engine::Component {
 public:
  /// The cover's opacity (its shape renderer's alpha).
  float alpha = 1;
  bool startShowMap = false;
  engine::Handle<engine::GameObject> posCheckL, posCheckR, posCheckT, posCheckB;
  engine::Handle<engine::GameObject> maskHideMap;
  engine::Handle<engine::GameObject> arrow;

  /// Every physics step: fade while the ball is inside, restore when it leaves.
  void FixedUpdate() override;
  /// The leaving step's colour change, without touching startShowMap.
  void CloseMap();

 private:
  bool fading_ = false;
};

}  // namespace game
