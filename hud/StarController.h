#pragma once
// StarController: the star reveal of the end-of-level screens; earned stars
// light up one after another, 0.7 s apart.
#include <array>

#include "engine/core/Component.h"

namespace game {

class StarController : public engine::Component {
 public:
  /// Per star: coloured (not grey) and its particle burst playing.
  std::array<bool, 3> coloured{};
  std::array<bool, 3> particlesPlaying{};

  /// First frame: every particle system stopped.
  void Start() override;
  void SetStar(int star);
};

}  // namespace game
