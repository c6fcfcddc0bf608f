#pragma once
// AudioHelper: the game's side of the player's audio settings. It re-applies
// the stored mute settings when a screen opens and silences music and sound
// around a video ad without touching what the player chose: a player who
// muted the music keeps it muted after the video.
#include "engine/core/Component.h"

namespace game {

class AudioHelper : public engine::Component {
 public:
  /// The helper of the current scene, or null.
  static AudioHelper* Instance();

  /// Stores the muted state again for each setting that says muted, so the
  /// audio manager applies it (called on the first frame of the map and of a level).
  static void CorrectAudioSettings();
  /// Silence or restore the music for a video, unless the player muted it.
  static void MutePlaylist();
  static void UnmutePlaylist();
  /// Silence or restore the sound effects for a video, unless the player muted them.
  static void MuteSound();
  static void UnmuteSound();

  /// When the scene's helper is created: it becomes the instance.
  void Awake() override;
  /// When it is destroyed with its scene.
  void OnDestroy() override;
};

}  // namespace game
