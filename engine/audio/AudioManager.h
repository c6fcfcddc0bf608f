#pragma once
// AudioManager: every sound of the game by name. Sound groups (one or more
// variations of a short clip), music playlists, custom events delivered to
// registered receivers by a per-event rule, and the player's music and sound
// settings, which persist in the store.
//
// With a device it plays through SDL_mixer; without one (headless, tests, or a
// machine whose audio fails to open) it runs the same voices, timers and
// limiter silently, so what would be heard can still be asserted.
//
// With a device, the device is opened and every sound and tune synthesised on
// a thread of their own, so the first frame does not wait for them; until
// then the game plays silently. Without one, sounds are built on first use
// and tunes not at all (only their length is kept). A file
// assets/audio/<name>.wav (or .ogg, .flac, .mp3) replaces the generated clip
// of that group or playlist song. The player's settings are read from the
// store once and then kept by the setters. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

/// Options of one PlaySound call.
struct SoundPlayOptions {
  float volume = 1;   ///< multiplies the group and player volumes, 0..1
  float pitch = 1;    ///< playback speed (2 = an octave up and twice as short)
  bool loop = false;  ///< loop until StopAllOfSound; the group's own loop flag also loops
};

/// A sound group's mix settings (the built-in groups choose theirs).
struct SoundGroupSettings {
  float volume = 1;         ///< group volume, 0..1
  float pitchJitter = 0;    ///< each play varies the pitch by up to +/- this fraction
  int maxVoices = 3;        ///< a further play steals the group's oldest voice
  bool loop = false;        ///< plays loop until stopped (ambient hums)
};

/// Who hears a custom event fired at a position.
enum class CustomEventReceiveMode { Always, Never, WhenDistanceLessThan, WhenDistanceMoreThan };
struct CustomEventRule {
  CustomEventReceiveMode mode = CustomEventReceiveMode::Always;
  float distance = 0;  ///< metres, for the two distance modes (compared strictly)
};

/// Something that hears named custom events. Register it while it wants them
/// (typically from OnEnable to OnDisable).
class CustomEventReceiver {
 public:
  virtual ~CustomEventReceiver() = default;
  /// Whether this receiver takes this event at all; an empty name should answer false.
  virtual bool SubscribesToEvent(const std::string& eventName) const = 0;
  /// Runs inside FireCustomEvent for every subscribed receiver the event's rule lets through.
  virtual void ReceiveEvent(const std::string& eventName, Vec2 origin) = 0;
  /// Where the receiver is, for the distance rules.
  virtual Vec2 ReceiverPosition() const = 0;
};

/// One PlaySound call as it happened (for tests and the debug overlay).
struct PlayedSound {
  std::string group;
  float volume = 1;      ///< the caller's volume
  float pitch = 1;       ///< after jitter
  bool loop = false;
  bool audible = false;  ///< false when the sound was muted or silenced at that moment
  int64_t frame = 0;     ///< Time::frameCount() of the call
};

class AudioManager {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  /// Store keys of the player's settings (ints 1/0 and floats 0..1).
  static constexpr const char* KEY_MUSIC_MUTED = "audio_music_muted";
  static constexpr const char* KEY_SOUND_MUTED = "audio_sound_muted";
  static constexpr const char* KEY_MUSIC_VOLUME = "audio_music_volume";
  static constexpr const char* KEY_SOUND_VOLUME = "audio_sound_volume";

  /// Opens the audio device when `openDevice` (the game plays silently until it
  /// is open, and stays silent if SDL audio fails): on a background thread that
  /// starts once the first frame is on screen, which also builds the sounds. Calling it again with a device after
  /// a silent start opens the device. Any other call initialises silently on demand.
  static void Init(bool openDevice);
  /// Waits for a device still opening and takes it into use (it is otherwise
  /// taken at the first frame after it is ready).
  static void WaitForDevice();
  /// Stops everything and closes the device.
  static void Shutdown();
  /// True when sound really reaches a device.
  static bool HasDevice();

  // --- Sound groups -------------------------------------------------------
  /// Plays one variation of the group. False for an unknown group (logged once).
  static bool PlaySound(const std::string& group, SoundPlayOptions options = {});
  /// Stops every voice of the group.
  static void StopAllOfSound(const std::string& group);
  /// Holds / resumes every voice of the group where it is.
  static void PauseSoundGroup(const std::string& group);
  static void UnpauseSoundGroup(const std::string& group);
  static bool IsSoundGroupPlaying(const std::string& group);
  /// Voices of the group still sounding (paused ones included).
  static int VoiceCount(const std::string& group);
  static void StopAllSounds();
  static bool HasSoundGroup(const std::string& group);
  static std::vector<std::string> SoundGroupNames();
  static void SetGroupVolume(const std::string& group, float volume);
  static float GroupVolume(const std::string& group);
  /// Adds or replaces a group from mono float samples at SAMPLE_RATE, one vector per variation.
  static void RegisterSoundGroup(const std::string& group, std::vector<std::vector<float>> variations,
                                 SoundGroupSettings settings = {});
  /// Seconds of the group's first variation at pitch 1 (0 if unknown).
  static float ClipLength(const std::string& group);

  // --- Music playlists ----------------------------------------------------
  /// Starts the playlist from its first song and loops it. Starting the playlist
  /// that is already playing keeps it going. False for an unknown playlist.
  static bool StartPlaylist(const std::string& playlist);
  /// Starts the current (or last stopped) playlist again from its first song.
  static void RestartPlaylist();
  static void StopAllPlaylists();
  static void PausePlaylist();
  static void UnpausePlaylist();
  /// Name of the playlist playing or paused; empty when stopped.
  static const std::string& CurrentPlaylist();
  static bool IsPlaylistPlaying();
  static bool HasPlaylist(const std::string& playlist);
  static std::vector<std::string> PlaylistNames();
  /// Adds or replaces a playlist of songs (mono float samples at SAMPLE_RATE).
  static void RegisterPlaylist(const std::string& playlist, std::vector<std::vector<float>> songs);

  // --- Custom events ------------------------------------------------------
  /// Sets who hears an event; an event without a rule reaches every subscribed receiver.
  static void SetCustomEventRule(const std::string& eventName, CustomEventRule rule);
  static void AddCustomEventReceiver(CustomEventReceiver* receiver);
  static void RemoveCustomEventReceiver(CustomEventReceiver* receiver);
  /// Delivers the event now to each registered receiver that subscribes to it and
  /// passes the rule. Receivers may add or remove receivers from inside.
  static void FireCustomEvent(const std::string& eventName, Vec2 origin);

  // --- The player's settings (stored; applied at once) ---------------------
  static bool MusicMuted();
  static void SetMusicMuted(bool muted);
  /// The sound-effects mixer.
  static bool SoundMuted();
  static void SetSoundMuted(bool muted);
  static float MusicVolume();
  static void SetMusicVolume(float volume);
  static float SoundVolume();
  static void SetSoundVolume(float volume);
  /// Raised after any of the four settings changed.
  static Event<>& settingsChanged();

  // --- Temporary silence (around a video ad; never stored) ----------------
  static bool MusicSilenced();
  static void SetMusicSilenced(bool silenced);
  static bool SoundSilenced();
  static void SetSoundSilenced(bool silenced);
  /// Muted or silenced means inaudible.
  static bool IsMusicAudible();
  static bool IsSoundAudible();

  // --- What happened ------------------------------------------------------
  /// The most recent PlaySound calls, oldest first (at most 256).
  static const std::vector<PlayedSound>& PlayedSounds();
  static void ClearPlayedSounds();
  /// Bound on the absolute sample value of the mix right now (music and every
  /// voice at its gain). The limiter keeps it at or below 1, so nothing clips.
  static float MixPeak();
};

}  // namespace engine
