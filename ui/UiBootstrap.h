#pragma once
// Registers the UI with the engine: the kit's art, every built box template,
// the effect templates, the scene forms (scene 1 holds the world map's form
// until the map screen exists; UiStage is the neutral scene) and the pause
// box behind the level controller's requests. Call after RegisterGame().
namespace game {
void RegisterUi();
/// Makes sure the box controller exists (so the back key works from the first frame).
void StartUi();
}  // namespace game
