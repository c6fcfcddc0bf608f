#pragma once
// Component: a behaviour attached to a GameObject and driven by the engine's
// callbacks. Override only the hooks you need; each says when it runs.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const { return tag() == t; }

  bool enabled() const { return enabled_; }
  /// Enables or disables this component; OnEnable/OnDisable run at once when the
  /// object is active. Running routines are not stopped by this.
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;

  /// Starts a routine owned by this component: it runs at once up to its first
  /// wait, and stops when this object is deactivated or destroyed. Starting on
  /// an inactive object does nothing and returns a null handle.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // --- hooks -------------------------------------------------------------
  /// Once, when the object first becomes active (at creation if created active),
  /// before any OnEnable. Fields set by the template are already in place.
  virtual void Awake() {}
  /// Each time the component becomes enabled on an active object (after Awake).
  virtual void OnEnable() {}
  /// Once, before the first FixedUpdate or Update this component gets.
  virtual void Start() {}
  /// Every physics step (0.02 s of game time), before the world is stepped.
  virtual void FixedUpdate() {}
  /// Every frame, after the physics steps of the frame.
  virtual void Update() {}
  /// Every frame, after every Update and the frame's routines.
  virtual void LateUpdate() {}
  /// When the component is disabled, its object deactivated, or before OnDestroy.
  virtual void OnDisable() {}
  /// Once, when the component or its object is destroyed (only if Awake ran).
  virtual void OnDestroy() {}
  /// Physics callbacks, delivered after the step that produced them; the other
  /// collider is valid for the duration of the call. Creating, destroying and
  /// moving objects from here is allowed (applied after the delivery).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
  /// When the application goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// Once, when the application quits, before objects are destroyed.
  virtual void OnApplicationQuit() {}

  // --- engine module hooks (not for game code) -----------------------------
  /// After the object's layer changed (physics refilters its fixtures).
  virtual void OnLayerChanged() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend void Destroy(Component*);
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyRequested_ = false;
  /// Sets enabledCalled_ and keeps the World's per-phase lists in step with it.
  void SetEnabledCalled(bool called);
  // The per-frame phases (PHASE_* bits) the concrete class overrides, set by
  // AddComponent: components with empty hooks never enter the phase lists.
  uint8_t phases_ = 0;
  bool listed_ = false;  // in the World's lists of its phases
  uint64_t order_ = 0;   // attach sequence: the phases run in object, then attach order
};

}  // namespace engine
