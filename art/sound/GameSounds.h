#pragma once
// The game's synthesised sounds and world tunes (game content), registered into
// the engine's sound registry. Called once at start-up, before audio starts
// (and by tests that play the game's sounds); calling it again changes nothing.
namespace art {
void RegisterSounds();
}  // namespace art
