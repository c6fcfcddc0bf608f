#pragma once
// LoadNewSceneController: the transition overlay that covers a scene change
// into gameplay: the background of the world being entered, a bar whose
// marker shows the selected character, and a minimum of 1 s on screen. It
// lives under the kept-alive WorldMapSceneDontDestroyOnLoad object, so it
// survives the change it covers and hides once the new scene is in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// The backgrounds of the overlay, indexed by world (0..4) and, for bonus
/// level n, n + 2 (data asset "Data/BackgroundData": {"backgrounds": [sprite, ...]}).
struct BackgroundData {
  std::vector<std::string> backgrounds;
  /// The entry for `worldIndex`; a missing one falls back to entry 0 with a warning.
  std::string At(int worldIndex) const;
  /// The shipped table, read once; a refused file (logged with the file and
  /// the entry) leaves the built-in one.
  static const BackgroundData& Get();
  static const BackgroundData& Default();
  /// Checks a table; "" or what is wrong (file and entry). `out` changes only when it is right.
  static std::string FromJson(const engine::Json& j, const std::string& file, BackgroundData& out);
};

/// Keeps its object alive across scene loads; a second object of the same
/// kind destroys itself, so each exists once per run.
template <typename Self>
class KeepAlive : public engine::Component {
 public:
  static inline engine::Handle<Self> existInstance;
  void Awake() override {
    if (Self* live = existInstance.Get(); live && live != this && !live->gameObject()->IsDestroying()) {
      engine::Destroy(gameObject());
      return;
    }
    existInstance = static_cast<Self*>(this);
    engine::DontDestroyOnLoad(gameObject());
  }
};
class HomeSceneDontDestroyOnLoad : public KeepAlive<HomeSceneDontDestroyOnLoad> {};
class WorldMapSceneDontDestroyOnLoad : public KeepAlive<WorldMapSceneDontDestroyOnLoad> {};

class LoadNewSceneController : public engine::Component {
 public:
  static constexpr float MIN_SECONDS = 1.0f;
  static inline engine::Handle<LoadNewSceneController> instance;
  engine::Handle<engine::Image> imgLoadingHandle, imgFill, imgBackground;
  engine::Handle<engine::GameObject> overlay;  // what is shown while loading
  BackgroundData backgroundData = BackgroundData::Get();
  int64_t startLoadTimestamp = 0;
  float barWidth = 1100;
  float startX = -550;

  /// The live overlay, built (under the kept-alive holder) on first use.
  static LoadNewSceneController* Get();
  /// Shows the overlay with world `worldIndex`'s background and loads `buildIndex`.
  void LoadScene(int worldIndex, int buildIndex);
  bool IsLoading() const { return loading_; }
  void Awake() override { instance = this; }

 private:
  engine::Routine IELoadScene(int buildIndex);
  bool loading_ = false;
};

}  // namespace game
