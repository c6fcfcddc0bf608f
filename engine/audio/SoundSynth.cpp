#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <map>

namespace engine {
namespace synth::detail {

struct DryRun {
  bool on = false;
  size_t samples = 0;
  float peak = 0;
};
// A dry run of a recipe only measures it: the buffer keeps its length and the
// peak it would be normalised to, and every tone is skipped. That is how a
// sound's length and loudness are known without a device, for free.
thread_local DryRun t_dry;

bool DryRunning() { return t_dry.on; }
void RecordDryRun(size_t samples, float peak) {
  t_dry.samples = samples;
  t_dry.peak = peak;
}

}  // namespace synth::detail

namespace {

using namespace synth;

struct Registry {
  std::map<std::string, SoundSynth::SoundRecipe> sounds;
  std::map<std::string, Theme> tunes;
  std::vector<std::string> soundNames, tuneNames;
};
Registry& R() {
  static Registry r;
  return r;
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

void SoundSynth::RegisterSound(const std::string& name, SoundRecipe recipe) {
  Registry& r = R();
  if (!r.sounds.contains(name)) r.soundNames.insert(std::lower_bound(r.soundNames.begin(), r.soundNames.end(), name), name);
  r.sounds[name] = std::move(recipe);
}

void SoundSynth::RegisterTune(const std::string& playlist, Theme theme) {
  Registry& r = R();
  if (!r.tunes.contains(playlist))
    r.tuneNames.insert(std::lower_bound(r.tuneNames.begin(), r.tuneNames.end(), playlist), playlist);
  r.tunes[playlist] = std::move(theme);
}

const SoundSynth::SoundRecipe* SoundSynth::FindSound(const std::string& name) {
  auto it = R().sounds.find(name);
  return it == R().sounds.end() ? nullptr : &it->second;
}

const std::vector<std::string>& SoundSynth::SoundNames() { return R().soundNames; }
const std::vector<std::string>& SoundSynth::PlaylistNames() { return R().tuneNames; }

std::vector<float> SoundSynth::BuildSound(const std::string& name) {
  const SoundRecipe* s = FindSound(name);
  return s && s->build ? s->build() : std::vector<float>{};
}

SoundSynth::Measure SoundSynth::MeasureSound(const std::string& name) {
  const SoundRecipe* s = FindSound(name);
  if (!s || !s->build) return {};
  detail::t_dry = detail::DryRun{true, 0, 0};
  s->build();
  Measure m{static_cast<double>(detail::t_dry.samples) / RATE, detail::t_dry.peak};
  detail::t_dry = detail::DryRun{};
  return m;
}

bool SoundSynth::IsLoopingSound(const std::string& name) {
  const SoundRecipe* s = FindSound(name);
  return s && s->loop;
}

std::vector<float> SoundSynth::BuildTune(const std::string& playlist) {
  auto it = R().tunes.find(playlist);
  return it == R().tunes.end() ? std::vector<float>{} : MakeTune(it->second);
}

double SoundSynth::TuneSeconds(const std::string& playlist) {
  auto it = R().tunes.find(playlist);
  if (it == R().tunes.end()) return 0;
  return static_cast<double>(static_cast<size_t>(TuneLength(it->second) * RATE)) / RATE;
}

}  // namespace engine
