#pragma once
// A designer's box with every piece of the UI kit (--box UiKit): the button
// styles (the disabled one really refuses clicks), price tags, counters,
// toggles, tabs and every icon.
#include "ui/BaseBox.h"

namespace game {

class KitShowcase : public BaseBox {
 public:
  static KitShowcase* Create();
  std::string ClassName() const override { return "UiKit"; }
};

}  // namespace game
