#pragma once
// SoundSynth: the game's sounds and tunes made from code (envelopes, pitch
// sweeps, noise bursts, a small sequencer), so the game has sound without
// shipping audio files. Output is mono float at AudioManager::SAMPLE_RATE,
// normalised to a peak below 1.
#include <string>
#include <vector>

namespace engine {

class SoundSynth {
 public:
  /// Names of every built-in sound group.
  static const std::vector<std::string>& SoundNames();
  /// Every built-in playlist with the theme of its tune.
  static const std::vector<std::string>& PlaylistNames();
  /// One clip of a built-in sound; empty for an unknown name.
  static std::vector<float> BuildSound(const std::string& name);
  /// The length (seconds) and peak BuildSound's clip will have, without
  /// synthesising it (all zero for an unknown name).
  struct Measure {
    double seconds = 0;
    float peak = 0;
  };
  static Measure MeasureSound(const std::string& name);
  /// Whether the built-in sound is meant to loop (a hum or a ratchet).
  static bool IsLoopingSound(const std::string& name);
  /// The looping tune of a built-in playlist; empty for an unknown name.
  static std::vector<float> BuildTune(const std::string& playlist);
  /// The length BuildTune's clip will have, without building it (0 if unknown).
  static double TuneSeconds(const std::string& playlist);

  static constexpr float SOUND_PEAK = 0.7f;
  static constexpr float TUNE_PEAK = 0.5f;
};

}  // namespace engine
