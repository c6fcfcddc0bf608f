/*
 * Keeps the first awakened object as the shared instance and flags which of three images fits the
 * item's character skin. A missing character or any other skin leaves all three off and `visible`
 * false.
 */
#include "level/elements/Energy.h"

#include "core/Constants.h"
#include "core/DataHolder.h"

namespace game {

void Energy::Awake() {
  if (!instance) instance = this;
}

void Energy::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Energy::UpdateImageCharacter() {
  imageCharacter = {false, false, false};
  const CharacterInfo* info = DataHolder::Instance().GetCharacter(resourceItem.detail);
  std::string skin = info ? info->skinName : "";
  visible = true;
  if (skin == Constants::SKIN_CHUCK_BOLT) imageCharacter[0] = true;
  else if (skin == Constants::SKIN_FROZEN_PRINCESS) imageCharacter[1] = true;
  else if (skin == Constants::SKIN_LITTLE_ANGEL) imageCharacter[2] = true;
  else visible = false;
}

}  // namespace game
