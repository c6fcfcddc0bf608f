#pragma once
// The loading scene (build index 0): records the launch, sets up a first open
// (3 lives, the two starting characters), runs the two-phase progress bar
// with a tip, then sends a brand-new player straight into level 1 (after 3 s
// of the intro panel) and everybody else to the world map, which it preloads
// while the bar runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class LoadNewSceneController;

class BannerIntroGame : public engine::Component {
 public:
  engine::Handle<engine::GameObject> banner1, banner2;
  void OnEnable() override;
  void ShowBanner(engine::GameObject* banner);
  void CloseBanner(engine::GameObject* banner);
};

class UILoadingScene : public engine::Component {
 public:
  static constexpr float PHASE1_SECONDS = 6.5f;
  static constexpr float PHASE2_SECONDS = 0.75f;
  static constexpr float NEW_PLAYER_INTRO_SECONDS = 3.0f;

  std::string introPlaylist = "BackgroundHome";
  engine::Handle<engine::Image> imgFill, imgLoading;
  engine::Handle<engine::GameObject> objLoadingHandle, bannerIntro;
  engine::Handle<engine::Text> textLoading, quoutesLoading;
  std::vector<std::string> quotes;
  std::shared_ptr<engine::AsyncOperation> ops;
  float barWidth = 1200;

  /// The scene's builder.
  static void Build();

  void Awake() override;
  void Start() override;
  void OnShowAppOpenFinished();
  void ActivateScene();
  void StartLoadGamePlay() {}
  /// The fill, the label ("57%") and the marker for a progress value.
  void ShowProgress(float p);
  float Progress() const { return progress_; }

 private:
  engine::Routine StartRoutine();
  engine::Routine LoadGamePlaySceneAsync();
  float progress_ = 0;
  float markerStartX_ = 0, markerY_ = 0;
};

}  // namespace game
