#pragma once
// Energy: the badge that shows which charging skill a character offers (bolt,
// frost or wings) next to a character reward; plain data for the HUD to draw.
#include <array>

#include "core/ResourceItem.h"
#include "engine/core/Component.h"

namespace game {

class Energy : public engine::Component {
 public:
  static inline Energy* instance = nullptr;

  float processEnergy = 0;
  bool energyEmpty = false;
  ResourceItem resourceItem;
  std::array<bool, 3> imageCharacter{};  // bolt, frost, wings
  bool visible = true;

  /// At creation: the first badge becomes the instance.
  void Awake() override;
  void OnDestroy() override;

  void UpdateImageCharacter();
};

}  // namespace game
