#pragma once
// BoomGuyRangeCheck: marks the range object of a walking bomb; it has no
// behaviour of its own (the walker tests its range with an overlap query).
#include "engine/core/Component.h"

namespace game {

class BoomGuy;

class BoomGuyRangeCheck : public engine::Component {
 public:
  BoomGuy* boomGuy = nullptr;
};

}  // namespace game
