/*
 * Plays haptic presets, reading the player's setting at each call so a change applies from the
 * next one.
 */
#include "core/Vibration.h"

#include "core/GameData.h"
#include "engine/audio/Haptics.h"

namespace game {

void Vibration::SetVibration() {
  if (GameData::VibrationEnabled()) engine::Haptics::Play(engine::HapticPreset::Failure);
}

void Vibration::VibrateLight() {
  if (GameData::VibrationEnabled()) engine::Haptics::Play(engine::HapticPreset::LightImpact);
}

}  // namespace game
