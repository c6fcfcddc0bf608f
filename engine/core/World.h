#pragma once
// World: owns every GameObject and runs the component phases of a frame. Game
// code rarely needs it directly; engine modules use it to find components and
// to plug into the frame (Subsystem).
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// An engine module that takes part in the frame (physics, rendering, audio).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// After every component's FixedUpdate of a physics step (step the world,
  /// deliver contacts).
  virtual void OnFixedStep() {}
  /// At the start of every physics step, before any FixedUpdate: apply input.
  virtual void OnBeforeFixedStep() {}
  /// At the start of every frame, after time advanced and before any Start or
  /// Update: sample input queued since the previous frame.
  virtual void OnBeginFrame() {}
  /// After LateUpdate and the frame's deferred work: draw.
  virtual void OnRender(float /*interpolation*/) {}
  /// When the engine shuts down, after every object was destroyed.
  virtual void OnShutdown() {}
  /// From Engine::ResetForTests, after every object was destroyed: drop
  /// per-run state (running tweens, playing voices) so tests stay independent.
  virtual void OnReset() {}
  /// Lower runs first.
  int order = 0;
};

class World {
 public:
  static World& Get();

  /// Every live object in creation order (inactive ones included).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// The first component of type T on an active object (any object with includeInactive).
  template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto& c : o->components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
    }
    return nullptr;
  }
  template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto& c : o->components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
    }
    return out;
  }

  void AddSubsystem(Subsystem* s);
  void RemoveSubsystem(Subsystem* s);
  const std::vector<Subsystem*>& subsystems() const { return subsystems_; }

  // Frame phases, called by Engine in order.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  /// Applies destroys requested so far (and delayed ones whose time has come).
  void FlushDestroys();
  /// Destroys every object not kept across loads (scene change).
  void DestroySceneObjects();
  /// Destroys everything (shutdown, tests).
  void DestroyAll();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  /// Queues a component's Start for the next start pass (engine-internal).
  void QueueStart(Component* c);
  /// Active scene for new root objects.
  int activeScene() const { return activeScene_; }
  void SetActiveScene(int s) { activeScene_ = s; }

 private:
  friend class GameObject;
  friend class BuildScope;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*);
  World() = default;
  void Register(std::unique_ptr<GameObject> o) { objects_.push_back(std::move(o)); }
  void DestroyNow(GameObject* o);
  void EndBuildScope();
  template <typename F> void ForEachBehaviour(F&& f);

  // The components whose FixedUpdate / Update / LateUpdate really does
  // something, kept from OnEnable to OnDisable and sorted like the objects
  // (creation order, then attach order), so a phase visits only those. While a
  // phase runs, a removal leaves a hole (compacted after) and an insertion
  // before the cursor moves the cursor, so the visit order is exactly that of
  // walking every object.
  struct PhaseEntry {
    uint64_t object, component;
    Component* c;  // null: removed during the phase
  };

 public:
  struct PhaseEntryKey {
    uint64_t object, component;
  };

 private:
  struct PhaseList {
    std::vector<PhaseEntry> entries;
    size_t cursor = 0;
    bool running = false, holes = false;
  };
  friend class Component;
  void List(Component* c);
  void Unlist(Component* c);
  template <typename F> void RunPhase(PhaseList& list, F&& f);
  // Declared before the objects: destroyed after them, so a component's
  // destructor can still unlist itself at exit.
  PhaseList phases_[3];

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  struct Delayed { double at; Handle<GameObject> obj; };
  std::vector<Delayed> delayedDestroys_;
  std::vector<Handle<GameObject>> constructing_;
  int buildDepth_ = 0;
  std::vector<Subsystem*> subsystems_;
  int activeScene_ = 0;
};

template <typename T> T* FindObjectOfType(bool includeInactive = false) {
  return World::Get().FindObjectOfType<T>(includeInactive);
}
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
