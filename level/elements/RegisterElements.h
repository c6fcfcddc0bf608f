#pragma once
// Entry point of the pickups, props, enemies, abilities and items: adds their
// classes to the level catalogue, their art and templates, and attaches the
// ability holder, skill gauge and item user to every gameplay scene.
namespace game {

/// Safe to call more than once (tests call it after every engine reset).
void RegisterContent();

/// The pickup and prop classes of the level catalogue.
void RegisterPickupElements();

}  // namespace game
