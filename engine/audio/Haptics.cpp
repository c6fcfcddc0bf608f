/*
 * Plays a preset by looking up its fixed motor pattern, sending it to the game controllers SDL has
 * open, and recording it in one function-local static state. The record is made first and the
 * event fires last, so a play counts even with no controller. The first play also registers a
 * subsystem that clears the record when the engine resets.
 */
#include "engine/audio/Haptics.h"

#include <SDL.h>

#include "engine/core/World.h"

namespace engine {
namespace {

struct HapticState {
  std::optional<HapticPreset> last;
  int count = 0;
  Event<HapticPreset> played;
};
HapticState& H() {
  static HapticState h;
  return h;
}

// Forgets what was played when the engine is reset between tests.
class HapticsReset : public Subsystem {
 public:
  void OnReset() override { Haptics::Reset(); }
};
void EnsureRegistered() {
  static HapticsReset runner;
  // The comma expression turns the registration into a static initialiser, so it runs on the first
  // call only and later plays skip it.
  static bool added = (World::Get().AddSubsystem(&runner), true);
  (void)added;
}

}  // namespace

int Haptics::Play(HapticPreset preset) {
  EnsureRegistered();
  HapticState& h = H();
  h.last = preset;
  ++h.count;
  int rumbled = 0;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    HapticPattern p = PatternOf(preset);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      // Only controllers the input module opened; this never opens one itself.
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
      // SDL returns 0 on success, so a controller without rumble support is not counted.
      if (pad && SDL_GameControllerRumble(pad, p.lowFrequency, p.highFrequency, p.milliseconds) == 0) ++rumbled;
    }
  }
  h.played.Invoke(preset);
  return rumbled;
}

std::optional<HapticPreset> Haptics::LastPreset() { return H().last; }
int Haptics::PlayCount() { return H().count; }
void Haptics::Reset() {
  // Subscribers of the event stay attached; only the last preset and the count are cleared.
  H().last.reset();
  H().count = 0;
}
Event<HapticPreset>& Haptics::played() { return H().played; }

HapticPattern Haptics::PatternOf(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return {0, 12000, 20};
    case HapticPreset::Success: return {16000, 30000, 120};
    case HapticPreset::Warning: return {30000, 20000, 180};
    case HapticPreset::Failure: return {52000, 36000, 260};
    case HapticPreset::LightImpact: return {8000, 18000, 35};
    case HapticPreset::MediumImpact: return {22000, 26000, 55};
    case HapticPreset::HeavyImpact: return {48000, 30000, 80};
    case HapticPreset::RigidImpact: return {10000, 42000, 30};
    case HapticPreset::SoftImpact: return {26000, 6000, 70};
  }
  // Reached only by a value outside the enum: zero strengths for zero milliseconds.
  return {};
}

const char* Haptics::PresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
  }
  return "?";
}

}  // namespace engine
