/*
 * Turns a group name into a playing voice and controls the voices by group. PlaySound picks a
 * variation, settles pitch and volume, frees room under the group's limit, claims a mixer channel
 * if there is a device, then adds the voice and logs the call. Voices exist without a channel too,
 * so counting, pausing and stopping work the same in silence. Changes to the voice list end in
 * ApplyGains, which brings the levels up to date.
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

// --- Sound groups ---------------------------------------------------------------

bool AudioManager::PlaySound(const std::string& group, SoundPlayOptions options) {
  State& s = S();
  Group* g = FindGroup(group);
  if (!g || g->clips.empty() || !g->clips[0] || g->clips[0]->seconds <= 0) {
    if (s.warned.insert(group).second) Log::Warn("audio: no sound group \"", group, "\"");
    return false;
  }
  int variation = 0;
  if (g->clips.size() > 1) {
    // Rounds to the nearest index: with 3 clips, 0.1 gives 0.7 and so 0, 0.5 gives 1.5 and so 1,
    // 0.9 gives 2.3 and so 2. A repeat of the last pick moves on one, wrapping from 2 to 0, so no
    // clip plays twice running.
    variation = static_cast<int>(s.Rand01() * static_cast<float>(g->clips.size() - 1) + 0.5f);
    if (variation == g->lastVariation) variation = (variation + 1) % static_cast<int>(g->clips.size());
  }
  g->lastVariation = variation;
  ClipPtr clip = g->clips[static_cast<size_t>(variation)];
  float pitch = std::isfinite(options.pitch) && options.pitch > 0 ? options.pitch : 1.f;
  // Maps the random number to -1..1: with jitter 0.1, a draw of 0.75 gives 0.5 and a factor of
  // 1.05.
  if (g->settings.pitchJitter > 0) pitch *= 1 + g->settings.pitchJitter * (s.Rand01() * 2 - 1);
  // Clamped after jitter, so a one-second clip lasts between 0.25 and 4 seconds.
  pitch = std::clamp(pitch, 0.25f, 4.f);
  bool loop = options.loop || g->settings.loop;

  int voicesOfGroup = VoiceCount(group);
  // New voices go to the back, so the scan meets the oldest first. With a limit of 3 and 3
  // sounding, one is stopped to make room; a limit of 0 or less counts as 1. The index stays put
  // after a stop because the next voice moves into that slot.
  for (size_t i = 0; i < s.voices.size() && voicesOfGroup >= std::max(1, g->settings.maxVoices);) {
    if (s.voices[i].group == group) {
      StopVoiceAt(i);
      --voicesOfGroup;
    } else {
      ++i;
    }
  }

  Voice v;
  v.id = s.nextVoice++;
  v.group = group;
  v.clip = clip;
  v.length = clip->seconds / pitch;
  // Finiteness is tested first because clamp would let NaN through.
  v.volume = std::clamp(std::isfinite(options.volume) ? options.volume : 1.f, 0.f, 1.f);
  v.pitch = pitch;
  v.loop = loop;
  if (s.device) {
    int ch = FreeChannel();
    if (ch < 0 && !s.voices.empty()) {  // every channel busy: the oldest voice gives way
      StopVoiceAt(0);
      ch = FreeChannel();
    }
    if (Mix_Chunk* c = ch >= 0 ? ChunkFor(*clip, pitch) : nullptr) {
      // Starts the channel at zero so nothing is heard at a leftover level before ApplyGains sets
      // the real gain.
      Mix().Volume(ch, 0);
      // A loop count of -1 repeats endlessly and 0 plays once. If playing fails, the voice is
      // still kept, without this channel.
      if (Mix().PlayChannel(ch, c, loop ? -1 : 0) >= 0) v.channel = ch;
    }
  }
  s.voices.push_back(std::move(v));
  ApplyGains();

  PlayedSound rec{group, options.volume, pitch, loop, IsSoundAudible(), Time::frameCount()};
  if (s.history.size() >= HISTORY) s.history.erase(s.history.begin());
  s.history.push_back(std::move(rec));
  return true;
}

void AudioManager::StopAllOfSound(const std::string& group) {
  State& s = S();
  for (size_t i = 0; i < s.voices.size();) {
    if (s.voices[i].group == group) StopVoiceAt(i);
    else ++i;
  }
  ApplyGains();
}

void AudioManager::PauseSoundGroup(const std::string& group) {
  State& s = S();
  for (Voice& v : s.voices)
    if (v.group == group && !v.paused) {
      // Set even when the voice has no channel, so silent voices pause too.
      v.paused = true;
      if (s.device && v.channel >= 0) Mix().Pause(v.channel);
    }
  ApplyGains();
}

void AudioManager::UnpauseSoundGroup(const std::string& group) {
  State& s = S();
  for (Voice& v : s.voices)
    if (v.group == group && v.paused) {
      v.paused = false;
      if (s.device && v.channel >= 0) Mix().Resume(v.channel);
    }
  ApplyGains();
}

bool AudioManager::IsSoundGroupPlaying(const std::string& group) {
  for (const Voice& v : S().voices)
    if (v.group == group && !v.paused) return true;
  return false;
}

int AudioManager::VoiceCount(const std::string& group) {
  return static_cast<int>(std::count_if(S().voices.begin(), S().voices.end(), [&](const Voice& v) { return v.group == group; }));
}

void AudioManager::StopAllSounds() {
  State& s = S();
  while (!s.voices.empty()) StopVoiceAt(s.voices.size() - 1);
  ApplyGains();
}

bool AudioManager::HasSoundGroup(const std::string& group) {
  EnsureInit();
  return S().groups.count(group) > 0;
}

std::vector<std::string> AudioManager::SoundGroupNames() {
  EnsureInit();
  std::vector<std::string> names;
  for (auto& [n, g] : S().groups) names.push_back(n);
  return names;
}

void AudioManager::SetGroupVolume(const std::string& group, float volume) {
  if (Group* g = FindGroup(group)) g->settings.volume = std::clamp(volume, 0.f, 1.f);
  ApplyGains();
}

float AudioManager::GroupVolume(const std::string& group) {
  Group* g = FindGroup(group);
  return g ? g->settings.volume : 0.f;
}

void AudioManager::RegisterSoundGroup(const std::string& group, std::vector<std::vector<float>> variations,
                                      SoundGroupSettings settings) {
  EnsureInit();
  State& s = S();
  // Stops voices of the old clips before the group is replaced.
  StopAllOfSound(group);
  Group g;
  g.settings = settings;
  for (auto& v : variations)
    if (!v.empty()) g.clips.push_back(ClipFromFloat(v));
  s.unbuiltGroups.erase(group);
  s.groups[group] = std::move(g);
}

float AudioManager::ClipLength(const std::string& group) {
  Group* g = FindGroup(group);
  return g && !g->clips.empty() ? static_cast<float>(g->clips[0]->seconds) : 0.f;
}

}  // namespace engine
