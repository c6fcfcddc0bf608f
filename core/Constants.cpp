#include "core/Constants.h"

#include "engine/ui/Localization.h"

namespace game {

std::string Constants::TERMS::DOUBLE_ALL_COIN_PICKUP() { return engine::Localization::Get(DOUBLE_ALL_COIN_PICKUP_TERM); }

}  // namespace game
