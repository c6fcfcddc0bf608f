#pragma once
// Scenes by build index. A scene is code that builds its objects; loads are
// applied at the end of the frame that asked for them.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

/// An asynchronous scene load. Progress climbs to 0.9 while "loading"; the
/// switch happens only once allowSceneActivation is true, then isDone.
struct AsyncOperation {
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  int buildIndex = -1;
  Event<> completed;
};

class SceneManager {
 public:
  /// Registers the builder of a scene; it runs inside a BuildScope.
  static void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
  static bool HasScene(int buildIndex);
  /// Unloads the current scene's objects (not those kept across loads) and
  /// builds the new one at the end of this frame. An unknown index is logged
  /// and ignored.
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static int GetActiveSceneIndex();
  static std::string GetActiveSceneName();
  /// Raised after a scene's objects were built and awoken, before their Start.
  static Event<int>& sceneLoaded();
  /// Frames an asynchronous load takes to reach 0.9 (a stand-in for real I/O).
  static void SetAsyncLoadFrames(int frames);

  /// Applies a pending load; called by the frame loop at the end of a frame.
  static void ProcessPendingLoads();
  /// Forgets registrations and pending loads (tests).
  static void Reset();
};

}  // namespace engine
