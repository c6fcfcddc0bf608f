/*
 * Keeps the registered scenes and switches between them. LoadScene and LoadSceneAsync only record
 * a request; ProcessPendingLoads, meant to be called once a frame, carries it out through
 * Activate. All requests and the active index live in one shared State, where -1 stands for no
 * scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct SceneInfo {
  std::string name;
  std::function<void()> build;
};
struct State {
  std::map<int, SceneInfo> scenes;
  int active = -1;
  int pending = -1;
  std::vector<std::shared_ptr<AsyncOperation>> async;
  int asyncFrames = 10;
};
State& St() {
  static State s;
  return s;
}

// The order matters: old objects go first, the new index is set before build so new objects belong
// to the right scene, and sceneLoaded fires after the BuildScope has closed.
void Activate(int index) {
  auto& s = St();
  World& w = World::Get();
  w.DestroySceneObjects();
  s.active = index;
  w.SetActiveScene(index);
  auto it = s.scenes.find(index);
  if (it != s.scenes.end() && it->second.build) {
    BuildScope scope;
    it->second.build();
  }
  SceneManager::sceneLoaded().Invoke(index);
}
}  // namespace

// Replaces an earlier scene with the same index. Indices must be 0 or more for LoadScene to work,
// since a negative pending value means no request.
void SceneManager::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
  St().scenes[buildIndex] = {std::move(name), std::move(build)};
}

bool SceneManager::HasScene(int buildIndex) { return St().scenes.contains(buildIndex); }

void SceneManager::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Log::Error("LoadScene: no scene with build index ", buildIndex);
    return;
  }
  // Only the last request before the next ProcessPendingLoads counts.
  St().pending = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = buildIndex;
  if (!HasScene(buildIndex)) {
    Log::Error("LoadSceneAsync: no scene with build index ", buildIndex);
    // A failed load is reported as done at once, without invoking completed.
    op->isDone = true;
    return op;
  }
  St().async.push_back(op);
  return op;
}

int SceneManager::GetActiveSceneIndex() { return St().active; }

std::string SceneManager::GetActiveSceneName() {
  auto it = St().scenes.find(St().active);
  return it == St().scenes.end() ? std::string() : it->second.name;
}

Event<int>& SceneManager::sceneLoaded() {
  static Event<int> e;
  return e;
}

void SceneManager::SetAsyncLoadFrames(int frames) { St().asyncFrames = std::max(1, frames); }

void SceneManager::ProcessPendingLoads() {
  auto& s = St();
  // One scene switch per frame: the first ready asynchronous load, else a plain load.
  std::shared_ptr<AsyncOperation> ready;
  for (auto& op : s.async) {
    // With asyncFrames 10 each call adds 0.09, and progress stops at 0.9 until activation; an
    // operation with allowSceneActivation false waits there.
    op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(s.asyncFrames));
    if (!ready && op->progress >= 0.9f && op->allowSceneActivation) ready = op;
  }
  if (ready) {
    // Removed before Activate, so a scene callback that queues another load finds a consistent
    // list; ready keeps the operation alive.
    std::erase(s.async, ready);
    // Drops an earlier plain request. Cleared before Activate so that a LoadScene made while the
    // scene builds survives for the next call.
    s.pending = -1;
    Activate(ready->buildIndex);
    ready->progress = 1;
    ready->isDone = true;
    ready->completed.Invoke();
    return;
  }
  if (s.pending >= 0) {
    int index = s.pending;
    s.pending = -1;
    Activate(index);
  }
}

// Leaves sceneLoaded's listeners and the World's objects alone; queued operations are dropped
// without being marked done.
void SceneManager::Reset() {
  auto& s = St();
  s.scenes.clear();
  s.active = -1;
  s.pending = -1;
  s.async.clear();
  s.asyncFrames = 10;
}

}  // namespace engine
