#pragma once
// A UI automation script: the scene to start in and the steps to run, each
// checked before anything runs (a bad script names the file, the step and the
// problem). The format is in the README ("Driving the game from a script").
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace app {

struct AutomationStep {
  std::string kind;        // open_box, press, key, play, expect_text, expect_box, expect_scene,
                           // load_scene, set_clock, set_online, add_resource, set_video,
                           // expect_store, wait, screenshot
  engine::Json args;       // the step as written
  double timeout = 5;      // seconds of real time to wait for the target
  std::string Describe() const;  // "steps[2] press NotEnoughCoins/BtnShop"
  size_t index = 0;
};

struct AutomationScript {
  std::string file;
  std::string dir;          // input scripts of "play" steps are read relative to it
  int startScene = 0;
  engine::Json ads;         // the "ads" field as written (null when absent): "local" or a scripted network
  std::vector<AutomationStep> steps;

  /// Whether a step saves a picture (the run then draws every frame offscreen).
  bool NeedsPictures() const;
  static std::optional<AutomationScript> Load(const std::string& path, std::string& error);
  static std::optional<AutomationScript> Parse(const engine::Json& j, const std::string& file, std::string& error);
  /// "stage", "loading", "map", "gameplay" or a build index.
  static std::optional<int> SceneIndex(const engine::Json& v);
};

/// A scene named on the command line ("1", "map") as SceneIndex takes it.
engine::Json SceneArgument(const std::string& text);

}  // namespace app
