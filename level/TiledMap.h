#pragma once
// A Tiled map in Tiled's JSON format (.tmj), read into plain structs with the
// coordinates already in world units: x grows right from the map's left edge,
// y grows up from the map's vertical middle, one tile is one metre. Only the
// file's form is checked here; what the objects mean is the level loader's job.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Json.h"

namespace game {

struct TiledProperty {
  std::string name;
  std::string type;  // "bool", "int", "float", "string", "color", "file", "object", "class"
  engine::Json value;
};

struct TiledObject {
  enum class Shape { Rectangle, Ellipse, Point, Polygon, Polyline };
  int id = 0;
  std::string name;
  std::string className;  // "class" or, in other Tiled versions, "type"
  Shape shape = Shape::Rectangle;
  engine::Vec2 position;  // rectangles and ellipses: their centre; others: their origin
  float rotation = 0;     // degrees, counter-clockwise
  engine::Vec2 size;      // rectangles and ellipses
  std::vector<engine::Vec2> points;  // polygons and polylines, relative to position, unrotated
  bool visible = true;
  std::vector<TiledProperty> properties;

  const TiledProperty* Property(const std::string& name) const;
  /// `object 12 "Flag"` (or `object 12`): how messages name the object.
  std::string Describe() const;
};

struct TiledLayer {
  enum class Kind { Objects, Group, Other };
  Kind kind = Kind::Objects;
  std::string name;
  std::string className;
  std::string type;  // Tiled's layer type, for messages about unsupported layers
  bool visible = true;
  std::vector<TiledProperty> properties;
  std::vector<TiledObject> objects;
  std::vector<TiledLayer> layers;  // groups

  const TiledProperty* Property(const std::string& name) const;
};

struct TiledMap {
  // What a map may hold. Values beyond these are refused by the reader, so
  // the physics and the builders only ever see sizes they can handle.
  static constexpr size_t MAX_FILE_BYTES = 8u << 20;   ///< 8 MiB of JSON
  static constexpr size_t MAX_OBJECTS = 10000;         ///< objects in all layers together
  static constexpr int MAX_LAYER_DEPTH = 16;           ///< groups inside groups
  static constexpr double MAX_EXTENT_UNITS = 10000;    ///< |position|, size and map size, in metres
  static constexpr double MAX_TILE_PIXELS = 1024;      ///< tile width and height
  static constexpr double MAX_ROTATION = 360000;       ///< degrees either way
  static constexpr double MAX_FLOAT_PROPERTY = 1e6;    ///< |value| of a float property

  std::string file;
  float pixelsPerUnit = 32;
  float widthUnits = 0, heightUnits = 0;
  std::string className;
  std::vector<TiledProperty> properties;
  std::vector<TiledLayer> layers;

  const TiledProperty* Property(const std::string& name) const;

  /// Reads a .tmj document. On a malformed one returns nothing and sets
  /// `error` to "<file>: <where>: <problem>".
  static std::optional<TiledMap> Parse(const std::string& text, const std::string& file, std::string& error);
  static std::optional<TiledMap> Load(const std::string& path, std::string& error);
};

}  // namespace game
