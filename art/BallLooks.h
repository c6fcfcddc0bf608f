#pragma once
// The looks of the default ball and of the characters with a skill, registered
// into the engine's ball skins before the character table's looks (which may
// replace them). Any other "ball_..." name gets a look derived from its name.
namespace game {

void RegisterBallLooks();

}  // namespace game
