// The game's sounds and world tunes, made with the engine's synthesiser and
// registered into its sound registry at start-up. A file
// assets/audio/<name>.wav (or assets/audio/music/<playlist>.wav) replaces one.
#include "art/sound/GameSounds.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/audio/SoundSynth.h"

namespace art {

using engine::SoundSynth;
using namespace engine::synth;

// Registers recipes rather than finished samples: each one fills a Buffer when the engine runs it.
// Tone and Hiss take a start and a length in seconds, which should stay inside the length given to
// the Buffer. Recipes hold the peak P by value because they can run after this function has
// returned.
void RegisterSounds() {
  // The mix: how loud each sound sits, and how much its pitch varies per play.
  static const std::map<std::string, std::pair<float, float>> mix = {  // volume, pitch jitter
      {"jump", {0.8f, 0.05f}}, {"coin", {0.7f, 0.03f}},   {"bullet", {0.6f, 0.06f}},  {"enemishoot", {0.6f, 0.05f}},
      {"hurt", {0.9f, 0.04f}}, {"ClickSound", {0.6f, 0}}, {"click", {0.6f, 0}},       {"saw", {0.45f, 0}},
      {"wheel", {0.6f, 0}},    {"cloudin", {0.6f, 0}},    {"cloudout", {0.6f, 0}},    {"Bounce", {0.8f, 0.04f}},
  };
  // Builds the recipe, then overrides its volume and pitch jitter if the mix has an entry: "jump"
  // gets 0.8 and 0.05. Names must match exactly, so "wheel_sound" does not pick up the entry for
  // "wheel"; a name without an entry keeps the defaults of SoundRecipe.
  auto add = [](const char* name, SoundSynth::Recipe f, bool loop = false) {
    SoundSynth::SoundRecipe r{std::move(f), loop};
    if (auto it = mix.find(name); it != mix.end()) std::tie(r.volume, r.pitchJitter) = it->second;
    SoundSynth::RegisterSound(name, std::move(r));
  };
  const float P = SoundSynth::SOUND_PEAK;
  // One sweep up from 280 to 720 Hz over the whole buffer; the falling sweeps below, as in "hurt",
  // use the same call with the higher pitch first.
  add("jump", [P] { Buffer b(0.22); b.Tone(0, 0.22, 280, 720, Wave::Square, 0.5f, {0.004, 0.09}); return b.Take(P); });
  add("hurt", [P] {
    Buffer b(0.3);
    b.Tone(0, 0.3, 520, 140, Wave::Saw, 0.7f, {0.002, 0.1});
    b.Hiss(0, 0.08, 0.4f, 0.7f, {0.001, 0.03});
    return b.Take(P);
  });
  // The four notes start 0.13 s apart, the last at 0.39, and the falling slide enters at 0.5 and
  // ends with the buffer at 0.9.
  add("dead", [P] {
    Buffer b(0.9);
    Arpeggio(b, 0, {E5, C5, A4, E4}, 0.13, Wave::Triangle, 0.6f);
    b.Tone(0.5, 0.4, 330, 90, Wave::Saw, 0.4f, {0.01, 0.15});
    return b.Take(P);
  });
  // Notes are numbered in semitones, so B4 + 12 is the B an octave higher. The second note starts
  // at 0.07, just as the first ends, and fills the rest of the 0.35 s.
  add("coin", [P] {
    Buffer b(0.35);
    b.Tone(0, 0.07, Note(B4 + 12), Note(B4 + 12), Wave::Square, 0.5f, {0.002, 0.2});
    b.Tone(0.07, 0.28, Note(E6), Note(E6), Wave::Square, 0.5f, {0.002, 0.1});
    return b.Take(P);
  });
  add("checkpoint", [P] { Buffer b(0.6); Arpeggio(b, 0, {C5, E5, G5, C6}, 0.08, Wave::Triangle, 0.6f, 0.3); return b.Take(P); });
  // The second glide starts at 1800 Hz, where the first one ends, but enters at 0.1 s while the
  // first still sounds, so the two overlap into one rising shimmer.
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
    // Each bubble starts 0.14 s later and higher than the one before: the last runs from 0.42 to
    // 0.54 s and rises from 440 to 860 Hz.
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
  // Mirrors "laser_off": the same length and the same two pitches, swept in the opposite
  // direction. The teleport pair below is built the same way.
  add("laser_on", [P] { Buffer b(0.32); b.Tone(0, 0.32, 200, 1200, Wave::Sine, 0.7f, {0.01, 0.2, 0.1}); return b.Take(P); });
  add("laser_off", [P] { Buffer b(0.32); b.Tone(0, 0.32, 1200, 200, Wave::Sine, 0.7f, {0.005, 0.12}); return b.Take(P); });
  // Two equal beeps with a pause of 0.03 s, since the first ends at 0.09 and the second starts at
  // 0.12.
  add("red_button_light", [P] {
    Buffer b(0.25);
    b.Tone(0, 0.09, 880, 880, Wave::Square, 0.5f, {0.002, 0.05});
    b.Tone(0.12, 0.12, 880, 880, Wave::Square, 0.5f, {0.002, 0.05});
    return b.Take(P);
  });
  add("saw", [P] {  // 0.5 s of whole cycles at 180 Hz, so it loops seamlessly
    Buffer b(0.5);
    // 180 Hz gives 90 cycles in 0.5 s and 360 Hz gives 180, so the end meets the start. The huge
    // envelope times keep the level from fading within the loop. A new length or pitch must still
    // give whole cycles: 181 Hz would give 90.5 and click at the seam.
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
  // The chord enters at 0.39 s, which is three arpeggio steps of 0.13, and ends at 1.29, just
  // inside the buffer. Changing the step means moving the chord too. Two names share this recipe.
  auto fanfare = [P] {
    Buffer b(1.3);
    Arpeggio(b, 0, {C5, E5, G5}, 0.13, Wave::Square, 0.35f, 0.1);
    for (int n : {C5, E5, G5, C6}) b.Tone(0.39, 0.9, Note(n), Note(n), Wave::Triangle, 0.35f, {0.01, 0.4, 0.2});
    return b.Take(P);
  };
  add("Victory", fanfare);
  add("win", fanfare);
  // Falls by semitones, G4, F sharp, F and E, at 0, 0.25, 0.5 and 0.75 s. The last note sags by a
  // further 3%, about half a semitone, until the buffer ends at 1.3.
  add("lose", [P] {
    Buffer b(1.3);
    Arpeggio(b, 0, {G4, G4 - 1, F4}, 0.25, Wave::Triangle, 0.5f, 0.1);
    b.Tone(0.75, 0.55, Note(E4), Note(E4) * 0.97, Wave::Triangle, 0.5f, {0.01, 0.3}, 6);
    return b.Take(P);
  });
  // The chord enters at 0.2 s, under the last 0.15 s of the rising slide.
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
    // Ten short ticks, 0.05 s apart; the last ends at 0.48, within the half second that the low
    // hum below fills.
    for (int i = 0; i < 10; ++i) b.Hiss(i * 0.05, 0.03, 0.6f, 0.7f, {0.0005, 0.008});
    b.Tone(0, 0.5, 90, 90, Wave::Square, 0.1f, {0.01, 0.3, 0.1});
    return b.Take(P);
  });
  add("wheel", [P] {  // the lucky wheel's clicks, looped while it turns
    // Six clicks at 0.1 s steps fill exactly 0.6 s. The last starts at 0.5, so the silence after
    // it keeps the same rhythm when the loop starts over; the buffer length must stay the click
    // count times the step.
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
    // Starts at 0.08 s, while the opening burst of noise is still fading, and climbs to C6 + 12,
    // an octave above its first note.
    Arpeggio(b, 0.08, {C6, E6, G6, C6 + 12}, 0.06, Wave::Sine, 0.5f, 0.3);
    return b.Take(P);
  });
  add("GiftGreeting", [P] {
    Buffer b(1.0);
    Arpeggio(b, 0, {C5, E5, G5}, 0.1, Wave::Triangle, 0.5f, 0.15);
    // The second phrase waits until 0.35 s, after the third note of the first has started at 0.2.
    Arpeggio(b, 0.35, {D5, G5, B4 + 12}, 0.1, Wave::Triangle, 0.5f, 0.3);
    return b.Take(P);
  });
  auto click = [P] {
    Buffer b(0.06);
    b.Tone(0, 0.06, 1100, 650, Wave::Sine, 0.8f, {0.001, 0.02});
    // Passes 80% of the peak that the other recipes pass. The mix volume of 0.6, listed for both
    // names, is set apart from this.
    return b.Take(P * 0.8f);
  };
  add("ClickSound", click);
  add("click", click);
  add("explosion", [P] {
    Buffer b(0.9);
    // The noise lasts the full 0.9 s, while the low thump falling from 90 to 30 Hz stops at 0.5
    // and leaves the noise as the tail.
    b.Hiss(0, 0.9, 1.0f, 0.25f, {0.002, 0.25});
    b.Tone(0, 0.5, 90, 30, Wave::Sine, 0.9f, {0.002, 0.15});
    return b.Take(P);
  });

  // One tune per world.
  const std::pair<const char*, Theme> tunes[] = {
    {"BackgroundSpring", {124, C5 - 12, {0, 2, 4, 5, 7, 9, 11}, {0, 3, 4, 0, 5, 3, 4, 0}, Wave::Square, Wave::Triangle, true, false, false, 11}},
    {"BackgroundTemple", {100, A4 - 12, {0, 1, 4, 5, 7, 8, 10}, {0, 0, 5, 6, 0, 3, 4, 0}, Wave::Triangle, Wave::Sine, true, false, true, 23}},
    {"BackgroundHome", {96, F4, {0, 2, 4, 5, 7, 9, 11}, {0, 5, 3, 4, 0, 5, 3, 4}, Wave::Triangle, Wave::Sine, false, true, false, 37}},
    {"BackgroundFactory", {132, E4 - 12, {0, 2, 3, 5, 7, 8, 10}, {0, 0, 5, 6, 0, 0, 3, 4}, Wave::Saw, Wave::Square, true, false, false, 41}},
    {"BackgroundIce", {88, D5 - 12, {0, 2, 4, 7, 9}, {0, 3, 1, 4, 0, 3, 1, 2}, Wave::Sine, Wave::Triangle, false, true, false, 53}},
    {"BackgroundNoel", {116, G4, {0, 2, 4, 5, 7, 9, 11}, {0, 3, 4, 0, 0, 3, 4, 0}, Wave::Triangle, Wave::Triangle, true, true, true, 67}},

  };
  // Tunes do not go through `add`, so the mix table has no effect on them.
  for (auto& [name, theme] : tunes) SoundSynth::RegisterTune(name, theme);
}

}  // namespace art
