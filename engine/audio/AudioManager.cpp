#include "engine/audio/AudioManager.h"

#include <SDL.h>
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/audio/AudioInternal.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace audio_internal {


Clip::~Clip() {
  if (chunk) Mix().FreeChunk(chunk);
  for (auto& [k, c] : pitched) Mix().FreeChunk(c);
}

ClipPtr ClipFromFloat(const std::vector<float>& samples) {
  auto c = std::make_shared<Clip>();
  c->pcm.resize(samples.size());
  float peak = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    float v = std::clamp(samples[i], -1.f, 1.f);
    c->pcm[i] = static_cast<int16_t>(std::lround(v * 32767));
    peak = std::max(peak, std::fabs(v));
  }
  c->peak = peak;
  c->seconds = static_cast<double>(samples.size()) / AudioManager::SAMPLE_RATE;
  return c;
}

// A clip with a length and a peak but no samples: what a tune is without a
// device, so the playlist keeps its timing without synthesising anything.
ClipPtr SilentClip(double seconds, float peak) {
  auto c = std::make_shared<Clip>();
  c->seconds = seconds;
  c->peak = peak;
  return c;
}

ClipPtr ClipFromPcm(std::vector<int16_t> pcm) {
  auto c = std::make_shared<Clip>();
  int m = 0;
  for (int16_t s : pcm) m = std::max(m, std::abs(static_cast<int>(s)));
  c->peak = std::min(1.f, static_cast<float>(m) / 32767.f);
  c->seconds = static_cast<double>(pcm.size()) / AudioManager::SAMPLE_RATE;
  c->pcm = std::move(pcm);
  return c;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& pcm) {
  auto put32 = [](std::vector<uint8_t>& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255); };
  auto put16 = [](std::vector<uint8_t>& b, uint16_t v) { b.push_back(v & 255); b.push_back(v >> 8); };
  uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + data);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put32(b, 36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);
  put16(b, 1);
  put32(b, AudioManager::SAMPLE_RATE);
  put32(b, AudioManager::SAMPLE_RATE * 2);
  put16(b, 2);
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, data);
  for (int16_t s : pcm) put16(b, static_cast<uint16_t>(s));
  return b;
}

Mix_Chunk* ChunkFromPcm(const std::vector<int16_t>& pcm) {
  if (pcm.empty()) return nullptr;
  std::vector<uint8_t> wav = EncodeWav(pcm);
  return Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

std::vector<int16_t> Resample(const std::vector<int16_t>& in, float pitch) {
  size_t n = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(in.size()) / pitch));
  std::vector<int16_t> out(n);
  for (size_t i = 0; i < n; ++i) {
    double src = i * static_cast<double>(pitch);
    size_t a = std::min(in.size() - 1, static_cast<size_t>(src));
    size_t b = std::min(in.size() - 1, a + 1);
    double f = src - static_cast<double>(a);
    out[i] = static_cast<int16_t>(std::lround(in[a] * (1 - f) + in[b] * f));
  }
  return out;
}

// Decoded audio of any SDL format to mono S16 at SAMPLE_RATE.
std::optional<std::vector<int16_t>> Convert(const uint8_t* buf, uint32_t len, SDL_AudioFormat fmt, int channels,
                                            int freq) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, fmt, static_cast<Uint8>(channels), freq, AUDIO_S16SYS, 1, AudioManager::SAMPLE_RATE) < 0)
    return std::nullopt;
  std::vector<uint8_t> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), buf, len);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
  int outLen = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
  std::vector<int16_t> pcm(static_cast<size_t>(outLen) / 2);
  std::memcpy(pcm.data(), work.data(), pcm.size() * 2);
  return pcm;
}


SoundGroupSettings BuiltInSettings(const std::string& name) {
  SoundGroupSettings s;
  if (const SoundSynth::SoundRecipe* r = SoundSynth::FindSound(name)) {
    s.loop = r->loop;
    s.volume = r->volume;
    s.pitchJitter = r->pitchJitter;
  }
  if (s.loop) s.maxVoices = 2;
  return s;
}


State& S() {
  static State s;
  return s;
}


const Settings& StoredSettings() {
  Settings& st = S().settings;
  if (!st.loaded) {
    st.loaded = true;
    st.musicMuted = PlayerPrefs::GetInt(AudioManager::KEY_MUSIC_MUTED, 0) != 0;
    st.soundMuted = PlayerPrefs::GetInt(AudioManager::KEY_SOUND_MUTED, 0) != 0;
    st.musicVolume = std::clamp(PlayerPrefs::GetFloat(AudioManager::KEY_MUSIC_VOLUME, 1.f), 0.f, 1.f);
    st.soundVolume = std::clamp(PlayerPrefs::GetFloat(AudioManager::KEY_SOUND_VOLUME, 1.f), 0.f, 1.f);
  }
  return st;
}

// Ticks voices and the playlist once per frame on real time: sound is not game time.
class AudioRunner : public Subsystem {
 public:
  static AudioRunner& Get() {
    static AudioRunner* r = [] {
      auto* runner = new AudioRunner();  // the World keeps a pointer for the process
      World::Get().AddSubsystem(runner);
      return runner;
    }();
    return *r;
  }
  void OnRender(float) override;
  void OnReset() override;
  void OnShutdown() override { AudioManager::StopAllSounds(); AudioManager::StopAllPlaylists(); }
};

std::optional<std::vector<int16_t>> LoadFile(const std::string& path) {
  State& s = S();
  if (s.device) {
    Mix_Chunk* c = Mix().LoadWAV(path.c_str());
    if (!c) return std::nullopt;
    int freq = 0, channels = 0;
    Uint16 fmt = 0;
    Mix().QuerySpec(&freq, &fmt, &channels);
    auto pcm = Convert(c->abuf, c->alen, fmt, channels, freq);
    Mix().FreeChunk(c);
    return pcm;
  }
  // Without a device only WAV can be decoded; other formats are played (silently)
  // from the generated clip instead.
  if (std::filesystem::path(path).extension() != ".wav") return std::nullopt;
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return std::nullopt;
  auto pcm = Convert(buf, len, spec.format, spec.channels, spec.freq);
  SDL_FreeWAV(buf);
  return pcm;
}

constexpr const char* kAudioExtensions[] = {".wav", ".ogg", ".flac", ".mp3"};

// The names with a file under assets/audio ("coin", "music/BackgroundIce"),
// listed once so a sound's first play does not probe the disk.
const std::set<std::string>& OverrideNames() {
  std::optional<std::set<std::string>>& names = S().overrides;
  if (!names) {
    std::set<std::string> n;
    for (const char* sub : {"", "music/"}) {
      std::error_code ec;
      for (auto& e : std::filesystem::directory_iterator(Paths::Asset(std::string("audio/") + sub), ec))
        for (const char* ext : kAudioExtensions)
          if (e.path().extension() == ext) n.insert(sub + e.path().stem().string());
    }
    names = std::move(n);
  }
  return *names;
}

// A file assets/audio/<name>.<ext> overrides the generated clip.
ClipPtr FileClip(const std::string& name) {
  if (!OverrideNames().contains(name)) return nullptr;
  for (const char* ext : kAudioExtensions) {
    std::string path = Paths::Asset("audio/" + name + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (auto pcm = LoadFile(path); pcm && !pcm->empty()) return ClipFromPcm(std::move(*pcm));
    Log::Warn("audio: cannot use ", path, " (", SDL_GetError(), "); using the built-in sound");
  }
  return nullptr;
}

Group* FindGroup(const std::string& name) {
  EnsureInit();
  State& s = S();
  auto it = s.groups.find(name);
  if (it == s.groups.end()) return nullptr;
  if (s.unbuiltGroups.erase(name)) {
    ClipPtr c = FileClip(name);
    if (!c && s.device) c = ClipFromFloat(SoundSynth::BuildSound(name));
    auto& clips = it->second.clips;
    // Without a device only the length and the loudness matter: measured, not
    // synthesised, into the empty clip made at registration (a sound's first
    // play in a level allocates nothing).
    if (!c) {
      auto m = SoundSynth::MeasureSound(name);
      bool blank = clips.size() == 1 && clips[0] && clips[0].use_count() == 1 && clips[0]->pcm.empty() &&
                   !clips[0]->chunk && clips[0]->pitched.empty();
      if (m.seconds > 0 && blank) {
        clips[0]->seconds = m.seconds;
        clips[0]->peak = m.peak;
        return &it->second;
      }
      if (m.seconds > 0) c = SilentClip(m.seconds, m.peak);
    }
    clips = {c};
  }
  return &it->second;
}

Playlist* FindPlaylist(const std::string& name) {
  EnsureInit();
  State& s = S();
  auto it = s.playlists.find(name);
  if (it == s.playlists.end()) return nullptr;
  if (s.unbuiltPlaylists.erase(name)) {
    ClipPtr c = FileClip("music/" + name);
    // Nobody hears a tune without a device: keep its length, skip the synthesis.
    if (!c) c = s.device ? ClipFromFloat(SoundSynth::BuildTune(name))
                         : SilentClip(SoundSynth::TuneSeconds(name), SoundSynth::TUNE_PEAK);
    it->second.songs = {c};
  }
  return &it->second;
}

void AddBuiltIns() {
  State& s = S();
  for (const std::string& n : SoundSynth::SoundNames()) {
    Group& g = s.groups[n];
    g.settings = BuiltInSettings(n);
    g.clips = {std::make_shared<Clip>()};  // measured or built on first use
    s.unbuiltGroups.insert(n);
  }
  for (const std::string& n : SoundSynth::PlaylistNames()) {
    s.playlists[n];
    s.unbuiltPlaylists.insert(n);
  }
}

void EnsureInit() {
  State& s = S();
  if (s.initialised) return;
  s.initialised = true;
  // Room for every voice the channels can hold (headless plays as many) and a
  // full history, so playing a sound in a level never grows either list.
  s.voices.reserve(4 * CHANNELS);
  s.history.reserve(HISTORY);
  AudioRunner::Get();
  AddBuiltIns();
}

Mix_Chunk* ChunkFor(Clip& c, float pitch) {
  int key = static_cast<int>(std::lround(pitch * 100));
  if (key == 100) {
    if (!c.chunk) c.chunk = ChunkFromPcm(c.pcm);
    return c.chunk;
  }
  auto it = c.pitched.find(key);
  if (it != c.pitched.end()) return it->second;
  Mix_Chunk* ch = ChunkFromPcm(Resample(c.pcm, static_cast<float>(key) / 100.f));
  if (ch) c.pitched[key] = ch;
  return ch;
}

void StopVoiceAt(size_t i) {
  State& s = S();
  if (s.device && s.voices[i].channel >= 0) Mix().HaltChannel(s.voices[i].channel);
  s.voices.erase(s.voices.begin() + static_cast<std::ptrdiff_t>(i));
}

int FreeChannel() {
  State& s = S();
  for (int ch = 1; ch < CHANNELS; ++ch) {
    if (Mix().Playing(ch)) continue;
    bool used = std::any_of(s.voices.begin(), s.voices.end(), [ch](const Voice& v) { return v.channel == ch; });
    if (!used) return ch;
  }
  return -1;
}

// Music and every voice at its requested gain; if their peaks could add up past
// full scale, everything is turned down together so the sum cannot clip.
void ApplyGains() {
  State& s = S();
  const float soundVol = AudioManager::SoundVolume();
  const bool soundOn = AudioManager::IsSoundAudible();
  double total = 0;
  for (Voice& v : s.voices) {
    auto g = s.groups.find(v.group);
    float groupVol = g != s.groups.end() ? g->second.settings.volume : 1.f;
    v.gain = soundOn && !v.paused ? std::clamp(v.volume * groupVol * soundVol, 0.f, 1.f) : 0.f;
    total += v.gain * v.clip->peak;
  }
  float musicGain = 0;
  if (!s.music.playlist.empty() && s.music.clip && !s.music.paused && AudioManager::IsMusicAudible())
    musicGain = MUSIC_LEVEL * AudioManager::MusicVolume();
  total += musicGain * (s.music.clip ? s.music.clip->peak : 0.f);
  float scale = total > 1.0 ? static_cast<float>(1.0 / total) : 1.f;
  s.mixPeak = static_cast<float>(total * scale);
  for (Voice& v : s.voices) {
    v.gain *= scale;
    if (s.device && v.channel >= 0) Mix().Volume(v.channel, static_cast<int>(std::lround(v.gain * MIX_MAX_VOLUME)));
  }
  s.music.gain = musicGain * scale;
  if (s.device) Mix().Volume(MUSIC_CHANNEL, static_cast<int>(std::lround(s.music.gain * MIX_MAX_VOLUME)));
}

void StartSong() {
  State& s = S();
  Playlist* p = FindPlaylist(s.music.playlist);
  if (!p || p->songs.empty()) return;
  s.music.song %= p->songs.size();
  s.music.clip = p->songs[s.music.song];
  s.music.pos = 0;
  s.music.paused = false;
  ApplyGains();
  if (s.device) {
    Mix().HaltChannel(MUSIC_CHANNEL);
    if (Mix_Chunk* c = ChunkFor(*s.music.clip, 1.f)) Mix().PlayChannel(MUSIC_CHANNEL, c, p->songs.size() == 1 ? -1 : 0);
  }
}

void AudioRunner::OnRender(float) {
  State& s = S();
  // This runs before the frame is presented: the second call comes after the first frame is shown.
  if (s.framesRendered < 2) ++s.framesRendered;
  if (s.openPending && s.framesRendered >= 2) BeginOpening();
  if (s.opening.valid() && s.opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    AdoptOpened(s.opening.get());
  double dt = Time::unscaledDeltaTime();
  bool changed = false;
  for (size_t i = 0; i < s.voices.size();) {
    Voice& v = s.voices[i];
    if (!v.paused) v.pos += dt;
    bool ended = s.device ? (v.channel < 0 || !Mix().Playing(v.channel)) : (!v.loop && v.pos >= v.length);
    if (v.loop && v.length > 0 && v.pos >= v.length) v.pos = std::fmod(v.pos, v.length);
    if (ended && !v.paused) {
      StopVoiceAt(i);
      changed = true;
    } else {
      ++i;
    }
  }
  if (!s.music.playlist.empty() && s.music.clip && !s.music.paused) {
    s.music.pos += dt;
    Playlist* p = FindPlaylist(s.music.playlist);
    size_t songs = p ? p->songs.size() : 1;
    bool ended = s.device ? !Mix().Playing(MUSIC_CHANNEL) : s.music.pos >= s.music.clip->seconds;
    if (songs == 1 && s.music.pos >= s.music.clip->seconds) s.music.pos = std::fmod(s.music.pos, s.music.clip->seconds);
    if (ended && songs > 1) {
      ++s.music.song;
      StartSong();
    }
  }
  if (changed) ApplyGains();
}

void AudioRunner::OnReset() {
  State& s = S();
  if (s.device) {
    Mix().HaltChannel(-1);
  }
  bool device = s.device;
  s.voices.clear();
  s.music = Music{};
  s.groups.clear();
  s.unbuiltGroups.clear();
  s.playlists.clear();
  s.unbuiltPlaylists.clear();
  s.warned.clear();
  s.rules.clear();
  s.receivers.clear();
  s.history.clear();
  s.musicSilenced = s.soundSilenced = false;
  s.rng = 0x2545F491u;
  s.mixPeak = 0;
  s.settings = {};  // re-read from the (maybe different) store on next use
  s.overrides.reset();  // and the assets, which tests may point elsewhere
  s.device = device;
  AddBuiltIns();
}

void SetStoredBool(const char* key, bool value) {
  PlayerPrefs::SetInt(key, value ? 1 : 0);
  S().settings.loaded = false;
  ApplyGains();
  S().settingsChanged.Invoke();
}

void SetStoredVolume(const char* key, float value) {
  PlayerPrefs::SetFloat(key, std::clamp(std::isfinite(value) ? value : 1.f, 0.f, 1.f));
  S().settings.loaded = false;
  ApplyGains();
  S().settingsChanged.Invoke();
}

}  // namespace audio_internal

// --- Start and stop ----------------------------------------------------------

namespace audio_internal {

// Runs on the opening thread: SDL audio and the mixer, then every built-in
// sound and tune. A machine without a device answers slowly (the drivers are
// tried in turn), which is why none of this is on the first frame's path.
Opened OpenDeviceAndSynthesise() {
  LowerThreadPriority();
  Opened o;
  if (!LoadMixer(o.error)) return o;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    o.error = std::string("no audio subsystem (") + SDL_GetError() + ")";
    return o;
  }
  Mix().Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
  if (Mix().OpenAudio(AudioManager::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
    o.error = std::string("cannot open the audio device (") + SDL_GetError() + ")";
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return o;
  }
  Mix().AllocateChannels(CHANNELS);
  Mix().ReserveChannels(1);
  o.ok = true;
  for (const std::string& n : SoundSynth::SoundNames()) o.sounds.emplace_back(n, SoundSynth::BuildSound(n));
  for (const std::string& n : SoundSynth::PlaylistNames()) o.tunes.emplace_back(n, SoundSynth::BuildTune(n));
  return o;
}

void BeginOpening() {
  State& s = S();
  s.openPending = false;
  s.opening = std::async(std::launch::async, OpenDeviceAndSynthesise);
}

// On the main thread, once the opening thread is done.
void AdoptOpened(Opened o) {
  State& s = S();
  if (!o.ok) {
    Log::Warn("audio: ", o.error, "; playing silently");
    return;
  }
  s.device = true;
  // Voices started silently before are dropped (their clips change); file
  // overrides in any format apply now that the mixer can decode them.
  s.voices.clear();
  for (auto& [name, samples] : o.sounds) {
    auto it = s.groups.find(name);
    if (it == s.groups.end()) continue;
    ClipPtr c = FileClip(name);
    it->second.clips = {c ? c : ClipFromFloat(samples)};
    s.unbuiltGroups.erase(name);
  }
  for (auto& [name, samples] : o.tunes) {
    auto it = s.playlists.find(name);
    if (it == s.playlists.end()) continue;
    ClipPtr c = FileClip("music/" + name);
    it->second.songs = {c ? c : ClipFromFloat(samples)};
    s.unbuiltPlaylists.erase(name);
  }
  if (!s.music.playlist.empty()) StartSong();
  Log::Info("audio: device open, ", AudioManager::SAMPLE_RATE, " Hz");
}

}  // namespace audio_internal

using namespace audio_internal;

void AudioManager::Init(bool openDevice) {
  EnsureInit();
  State& s = S();
  if (!openDevice || s.device || s.opening.valid() || s.openPending) return;
  // Until the device is open the game plays silently (same voices and timing).
  // A process already past its first frame opens at once.
  s.openPending = true;
  if (s.framesRendered >= 2) BeginOpening();
}

void AudioManager::WaitForDevice() {
  State& s = S();
  if (s.openPending) BeginOpening();
  if (s.opening.valid()) AdoptOpened(s.opening.get());
}

void AudioManager::Shutdown() {
  State& s = S();
  s.openPending = false;  // never begun: nothing to open only to close
  WaitForDevice();  // a device still opening is opened, then closed below
  s.voices.clear();
  s.music = Music{};
  // Chunks must go before the device closes.
  s.groups.clear();
  s.playlists.clear();
  s.unbuiltGroups.clear();
  s.unbuiltPlaylists.clear();
  if (s.device) {
    Mix().HaltChannel(-1);
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
  }
  AddBuiltIns();
}

bool AudioManager::HasDevice() { return S().device; }

}  // namespace engine
