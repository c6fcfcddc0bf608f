/*
 * Holds the single registered HUD pointer, null until one is set.
 */
#include "play/LevelHud.h"

namespace game {
namespace {
LevelHud* g_hud = nullptr;
}  // namespace

LevelHud* LevelHud::Current() { return g_hud; }
void LevelHud::SetCurrent(LevelHud* hud) { g_hud = hud; }

}  // namespace game
