#include "engine/audio/AudioManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {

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
  ~Clip() {
    if (chunk) Mix_FreeChunk(chunk);
    for (auto& [k, c] : pitched) Mix_FreeChunk(c);
  }
};
using ClipPtr = std::shared_ptr<Clip>;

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
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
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

SoundGroupSettings BuiltInSettings(const std::string& name) {
  SoundGroupSettings s;
  s.loop = SoundSynth::IsLoopingSound(name);
  static const std::map<std::string, std::pair<float, float>> mix = {  // volume, pitch jitter
      {"jump", {0.8f, 0.05f}}, {"coin", {0.7f, 0.03f}},   {"bullet", {0.6f, 0.06f}},  {"enemishoot", {0.6f, 0.05f}},
      {"hurt", {0.9f, 0.04f}}, {"ClickSound", {0.6f, 0}}, {"click", {0.6f, 0}},       {"saw", {0.45f, 0}},
      {"wheel", {0.6f, 0}},    {"cloudin", {0.6f, 0}},    {"cloudout", {0.6f, 0}},    {"Bounce", {0.8f, 0.04f}},
  };
  if (auto it = mix.find(name); it != mix.end()) {
    s.volume = it->second.first;
    s.pitchJitter = it->second.second;
  }
  if (s.loop) s.maxVoices = 2;
  return s;
}

class AudioRunner;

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
  std::optional<std::set<std::string>> overrides;  // names with a file in assets/audio, listed on first need

  float Rand01() {
    rng ^= rng << 13; rng ^= rng >> 17; rng ^= rng << 5;
    return static_cast<float>(rng & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  }
};

State& S() {
  static State s;
  return s;
}

void EnsureInit();
void ApplyGains();
void AdoptOpened(Opened opened);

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
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) return std::nullopt;
    int freq = 0, channels = 0;
    Uint16 fmt = 0;
    Mix_QuerySpec(&freq, &fmt, &channels);
    auto pcm = Convert(c->abuf, c->alen, fmt, channels, freq);
    Mix_FreeChunk(c);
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
    // Without a device only the length and the loudness matter: measured, not synthesised.
    if (!c)
      if (auto m = SoundSynth::MeasureSound(name); m.seconds > 0) c = SilentClip(m.seconds, m.peak);
    it->second.clips = {c};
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
    s.groups[n].settings = BuiltInSettings(n);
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
  if (s.device && s.voices[i].channel >= 0) Mix_HaltChannel(s.voices[i].channel);
  s.voices.erase(s.voices.begin() + static_cast<std::ptrdiff_t>(i));
}

int FreeChannel() {
  State& s = S();
  for (int ch = 1; ch < CHANNELS; ++ch) {
    if (Mix_Playing(ch)) continue;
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
    if (s.device && v.channel >= 0) Mix_Volume(v.channel, static_cast<int>(std::lround(v.gain * MIX_MAX_VOLUME)));
  }
  s.music.gain = musicGain * scale;
  if (s.device) Mix_Volume(MUSIC_CHANNEL, static_cast<int>(std::lround(s.music.gain * MIX_MAX_VOLUME)));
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
    Mix_HaltChannel(MUSIC_CHANNEL);
    if (Mix_Chunk* c = ChunkFor(*s.music.clip, 1.f)) Mix_PlayChannel(MUSIC_CHANNEL, c, p->songs.size() == 1 ? -1 : 0);
  }
}

void AudioRunner::OnRender(float) {
  State& s = S();
  if (s.opening.valid() && s.opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    AdoptOpened(s.opening.get());
  double dt = Time::unscaledDeltaTime();
  bool changed = false;
  for (size_t i = 0; i < s.voices.size();) {
    Voice& v = s.voices[i];
    if (!v.paused) v.pos += dt;
    bool ended = s.device ? (v.channel < 0 || !Mix_Playing(v.channel)) : (!v.loop && v.pos >= v.length);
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
    bool ended = s.device ? !Mix_Playing(MUSIC_CHANNEL) : s.music.pos >= s.music.clip->seconds;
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
    Mix_HaltChannel(-1);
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

}  // namespace

// --- Start and stop ----------------------------------------------------------

namespace {

// Runs on the opening thread: SDL audio and the mixer, then every built-in
// sound and tune. A machine without a device answers slowly (the drivers are
// tried in turn), which is why none of this is on the first frame's path.
Opened OpenDeviceAndSynthesise() {
  Opened o;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    o.error = std::string("no audio subsystem (") + SDL_GetError() + ")";
    return o;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
  if (Mix_OpenAudio(AudioManager::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
    o.error = std::string("cannot open the audio device (") + Mix_GetError() + ")";
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return o;
  }
  Mix_AllocateChannels(CHANNELS);
  Mix_ReserveChannels(1);
  o.ok = true;
  for (const std::string& n : SoundSynth::SoundNames()) o.sounds.emplace_back(n, SoundSynth::BuildSound(n));
  for (const std::string& n : SoundSynth::PlaylistNames()) o.tunes.emplace_back(n, SoundSynth::BuildTune(n));
  return o;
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

}  // namespace

void AudioManager::Init(bool openDevice) {
  EnsureInit();
  State& s = S();
  if (!openDevice || s.device || s.opening.valid()) return;
  // Until the device is open the game plays silently (same voices and timing).
  s.opening = std::async(std::launch::async, OpenDeviceAndSynthesise);
}

void AudioManager::WaitForDevice() {
  State& s = S();
  if (s.opening.valid()) AdoptOpened(s.opening.get());
}

void AudioManager::Shutdown() {
  State& s = S();
  WaitForDevice();  // a device still opening is opened, then closed below
  s.voices.clear();
  s.music = Music{};
  // Chunks must go before the device closes.
  s.groups.clear();
  s.playlists.clear();
  s.unbuiltGroups.clear();
  s.unbuiltPlaylists.clear();
  if (s.device) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
  }
  AddBuiltIns();
}

bool AudioManager::HasDevice() { return S().device; }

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
    variation = static_cast<int>(s.Rand01() * static_cast<float>(g->clips.size() - 1) + 0.5f);
    if (variation == g->lastVariation) variation = (variation + 1) % static_cast<int>(g->clips.size());
  }
  g->lastVariation = variation;
  ClipPtr clip = g->clips[static_cast<size_t>(variation)];
  float pitch = std::isfinite(options.pitch) && options.pitch > 0 ? options.pitch : 1.f;
  if (g->settings.pitchJitter > 0) pitch *= 1 + g->settings.pitchJitter * (s.Rand01() * 2 - 1);
  pitch = std::clamp(pitch, 0.25f, 4.f);
  bool loop = options.loop || g->settings.loop;

  int voicesOfGroup = VoiceCount(group);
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
      Mix_Volume(ch, 0);
      if (Mix_PlayChannel(ch, c, loop ? -1 : 0) >= 0) v.channel = ch;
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
      v.paused = true;
      if (s.device && v.channel >= 0) Mix_Pause(v.channel);
    }
  ApplyGains();
}

void AudioManager::UnpauseSoundGroup(const std::string& group) {
  State& s = S();
  for (Voice& v : s.voices)
    if (v.group == group && v.paused) {
      v.paused = false;
      if (s.device && v.channel >= 0) Mix_Resume(v.channel);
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

// --- Playlists --------------------------------------------------------------------

bool AudioManager::StartPlaylist(const std::string& playlist) {
  State& s = S();
  Playlist* p = FindPlaylist(playlist);
  if (!p || p->songs.empty()) {
    if (s.warned.insert("playlist:" + playlist).second) Log::Warn("audio: no playlist \"", playlist, "\"");
    return false;
  }
  if (s.music.playlist == playlist) {
    if (s.music.paused) UnpausePlaylist();
    return true;
  }
  s.music.playlist = playlist;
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
  if (s.device) Mix_HaltChannel(MUSIC_CHANNEL);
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
  if (s.device) Mix_Pause(MUSIC_CHANNEL);
  ApplyGains();
}

void AudioManager::UnpausePlaylist() {
  State& s = S();
  if (s.music.playlist.empty() || !s.music.paused) return;
  s.music.paused = false;
  if (s.device) Mix_Resume(MUSIC_CHANNEL);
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
  for (auto& song : songs)
    if (!song.empty()) p.songs.push_back(ClipFromFloat(song));
  s.unbuiltPlaylists.erase(playlist);
  s.playlists[playlist] = std::move(p);
}

// --- Custom events ------------------------------------------------------------------

void AudioManager::SetCustomEventRule(const std::string& eventName, CustomEventRule rule) {
  EnsureInit();
  S().rules[eventName] = rule;
}

void AudioManager::AddCustomEventReceiver(CustomEventReceiver* receiver) {
  EnsureInit();
  auto& r = S().receivers;
  if (receiver && std::find(r.begin(), r.end(), receiver) == r.end()) r.push_back(receiver);
}

void AudioManager::RemoveCustomEventReceiver(CustomEventReceiver* receiver) { std::erase(S().receivers, receiver); }

void AudioManager::FireCustomEvent(const std::string& eventName, Vec2 origin) {
  State& s = S();
  if (eventName.empty()) return;
  CustomEventRule rule;
  if (auto it = s.rules.find(eventName); it != s.rules.end()) rule = it->second;
  if (rule.mode == CustomEventReceiveMode::Never) return;
  std::vector<CustomEventReceiver*> snapshot = s.receivers;
  for (CustomEventReceiver* r : snapshot) {
    // A receiver removed by an earlier one's reaction is not called any more.
    if (std::find(s.receivers.begin(), s.receivers.end(), r) == s.receivers.end()) continue;
    if (!r->SubscribesToEvent(eventName)) continue;
    float d = Vec2::Distance(origin, r->ReceiverPosition());
    if (rule.mode == CustomEventReceiveMode::WhenDistanceLessThan && !(d < rule.distance)) continue;
    if (rule.mode == CustomEventReceiveMode::WhenDistanceMoreThan && !(d > rule.distance)) continue;
    r->ReceiveEvent(eventName, origin);
  }
}

// --- Settings -------------------------------------------------------------------------

bool AudioManager::MusicMuted() { return StoredSettings().musicMuted; }
void AudioManager::SetMusicMuted(bool muted) { SetStoredBool(KEY_MUSIC_MUTED, muted); }
bool AudioManager::SoundMuted() { return StoredSettings().soundMuted; }
void AudioManager::SetSoundMuted(bool muted) { SetStoredBool(KEY_SOUND_MUTED, muted); }
float AudioManager::MusicVolume() { return StoredSettings().musicVolume; }
void AudioManager::SetMusicVolume(float volume) { SetStoredVolume(KEY_MUSIC_VOLUME, volume); }
float AudioManager::SoundVolume() { return StoredSettings().soundVolume; }
void AudioManager::SetSoundVolume(float volume) { SetStoredVolume(KEY_SOUND_VOLUME, volume); }
Event<>& AudioManager::settingsChanged() { return S().settingsChanged; }

bool AudioManager::MusicSilenced() { return S().musicSilenced; }
void AudioManager::SetMusicSilenced(bool silenced) {
  EnsureInit();  // the runner's reset must know to lift it
  S().musicSilenced = silenced;
  ApplyGains();
}
bool AudioManager::SoundSilenced() { return S().soundSilenced; }
void AudioManager::SetSoundSilenced(bool silenced) {
  EnsureInit();
  S().soundSilenced = silenced;
  ApplyGains();
}
bool AudioManager::IsMusicAudible() { return !MusicMuted() && !S().musicSilenced && MusicVolume() > 0; }
bool AudioManager::IsSoundAudible() { return !SoundMuted() && !S().soundSilenced && SoundVolume() > 0; }

const std::vector<PlayedSound>& AudioManager::PlayedSounds() { return S().history; }
void AudioManager::ClearPlayedSounds() { S().history.clear(); }
float AudioManager::MixPeak() { return S().mixPeak; }

}  // namespace engine
