#pragma once

namespace game {

/// Adds the moving platforms, force elements and hazards to the level catalogue.
void RegisterMechanismElements();

}  // namespace game
