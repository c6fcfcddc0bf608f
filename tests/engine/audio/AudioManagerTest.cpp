// The audio manager on the silent device: what plays and for how long, the
// stored settings and their effect, playlists, custom events, the limiter,
// asset overrides, and haptics.
#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "art/sound/GameSounds.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// The game's sounds are the bank these tests play (registered before the
// engine reset, which lists them).
class AudioTest : public bqtest::EngineTest {
 protected:
  void SetUp() override {
    art::RegisterSounds();
    EngineTest::SetUp();
  }
};

TEST_F(AudioTest, EveryNamedSoundAndPlaylistExistsAndStaysBelowFullScale) {
  EXPECT_FALSE(AudioManager::HasDevice());
  const char* sounds[] = {
      "jump", "hurt", "coin", "checkpoint", "explosion", "win", "lose", "click", "dead", "box_drown", "CollectItem",
      "key_taken", "rescue", "Bounce", "boss_damage", "boss_grrr", "boss_jump", "bullet", "cloudin", "cloudout",
      "enemishoot", "laser", "laser_off", "laser_on", "red_button_light", "saw", "tap_open", "tapremote",
      "teleport_in", "teleport_out", "Victory", "water_splash", "wheel_sound", "axisControll", "gift_box_open",
      "wheel", "ClickSound", "GiftGreeting", "Yeah"};
  for (const char* name : sounds) {
    SCOPED_TRACE(name);
    std::vector<float> clip = SoundSynth::BuildSound(name);
    // Asserted, not expected: an empty clip would make the peak below meaningless.
    ASSERT_GT(clip.size(), 1000u);
    float peak = 0;
    // The peak is the largest sample by absolute value, so a negative swing counts as much as a
    // positive one.
    for (float v : clip) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f);  // audible
    // The small allowance is for float rounding only.
    EXPECT_LE(peak, SoundSynth::SOUND_PEAK + 1e-6f);
    EXPECT_TRUE(AudioManager::HasSoundGroup(name));
    EXPECT_GT(AudioManager::ClipLength(name), 0.03f);
  }
  for (const char* playlist : {"BackgroundSpring", "BackgroundTemple", "BackgroundHome", "BackgroundFactory",
                               "BackgroundIce", "BackgroundNoel"}) {
    SCOPED_TRACE(playlist);
    std::vector<float> tune = SoundSynth::BuildTune(playlist);
    // Tunes hold one float per sample, so 8 * SAMPLE_RATE values are eight seconds.
    EXPECT_GT(tune.size(), static_cast<size_t>(8 * AudioManager::SAMPLE_RATE));  // a loop of several seconds
    float peak = 0;
    for (float v : tune) peak = std::max(peak, std::fabs(v));
    // Stricter than for the sounds: a tune must reach its peak level, not merely stay below it.
    EXPECT_NEAR(peak, SoundSynth::TUNE_PEAK, 1e-3f);
    EXPECT_TRUE(AudioManager::HasPlaylist(playlist));
  }
}

TEST_F(AudioTest, VoicesLastTheirClipInRealTimeAndLoopsUntilStopped) {
  // An unknown name is refused and leaves no trace: the list of played sounds holds just the coin
  // afterwards.
  EXPECT_FALSE(AudioManager::PlaySound("no_such_sound"));
  ASSERT_TRUE(AudioManager::PlaySound("coin", {.volume = 0.5f}));
  ASSERT_EQ(AudioManager::PlayedSounds().size(), 1u);
  EXPECT_EQ(AudioManager::PlayedSounds()[0].group, "coin");
  EXPECT_EQ(AudioManager::PlayedSounds()[0].volume, 0.5f);
  EXPECT_TRUE(AudioManager::PlayedSounds()[0].audible);
  EXPECT_TRUE(AudioManager::IsSoundGroupPlaying("coin"));

  Time::SetTimeScale(0);  // a paused game still finishes its sounds
  float len = AudioManager::ClipLength("coin");
  // Frames run at 60 a second. With 3 % jitter a clip lasts between about 0.97 and 1.03 of its
  // length, so at 0.9 it must still sound and at 1.1 it must be over. For a clip of 1 s that is
  // about 54 frames, then 14 more, against a longest possible 62. The 2 extra frames make up for
  // both casts rounding down.
  Frames(static_cast<int>(len * 60 * 0.9f));  // pitch jitter is at most 3 %
  EXPECT_TRUE(AudioManager::IsSoundGroupPlaying("coin"));
  Frames(static_cast<int>(len * 60 * 0.2f) + 2);
  EXPECT_FALSE(AudioManager::IsSoundGroupPlaying("coin"));

  // Looping can be asked for per call, as here, or belong to the sound itself, as with the saw.
  AudioManager::PlaySound("jump", {.loop = true});
  AudioManager::PlaySound("saw");  // loops by itself
  Frames(120);
  EXPECT_EQ(AudioManager::VoiceCount("jump"), 1);
  EXPECT_EQ(AudioManager::VoiceCount("saw"), 1);
  AudioManager::PauseSoundGroup("saw");
  EXPECT_FALSE(AudioManager::IsSoundGroupPlaying("saw"));
  // A paused voice keeps its place: VoiceCount still counts it, while IsSoundGroupPlaying doesn't.
  EXPECT_EQ(AudioManager::VoiceCount("saw"), 1);
  AudioManager::UnpauseSoundGroup("saw");
  EXPECT_TRUE(AudioManager::IsSoundGroupPlaying("saw"));
  AudioManager::StopAllOfSound("jump");
  EXPECT_EQ(AudioManager::VoiceCount("jump"), 0);
  // Stopping one group leaves the other's loop alone.
  EXPECT_EQ(AudioManager::VoiceCount("saw"), 1);

  // A group never holds more voices than its limit: the oldest gives way.
  for (int i = 0; i < 10; ++i) AudioManager::PlaySound("bullet");
  EXPECT_EQ(AudioManager::VoiceCount("bullet"), 3);
  // The saw is the one to check, since its loop would not end by itself.
  AudioManager::StopAllSounds();
  EXPECT_EQ(AudioManager::VoiceCount("saw"), 0);
}

TEST_F(AudioTest, MuteAndVolumeAreObeyedAndNothingClips) {
  AudioManager::StartPlaylist("BackgroundSpring");
  AudioManager::PlaySound("explosion");
  // The level for the later comparisons. No frame runs in this test, so the peak changes through
  // the settings and the sounds started, not through time passing.
  float both = AudioManager::MixPeak();
  EXPECT_GT(both, 0.5f);

  AudioManager::SetSoundMuted(true);
  EXPECT_FALSE(AudioManager::IsSoundAudible());
  float musicOnly = AudioManager::MixPeak();
  // Below the first peak because the explosion is gone, yet above zero because muting sounds
  // leaves the music alone.
  EXPECT_LT(musicOnly, both);
  EXPECT_GT(musicOnly, 0.f);
  AudioManager::PlaySound("jump");
  // A muted sound is still played and listed, only marked as not audible.
  EXPECT_FALSE(AudioManager::PlayedSounds().back().audible);

  AudioManager::SetMusicMuted(true);
  // Compared exactly: muted music and muted sounds add nothing at all to the mix.
  EXPECT_EQ(AudioManager::MixPeak(), 0.f);
  AudioManager::SetMusicMuted(false);
  AudioManager::SetMusicVolume(0.5f);
  // Volume works linearly: 0.5 halves the peak.
  EXPECT_NEAR(AudioManager::MixPeak(), musicOnly * 0.5f, 1e-4f);
  AudioManager::SetMusicVolume(0);
  // Volume 0 counts as inaudible even though the music isn't muted.
  EXPECT_FALSE(AudioManager::IsMusicAudible());

  // Many loud voices at once: the limiter keeps the sum at full scale or below.
  AudioManager::SetSoundMuted(false);
  AudioManager::SetMusicVolume(1);
  for (const char* n : {"explosion", "hurt", "dead", "laser", "bullet", "boss_damage", "Victory", "jump", "coin"})
    AudioManager::PlaySound(n);
  EXPECT_GT(AudioManager::VoiceCount("explosion"), 0);
  EXPECT_LE(AudioManager::MixPeak(), 1.f + 1e-5f);
  // The lower bound proves that the voices really pushed the mix up to the limit; a mix that was
  // merely quiet would pass the check above on its own.
  EXPECT_GT(AudioManager::MixPeak(), 0.99f);
}

TEST_F(AudioTest, SilencingAroundAVideoIsNotStoredAndMutedWins) {
  AudioManager::SetMusicMuted(true);
  // Silencing is a second switch beside the player's mute, so lifting it must not bring back music
  // the player had turned off.
  AudioManager::SetMusicSilenced(true);
  AudioManager::SetMusicSilenced(false);  // after the video
  EXPECT_TRUE(AudioManager::MusicMuted());
  EXPECT_FALSE(AudioManager::IsMusicAudible());

  AudioManager::SetSoundSilenced(true);
  EXPECT_FALSE(AudioManager::IsSoundAudible());
  // Silence changes what is heard but neither the setting nor the store, so quitting during a
  // video can't leave the player's sound muted.
  EXPECT_FALSE(AudioManager::SoundMuted());
  EXPECT_FALSE(PlayerPrefs::HasKey(AudioManager::KEY_SOUND_MUTED));
  Engine::ResetForTests();  // a new run is never left silenced
  EXPECT_TRUE(AudioManager::IsSoundAudible());
}

TEST_F(AudioTest, PlaylistsStartStopRestartAndAdvance) {
  EXPECT_FALSE(AudioManager::StartPlaylist("BackgroundMoon"));
  EXPECT_EQ(AudioManager::CurrentPlaylist(), "");
  ASSERT_TRUE(AudioManager::StartPlaylist("BackgroundIce"));
  EXPECT_TRUE(AudioManager::IsPlaylistPlaying());
  AudioManager::PausePlaylist();
  EXPECT_FALSE(AudioManager::IsPlaylistPlaying());
  // Starting the paused playlist again resumes it, so callers needn't know whether it was paused.
  EXPECT_TRUE(AudioManager::StartPlaylist("BackgroundIce"));  // the same one: carries on
  EXPECT_TRUE(AudioManager::IsPlaylistPlaying());
  AudioManager::StopAllPlaylists();
  EXPECT_EQ(AudioManager::CurrentPlaylist(), "");
  EXPECT_EQ(AudioManager::MixPeak(), 0.f);
  // The last playlist's name outlives StopAllPlaylists, which is what makes a restart possible.
  AudioManager::RestartPlaylist();
  EXPECT_EQ(AudioManager::CurrentPlaylist(), "BackgroundIce");

  // Two songs of 0.5 s and 1 s: the playlist moves on, then wraps round.
  std::vector<float> quiet(AudioManager::SAMPLE_RATE / 2, 0.1f), loud(AudioManager::SAMPLE_RATE, 0.4f);
  // Each song is one constant value, so the peak tells which of them is sounding: 0.4 against 0.1
  // gives the factor 4 checked below, whatever gain the music has.
  AudioManager::RegisterPlaylist("Test", {quiet, loud});
  ASSERT_TRUE(AudioManager::StartPlaylist("Test"));
  float q = AudioManager::MixPeak();
  // 33 frames are 0.55 s, just past the first song's 0.5 s. The next 60 bring it to 1.55 s, just
  // past the total of 1.5 s and so back in the first song.
  Frames(33);
  EXPECT_NEAR(AudioManager::MixPeak(), q * 4, 1e-4f);
  Frames(60);
  EXPECT_NEAR(AudioManager::MixPeak(), q, 1e-4f);
}

struct Listener : CustomEventReceiver {
  Vec2 at;
  std::vector<std::string> heard;
  // Runs inside the delivery, which lets a test change the list of receivers while an event is
  // still going round. Left empty, it is skipped.
  std::function<void()> onHear;
  bool SubscribesToEvent(const std::string& e) const override { return e == "PlayerEnter" || e == "PlayerLeave"; }
  void ReceiveEvent(const std::string& e, Vec2) override {
    heard.push_back(e);
    if (onHear) onHear();
  }
  Vec2 ReceiverPosition() const override { return at; }
};

TEST_F(AudioTest, CustomEventsFollowTheirDistanceRules) {
  // Both comparisons are strict. From the origin, near is 3 away and hears only the first event,
  // far is 9 away and hears only the second.
  AudioManager::SetCustomEventRule("PlayerEnter", {CustomEventReceiveMode::WhenDistanceLessThan, 5});
  AudioManager::SetCustomEventRule("PlayerLeave", {CustomEventReceiveMode::WhenDistanceMoreThan, 5});
  AudioManager::SetCustomEventRule("Muted", {CustomEventReceiveMode::Never, 0});
  Listener near, edge, far;
  near.at = {3, 0};
  edge.at = {0, 5};  // exactly at the distance: neither rule matches
  far.at = {9, 0};
  for (Listener* l : {&near, &edge, &far}) AudioManager::AddCustomEventReceiver(l);
  AudioManager::AddCustomEventReceiver(&near);  // twice is once

  AudioManager::FireCustomEvent("PlayerEnter", {0, 0});
  AudioManager::FireCustomEvent("PlayerLeave", {0, 0});
  AudioManager::FireCustomEvent("Muted", {0, 0});
  AudioManager::FireCustomEvent("Unrelated", {0, 0});  // nobody subscribes
  // One entry, not two, although near was added twice.
  EXPECT_EQ(near.heard, std::vector<std::string>{"PlayerEnter"});
  EXPECT_TRUE(edge.heard.empty());
  EXPECT_EQ(far.heard, std::vector<std::string>{"PlayerLeave"});

  // A receiver that unregisters another during delivery: the other is skipped.
  AudioManager::SetCustomEventRule("PlayerEnter", {});
  // The empty rule has no distance limit, so even edge is reached now. near removes far while the
  // event is being delivered, so far's single entry is still the PlayerLeave from before.
  near.onHear = [&] { AudioManager::RemoveCustomEventReceiver(&far); };
  AudioManager::FireCustomEvent("PlayerEnter", {0, 0});
  EXPECT_EQ(far.heard.size(), 1u);
  EXPECT_EQ(edge.heard.size(), 1u);
  // The listeners are locals registered by address, so they must be taken out before the test
  // returns. far is already gone, removed by near.
  AudioManager::RemoveCustomEventReceiver(&near);
  AudioManager::RemoveCustomEventReceiver(&edge);
}

TEST_F(AudioTest, AWavFileInTheAssetsReplacesTheGeneratedSound) {
  bqtest::TempDir assets;
  std::filesystem::create_directories(assets.path() + "/audio");
  // 0.25 s of 8-bit stereo at 22050 Hz: converted to the mixer's own format on load.
  const uint32_t rate = 22050, frames = rate / 4, bytes = frames * 2;
  // The file is built by hand: 22050 / 4 gives 5512 frames, two bytes each, so 11024 bytes of
  // samples.
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
  // WAV numbers are stored lowest byte first. Shifting writes them that way whatever the machine's
  // own byte order.
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back((v >> (8 * i)) & 255); };
  auto put16 = [&](uint16_t v) { wav.push_back(v & 255); wav.push_back(v >> 8); };
  // The size counts all that follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
  // header, then the samples.
  put32(36 + bytes);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
  // The format chunk in its fixed order: length 16, plain PCM, 2 channels, frames per second,
  // bytes per second, 2 bytes per frame, 8 bits per sample.
  put32(16); put16(1); put16(2); put32(rate); put32(rate * 2); put16(2); put16(8);
  for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
  put32(bytes);
  // Eight-bit samples are unsigned with silence at 128, so this square wave swings between 68 and
  // 188. It flips every 40 bytes, which is 20 stereo frames.
  for (uint32_t i = 0; i < bytes; ++i) wav.push_back(static_cast<uint8_t>(128 + ((i / 40) % 2 ? 60 : -60)));
  FILE* f = std::fopen((assets.path() + "/audio/jump.wav").c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(wav.data(), 1, wav.size(), f);
  std::fclose(f);

  Paths::SetAssetDir(assets.path());
  Engine::ResetForTests();  // clips are built again from the new assets
  // Proves that rate and channels were both converted: stereo taken for mono would last about 0.5
  // s.
  EXPECT_NEAR(AudioManager::ClipLength("jump"), 0.25f, 0.01f);
  EXPECT_GT(AudioManager::ClipLength("coin"), 0.f);  // others stay generated
  EXPECT_TRUE(AudioManager::PlaySound("jump"));
}

TEST_F(AudioTest, HapticsRecordEveryPreset) {
  EXPECT_FALSE(Haptics::LastPreset().has_value());
  std::vector<HapticPreset> heard;
  auto sub = Haptics::played().Subscribe([&](HapticPreset p) { heard.push_back(p); });
  // The result is 0 without a controller, yet the preset is still recorded and announced, as the
  // count of 2 and the heard list show.
  EXPECT_EQ(Haptics::Play(HapticPreset::Failure), 0);  // no controller open here
  Haptics::Play(HapticPreset::LightImpact);
  EXPECT_EQ(Haptics::LastPreset(), HapticPreset::LightImpact);
  EXPECT_EQ(Haptics::PlayCount(), 2);
  EXPECT_EQ(heard, (std::vector<HapticPreset>{HapticPreset::Failure, HapticPreset::LightImpact}));
  EXPECT_GT(Haptics::PatternOf(HapticPreset::Failure).milliseconds, Haptics::PatternOf(HapticPreset::LightImpact).milliseconds);
  Engine::ResetForTests();
  EXPECT_EQ(Haptics::PlayCount(), 0);
}

// Works on a store kept on disk, so that settings can be read back after reopening it.
class AudioStoreTest : public bqtest::DiskStoreTest {
 protected:
  void SetUp() override {
    art::RegisterSounds();
    DiskStoreTest::SetUp();
  }
};

TEST_F(AudioStoreTest, SettingsPersistAcrossARestartUnderTheirKeys) {
  AudioManager::SetMusicMuted(true);
  AudioManager::SetSoundVolume(0.3f);
  AudioManager::SetMusicVolume(7.f);  // clamped
  int changes = 0;
  // Subscribed after the first three setters, so only the next call is counted.
  auto sub = AudioManager::settingsChanged().Subscribe([&] { ++changes; });
  // Sound wasn't muted before, so this sets the value it already had; it is still announced once
  // and stored as 0.
  AudioManager::SetSoundMuted(false);
  EXPECT_EQ(changes, 1);
  Reopen();
  // Comes after Reopen so that the manager takes its settings from the reopened store and not from
  // what it held in memory.
  Engine::ResetForTests();
  EXPECT_TRUE(AudioManager::MusicMuted());
  EXPECT_FALSE(AudioManager::SoundMuted());
  EXPECT_FLOAT_EQ(AudioManager::SoundVolume(), 0.3f);
  EXPECT_FLOAT_EQ(AudioManager::MusicVolume(), 1.f);
  // The keys are written out instead of using the constants: renaming one would lose the settings
  // players have already stored, and this makes such a change fail.
  EXPECT_EQ(PlayerPrefs::GetInt("audio_music_muted"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("audio_sound_muted"), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("audio_sound_volume"), 0.3f);
}

}  // namespace
