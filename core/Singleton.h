#pragma once
// Singleton<T>: a global access point for a scene component that should exist
// once. The first T to wake becomes the instance and survives scene loads; any
// later T destroys its own object, so a scene may carry its own copy safely.
//
//   class Foo : public game::Singleton<Foo> { void OnAwake() override { ... } };
//   Foo::Instance()->Bar();
#include "core/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

template <typename T>
class Singleton : public engine::Component {
 public:
  /// The live instance; else one found in the scenes; else a new object named
  /// after T carrying a new T.
  static T* Instance() {
    if (T* t = instance_.Get()) return t;
    if (T* found = engine::FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    return engine::GameObject::Create(TypeName<T>())->template AddComponent<T>();
  }
  static bool HasInstance() { return instance_.IsValid(); }

  /// Once, when the object first becomes active: claims the instance (or
  /// destroys this duplicate's object). Derived classes use OnAwake instead.
  void Awake() final {
    T* current = instance_.Get();
    if (current && current != this) {
      engine::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    engine::DontDestroyOnLoad(gameObject());
    OnAwake();
  }

 protected:
  /// Runs on the instance only, at the end of its Awake.
  virtual void OnAwake() {}
  /// Free for the derived class's own set-up.
  virtual void Init() {}

 private:
  static inline engine::Handle<T> instance_;
};

}  // namespace game
