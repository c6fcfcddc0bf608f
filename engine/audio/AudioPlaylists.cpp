/*
 * Runs the music as one shared state: playlist name, song index, clip, position and pause flag.
 * Starting and restarting set the name and song 0 before StartSong, which takes no arguments and
 * so needs them in place. Pausing, resuming and stopping update that state with or without a
 * device, touch the mixer's music channel only when there is one, and finish with ApplyGains.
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

// --- Playlists --------------------------------------------------------------------

bool AudioManager::StartPlaylist(const std::string& playlist) {
  State& s = S();
  Playlist* p = FindPlaylist(playlist);
  if (!p || p->songs.empty()) {
    // insert reports true only for a new key, so a missing name is logged once; the prefix keeps
    // it apart from sound groups, which share the set.
    if (s.warned.insert("playlist:" + playlist).second) Log::Warn("audio: no playlist \"", playlist, "\"");
    return false;
  }
  if (s.music.playlist == playlist) {
    if (s.music.paused) UnpausePlaylist();
    return true;
  }
  s.music.playlist = playlist;
  // Outlives StopAllPlaylists, which clears only the current name, so RestartPlaylist can still
  // find it.
  s.music.last = playlist;
  s.music.song = 0;
  StartSong();
  return true;
}

void AudioManager::RestartPlaylist() {
  State& s = S();
  std::string name = s.music.playlist.empty() ? s.music.last : s.music.playlist;
  if (name.empty()) return;
  s.music.playlist = name;
  s.music.song = 0;
  StartSong();
}

void AudioManager::StopAllPlaylists() {
  State& s = S();
  if (s.device) Mix().HaltChannel(MUSIC_CHANNEL);
  s.music.playlist.clear();
  s.music.clip.reset();
  s.music.pos = 0;
  s.music.paused = false;
  ApplyGains();
}

void AudioManager::PausePlaylist() {
  State& s = S();
  if (s.music.playlist.empty()) return;
  s.music.paused = true;
  if (s.device) Mix().Pause(MUSIC_CHANNEL);
  ApplyGains();
}

void AudioManager::UnpausePlaylist() {
  State& s = S();
  if (s.music.playlist.empty() || !s.music.paused) return;
  s.music.paused = false;
  if (s.device) Mix().Resume(MUSIC_CHANNEL);
  ApplyGains();
}

const std::string& AudioManager::CurrentPlaylist() { return S().music.playlist; }

bool AudioManager::IsPlaylistPlaying() { return !S().music.playlist.empty() && !S().music.paused; }

bool AudioManager::HasPlaylist(const std::string& playlist) {
  EnsureInit();
  return S().playlists.count(playlist) > 0;
}

std::vector<std::string> AudioManager::PlaylistNames() {
  EnsureInit();
  std::vector<std::string> names;
  for (auto& [n, p] : S().playlists) names.push_back(n);
  return names;
}

void AudioManager::RegisterPlaylist(const std::string& playlist, std::vector<std::vector<float>> songs) {
  EnsureInit();
  State& s = S();
  if (s.music.playlist == playlist) StopAllPlaylists();
  Playlist p;
  // Empty songs are dropped; if none remain, HasPlaylist still answers true but StartPlaylist
  // refuses the name.
  for (auto& song : songs)
    if (!song.empty()) p.songs.push_back(ClipFromFloat(song));
  s.unbuiltPlaylists.erase(playlist);
  s.playlists[playlist] = std::move(p);
}

}  // namespace engine
