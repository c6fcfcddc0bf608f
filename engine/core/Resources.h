#pragma once
// Templates by resource path ("Level/Level7", "Box/PopupRevive", "Fx/Death")
// and data files ("Data/DataHolder" -> assets/Data/DataHolder.json).
// A missing or broken path is an error that names it, never a crash.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;

/// Something Instantiate can build: code that creates an object tree under a
/// parent and returns its root (null on failure, after logging why).
struct Template {
  std::string path;
  std::function<GameObject*(GameObject* parent)> build;
};

class Resources {
 public:
  /// Registers a code-built template under a path (replacing an earlier one).
  static void Register(const std::string& path, std::function<GameObject*(GameObject* parent)> build);
  /// Registers a resolver for every path starting with `prefix` (level maps):
  /// it returns a template for the path or null (and an error) if there is none.
  static void RegisterPrefix(const std::string& prefix,
                             std::function<std::shared_ptr<Template>(const std::string& path, std::string& error)> resolve);
  /// The template at `path`, or null with the reason logged.
  static std::shared_ptr<Template> Load(const std::string& path);
  /// Same, with the reason returned instead of logged.
  static std::shared_ptr<Template> TryLoad(const std::string& path, std::string& error);
  static bool Exists(const std::string& path);

  /// Reads assets/<path>.json. On failure returns nothing and sets `error` to a
  /// message naming the file and what is wrong.
  static std::optional<nlohmann::json> LoadJson(const std::string& path, std::string& error);
  /// Reads any file under the assets folder.
  static std::optional<std::string> LoadText(const std::string& relativePath, std::string& error);

  static void Unregister(const std::string& path);
  static void ClearForTests();
};

/// Builds a template under `parent` (in the active scene when null) inside a
/// BuildScope, so Awake/OnEnable see the fields the template set. A null
/// template logs and returns null.
GameObject* Instantiate(const std::shared_ptr<Template>& t, GameObject* parent = nullptr);
/// Loads and builds in one go.
GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

}  // namespace engine
