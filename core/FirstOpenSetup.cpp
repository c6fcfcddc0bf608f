/*
 * Records each launch and, when no first-open time is stored, seeds the new player's store.
 */
#include "core/FirstOpenSetup.h"

#include "core/Constants.h"
#include "core/GameData.h"

namespace game {

bool FirstOpenSetup::Run(const engine::DateTime& now) {
  GameData::SetLastOpened(now);
  if (!GameData::IsFirstOpen()) return false;
  GameData::SetLife(Constants::DEFAULT_LIFE);
  GameData::ClaimCharacter(ResourceDetail::CharacterColor);
  GameData::SetSelectedCharacter(ResourceDetail::CharacterColor);
  GameData::ClaimCharacter(ResourceDetail::CharacterHalloween);
  // Written last: IsFirstOpen looks for this key, so an interrupted setup runs again.
  GameData::SetFirstOpenTime(now);
  return true;
}

}  // namespace game
