// The game's side of sound and haptics, on the real audio layer (silent device).
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "art/sound/GameSounds.h"
#include "core/AudioHelper.h"
#include "core/ButtonClickSoundController.h"
#include "core/Constants.h"
#include "play/GamePlayObjectSoundController.h"
#include "play/PlayerRelationSoundController.h"
#include "core/Vibration.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace {

using engine::AudioManager;
using game::Constants;

// Drives the game's sound and haptic helpers and checks them against what the engine recorded as
// played, so the tests count plays per sound group instead of listening. That record is static and
// outlives a test, so SetUp empties the play log and resets the haptics before each one. The
// emitter tests move a ball, or fire events at a position, and then read back both the log and the
// emitter's own state. PlayerRelationSoundController keeps a static objectCount that the fixture
// does not touch, so the tests using it set it to zero themselves.
class SoundTest : public coretest::StoreTest {
 protected:
  void SetUp() override {
    art::RegisterSounds();  // the game registers them at start-up
    coretest::StoreTest::SetUp();
    AudioManager::Init(false);
    AudioManager::ClearPlayedSounds();
    engine::Haptics::Reset();
  }
  static int Plays(const std::string& group) {
    int n = 0;
    // The comparison yields 0 or 1, so a sound played three times counts three.
    for (auto& p : AudioManager::PlayedSounds()) n += p.group == group;
    return n;
  }
};

TEST_F(SoundTest, EveryNamedSoundAndPlaylistHasASound) {
  using A = Constants::Audio;
  const char* groups[] = {
      A::SOUND_CLICK, A::SOUND_GIFT_GREETING, A::SOUND_BOSS_DAMAGE, A::SOUND_BOSS_GRRR, A::SOUND_BOSS_JUMP,
      A::SOUND_BOUNCE, A::SOUND_BOX_DROWN, A::SOUND_BULLET, A::SOUND_CLOUD_IN, A::SOUND_CLOUD_OUT, A::SOUND_DEAD,
      A::SOUND_ENEMIES_SHOOT, A::SOUND_HURT, A::SOUND_JUMP, A::SOUND_KEY_TAKEN, A::SOUND_LASER, A::SOUND_WHEEL_LUCKY,
      A::YEAH, A::SOUND_LASER_OFF, A::SOUND_LASER_ON, A::SOUND_BUTTON_RED, A::SOUND_RESCUE, A::SOUND_SAW,
      A::SOUND_TAP_OPEN, A::SOUND_TAP_REMOTE, A::SOUND_TELEPORT_IN, A::SOUND_TELEPORT_OUT, A::SOUND_VICTORY,
      A::SOUND_WATER_SPLASH, A::SOUND_WHEEL, A::SOUND_AXIS_CONTROLL, A::SOUND_COINS, A::SOUND_CHECK_POINT,
      A::SOUND_GIFT_BOX_OPEN, A::COLLECTED_STAR,
  };
  for (const char* g : groups) {
    EXPECT_TRUE(AudioManager::HasSoundGroup(g)) << g;
    // A registered name alone is not enough: the group must also report a length above zero.
    EXPECT_GT(AudioManager::ClipLength(g), 0.f) << g;
  }
  for (const char* p : {A::PLAYLIST_SPRING, A::PLAYLIST_TEMPLE, A::PLAYLIST_HOME, A::PLAYLIST_FACTORY, A::PLAYLIST_ICE,
                        A::PLAYLIST_NOEL})
    EXPECT_TRUE(AudioManager::HasPlaylist(p)) << p;
}

TEST_F(SoundTest, ButtonsWithTheControllerClick) {
  auto make = [](bool withController) {
    engine::BuildScope scope;  // as a template builds it: the controller wakes after the button exists
    engine::GameObject* go = engine::GameObject::Create("button");
    // The controller is added before the Button, so without the scope it would wake with no button
    // beside it. The scope ends on return, when both are in place.
    if (withController) go->AddComponent<game::ButtonClickSoundController>();
    return go->AddComponent<engine::Button>();
  };
  engine::Button* loud = make(true);
  engine::Button* quiet = make(false);
  // A controller without any button must wake without failing; the object is never pressed and
  // adds nothing to the count.
  engine::GameObject::Create("no button")->AddComponent<game::ButtonClickSoundController>();
  loud->Press();
  quiet->Press();
  // Both buttons were pressed, so a count of 1 means the one without a controller stayed silent.
  EXPECT_EQ(Plays(Constants::Audio::SOUND_CLICK), 1);
}

TEST_F(SoundTest, AVideoNeverUndoesThePlayersMuteSettings) {
  struct Case { bool musicMuted; bool soundMuted; };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    AudioManager::SetMusicMuted(c.musicMuted);
    AudioManager::SetSoundMuted(c.soundMuted);
    // This muting is laid over the player's own setting, so both must be silent here in all four
    // cases, whatever the player chose.
    game::AudioHelper::MutePlaylist();
    game::AudioHelper::MuteSound();
    EXPECT_FALSE(AudioManager::IsMusicAudible());
    EXPECT_FALSE(AudioManager::IsSoundAudible());
    game::AudioHelper::UnmutePlaylist();
    game::AudioHelper::UnmuteSound();
    // Lifting the video's mute brings back only what the player had on. With {true, false} the
    // music stays silent while sounds are heard again.
    EXPECT_EQ(AudioManager::IsMusicAudible(), !c.musicMuted) << c.musicMuted;
    EXPECT_EQ(AudioManager::IsSoundAudible(), !c.soundMuted) << c.soundMuted;
    EXPECT_EQ(AudioManager::MusicMuted(), c.musicMuted) << "the stored setting is untouched";
    game::AudioHelper::CorrectAudioSettings();
    EXPECT_EQ(AudioManager::MusicMuted(), c.musicMuted);
    EXPECT_EQ(AudioManager::SoundMuted(), c.soundMuted);
  }
}

TEST_F(SoundTest, HapticsFollowThePlayersVibrationSetting) {
  game::GameData::SetVibrationEnabled(false);
  game::Vibration::SetVibration();
  game::Vibration::VibrateLight();
  // The count was reset in SetUp, so zero covers both calls above: with the setting off, neither
  // applying it nor a light tap may play.
  EXPECT_EQ(engine::Haptics::PlayCount(), 0);
  game::GameData::SetVibrationEnabled(true);
  game::Vibration::SetVibration();
  // Checked before VibrateLight runs, because that call replaces the last preset.
  EXPECT_EQ(engine::Haptics::LastPreset(), engine::HapticPreset::Failure);
  game::Vibration::VibrateLight();
  EXPECT_EQ(engine::Haptics::LastPreset(), engine::HapticPreset::LightImpact);
}

TEST_F(SoundTest, ARemotePlaysOnlyWhenTheBallIsStrictlyCloserThanItsDistance) {
  engine::GameObject* ball = engine::GameObject::Create("ball");
  ball->SetTag(Constants::TAG_PLAYER);
  auto* remote = engine::GameObject::Create("remote")->AddComponent<game::GamePlayObjectSoundController>();
  remote->distance = 5;
  Frames(1);
  struct Case { float ballX; bool plays; };
  // The remote stays at the origin, so ballX gives the distance. 5.0 sits exactly on the limit and
  // must be silent, and -4 counts as 4, so the side the ball is on does not matter.
  for (const Case c : {Case{4.9f, true}, Case{5.0f, false}, Case{-4.0f, true}, Case{12.f, false}}) {
    ball->transform().SetPosition({c.ballX, 0});
    // Emptied for each case, so the count below is 0 or 1 for this position alone.
    AudioManager::ClearPlayedSounds();
    remote->PlaySound(Constants::Audio::SOUND_TAP_REMOTE);
    EXPECT_EQ(Plays(Constants::Audio::SOUND_TAP_REMOTE), c.plays ? 1 : 0) << c.ballX;
  }
}

TEST_F(SoundTest, TheGameOwnRulesKeepAnAmbientPlayingWhileTheBallIsNear) {
  using A = Constants::Audio;
  using C = game::PlayerRelationSoundController;
  C::objectCount = 0;
  engine::GameObject* go = engine::GameObject::Create("fan");
  C* fan = nullptr;
  {
    // Keeps the controller from waking until soundGroup is set at the end of the block.
    engine::BuildScope scope;
    fan = go->AddComponent<C>();
    fan->soundGroup = A::SOUND_SAW;
  }
  // The ball fires both events on the same frame, as it does every fifth frame.
  auto at = [](float x) {
    AudioManager::FireCustomEvent(A::EVENT_PLAYER_ENTER, {x, 0});
    AudioManager::FireCustomEvent(A::EVENT_PLAYER_LEAVE, {x, 0});
  };
  // Starting and stopping have different limits. At 11 m a playing fan goes on, but after the stop
  // at 13 m the same 11 m does not start it again; 9 m does. The gap keeps a ball hovering near
  // one limit from switching the sound on and off.
  const struct { float x; bool playing; } path[] = {{30, false}, {5, true}, {5, true}, {11, true}, {13, false}, {11, false}, {9, true}};
  for (auto& p : path) {
    at(p.x);
    EXPECT_EQ(fan->playingAudio, p.playing) << "ball at " << p.x << " m";
  }
  // The starts are at the first 5 m and at 9 m. The second 5 m and the 11 m after it find the fan
  // already playing and must not start it again.
  EXPECT_EQ(Plays(A::SOUND_SAW), 2) << "started once per approach";
}

TEST_F(SoundTest, AmbientSoundsPlayWhileTheBallIsAroundAndStopWithTheLastOne) {
  using A = Constants::Audio;
  game::PlayerRelationSoundController::objectCount = 0;
  auto make = [](float x) {
    engine::GameObject* go = engine::GameObject::Create("saw");
    go->transform().SetPosition({x, 0});
    engine::BuildScope scope;
    auto* c = go->AddComponent<game::PlayerRelationSoundController>();
    c->soundGroup = A::SOUND_SAW;
    return c;
  };
  auto* near = make(0);
  auto* far = make(100);
  // Both limits are set to 10 here, so the test states its own distances: a ball at x = 1 is 1 m
  // from the near saw and 99 m from the far one.
  AudioManager::SetCustomEventRule(A::EVENT_PLAYER_ENTER, {engine::CustomEventReceiveMode::WhenDistanceLessThan, 10});
  AudioManager::SetCustomEventRule(A::EVENT_PLAYER_LEAVE, {engine::CustomEventReceiveMode::WhenDistanceMoreThan, 10});
  // An empty event name must not count as a subscription.
  EXPECT_FALSE(near->SubscribesToEvent(""));

  AudioManager::FireCustomEvent(A::EVENT_PLAYER_ENTER, {1, 0});
  AudioManager::FireCustomEvent(A::EVENT_PLAYER_ENTER, {1, 0});  // already playing: once
  EXPECT_EQ(Plays(A::SOUND_SAW), 1);
  EXPECT_TRUE(near->playingAudio);
  EXPECT_FALSE(far->playingAudio);
  // The count is of emitters now playing, not of those that exist: there are two saws and only the
  // near one has started.
  EXPECT_EQ(game::PlayerRelationSoundController::objectCount, 1);

  // At x = 50 both saws are 50 m away and both are told to leave. The far one never started, so it
  // must not lower the count, which ends at 0 and not at -1.
  AudioManager::FireCustomEvent(A::EVENT_PLAYER_LEAVE, {50, 0});
  EXPECT_FALSE(near->playingAudio);
  EXPECT_EQ(game::PlayerRelationSoundController::objectCount, 0);
  // Both saws share one sound group, so it may fall silent only when no emitter is left playing.
  EXPECT_FALSE(AudioManager::IsSoundGroupPlaying(A::SOUND_SAW));

  // Going away while playing gives its share of the count back.
  AudioManager::FireCustomEvent(A::EVENT_PLAYER_ENTER, {1, 0});
  engine::Destroy(near->gameObject());
  // The frame lets the destruction run its course before the count and the group are read.
  Frames(1);
  EXPECT_EQ(game::PlayerRelationSoundController::objectCount, 0);
  EXPECT_FALSE(AudioManager::IsSoundGroupPlaying(A::SOUND_SAW));
}

}  // namespace
