/*
 * Delivers custom events to registered receivers and holds the player's mute, volume and temporary
 * silence switches. An event's rule is looked up once per firing, then tested against each
 * subscribed receiver's own position. Stored settings go through shared helpers by key, while
 * silence lives only in the running state. Music or sound counts as audible only when it is
 * neither muted nor silenced and its volume is above zero.
 */
#include "engine/audio/AudioManager.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioInternal.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using namespace audio_internal;

// --- Custom events ------------------------------------------------------------------

void AudioManager::SetCustomEventRule(const std::string& eventName, CustomEventRule rule) {
  EnsureInit();
  S().rules[eventName] = rule;
}

void AudioManager::AddCustomEventReceiver(CustomEventReceiver* receiver) {
  EnsureInit();
  auto& r = S().receivers;
  // Null and repeated registrations are ignored, so a receiver is called at most once per event.
  if (receiver && std::find(r.begin(), r.end(), receiver) == r.end()) r.push_back(receiver);
}

void AudioManager::RemoveCustomEventReceiver(CustomEventReceiver* receiver) { std::erase(S().receivers, receiver); }

void AudioManager::FireCustomEvent(const std::string& eventName, Vec2 origin) {
  State& s = S();
  if (eventName.empty()) return;
  CustomEventRule rule;
  // The rule is copied, so a receiver that changes it from inside ReceiveEvent affects only later
  // firings.
  if (auto it = s.rules.find(eventName); it != s.rules.end()) rule = it->second;
  if (rule.mode == CustomEventReceiveMode::Never) return;
  // Receivers may add or remove others while being called, which would invalidate iteration over
  // the live list. One added during delivery is not in this copy and first hears the next event.
  std::vector<CustomEventReceiver*> snapshot = s.receivers;
  for (CustomEventReceiver* r : snapshot) {
    // A receiver removed by an earlier one's reaction is not called any more.
    if (std::find(s.receivers.begin(), s.receivers.end(), r) == s.receivers.end()) continue;
    if (!r->SubscribesToEvent(eventName)) continue;
    float d = Vec2::Distance(origin, r->ReceiverPosition());
    // Both distance tests are strict: with a rule distance of 5, a receiver exactly 5 away hears
    // neither mode. Written as negations, they also reject a NaN distance.
    if (rule.mode == CustomEventReceiveMode::WhenDistanceLessThan && !(d < rule.distance)) continue;
    if (rule.mode == CustomEventReceiveMode::WhenDistanceMoreThan && !(d > rule.distance)) continue;
    r->ReceiveEvent(eventName, origin);
  }
}

// --- Settings -------------------------------------------------------------------------

bool AudioManager::MusicMuted() { return StoredSettings().musicMuted; }
void AudioManager::SetMusicMuted(bool muted) { SetStoredBool(KEY_MUSIC_MUTED, muted); }
bool AudioManager::SoundMuted() { return StoredSettings().soundMuted; }
void AudioManager::SetSoundMuted(bool muted) { SetStoredBool(KEY_SOUND_MUTED, muted); }
float AudioManager::MusicVolume() { return StoredSettings().musicVolume; }
void AudioManager::SetMusicVolume(float volume) { SetStoredVolume(KEY_MUSIC_VOLUME, volume); }
float AudioManager::SoundVolume() { return StoredSettings().soundVolume; }
void AudioManager::SetSoundVolume(float volume) { SetStoredVolume(KEY_SOUND_VOLUME, volume); }
Event<>& AudioManager::settingsChanged() { return S().settingsChanged; }

bool AudioManager::MusicSilenced() { return S().musicSilenced; }
void AudioManager::SetMusicSilenced(bool silenced) {
  EnsureInit();  // the runner's reset must know to lift it
  S().musicSilenced = silenced;
  ApplyGains();
}
bool AudioManager::SoundSilenced() { return S().soundSilenced; }
void AudioManager::SetSoundSilenced(bool silenced) {
  EnsureInit();
  S().soundSilenced = silenced;
  ApplyGains();
}
bool AudioManager::IsMusicAudible() { return !MusicMuted() && !S().musicSilenced && MusicVolume() > 0; }
bool AudioManager::IsSoundAudible() { return !SoundMuted() && !S().soundSilenced && SoundVolume() > 0; }

// Refers to the live history, so later plays and ClearPlayedSounds change what the caller sees;
// copy it to keep a snapshot.
const std::vector<PlayedSound>& AudioManager::PlayedSounds() { return S().history; }
void AudioManager::ClearPlayedSounds() { S().history.clear(); }
float AudioManager::MixPeak() { return S().mixPeak; }

}  // namespace engine
