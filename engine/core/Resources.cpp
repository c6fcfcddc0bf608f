/*
 * Maps paths to templates and turns templates into object trees. Register and RegisterPrefix fill
 * one shared registry; TryLoad searches it, and Load adds logging. Instantiate by path goes
 * through Load and then runs the template's build function. LoadText and LoadJson are separate
 * from the registry and read asset files afresh on each call.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
using Resolver = std::function<std::shared_ptr<Template>(const std::string&, std::string&)>;
struct Registry {
  std::map<std::string, std::shared_ptr<Template>> templates;
  std::map<std::string, Resolver> prefixes;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

void Resources::Register(const std::string& path, std::function<GameObject*(GameObject*)> build) {
  // Replaces the map entry only; callers holding the earlier shared_ptr keep a working template.
  R().templates[path] = std::make_shared<Template>(Template{path, std::move(build)});
}

void Resources::RegisterPrefix(const std::string& prefix, Resolver resolve) { R().prefixes[prefix] = std::move(resolve); }

std::shared_ptr<Template> Resources::TryLoad(const std::string& path, std::string& error) {
  auto& r = R();
  // An exact path wins over any prefix, so a single path can be overridden without touching its
  // resolver.
  if (auto it = r.templates.find(path); it != r.templates.end()) return it->second;
  // The longest matching prefix decides.
  const Resolver* best = nullptr;
  size_t bestLen = 0;
  // With prefixes "Level/" and "Level/Boss", the path "Level/Boss2" goes to the second, as 10
  // characters beat 6. An empty prefix matches every path and so acts as a fallback.
  for (auto& [prefix, fn] : r.prefixes)
    if (path.starts_with(prefix) && prefix.size() >= bestLen) {
      best = &fn;
      bestLen = prefix.size();
    }
  if (best) {
    // Only the chosen resolver is asked; if it returns null, shorter prefixes are not tried. Its
    // own error text is kept when it set one.
    auto t = (*best)(path, error);
    if (!t && error.empty()) error = "no resource at path '" + path + "'";
    return t;
  }
  error = "no resource at path '" + path + "'";
  return nullptr;
}

std::shared_ptr<Template> Resources::Load(const std::string& path) {
  std::string error;
  auto t = TryLoad(path, error);
  if (!t) Log::Error("Resources.Load: ", error);
  return t;
}

// Runs the full lookup, so a prefix path costs a call to its resolver, whose template is then
// dropped.
bool Resources::Exists(const std::string& path) {
  std::string error;
  return TryLoad(path, error) != nullptr;
}

std::optional<std::string> Resources::LoadText(const std::string& relativePath, std::string& error) {
  std::string file = Paths::Asset(relativePath);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read '" + file + "'";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path, std::string& error) {
  std::string rel = path + ".json";
  auto text = LoadText(rel, error);
  // LoadText has already set the error, so it passes through unchanged.
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    error = "'" + Paths::Asset(rel) + "' is not valid JSON: " + e.what();
    return std::nullopt;
  }
}

void Resources::Unregister(const std::string& path) { R().templates.erase(path); }

void Resources::ClearForTests() {
  R().templates.clear();
  R().prefixes.clear();
}

GameObject* Instantiate(const std::shared_ptr<Template>& t, GameObject* parent) {
  if (!t || !t->build) {
    Log::Error("Instantiate: null template");
    return nullptr;
  }
  // Must be open before build runs and stay open until the root is returned.
  BuildScope scope;
  GameObject* root = t->build(parent);
  if (!root) Log::Error("Instantiate: template '", t->path, "' built nothing");
  return root;
}

GameObject* Instantiate(const std::string& path, GameObject* parent) {
  auto t = Resources::Load(path);
  return t ? Instantiate(t, parent) : nullptr;
}

}  // namespace engine
