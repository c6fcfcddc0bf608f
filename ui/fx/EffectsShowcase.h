#pragma once
// A designer's box that plays every UI effect on a loop (--box Effects): the
// chasing and flashing lights, the coin fly-out, the coin burst, the praise
// banner, the spinner with its countdown and the lightning blink.
#include "ui/BaseBox.h"

namespace game {

class EffectsShowcase : public BaseBox {
 public:
  static EffectsShowcase* Create();
  void OnStart() override;
  std::string ClassName() const override { return "Effects"; }
};

}  // namespace game
