#pragma once
// Transform: an object's place in the hierarchy and its local position,
// rotation (degrees, counter-clockwise) and scale. World values are derived
// from the parent chain on request.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  Transform* Find(const std::string& childName) const;  // direct children, then "a/b" paths
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p) { localPosition_ = p; Touch(); }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float deg) { localRotation_ = deg; Touch(); }
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { localScale_ = s; Touch(); }
  /// Depth for draw order ties and cameras; not part of the 2D pose.
  float z() const { return z_; }
  void SetZ(float z) { z_ = z; }

  Vec2 position() const;
  void SetPosition(Vec2 worldPos);
  float rotation() const;
  void SetRotation(float worldDeg);
  Vec2 lossyScale() const;
  void Translate(Vec2 delta) { SetPosition(position() + delta); }

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 localDir) const;  // rotation only
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }

  /// Bumped whenever this transform's local pose changes; engine modules use it
  /// (with the parent chain) to notice moves made by game code.
  uint64_t version() const { return version_; }
  /// Sum of versions up the parent chain: changes when any ancestor moves.
  uint64_t HierarchyVersion() const;
  /// Bumped by every pose change or re-parenting of any transform: when it has
  /// not moved, nothing needs syncing.
  static uint64_t ChangeCount() { return s_changes; }

 private:
  friend class GameObject;
  friend class World;
  void Touch() {
    ++version_;
    ++s_changes;
  }
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  float z_ = 0;
  uint64_t version_ = 1;
  static inline uint64_t s_changes = 0;
};

}  // namespace engine
