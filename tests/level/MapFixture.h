#pragma once
// Small Tiled maps for tests, built in code: a flat floor with walls, the start
// at x=2, bounds at both ends, and an end (a door unless the caller adds one).
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace bqtest {

class MapFixture {
 public:
  static constexpr int T = 32;
  explicit MapFixture(int widthTiles = 40) : width_(widthTiles) {
    map_ = {{"type", "map"},         {"orientation", "orthogonal"}, {"width", width_}, {"height", 12},
            {"tilewidth", T},        {"tileheight", T},             {"infinite", false}, {"class", "MapLevel"},
            {"layers", nlohmann::json::array()}, {"properties", nlohmann::json::array()}};
    int start = Point(2, -2.4, "Start");
    int lo = Rect(0, 6, 1, 12, {}, "PosMin");
    int hi = Rect(width_ - 1, 6, 1, 12, {}, "PosMax");
    MapProperty("posStartPlayer", "object", start);
    MapProperty("posMin", "object", lo);
    MapProperty("posMax", "object", hi);
    Flush("bounds");
    Polygon({{0, -3}, {double(width_), -3}, {double(width_), -6}, {0, -6}}, "Floor");
    Rect(-1, 6, 1, 9, {}, "WallLeft");
    Rect(width_, 6, 1, 9, {}, "WallRight");
    Flush("ground");
  }
  /// A rectangle: left edge x (metres), top edge y (world, metres), size, properties.
  int Rect(double x, double top, double w, double h, nlohmann::json props = {}, std::string name = "",
           std::string cls = "") {
    return Add({{"x", x * T}, {"y", (6 - top) * T}, {"width", w * T}, {"height", h * T}}, props, name, cls);
  }
  int Point(double x, double y, std::string name = "") {
    return Add({{"x", x * T}, {"y", (6 - y) * T}, {"point", true}}, {}, name, "");
  }
  int Polygon(std::vector<std::pair<double, double>> pts, std::string name = "") {
    nlohmann::json poly = nlohmann::json::array();
    for (auto& [x, y] : pts) poly.push_back({{"x", (x - pts[0].first) * T}, {"y", (pts[0].second - y) * T}});
    return Add({{"x", pts[0].first * T}, {"y", (6 - pts[0].second) * T}, {"polygon", poly}}, {}, name, "");
  }
  static nlohmann::json Tag(const std::string& t) { return nlohmann::json::array({{{"name", "tag"}, {"type", "string"}, {"value", t}}}); }
  void MapProperty(const std::string& name, const std::string& type, nlohmann::json value) {
    map_["properties"].push_back({{"name", name}, {"type", type}, {"value", value}});
  }
  /// Moves the objects added since the last flush into a new object layer.
  void Flush(const std::string& layer) {
    map_["layers"].push_back({{"type", "objectgroup"}, {"name", layer}, {"objects", pending_}});
    pending_ = nlohmann::json::array();
  }
  /// The map, with a door at the right unless an end was added.
  nlohmann::json Json(bool addDoor = true) {
    if (addDoor) Rect(width_ - 6, -1, 1, 2, Tag("Door"), "Door");
    if (!pending_.empty()) Flush("objects");
    return map_;
  }
  std::string Write(const std::string& path, bool addDoor = true) {
    std::ofstream(path) << Json(addDoor).dump(1);
    return path;
  }

 private:
  int Add(nlohmann::json o, nlohmann::json props, std::string name, std::string cls) {
    o["id"] = next_;
    o["name"] = name;
    o["type"] = cls;
    if (props.is_array() && !props.empty()) o["properties"] = props;
    pending_.push_back(o);
    return next_++;
  }
  int width_;
  int next_ = 1;
  nlohmann::json map_;
  nlohmann::json pending_ = nlohmann::json::array();
};

}  // namespace bqtest
