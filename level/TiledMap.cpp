#include "level/TiledMap.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace game {
namespace {

using engine::Json;
using engine::Vec2;

std::string TextOr(const Json& j, const char* key, const std::string& def);
bool FlagOr(const Json& j, const char* key, bool def);

struct Reader {
  std::string file;
  std::string error;
  float ppu = 32;
  float originY = 0;  // pixels: the map's vertical middle

  bool Fail(const std::string& where, const std::string& problem) {
    if (error.empty()) error = file + ": " + where + ": " + problem;
    return false;
  }

  bool Number(const Json& j, const char* key, double& out, const std::string& where, bool required = false) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) return Fail(where, std::string("missing \"") + key + "\"");
      return true;
    }
    if (!it->is_number()) return Fail(where, std::string("\"") + key + "\" must be a number");
    out = it->get<double>();
    if (!std::isfinite(out)) return Fail(where, std::string("\"") + key + "\" is not a finite number");
    return true;
  }

  bool Text(const Json& j, const char* key, std::string& out, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return Fail(where, std::string("\"") + key + "\" must be text");
    out = it->get<std::string>();
    return true;
  }

  bool Properties(const Json& j, std::vector<TiledProperty>& out, const std::string& where) {
    auto it = j.find("properties");
    if (it == j.end()) return true;
    if (!it->is_array()) return Fail(where, "\"properties\" must be a list");
    for (auto& p : *it) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
        return Fail(where, "a property without a name");
      TiledProperty prop;
      prop.name = p["name"].get<std::string>();
      prop.type = TextOr(p, "type", "string");
      if (!p.contains("value")) return Fail(where, "property '" + prop.name + "' has no value");
      prop.value = p["value"];
      const std::string& t = prop.type;
      bool ok = (t == "bool" && prop.value.is_boolean()) || (t == "int" && prop.value.is_number_integer()) ||
                (t == "float" && prop.value.is_number()) || (t == "object" && prop.value.is_number_integer()) ||
                ((t == "string" || t == "color" || t == "file") && prop.value.is_string()) ||
                (t == "class" && prop.value.is_object());
      if (!ok) return Fail(where, "property '" + prop.name + "' does not hold a " + t);
      for (auto& seen : out)
        if (seen.name == prop.name) return Fail(where, "property '" + prop.name + "' is given twice");
      out.push_back(std::move(prop));
    }
    return true;
  }

  Vec2 ToWorld(double px, double py) const {
    return {static_cast<float>(px / ppu), static_cast<float>((originY - py) / ppu)};
  }

  bool Object(const Json& j, TiledObject& o, const std::string& layerWhere) {
    if (!j.is_object()) return Fail(layerWhere, "an object entry is not an object");
    if (!j.contains("id") || !j["id"].is_number_integer()) return Fail(layerWhere, "an object without an id");
    o.id = j["id"].get<int>();
    if (!Text(j, "name", o.name, o.Describe())) return false;
    std::string where = o.Describe();
    std::string cls, type;
    if (!Text(j, "class", cls, where) || !Text(j, "type", type, where)) return false;
    if (!cls.empty() && !type.empty() && cls != type)
      return Fail(where, "\"class\" '" + cls + "' and \"type\" '" + type + "' disagree");
    o.className = cls.empty() ? type : cls;
    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    if (!Number(j, "x", x, where, true) || !Number(j, "y", y, where, true) || !Number(j, "width", w, where) ||
        !Number(j, "height", h, where) || !Number(j, "rotation", rot, where))
      return false;
    if (j.contains("visible")) {
      if (!j["visible"].is_boolean()) return Fail(where, "\"visible\" must be true or false");
      o.visible = j["visible"].get<bool>();
    }
    if (j.contains("gid")) return Fail(where, "tile objects are not supported; use a shape");
    if (j.contains("text")) return Fail(where, "text objects are not supported (keep notes in the map's properties)");
    // A template instance carries only what differs from its template: read
    // as it is, it would lose the template's shape and class.
    if (j.contains("template"))
      return Fail(where, "template instances are not supported: detach them (Tiled: Detach Template, or export "
                         "with --detach-templates)");
    o.rotation = static_cast<float>(-rot);  // Tiled turns clockwise on screen
    double rad = rot * 3.14159265358979323846 / 180.0, c = std::cos(rad), s = std::sin(rad);
    auto pointList = [&](const char* key) -> bool {
      if (!j[key].is_array()) return Fail(where, std::string("\"") + key + "\" must be a list of points");
      for (auto& p : j[key]) {
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number())
          return Fail(where, std::string("a point of \"") + key + "\" needs numbers x and y");
        double px = p["x"].get<double>(), py = p["y"].get<double>();
        if (!std::isfinite(px) || !std::isfinite(py)) return Fail(where, "a point is not finite");
        o.points.push_back({static_cast<float>(px / ppu), static_cast<float>(-py / ppu)});
      }
      return true;
    };
    if (j.contains("polygon")) {
      o.shape = TiledObject::Shape::Polygon;
      if (!pointList("polygon")) return false;
      if (o.points.size() < 3) return Fail(where, "a polygon needs at least 3 points");
      o.position = ToWorld(x, y);
    } else if (j.contains("polyline")) {
      o.shape = TiledObject::Shape::Polyline;
      if (!pointList("polyline")) return false;
      if (o.points.size() < 2) return Fail(where, "a polyline needs at least 2 points");
      o.position = ToWorld(x, y);
    } else if (FlagOr(j, "point", false)) {
      o.shape = TiledObject::Shape::Point;
      o.position = ToWorld(x, y);
    } else {
      o.shape = FlagOr(j, "ellipse", false) ? TiledObject::Shape::Ellipse : TiledObject::Shape::Rectangle;
      if (w < 0 || h < 0) return Fail(where, "negative width or height");
      // Tiled places a rectangle by its top-left corner and turns it about that corner.
      double cx = x + c * w / 2 - s * h / 2, cy = y + s * w / 2 + c * h / 2;
      o.position = ToWorld(cx, cy);
      o.size = {static_cast<float>(w / ppu), static_cast<float>(h / ppu)};
    }
    return Properties(j, o.properties, where);
  }

  bool Layer(const Json& j, TiledLayer& l, const std::string& parentPath) {
    if (!j.is_object()) return Fail("layers", "a layer entry is not an object");
    if (!Text(j, "name", l.name, "layer")) return false;
    std::string where = "layer \"" + parentPath + l.name + "\"";
    std::string cls;
    if (!Text(j, "class", cls, where) || !Text(j, "type", l.type, where)) return false;
    l.className = cls;
    if (j.contains("visible") && j["visible"].is_boolean()) l.visible = j["visible"].get<bool>();
    if (!Properties(j, l.properties, where)) return false;
    // Offsets would shift what the ball meets away from where the editor shows it.
    for (const char* key : {"offsetx", "offsety"})
      if (j.contains(key) && (!j[key].is_number() || j[key].get<double>() != 0))
        return Fail(where, "layer offsets are not supported: move the objects instead");
    if (l.type == "objectgroup") {
      l.kind = TiledLayer::Kind::Objects;
      if (!j.contains("objects") || !j["objects"].is_array()) return Fail(where, "missing \"objects\" list");
      for (auto& oj : j["objects"]) {
        TiledObject o;
        if (!Object(oj, o, where)) return false;
        l.objects.push_back(std::move(o));
      }
    } else if (l.type == "group") {
      l.kind = TiledLayer::Kind::Group;
      if (!j.contains("layers") || !j["layers"].is_array()) return Fail(where, "a group without \"layers\"");
      for (auto& lj : j["layers"]) {
        TiledLayer child;
        if (!Layer(lj, child, parentPath + l.name + "/")) return false;
        l.layers.push_back(std::move(child));
      }
    } else {
      l.kind = TiledLayer::Kind::Other;
    }
    return true;
  }
};

// A member's value when it has the expected kind, else the default (a field of
// the wrong kind is reported by the caller where it matters).
std::string TextOr(const Json& j, const char* key, const std::string& def) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}
bool FlagOr(const Json& j, const char* key, bool def) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

const TiledProperty* FindProp(const std::vector<TiledProperty>& list, const std::string& name) {
  for (auto& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace

const TiledProperty* TiledObject::Property(const std::string& n) const { return FindProp(properties, n); }
const TiledProperty* TiledLayer::Property(const std::string& n) const { return FindProp(properties, n); }
const TiledProperty* TiledMap::Property(const std::string& n) const { return FindProp(properties, n); }

std::string TiledObject::Describe() const {
  std::string s = "object " + std::to_string(id);
  if (!name.empty()) s += " \"" + name + "\"";
  return s;
}

std::optional<TiledMap> TiledMap::Parse(const std::string& text, const std::string& file, std::string& error) {
  Reader r;
  r.file = file;
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = file + ": not valid JSON";
    return std::nullopt;
  }
  if (!j.is_object() || TextOr(j, "type", "") != "map") {
    error = file + ": map: not a Tiled map (\"type\" must be \"map\")";
    return std::nullopt;
  }
  TiledMap m;
  m.file = file;
  std::string orientation = TextOr(j, "orientation", "orthogonal");
  if (orientation != "orthogonal") {
    error = file + ": map: only orthogonal maps are supported, not " + orientation;
    return std::nullopt;
  }
  double tw = 0, th = 0, w = 0, h = 0;
  if (!r.Number(j, "tilewidth", tw, "map", true) || !r.Number(j, "tileheight", th, "map", true) ||
      !r.Number(j, "width", w, "map", true) || !r.Number(j, "height", h, "map", true)) {
    error = r.error;
    return std::nullopt;
  }
  if (tw <= 0 || th <= 0 || tw != th) {
    error = file + ": map: tiles must be square with a positive size";
    return std::nullopt;
  }
  if (w <= 0 || h <= 0) {
    error = file + ": map: width and height must be positive";
    return std::nullopt;
  }
  r.ppu = static_cast<float>(tw);
  r.originY = static_cast<float>(h * th / 2);
  m.pixelsPerUnit = r.ppu;
  m.widthUnits = static_cast<float>(w);
  m.heightUnits = static_cast<float>(h);
  std::string cls, type;
  if (!r.Text(j, "class", cls, "map") || !r.Properties(j, m.properties, "map")) {
    error = r.error;
    return std::nullopt;
  }
  m.className = cls;
  if (!j.contains("layers") || !j["layers"].is_array()) {
    error = file + ": map: missing \"layers\" list";
    return std::nullopt;
  }
  for (auto& lj : j["layers"]) {
    TiledLayer l;
    if (!r.Layer(lj, l, "")) {
      error = r.error;
      return std::nullopt;
    }
    m.layers.push_back(std::move(l));
  }
  return m;
}

std::optional<TiledMap> TiledMap::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

}  // namespace game
