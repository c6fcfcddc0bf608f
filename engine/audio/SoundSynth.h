#pragma once
// SoundSynth: the synthesiser (envelopes, pitch sweeps, noise bursts, a small
// sequencer for looping tunes) and the registry of the sounds and tunes made
// with it. The game registers its own at start-up (art/sound/), so it needs no
// audio files; the audio manager builds them by name. Output is mono float at
// AudioManager::SAMPLE_RATE, normalised to a peak below 1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"

namespace engine {
namespace synth {

inline constexpr double RATE = AudioManager::SAMPLE_RATE;
inline constexpr double TAU = 6.283185307179586;

namespace detail {
// A dry run of a recipe only measures it (see SoundSynth::MeasureSound).
bool DryRunning();
void RecordDryRun(size_t samples, float peak);
}  // namespace detail

enum class Wave { Sine, Square, Triangle, Saw };

// Attack then exponential decay; `hold` keeps full level before decaying.
struct Env {
  double attack = 0.005;
  double decay = 0.15;  // seconds for the level to fall to about a third
  double hold = 0;
};

// A private noise source: sound must never draw from the game's random stream.
struct Noise {
  uint32_t s = 0x9E3779B9u;
  float Next() {
    s ^= s << 13; s ^= s >> 17; s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

class Buffer {
 public:
  explicit Buffer(double seconds)
      : size_(static_cast<size_t>(seconds * RATE)), data_(detail::DryRunning() ? 0 : size_, 0.f) {}

  // A tone sweeping exponentially from f0 to f1.
  void Tone(double start, double len, double f0, double f1, Wave w, float amp, Env env, double vibrato = 0) {
    if (detail::DryRunning()) return;
    size_t a = static_cast<size_t>(start * RATE), n = static_cast<size_t>(len * RATE);
    double phase = 0, f = f0;
    const double k = n > 0 ? std::pow(f1 / f0, 1.0 / static_cast<double>(n)) : 1.0;  // per-sample sweep
    for (size_t i = 0; i < n && a + i < data_.size(); ++i, f *= k) {
      double t = i / RATE;
      double fv = vibrato > 0 ? f * (1 + 0.02 * std::sin(TAU * vibrato * t)) : f;
      phase += fv / RATE;
      double p = phase - std::floor(phase);
      double v = 0;
      switch (w) {
        case Wave::Sine: v = std::sin(TAU * p); break;
        case Wave::Square: v = p < 0.5 ? 0.6 : -0.6; break;
        case Wave::Triangle: v = 4 * std::fabs(p - 0.5) - 1; break;
        case Wave::Saw: v = (2 * p - 1) * 0.7; break;
      }
      data_[a + i] += static_cast<float>(v * amp * Level(t, len, env));
    }
  }
  // Noise through a one-pole low-pass (`tone` 0..1: dark to bright).
  void Hiss(double start, double len, float amp, float tone, Env env, bool swellUp = false) {
    if (detail::DryRunning()) return;
    size_t a = static_cast<size_t>(start * RATE), n = static_cast<size_t>(len * RATE);
    float lp = 0;
    for (size_t i = 0; i < n && a + i < data_.size(); ++i) {
      double t = i / RATE;
      lp += tone * (noise_.Next() - lp);
      double level = swellUp ? std::min(1.0, t / std::max(1e-3, len * 0.8)) * Fade(t, len) : Level(t, len, env);
      data_[a + i] += static_cast<float>(lp * amp * level);
    }
  }
  // A note with a few harmonics: a bell or a plucked key.
  void Bell(double start, double len, double f, float amp) {
    Tone(start, len, f, f, Wave::Sine, amp, {0.002, len * 0.35});
    Tone(start, len * 0.6, f * 2.01, f * 2.01, Wave::Sine, amp * 0.35f, {0.002, len * 0.15});
    Tone(start, len * 0.3, f * 3.98, f * 3.98, Wave::Sine, amp * 0.12f, {0.001, len * 0.06});
  }
  void Kick(double start, float amp) { Tone(start, 0.18, 140, 42, Wave::Sine, amp, {0.002, 0.07}); }
  void Snare(double start, float amp) {
    Hiss(start, 0.14, amp, 0.6f, {0.001, 0.05});
    Tone(start, 0.08, 220, 160, Wave::Triangle, amp * 0.5f, {0.001, 0.03});
  }
  void Hat(double start, float amp) { Hiss(start, 0.04, amp, 0.95f, {0.0005, 0.012}); }

  std::vector<float> Take(float peak) {
    if (detail::DryRunning()) {
      detail::RecordDryRun(size_, peak);
      return {};
    }
    float m = 0;
    for (float v : data_) m = std::max(m, std::fabs(v));
    if (m > 0)
      for (float& v : data_) v *= peak / m;
    // A short fade at both ends so a clip never starts or stops with a click.
    size_t f = std::min<size_t>(data_.size() / 2, 64);
    for (size_t i = 0; i < f; ++i) {
      float g = static_cast<float>(i) / static_cast<float>(f);
      data_[i] *= g;
      data_[data_.size() - 1 - i] *= g;
    }
    return std::move(data_);
  }
  std::vector<float>& data() { return data_; }

 private:
  static double Fade(double t, double len) {
    double tail = std::min(0.01, len / 4);
    return t > len - tail ? std::max(0.0, (len - t) / tail) : 1.0;
  }
  static double Level(double t, double len, Env e) {
    double a = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
    double d = t < e.attack + e.hold ? 1.0 : std::exp(-(t - e.attack - e.hold) / std::max(1e-4, e.decay));
    return a * d * Fade(t, len);
  }
  size_t size_;
  std::vector<float> data_;
  Noise noise_;
};

inline double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }
// Handy pitches (semitones from A4).
inline constexpr int E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10, C6 = 15,
                     E6 = 19, G6 = 22;

// Notes one after the other, each ringing on into the next.
inline void Arpeggio(Buffer& b, double start, std::initializer_list<int> notes, double step, Wave w, float amp,
              double tail = 0.2) {
  double t = start;
  for (int n : notes) {
    b.Tone(t, step + tail, Note(n), Note(n), w, amp, {0.003, (step + tail) * 0.4});
    t += step;
  }
}

// A looping tune of 8 bars: bass on the chord roots, a soft pad, a lead walking
// the scale (bells or a plain voice) and optional drums.
struct Theme {
  double bpm;
  int root;                 // semitones from A4
  std::vector<int> scale;   // intervals of the scale
  std::vector<int> chords;  // scale degree of each bar's chord (8 bars)
  Wave lead, bass;
  bool drums, bells, shuffle;
  uint32_t seed;
};

}  // namespace synth

class SoundSynth {
 public:
  using Recipe = std::function<std::vector<float>()>;
  struct SoundRecipe {
    Recipe build;
    bool loop = false;        // a hum or a ratchet
    float volume = 1;         // the group's mix volume
    float pitchJitter = 0;    // each play varies the pitch by up to +/- this fraction
  };
  /// Adds or replaces a sound (before the audio manager first needs it).
  static void RegisterSound(const std::string& name, SoundRecipe recipe);
  /// Adds or replaces the looping tune of a playlist.
  static void RegisterTune(const std::string& playlist, synth::Theme theme);
  /// The registered recipe, or null.
  static const SoundRecipe* FindSound(const std::string& name);

  /// Names of every registered sound.
  static const std::vector<std::string>& SoundNames();
  /// Every registered playlist (one tune each).
  static const std::vector<std::string>& PlaylistNames();
  /// One clip of a sound; empty for an unknown name.
  static std::vector<float> BuildSound(const std::string& name);
  /// The length (seconds) and peak BuildSound's clip will have, without
  /// synthesising it (all zero for an unknown name).
  struct Measure {
    double seconds = 0;
    float peak = 0;
  };
  static Measure MeasureSound(const std::string& name);
  /// Whether the sound is meant to loop.
  static bool IsLoopingSound(const std::string& name);
  /// The looping tune of a playlist; empty for an unknown name.
  static std::vector<float> BuildTune(const std::string& playlist);
  /// The length BuildTune's clip will have, without building it (0 if unknown).
  static double TuneSeconds(const std::string& playlist);

  static constexpr float SOUND_PEAK = 0.7f;
  static constexpr float TUNE_PEAK = 0.5f;
};

}  // namespace engine
