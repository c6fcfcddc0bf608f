#pragma once
// The home screen, a screen of scene 1 drawn over the world map: the selected
// character, the player's name and coins, Play (the new-player decision: level
// 1 straight away for a player who never finished it, else the map beneath),
// the lucky spin with its attention dots, the daily reward (its close button
// only once today's card was taken), the shop, the
// settings and the profile, and a life or coins for a rewarded video.
//
// Scene 1 opens on the map when the game arrives from the loading screen or
// a level; it opens on the home screen when the player asks for it (the map's
// home button, or the back key on the map). The back key on the home screen
// does nothing (MainHomeController).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace game {

class UIHomeScene : public engine::Component {
 public:
  static inline engine::Handle<UIHomeScene> instance;
  std::string backgroundMusicPlaylist = "BackgroundHome";
  engine::Handle<engine::Text> txtCoin, txtPlayerName;
  engine::Handle<engine::GameObject> objNoVideoLife, objNoVideoCoin;  // "no video" notes under the two video buttons
  engine::Handle<engine::SkeletonGraphic> skeletonGraphic;
  engine::Handle<engine::GameObject> notiSpin, notiSpinFree;
  engine::Handle<engine::Text> txtTimeEndPackNoel;

  /// Builds the home screen into the current scene (shown at once).
  static UIHomeScene* Build();
  /// Scene 1's builder calls this after the map: builds the home screen when
  /// it was asked for (RequestOnNextLoad), once.
  static void BuildIfRequested();
  /// The next load of scene 1 opens on the home screen.
  static void RequestOnNextLoad() { openOnLoad_ = true; }
  /// Whether the home screen is on screen now.
  static bool Shown();

  // Buttons.
  void PlayButtonClick();
  void ClickSpin();
  void SettingsButtonClick();
  void DailyRewardClick();
  void CoinButtonClick();
  void UserProfileClick();
  void ShowEventNoel();
  void LifeVideoClick();
  void CoinVideoClick();
  void OnLifeRewardedAdClosed(bool success);
  void OnCoinRewardedAdClosed(bool success);
  void UpdateSelectedCharacterAnim();
  /// The Christmas event is not offered from the home screen.
  bool CheckEnableNoel() const { return false; }
  /// Whether the lucky spin has a free spin now (a ticket, or the day's free spin is due).
  static bool FreeSpinReady();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine FirstFrame();
  void ShowNoVideo(engine::Handle<engine::GameObject> note);
  engine::Subscription coinSub_, nameSub_, characterSub_, languageSub_;
  static inline bool openOnLoad_ = false;
};

}  // namespace game
