/*
 * Keeps the parent and child links of the hierarchy in step and converts poses between local and
 * world space by recursing through the parent chain. Only local values are stored, so moving a
 * parent moves its descendants without writing to them. Pose changes go through Touch, which
 * advances both this transform's version and the global change count.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  ++s_changes;
  GameObject::ActivationChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Rejecting itself and its own descendants keeps the hierarchy free of cycles; otherwise the
  // walks up the parent chain would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // World pose, active state and scene are read before detaching, because the old parent chain is
  // gone afterwards.
  Vec2 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  bool wasActive = gameObject_->activeInHierarchy();
  int oldScene = gameObject_->scene();
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  GameObject::ActivationChanged();
  if (worldPositionStays) {
    Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
    // Divides out the new parent's scale: world scale 2 under a parent scaled 4 gives local 0.5. A
    // zero parent axis keeps the world value instead of dividing by zero.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    localRotation_ = parent ? wr - parent->rotation() : wr;
    localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
  }
  Touch();
  gameObject_->OnParentChanged(wasActive, oldScene);
}

Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject_->name() != head) continue;
    if (slash == std::string::npos) return c;
    // A failed search below one child moves on to the next, so siblings sharing a name are each
    // tried.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The size no longer counts this transform: with three children, index 9 clamps to 2, the last
  // place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p = Rotate(Vec2::Scale(local, localScale_), localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint's steps in reverse: with position 10, scale 2 and no rotation, 3 maps to
  // 16, and back through 6 to 3.
  p = Rotate(p - localPosition_, -localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 Transform::TransformDirection(Vec2 d) const { return Rotate(d, rotation()); }

Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec2 wp) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
  Touch();
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float wr) {
  localRotation_ = parent_ ? wr - parent_->rotation() : wr;
  Touch();
}

Vec2 Transform::lossyScale() const {
  return parent_ ? Vec2::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

uint64_t Transform::HierarchyVersion() const {
  uint64_t v = 0;
  // The added 1 counts levels, so a root at version 2 differs from a child and parent both at
  // version 1.
  for (const Transform* t = this; t; t = t->parent_) v += t->version_ * 0x9E3779B97F4A7C15ull + 1;
  return v;
}

}  // namespace engine
