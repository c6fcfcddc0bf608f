#pragma once
// Entry point of the pickups and props: adds their classes to the level
// catalogue, their art and templates ("Item/Coin", "Fx/fxCoins"). The enemies
// register themselves (level/enemies), and the game's bootstrap gives each
// gameplay scene its ability holder, skill gauge and item user.
namespace game {

/// Safe to call more than once (tests call it after every engine reset).
void RegisterContent();

/// The pickup and prop classes of the level catalogue.
void RegisterPickupElements();
/// The revive point and the hidden-area cover.
void RegisterMarkerElements();

}  // namespace game
