#pragma once
// Turns a Tiled map into a level: checks it against the element catalogue
// (known classes and fields, the parts every level needs) and builds its object
// tree: the MapLevel root, one container per layer, terrain as static chains,
// and every other object with its collider, tag, layer and element component.
// Also resolves the level resource paths ("Level/Level7", "Level/LevelBonus2",
// "LevelNoel/Level3") to the maps under assets/levels/.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "level/LevelRef.h"
#include "level/TiledMap.h"

namespace game {

class LevelLoader {
 public:
  /// Parses and checks a map file; the message names the file, the object and the problem.
  static std::shared_ptr<const TiledMap> LoadFile(const std::string& path, std::string& error);
  /// Checks a parsed map: classes and fields exist, values have the field's
  /// kind, object references point at objects, and the level has its start,
  /// bounds and an end.
  static bool Validate(const TiledMap& map, std::string& error);
  /// Builds a checked map under `parent` in the palette of `world` (0..4);
  /// returns the root (it carries MapLevel).
  static engine::GameObject* Build(const TiledMap& map, engine::GameObject* parent, int world);

  /// The map of a level, read and checked; a map handed over for the same file
  /// is used instead, so a level start reads its file once.
  static std::shared_ptr<const TiledMap> Open(const LevelRef& ref, std::string& error);
  /// Keeps a map already read and checked (the runner checks before the scene
  /// loads) for the next Open of its file.
  static void Hand(std::shared_ptr<const TiledMap> map);
  /// The map file of a level (the --level-file override applies).
  static std::string FileFor(const LevelRef& ref);
  /// The object the last Build made for a Tiled object id (null once destroyed),
  /// so tools can follow a map's object through a play.
  static engine::GameObject* BuiltObject(int tiledId);
  /// Whether a layer holds terrain: named "ground", of class `Ground`, or with `ground` = true.
  static bool IsGroundLayer(const TiledLayer& layer);
  /// Map files read so far (each LoadFile reads one).
  static int MapsRead();

  /// The map file behind a level resource path, or "" if the path is not a level path.
  static std::string FileForPath(const std::string& resourcePath);
  /// Registers the resolvers of the three level path families with Resources.
  static void RegisterResolvers();
  /// Makes every level path resolve to this one file ("" ends it): the
  /// runner's --level-file.
  static void SetFileOverride(const std::string& path);
  static const std::string& FileOverride();
};

}  // namespace game
