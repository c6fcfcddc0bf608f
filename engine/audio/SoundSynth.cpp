#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/audio/AudioManager.h"

namespace engine {
namespace {

constexpr double RATE = AudioManager::SAMPLE_RATE;
constexpr double TAU = 6.283185307179586;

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

// A dry run of a recipe only measures it: the buffer keeps its length and the
// peak it would be normalised to, and every tone is skipped. That is how a
// sound's length and loudness are known without a device, for free.
struct DryRun {
  bool on = false;
  size_t samples = 0;
  float peak = 0;
};
thread_local DryRun t_dry;

class Buffer {
 public:
  explicit Buffer(double seconds)
      : size_(static_cast<size_t>(seconds * RATE)), data_(t_dry.on ? 0 : size_, 0.f) {}

  // A tone sweeping exponentially from f0 to f1.
  void Tone(double start, double len, double f0, double f1, Wave w, float amp, Env env, double vibrato = 0) {
    if (t_dry.on) return;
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
    if (t_dry.on) return;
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
    if (t_dry.on) {
      t_dry.samples = size_;
      t_dry.peak = peak;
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

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }
// Handy pitches (semitones from A4).
constexpr int E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10, C6 = 15,
              E6 = 19, G6 = 22;

void Arpeggio(Buffer& b, double start, std::initializer_list<int> notes, double step, Wave w, float amp,
              double tail = 0.2) {
  double t = start;
  for (int n : notes) {
    b.Tone(t, step + tail, Note(n), Note(n), w, amp, {0.003, (step + tail) * 0.4});
    t += step;
  }
}

using Recipe = std::function<std::vector<float>()>;

const std::map<std::string, std::pair<Recipe, bool>>& Recipes() {
  static const std::map<std::string, std::pair<Recipe, bool>> recipes = [] {
    std::map<std::string, std::pair<Recipe, bool>> r;
    auto add = [&](const char* name, Recipe f, bool loop = false) { r[name] = {std::move(f), loop}; };
    const float P = SoundSynth::SOUND_PEAK;
    add("jump", [P] { Buffer b(0.22); b.Tone(0, 0.22, 280, 720, Wave::Square, 0.5f, {0.004, 0.09}); return b.Take(P); });
    add("hurt", [P] {
      Buffer b(0.3);
      b.Tone(0, 0.3, 520, 140, Wave::Saw, 0.7f, {0.002, 0.1});
      b.Hiss(0, 0.08, 0.4f, 0.7f, {0.001, 0.03});
      return b.Take(P);
    });
    add("dead", [P] {
      Buffer b(0.9);
      Arpeggio(b, 0, {E5, C5, A4, E4}, 0.13, Wave::Triangle, 0.6f);
      b.Tone(0.5, 0.4, 330, 90, Wave::Saw, 0.4f, {0.01, 0.15});
      return b.Take(P);
    });
    add("coin", [P] {
      Buffer b(0.35);
      b.Tone(0, 0.07, Note(B4 + 12), Note(B4 + 12), Wave::Square, 0.5f, {0.002, 0.2});
      b.Tone(0.07, 0.28, Note(E6), Note(E6), Wave::Square, 0.5f, {0.002, 0.1});
      return b.Take(P);
    });
    add("checkpoint", [P] { Buffer b(0.6); Arpeggio(b, 0, {C5, E5, G5, C6}, 0.08, Wave::Triangle, 0.6f, 0.3); return b.Take(P); });
    add("CollectItem", [P] {
      Buffer b(0.45);
      b.Tone(0, 0.25, 1200, 1800, Wave::Sine, 0.6f, {0.003, 0.1});
      b.Tone(0.1, 0.35, 1800, 2400, Wave::Sine, 0.5f, {0.003, 0.12});
      return b.Take(P);
    });
    add("key_taken", [P] { Buffer b(0.5); Arpeggio(b, 0, {G5, C6, E6, G6}, 0.05, Wave::Triangle, 0.6f, 0.25); return b.Take(P); });
    add("rescue", [P] {
      Buffer b(1.0);
      Arpeggio(b, 0, {C5, E5, G5, C6, E6}, 0.1, Wave::Triangle, 0.5f, 0.4);
      b.Bell(0.5, 0.5, Note(C6), 0.4f);
      return b.Take(P);
    });
    add("Bounce", [P] { Buffer b(0.3); b.Tone(0, 0.3, 140, 520, Wave::Sine, 0.8f, {0.003, 0.12}, 18); return b.Take(P); });
    add("boss_damage", [P] {
      Buffer b(0.35);
      b.Tone(0, 0.35, 240, 70, Wave::Square, 0.6f, {0.002, 0.12});
      b.Hiss(0, 0.2, 0.5f, 0.5f, {0.001, 0.06});
      return b.Take(P);
    });
    add("boss_grrr", [P] {
      Buffer b(0.8);
      b.Tone(0, 0.8, 70, 60, Wave::Saw, 0.6f, {0.05, 0.4, 0.2}, 9);
      b.Hiss(0, 0.8, 0.25f, 0.15f, {0.05, 0.4, 0.2});
      return b.Take(P);
    });
    add("boss_jump", [P] {
      Buffer b(0.4);
      b.Tone(0, 0.4, 130, 45, Wave::Sine, 0.9f, {0.002, 0.15});
      b.Hiss(0, 0.15, 0.3f, 0.3f, {0.001, 0.05});
      return b.Take(P);
    });
    add("box_drown", [P] {
      Buffer b(0.7);
      for (int i = 0; i < 4; ++i) b.Tone(i * 0.14, 0.12, 260 + 60 * i, 620 + 80 * i, Wave::Sine, 0.5f, {0.005, 0.05});
      b.Hiss(0, 0.7, 0.2f, 0.1f, {0.05, 0.3});
      return b.Take(P);
    });
    add("bullet", [P] {
      Buffer b(0.15);
      b.Hiss(0, 0.08, 0.7f, 0.8f, {0.0005, 0.02});
      b.Tone(0, 0.15, 900, 250, Wave::Square, 0.4f, {0.001, 0.05});
      return b.Take(P);
    });
    add("enemishoot", [P] { Buffer b(0.18); b.Tone(0, 0.18, 700, 200, Wave::Square, 0.6f, {0.002, 0.06}); return b.Take(P); });
    add("cloudin", [P] { Buffer b(0.45); b.Hiss(0, 0.45, 0.8f, 0.2f, {}, true); return b.Take(P); });
    add("cloudout", [P] { Buffer b(0.45); b.Hiss(0, 0.45, 0.8f, 0.2f, {0.01, 0.15}); return b.Take(P); });
    add("laser", [P] { Buffer b(0.28); b.Tone(0, 0.28, 1600, 300, Wave::Saw, 0.6f, {0.002, 0.1}); return b.Take(P); });
    add("laser_on", [P] { Buffer b(0.32); b.Tone(0, 0.32, 200, 1200, Wave::Sine, 0.7f, {0.01, 0.2, 0.1}); return b.Take(P); });
    add("laser_off", [P] { Buffer b(0.32); b.Tone(0, 0.32, 1200, 200, Wave::Sine, 0.7f, {0.005, 0.12}); return b.Take(P); });
    add("red_button_light", [P] {
      Buffer b(0.25);
      b.Tone(0, 0.09, 880, 880, Wave::Square, 0.5f, {0.002, 0.05});
      b.Tone(0.12, 0.12, 880, 880, Wave::Square, 0.5f, {0.002, 0.05});
      return b.Take(P);
    });
    add("saw", [P] {  // 0.5 s of whole cycles at 180 Hz, so it loops seamlessly
      Buffer b(0.5);
      b.Tone(0, 0.5, 180, 180, Wave::Saw, 0.5f, {0, 1e6, 1e6});
      b.Tone(0, 0.5, 360, 360, Wave::Square, 0.15f, {0, 1e6, 1e6});
      return b.Take(P);
    }, true);
    add("tap_open", [P] {
      Buffer b(0.2);
      b.Hiss(0, 0.02, 0.6f, 0.9f, {0.0005, 0.005});
      b.Tone(0.01, 0.15, 400, 800, Wave::Triangle, 0.6f, {0.003, 0.05});
      return b.Take(P);
    });
    add("tapremote", [P] {
      Buffer b(0.16);
      b.Hiss(0, 0.02, 0.6f, 0.9f, {0.0005, 0.005});
      b.Tone(0.02, 0.12, 1000, 1000, Wave::Sine, 0.6f, {0.002, 0.04});
      return b.Take(P);
    });
    add("teleport_in", [P] { Buffer b(0.45); b.Tone(0, 0.45, 300, 2000, Wave::Sine, 0.7f, {0.01, 0.25, 0.1}, 25); return b.Take(P); });
    add("teleport_out", [P] { Buffer b(0.45); b.Tone(0, 0.45, 2000, 300, Wave::Sine, 0.7f, {0.01, 0.25, 0.1}, 25); return b.Take(P); });
    auto fanfare = [P] {
      Buffer b(1.3);
      Arpeggio(b, 0, {C5, E5, G5}, 0.13, Wave::Square, 0.35f, 0.1);
      for (int n : {C5, E5, G5, C6}) b.Tone(0.39, 0.9, Note(n), Note(n), Wave::Triangle, 0.35f, {0.01, 0.4, 0.2});
      return b.Take(P);
    };
    add("Victory", fanfare);
    add("win", fanfare);
    add("lose", [P] {
      Buffer b(1.3);
      Arpeggio(b, 0, {G4, G4 - 1, F4}, 0.25, Wave::Triangle, 0.5f, 0.1);
      b.Tone(0.75, 0.55, Note(E4), Note(E4) * 0.97, Wave::Triangle, 0.5f, {0.01, 0.3}, 6);
      return b.Take(P);
    });
    add("Yeah", [P] {
      Buffer b(0.6);
      b.Tone(0, 0.35, 300, 700, Wave::Saw, 0.4f, {0.01, 0.2}, 8);
      for (int n : {C5, E5, G5}) b.Tone(0.2, 0.4, Note(n), Note(n), Wave::Triangle, 0.3f, {0.005, 0.2});
      return b.Take(P);
    });
    add("water_splash", [P] {
      Buffer b(0.5);
      b.Hiss(0, 0.5, 0.8f, 0.35f, {0.002, 0.12});
      b.Tone(0, 0.1, 500, 200, Wave::Sine, 0.3f, {0.001, 0.04});
      return b.Take(P);
    });
    add("wheel_sound", [P] {  // a door's ratchet
      Buffer b(0.5);
      for (int i = 0; i < 10; ++i) b.Hiss(i * 0.05, 0.03, 0.6f, 0.7f, {0.0005, 0.008});
      b.Tone(0, 0.5, 90, 90, Wave::Square, 0.1f, {0.01, 0.3, 0.1});
      return b.Take(P);
    });
    add("wheel", [P] {  // the lucky wheel's clicks, looped while it turns
      Buffer b(0.6);
      for (int i = 0; i < 6; ++i) {
        b.Hiss(i * 0.1, 0.02, 0.6f, 0.85f, {0.0005, 0.006});
        b.Tone(i * 0.1, 0.03, 1800, 1400, Wave::Sine, 0.3f, {0.0005, 0.01});
      }
      return b.Take(P);
    }, true);
    add("axisControll", [P] { Buffer b(0.25); b.Tone(0, 0.25, 220, 260, Wave::Square, 0.5f, {0.01, 0.15, 0.05}); return b.Take(P); });
    add("gift_box_open", [P] {
      Buffer b(0.8);
      b.Hiss(0, 0.1, 0.6f, 0.6f, {0.001, 0.03});
      Arpeggio(b, 0.08, {C6, E6, G6, C6 + 12}, 0.06, Wave::Sine, 0.5f, 0.3);
      return b.Take(P);
    });
    add("GiftGreeting", [P] {
      Buffer b(1.0);
      Arpeggio(b, 0, {C5, E5, G5}, 0.1, Wave::Triangle, 0.5f, 0.15);
      Arpeggio(b, 0.35, {D5, G5, B4 + 12}, 0.1, Wave::Triangle, 0.5f, 0.3);
      return b.Take(P);
    });
    auto click = [P] {
      Buffer b(0.06);
      b.Tone(0, 0.06, 1100, 650, Wave::Sine, 0.8f, {0.001, 0.02});
      return b.Take(P * 0.8f);
    };
    add("ClickSound", click);
    add("click", click);
    add("explosion", [P] {
      Buffer b(0.9);
      b.Hiss(0, 0.9, 1.0f, 0.25f, {0.002, 0.25});
      b.Tone(0, 0.5, 90, 30, Wave::Sine, 0.9f, {0.002, 0.15});
      return b.Take(P);
    });
    return r;
  }();
  return recipes;
}

// --- Tunes -------------------------------------------------------------------

struct Theme {
  double bpm;
  int root;                 // semitones from A4
  std::vector<int> scale;   // intervals of the scale
  std::vector<int> chords;  // scale degree of each bar's chord (8 bars)
  Wave lead, bass;
  bool drums, bells, shuffle;
  uint32_t seed;
};

const std::map<std::string, Theme>& Themes() {
  static const std::map<std::string, Theme> themes = {
      {"BackgroundSpring", {124, C5 - 12, {0, 2, 4, 5, 7, 9, 11}, {0, 3, 4, 0, 5, 3, 4, 0}, Wave::Square, Wave::Triangle, true, false, false, 11}},
      {"BackgroundTemple", {100, A4 - 12, {0, 1, 4, 5, 7, 8, 10}, {0, 0, 5, 6, 0, 3, 4, 0}, Wave::Triangle, Wave::Sine, true, false, true, 23}},
      {"BackgroundHome", {96, F4, {0, 2, 4, 5, 7, 9, 11}, {0, 5, 3, 4, 0, 5, 3, 4}, Wave::Triangle, Wave::Sine, false, true, false, 37}},
      {"BackgroundFactory", {132, E4 - 12, {0, 2, 3, 5, 7, 8, 10}, {0, 0, 5, 6, 0, 0, 3, 4}, Wave::Saw, Wave::Square, true, false, false, 41}},
      {"BackgroundIce", {88, D5 - 12, {0, 2, 4, 7, 9}, {0, 3, 1, 4, 0, 3, 1, 2}, Wave::Sine, Wave::Triangle, false, true, false, 53}},
      {"BackgroundNoel", {116, G4, {0, 2, 4, 5, 7, 9, 11}, {0, 3, 4, 0, 0, 3, 4, 0}, Wave::Triangle, Wave::Triangle, true, true, true, 67}},
  };
  return themes;
}

int ScaleNote(const Theme& th, int degree) {
  int n = static_cast<int>(th.scale.size());
  int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  int idx = degree - octave * n;
  return th.root + 12 * octave + th.scale[static_cast<size_t>(idx)];
}

constexpr int TUNE_BARS = 8, BEATS_PER_BAR = 4;
double TuneLength(const Theme& th) { return TUNE_BARS * BEATS_PER_BAR * (60.0 / th.bpm); }

std::vector<float> MakeTune(const Theme& th) {
  const int bars = TUNE_BARS, beatsPerBar = BEATS_PER_BAR;
  const double beat = 60.0 / th.bpm;
  Buffer b(TuneLength(th));
  uint32_t rng = th.seed * 2654435761u + 1;
  auto next = [&rng](uint32_t bound) {
    rng = rng * 1664525u + 1013904223u;
    return (rng >> 16) % bound;
  };
  int degree = 7;  // the lead walks around the octave above the root
  for (int bar = 0; bar < bars; ++bar) {
    int chord = th.chords[static_cast<size_t>(bar) % th.chords.size()];
    double t0 = bar * beatsPerBar * beat;
    // Bass: chord root on each beat, fifth on the off beats of 2 and 4.
    for (int q = 0; q < beatsPerBar; ++q) {
      int n = ScaleNote(th, chord) - 12;
      b.Tone(t0 + q * beat, beat * 0.9, Note(n), Note(n), th.bass, 0.45f, {0.005, beat * 0.5});
      if (q % 2 == 1) {
        int f = ScaleNote(th, chord + 4) - 12;
        b.Tone(t0 + (q + 0.5) * beat, beat * 0.45, Note(f), Note(f), th.bass, 0.3f, {0.005, beat * 0.25});
      }
    }
    // Pad: the chord held softly.
    for (int k : {0, 2, 4}) {
      int n = ScaleNote(th, chord + k);
      b.Tone(t0, beatsPerBar * beat, Note(n), Note(n), Wave::Sine, 0.08f, {0.1, beatsPerBar * beat, 0});
    }
    // Lead: eighth notes stepping through the scale, landing on chord tones.
    for (int e = 0; e < beatsPerBar * 2; ++e) {
      if (next(5) == 0) continue;  // a rest now and then
      int step = static_cast<int>(next(5)) - 2;
      degree = std::clamp(degree + step, 3, 13);
      if (e % 2 == 0) {  // on the beat: snap to the nearest chord tone
        int rel = ((degree - chord) % 7 + 7) % 7;
        if (rel == 1 || rel == 3 || rel == 5) degree -= 1;
        if (rel == 6) degree += 1;
      }
      double swing = (th.shuffle && e % 2 == 1) ? beat * 0.16 : 0;
      double t = t0 + e * beat * 0.5 + swing;
      int n = ScaleNote(th, degree);
      if (th.bells) b.Bell(t, beat * 0.9, Note(n), 0.3f);
      else b.Tone(t, beat * 0.45, Note(n), Note(n), th.lead, 0.28f, {0.005, beat * 0.25});
    }
    if (th.drums)
      for (int e = 0; e < beatsPerBar * 2; ++e) {
        double t = t0 + e * beat * 0.5;
        if (e % 4 == 0) b.Kick(t, 0.6f);
        if (e % 4 == 2) b.Snare(t, 0.3f);
        b.Hat(t, e % 2 ? 0.12f : 0.18f);
      }
  }
  return b.Take(SoundSynth::TUNE_PEAK);
}

}  // namespace

const std::vector<std::string>& SoundSynth::SoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [k, v] : Recipes()) n.push_back(k);
    return n;
  }();
  return names;
}

const std::vector<std::string>& SoundSynth::PlaylistNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [k, v] : Themes()) n.push_back(k);
    return n;
  }();
  return names;
}

std::vector<float> SoundSynth::BuildSound(const std::string& name) {
  auto it = Recipes().find(name);
  return it == Recipes().end() ? std::vector<float>{} : it->second.first();
}

SoundSynth::Measure SoundSynth::MeasureSound(const std::string& name) {
  auto it = Recipes().find(name);
  if (it == Recipes().end()) return {};
  t_dry = DryRun{true, 0, 0};
  it->second.first();
  Measure m{static_cast<double>(t_dry.samples) / RATE, t_dry.peak};
  t_dry = DryRun{};
  return m;
}

bool SoundSynth::IsLoopingSound(const std::string& name) {
  auto it = Recipes().find(name);
  return it != Recipes().end() && it->second.second;
}

std::vector<float> SoundSynth::BuildTune(const std::string& playlist) {
  auto it = Themes().find(playlist);
  return it == Themes().end() ? std::vector<float>{} : MakeTune(it->second);
}

double SoundSynth::TuneSeconds(const std::string& playlist) {
  auto it = Themes().find(playlist);
  if (it == Themes().end()) return 0;
  return static_cast<double>(static_cast<size_t>(TuneLength(it->second) * RATE)) / RATE;
}

}  // namespace engine
