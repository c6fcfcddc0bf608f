#pragma once
// What the AudioManager sources share (AudioManager.cpp: clips, state, the
// frame runner, start and stop; AudioSounds.cpp: sound groups;
// AudioPlaylists.cpp: music; AudioSettings.cpp: custom events and settings).
// Not for use outside engine/audio.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"

struct Mix_Chunk;

namespace engine::audio_internal {

constexpr int CHANNELS = 24;        // channel 0 is the music's
constexpr int MUSIC_CHANNEL = 0;
constexpr float MUSIC_LEVEL = 0.8f;  // music sits under the effects
constexpr size_t HISTORY = 256;

struct Clip {
  std::vector<int16_t> pcm;  // mono, SAMPLE_RATE
  float peak = 0;            // largest |sample|, 0..1
  double seconds = 0;
  Mix_Chunk* chunk = nullptr;           // pitch 1 (device only)
  std::map<int, Mix_Chunk*> pitched;    // by pitch in hundredths
  ~Clip();
};
using ClipPtr = std::shared_ptr<Clip>;

ClipPtr ClipFromFloat(const std::vector<float>& samples);
/// A clip with a length and a peak but no samples (silent stand-in).
ClipPtr SilentClip(double seconds, float peak);

struct Group {
  std::vector<ClipPtr> clips;
  SoundGroupSettings settings;
  int lastVariation = -1;
};

struct Playlist {
  std::vector<ClipPtr> songs;
};

struct Voice {
  uint64_t id = 0;
  std::string group;
  ClipPtr clip;
  double pos = 0, length = 0;
  float volume = 1, pitch = 1, gain = 0;
  bool loop = false, paused = false;
  int channel = -1;
};

struct Music {
  std::string playlist;  // empty: stopped
  std::string last;      // for RestartPlaylist after a stop
  size_t song = 0;
  ClipPtr clip;
  double pos = 0;
  bool paused = false;
  float gain = 0;
};

// What the opening thread hands over: the device's state and every built-in
// sound and tune, synthesised off the main thread.
struct Opened {
  bool ok = false;
  std::string error;
  std::vector<std::pair<std::string, std::vector<float>>> sounds, tunes;
};

// The player's settings as stored, read once (after a reset) and kept in step
// by the setters, so playing a sound never reads the store.
struct Settings {
  bool loaded = false;
  bool musicMuted = false, soundMuted = false;
  float musicVolume = 1, soundVolume = 1;
};

struct State {
  bool initialised = false;
  bool device = false;
  std::map<std::string, Group> groups;
  std::set<std::string> unbuiltGroups;
  std::map<std::string, Playlist> playlists;
  std::set<std::string> unbuiltPlaylists;
  std::set<std::string> warned;
  std::vector<Voice> voices;
  uint64_t nextVoice = 1;
  Music music;
  bool musicSilenced = false, soundSilenced = false;
  std::map<std::string, CustomEventRule> rules;
  std::vector<CustomEventReceiver*> receivers;
  std::vector<PlayedSound> history;
  uint32_t rng = 0x2545F491u;
  float mixPeak = 0;
  Event<> settingsChanged;
  Settings settings;
  std::future<Opened> opening;  // valid while the device opens
  // Asked for, not yet begun: the opening starts once the first frame is on
  // screen, so its library loading and synthesis never delay that frame.
  bool openPending = false;
  int framesRendered = 0;
  std::optional<std::set<std::string>> overrides;  // names with a file in assets/audio, listed on first need

  float Rand01() {
    rng ^= rng << 13; rng ^= rng >> 17; rng ^= rng << 5;
    return static_cast<float>(rng & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  }
};

State& S();
/// Starts the opening thread for the device asked for (main thread).
void BeginOpening();
/// Takes the opened device and the synthesised sounds into use (main thread).
void AdoptOpened(Opened opened);
/// Registers the built-in groups and playlists (unbuilt) and the frame runner, once.
void EnsureInit();
/// Music and every voice at its requested gain, limited so the sum cannot clip.
void ApplyGains();
/// The group or playlist by name, its clips built on first use; null if unknown.
Group* FindGroup(const std::string& name);
Playlist* FindPlaylist(const std::string& name);
/// The mixer chunk of a clip at a pitch (device only), made on first use.
Mix_Chunk* ChunkFor(Clip& c, float pitch);
void StopVoiceAt(size_t i);
/// A mixer channel no voice uses, or -1.
int FreeChannel();
/// (Re)starts the current song of the current playlist.
void StartSong();
/// The player's settings, read from the store on first use after a reset.
const Settings& StoredSettings();
void SetStoredBool(const char* key, bool value);
void SetStoredVolume(const char* key, float value);

}  // namespace engine::audio_internal
