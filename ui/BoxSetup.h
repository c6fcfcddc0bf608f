#pragma once
// The shared half of every box class's static Setup: load the class's
// template once (again after its scene died), keep it in `instance`.
#include <string>

#include "core/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "ui/BoxPaths.h"

namespace game {

template <typename T>
T* LoadBox(engine::Handle<T>& instance) {
  if (T* live = instance.Get(); live && !live->gameObject()->IsDestroying()) return live;
  const std::string name = TypeName<T>();
  const std::string path = BoxPaths::PathOf(name);
  engine::GameObject* root = engine::Instantiate(path);
  if (!root) return nullptr;  // Instantiate logged the path
  T* box = root->GetComponent<T>();
  if (!box) {
    engine::Log::Error(path, ": the template has no ", name, " on its root");
    engine::Destroy(root);
    return nullptr;
  }
  instance = box;
  return box;
}

/// Registers a box template: `build` makes the tree (active, so fields can be
/// set before Awake); the root is left inactive, as Setup must not show it.
template <typename Build>
void RegisterBoxTemplate(const std::string& path, Build build) {
  engine::Resources::Register(path, [build](engine::GameObject* parent) -> engine::GameObject* {
    engine::GameObject* root = build();
    if (!root) return nullptr;
    if (parent) root->transform().SetParent(&parent->transform(), false);
    root->SetActive(false);
    return root;
  });
}

}  // namespace game
