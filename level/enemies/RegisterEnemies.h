#pragma once
namespace game {

/// The walking and rolling enemy classes of the level catalogue.
void RegisterEnemyElements();

}  // namespace game
