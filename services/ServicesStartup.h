#pragma once
// Creates the persistent services object of the first scene: the publisher
// SDK's components (dispatcher first) and the start-up sequence. Call once,
// after the data dir and the store are open and scene 0 is loaded.
namespace engine {
class GameObject;
}

namespace game {

engine::GameObject* StartServices();
/// Registers the ads mediation controller with the SDK and the start-up
/// sequence (once; StartServices does it too).
void RegisterAdsMediation();

}  // namespace game
