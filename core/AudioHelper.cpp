/*
 * Passes mute and silence requests to the audio manager through static functions that need no
 * instance; only Awake and OnDestroy change g_instance. A mute and its matching unmute check the
 * same player setting, so both skip a channel the player has muted.
 */
#include "core/AudioHelper.h"

#include "engine/audio/AudioManager.h"

namespace game {
namespace {
engine::Handle<AudioHelper> g_instance;
}

AudioHelper* AudioHelper::Instance() { return g_instance.Get(); }

void AudioHelper::Awake() { g_instance = this; }

void AudioHelper::OnDestroy() {
  // Clears only its own entry: if the next scene's helper woke first, that newer one stays.
  if (g_instance.Get() == this) g_instance.Reset();
}

void AudioHelper::CorrectAudioSettings() {
  using engine::AudioManager;
  if (AudioManager::MusicMuted()) AudioManager::SetMusicMuted(true);
  if (AudioManager::SoundMuted()) AudioManager::SetSoundMuted(true);
}

// The video silence is separate from the stored settings, so ending it can
// never unmute what the player muted.
void AudioHelper::MutePlaylist() {
  if (!engine::AudioManager::MusicMuted()) engine::AudioManager::SetMusicSilenced(true);
}
void AudioHelper::UnmutePlaylist() {
  if (!engine::AudioManager::MusicMuted()) engine::AudioManager::SetMusicSilenced(false);
}
void AudioHelper::MuteSound() {
  if (!engine::AudioManager::SoundMuted()) engine::AudioManager::SetSoundSilenced(true);
}
void AudioHelper::UnmuteSound() {
  if (!engine::AudioManager::SoundMuted()) engine::AudioManager::SetSoundSilenced(false);
}

}  // namespace game
