#pragma once
// GameObject: a named node with a Transform, components, a tag, a layer and an
// active flag. Objects are owned by the World; game code holds raw pointers
// only within a call and Handle<GameObject> beyond it.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;
void Destroy(GameObject* object, float delay);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

class GameObject final : public Object {
 public:
  /// Creates an empty object in the active scene (under parent when given).
  /// Inside a BuildScope, Awake/OnEnable of its components wait for the scope's end.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  /// Adds a component. On an active object outside a BuildScope its Awake and
  /// OnEnable run before this returns.
  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->phases_ = PhasesOf<T>();
    Attach(std::move(c));
    return raw;
  }
  /// Bits of the frame phases T (or a base between it and Component) overrides:
  /// naming &T::Update finds Component's own member only when nobody overrode it.
  static constexpr uint8_t PHASE_FIXED = 1, PHASE_UPDATE = 2, PHASE_LATE = 4;
  template <typename T> static constexpr uint8_t PhasesOf() {
    using Hook = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : PHASE_FIXED) |
           (std::is_same_v<decltype(&T::Update), Hook> ? 0 : PHASE_UPDATE) |
           (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : PHASE_LATE);
  }
  template <typename T> T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T> T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Activates or deactivates; hooks of the affected components run at once.
  /// Deactivation stops every routine owned by components in the hierarchy.
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  /// Counts activations, deactivations and re-parentings so far (any object).
  static uint64_t ActivationEpoch() { return s_activationEpoch; }
  /// Cached: walks the parent chain again only after some activation or
  /// re-parenting anywhere changed.
  bool activeInHierarchy() const {
    if (activeEpoch_ != s_activationEpoch) {
      activeCached_ = WalkActive();
      activeEpoch_ = s_activationEpoch;
    }
    return activeCached_;
  }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  /// Moves the object to a physics layer (0–31); colliders refilter at once.
  void SetLayer(int layer);

  /// Build index of the scene the object belongs to; -1 once DontDestroyOnLoad.
  int scene() const;
  /// True once Destroy was called on it or an ancestor.
  bool IsDestroying() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend void Destroy(GameObject*, float);
  friend void DontDestroyOnLoad(GameObject*);
  GameObject(std::string name, GameObject* parent);
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged(bool wasActive, int oldScene);
  void ApplyActiveChange(bool wasActive);
  void RunActivationHooks();
  bool WalkActive() const;
  /// Invalidates every object's cached activeInHierarchy.
  static void ActivationChanged() { ++s_activationEpoch; }
  template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* ch : transform_.children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int scene_ = 0;  // meaningful on roots
  bool activeSelf_ = true;
  bool awoken_ = false;  // components awoken (first activation happened)
  bool destroyRequested_ = false;
  bool constructing_ = false;  // inside a BuildScope, hooks deferred
  bool dead_ = false;  // removed at the end of the current flush
  uint64_t order_ = 0;  // creation sequence
  mutable uint64_t activeEpoch_ = 0;
  mutable bool activeCached_ = false;
  static inline uint64_t s_activationEpoch = 1;
};

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

/// Destroys an object (with its children) at the end of the current phase, or
/// after `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0);
/// Removes one component at the end of the current phase.
void Destroy(Component* component);
/// Keeps a root object (or the root of the given object) across scene loads.
void DontDestroyOnLoad(GameObject* object);

/// Defers Awake/OnEnable of everything created inside it to the end of the
/// scope, so builders can set fields first (as a template would have them).
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

GameObject* Find(const std::string& name);
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

}  // namespace engine
