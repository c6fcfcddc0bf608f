#pragma once
// Registers the game's scenes and templates with the engine. Called once by
// the executable (and by tests that run the whole game) before scene 0 loads.
namespace game {
void RegisterGame();
}  // namespace game
