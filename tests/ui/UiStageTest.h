#pragma once
// The base of the in-process box tests: the UI registered on the neutral
// stage at the reference 1920x1080, and a rewarded-video source a test can
// script (watched to the end or not) and count.
#include <memory>
#include <string>

#include "../engine/render/RenderTestSupport.h"
#include "engine/core/SceneManager.h"
#include "level/elements/RewardedVideo.h"
#include "ui/SceneControllers.h"
#include "ui/UiBootstrap.h"

namespace bqtest {

class ScriptedVideo : public game::RewardedVideoSource {
 public:
  bool watch = true;  // a shown video is watched to the end, or closed early
  int shown = 0;
  void Show(const std::string&, Callbacks c) override {
    ++shown;
    if (c.started) c.started();
    if (c.closed) c.closed(watch);
  }
};

class UiStageTest : public PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    engine::Screen::SetSize(1920, 1080);
    game::RegisterUi();
    engine::SceneManager::LoadScene(game::UiStage::BUILD_INDEX);
    engine::SceneManager::ProcessPendingLoads();
    game::StartUi();
    game::RewardedVideo::Install(video);
  }
  void TearDown() override {
    game::RewardedVideo::Install(nullptr);
    PresentTest::TearDown();
  }
  static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  std::shared_ptr<ScriptedVideo> video = std::make_shared<ScriptedVideo>();
};

}  // namespace bqtest
