/*
 * Holds one energy value and derives the fill and the step images from it. UpdateEnergy charges
 * it, LoseEnergy spends it, and UpdateSelectedCharacterAnim follows a change of character; all
 * three finish with Normalise and RefreshImages so that the picture matches the value.
 */
#include "play/SkillUI.h"

#include "level/Attempt.h"

#include "play/AbilityHolder.h"

namespace game {

void SkillUI::Awake() {
  if (!instance) instance = this;
  // A character lent for the level shows in the gauge.
  lent_ = Attempt::characterLent().Subscribe([this] {
    if (instance == this) UpdateSelectedCharacterAnim();
  });
}

void SkillUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SkillUI::Start() {
  curEnergy = static_cast<float>(minEnergy);
  // Set here as well because the call below returns early while the component is disabled.
  processEnergy = static_cast<float>(minEnergy) / static_cast<float>(maxEnergy);
  UpdateSelectedCharacterAnim();
}

void SkillUI::UpdateSelectedCharacterAnim() {
  if (!enabled()) return;
  std::string skin = AbilityHolder::SelectedSkin();
  skeletonGraphic = skin;
  chuckBolt = skin == AbilityHolder::SKIN_CHUCK_BOLT;
  frozenPrincess = skin == AbilityHolder::SKIN_FROZEN_PRINCESS;
  // A character with neither gauge loses the charge; a change between the two keeps it.
  if (!chuckBolt && !frozenPrincess) {
    curEnergy = static_cast<float>(minEnergy);
    isFullEnergy = false;
  }
  processEnergy = Normalise();
  RefreshImages();
}

void SkillUI::UpdateEnergy(float amount) {
  if (isFullEnergy) return;
  curEnergy += amount;
  if (curEnergy > static_cast<float>(maxEnergy)) {
    curEnergy = static_cast<float>(maxEnergy);
    isFullEnergy = true;
  }
  processEnergy = Normalise();
  RefreshImages();
}

void SkillUI::LoseEnergy(float amount) {
  // Only a full gauge can be spent: 100 less 30 leaves 70, and the next call does nothing until it
  // is full again. The exact comparison works because UpdateEnergy clamps to maxEnergy.
  if (curEnergy != static_cast<float>(maxEnergy) || curEnergy - amount < 0) return;
  curEnergy -= amount;
  isFullEnergy = false;
  processEnergy = Normalise();
  RefreshImages();
}

void SkillUI::RefreshImages() {
  int step = -1;
  if (curEnergy >= 0 && curEnergy < 50) step = 0;
  else if (curEnergy >= 50 && curEnergy < 75) step = 1;
  else if (curEnergy >= 75 && curEnergy < 100) step = 2;
  else if (curEnergy == 100) step = 3;
  if (step < 0) return;
  for (int i = 0; i < 4; ++i) imageChuck[static_cast<size_t>(i)] = imageFrozen[static_cast<size_t>(i)] = i == step;
  if (step == 3) ++fullEffects;
}

}  // namespace game
