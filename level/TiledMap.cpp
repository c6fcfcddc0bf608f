/*
 * Turns the JSON text of a Tiled map into a TiledMap in world units, stopping at the first problem
 * found. Load reads the file and hands its text to Parse, which checks the map's own fields, then
 * walks the layers through one Reader. Layer calls itself for groups and Object for shapes, and
 * both use Properties. The Reader's scale and vertical origin must be set before that walk, since
 * object coordinates are converted as they are read. A failing step returns false and leaves its
 * message in the Reader, from where Parse copies it out.
 */
#include "level/TiledMap.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/platform/FileIO.h"

namespace game {
namespace {

using engine::Json;
using engine::Vec2;

// Declared ahead because the Reader's methods call these helpers, which are defined after it.
std::string TextOr(const Json& j, const char* key, const std::string& def);
bool IntInRange(const Json& v, long long lowest);
bool IdInRange(const Json& v);
bool FlagOr(const Json& j, const char* key, bool def);

// Holds the state of a single parse. The error and the object count build up over the whole walk,
// so each map needs a fresh Reader.
struct Reader {
  std::string file;
  std::string error;
  float ppu = 32;
  float originY = 0;  // pixels: the map's vertical middle

  bool Fail(const std::string& where, const std::string& problem) {
    // Only the first message is kept, so the innermost cause survives while the failure passes up
    // through the callers. The result is false in every case, which lets a check end with "return
    // Fail(...)".
    if (error.empty()) error = file + ": " + where + ": " + problem;
    return false;
  }

  // Runs across all layers and nested groups, so splitting objects over layers does not raise the
  // limit.
  size_t objects = 0;

  // Reads a number into `out`. A missing optional key succeeds and leaves `out` alone, so the
  // caller's starting value acts as the default. A `limit` of 0 switches the range check off;
  // otherwise the limit itself is still accepted.
  bool Number(const Json& j, const char* key, double& out, const std::string& where, bool required = false,
              double limit = 0) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) return Fail(where, std::string("missing \"") + key + "\"");
      return true;
    }
    if (!it->is_number()) return Fail(where, std::string("\"") + key + "\" must be a number");
    out = it->get<double>();
    // The float check matters because the results are stored as floats: 1e300 is finite as a
    // double but does not fit a float.
    if (!std::isfinite(out) || !std::isfinite(static_cast<float>(out)))
      return Fail(where, std::string("\"") + key + "\" is not a finite number");
    if (limit > 0 && std::fabs(out) > limit) return OutOfRange(where, key, limit);
    return true;
  }
  bool OutOfRange(const std::string& where, const std::string& what, double limit) {
    std::ostringstream s;
    s << "\"" << what << "\" is out of range (at most " << limit << " either way)";
    return Fail(where, s.str());
  }
  // Pixel values are bounded by what they become in metres.
  double PixelLimit() const { return TiledMap::MAX_EXTENT_UNITS * ppu; }

  // A missing key leaves `out` unchanged and succeeds, but a value of the wrong kind is an error,
  // whereas TextOr quietly falls back to its default.
  bool Text(const Json& j, const char* key, std::string& out, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return Fail(where, std::string("\"") + key + "\" must be text");
    out = it->get<std::string>();
    return true;
  }

  // Appends the checked properties of a map, layer or object to `out`. Having no "properties" key
  // is valid; one bad entry fails the whole load.
  bool Properties(const Json& j, std::vector<TiledProperty>& out, const std::string& where) {
    auto it = j.find("properties");
    if (it == j.end()) return true;
    if (!it->is_array()) return Fail(where, "\"properties\" must be a list");
    for (auto& p : *it) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
        return Fail(where, "a property without a name");
      TiledProperty prop;
      prop.name = p["name"].get<std::string>();
      // An entry without a type is taken as a string, so a number or boolean given without a type
      // is refused below.
      prop.type = TextOr(p, "type", "string");
      if (!p.contains("value")) return Fail(where, "property '" + prop.name + "' has no value");
      prop.value = p["value"];
      const std::string& t = prop.type;
      // The declared type must match the JSON kind of the value. A float also takes an integer,
      // and a type name not listed here leaves `ok` false.
      bool ok = (t == "bool" && prop.value.is_boolean()) || (t == "int" && prop.value.is_number_integer()) ||
                (t == "float" && prop.value.is_number()) || (t == "object" && prop.value.is_number_integer()) ||
                ((t == "string" || t == "color" || t == "file") && prop.value.is_string()) ||
                (t == "class" && prop.value.is_object());
      if (!ok) return Fail(where, "property '" + prop.name + "' does not hold a " + t);
      if ((t == "int" || t == "object") && !IntInRange(prop.value, t == "object" ? 0 : INT32_MIN))
        return Fail(where, "property '" + prop.name + "' is out of range (" +
                               (t == "object" ? std::string("an object id up to 2147483647") : "a 32-bit integer") + ")");
      // Written as a negated "within the limit" so that NaN, which fails every comparison, is
      // refused too.
      if (t == "float" && !(std::fabs(prop.value.get<double>()) <= TiledMap::MAX_FLOAT_PROPERTY))
        return OutOfRange(where, "property '" + prop.name + "'", TiledMap::MAX_FLOAT_PROPERTY);
      // Lookup by name returns the first match, so a second entry of the same name would never be
      // found.
      for (auto& seen : out)
        if (seen.name == prop.name) return Fail(where, "property '" + prop.name + "' is given twice");
      out.push_back(std::move(prop));
    }
    return true;
  }

  // Scales pixels to world units and flips y, which grows downwards in Tiled. With 32 pixels per
  // unit and originY 320, pixel (64, 0) becomes (2, 10) and pixel (64, 640) becomes (2, -10).
  Vec2 ToWorld(double px, double py) const {
    return {static_cast<float>(px / ppu), static_cast<float>((originY - py) / ppu)};
  }

  // Fills `o` from one object entry. The id is read first, then the name, so that later messages
  // can identify the object. On failure `o` may be half filled, and Layer drops it.
  bool Object(const Json& j, TiledObject& o, const std::string& layerWhere) {
    if (!j.is_object()) return Fail(layerWhere, "an object entry is not an object");
    if (!j.contains("id") || !j["id"].is_number_integer()) return Fail(layerWhere, "an object without an id");
    // Counted before the object is read: number 10000 is still accepted and number 10001 fails.
    if (++objects > TiledMap::MAX_OBJECTS)
      return Fail(layerWhere, "more than " + std::to_string(TiledMap::MAX_OBJECTS) + " objects in the map");
    // Read at full width: an id above 2^31 must not wrap onto another object's.
    if (!IdInRange(j["id"])) return Fail(layerWhere, "an object id must be from 1 to 2147483647");
    o.id = static_cast<int>(j["id"].get<long long>());
    if (!Text(j, "name", o.name, o.Describe())) return false;
    // Describe is called again because the name is known only now; the call above could give just
    // the id.
    std::string where = o.Describe();
    std::string cls, type;
    if (!Text(j, "class", cls, where) || !Text(j, "type", type, where)) return false;
    // Either key may carry the class, and both may be present if they agree or one is empty.
    if (!cls.empty() && !type.empty() && cls != type)
      return Fail(where, "\"class\" '" + cls + "' and \"type\" '" + type + "' disagree");
    o.className = cls.empty() ? type : cls;
    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    // The limit is given in pixels because the raw values are: at 32 pixels per unit, 10000 units
    // allow 320000 pixels either way.
    double px = PixelLimit();
    if (!Number(j, "x", x, where, true, px) || !Number(j, "y", y, where, true, px) ||
        !Number(j, "width", w, where, false, px) || !Number(j, "height", h, where, false, px) ||
        !Number(j, "rotation", rot, where, false, TiledMap::MAX_ROTATION))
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
    // The sine and cosine use Tiled's own clockwise angle, not the negated one, because the centre
    // below is worked out in pixel space, where y grows downwards.
    double rad = rot * 3.14159265358979323846 / 180.0, c = std::cos(rad), s = std::sin(rad);
    // Reads the vertices of a polygon or polyline into `o.points`; the minimum count is checked by
    // the caller, as it differs between the two.
    auto pointList = [&](const char* key) -> bool {
      if (!j[key].is_array()) return Fail(where, std::string("\"") + key + "\" must be a list of points");
      for (auto& p : j[key]) {
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number())
          return Fail(where, std::string("a point of \"") + key + "\" needs numbers x and y");
        // These names hide the outer `px`, which holds the limit, so the check below calls
        // PixelLimit() again.
        double px = p["x"].get<double>(), py = p["y"].get<double>();
        if (!std::isfinite(px) || !std::isfinite(py)) return Fail(where, "a point is not finite");
        if (std::fabs(px) > PixelLimit() || std::fabs(py) > PixelLimit())
          return OutOfRange(where, std::string("a point of ") + key, PixelLimit());
        // Points are relative to the object, so y only changes sign and the map's origin is left
        // out: (32, -64) at 32 pixels per unit becomes (1, 2).
        o.points.push_back({static_cast<float>(px / ppu), static_cast<float>(-py / ppu)});
      }
      return true;
    };
    // The first matching key decides the shape: polygon, polyline, point, then ellipse, with a
    // rectangle when none applies. Only the last two use width and height.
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
      // For example, a 64 by 32 rectangle at (0, 0) turned by 90 degrees has c = 0 and s = 1, so
      // its centre is at pixel (-16, 32); unturned it would be at (32, 16).
      o.position = ToWorld(cx, cy);
      // The size stays that of the unturned shape, since `rotation` carries the turn separately.
      // Zero width or height is accepted.
      o.size = {static_cast<float>(w / ppu), static_cast<float>(h / ppu)};
    }
    return Properties(j, o.properties, where);
  }

  // Reads one layer and, for a group, everything below it. `parentPath` is empty or ends in a
  // slash, so a layer Coins inside World is reported as "World/Coins". Top layers have depth 1;
  // depth 16 is accepted and 17 fails, which bounds the recursion.
  bool Layer(const Json& j, TiledLayer& l, const std::string& parentPath, int depth = 1) {
    if (!j.is_object()) return Fail("layers", "a layer entry is not an object");
    if (depth > TiledMap::MAX_LAYER_DEPTH)
      return Fail("layer \"" + parentPath + "\"",
                  "groups nest deeper than " + std::to_string(TiledMap::MAX_LAYER_DEPTH) + " levels");
    if (!Text(j, "name", l.name, "layer")) return false;
    std::string where = "layer \"" + parentPath + l.name + "\"";
    std::string cls;
    if (!Text(j, "class", cls, where) || !Text(j, "type", l.type, where)) return false;
    l.className = cls;
    // A "visible" of the wrong kind is ignored here and the layer stays visible, while on an
    // object it is an error.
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
        if (!Layer(lj, child, parentPath + l.name + "/", depth + 1)) return false;
        l.layers.push_back(std::move(child));
      }
    } else {
      // Other layer types do not fail the load: their name, type and properties are kept, but
      // their contents are not read.
      l.kind = TiledLayer::Kind::Other;
    }
    return true;
  }
};

bool IntInRange(const Json& v, long long lowest) {
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT32_MAX;
  long long n = v.get<long long>();
  return n >= lowest && n <= INT32_MAX;
}
bool IdInRange(const Json& v) { return IntInRange(v, 1); }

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

// Returns a pointer into the list itself, so it is valid only while the owning map, layer or
// object lives and its list is unchanged. Null means there is no such property.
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

// Builds the map in a local value, so a failure never hands out a partly read one. `error` is
// written only on failure.
std::optional<TiledMap> TiledMap::Parse(const std::string& text, const std::string& file, std::string& error) {
  Reader r;
  r.file = file;
  // Exceptions are turned off for this call, so malformed text comes back as a discarded value to
  // be tested.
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
  // A map that does not state its orientation is taken as orthogonal.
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
  // One pixels-per-unit value serves both axes, which is why the tiles must be square.
  if (tw <= 0 || th <= 0 || tw != th || tw > TiledMap::MAX_TILE_PIXELS) {
    error = file + ": map: tiles must be square, of 1 to 1024 pixels";
    return std::nullopt;
  }
  if (w <= 0 || h <= 0) {
    error = file + ": map: width and height must be positive";
    return std::nullopt;
  }
  // A tile is one unit wide, so the limit in units applies directly to the tile counts.
  if (w > TiledMap::MAX_EXTENT_UNITS || h > TiledMap::MAX_EXTENT_UNITS) {
    error = file + ": map: width and height must be at most 10000 tiles";
    return std::nullopt;
  }
  r.ppu = static_cast<float>(tw);
  // Half the map's height in pixels: 20 tiles of 32 pixels give 320, which ToWorld maps to y = 0.
  r.originY = static_cast<float>(h * th / 2);
  m.pixelsPerUnit = r.ppu;
  m.widthUnits = static_cast<float>(w);
  m.heightUnits = static_cast<float>(h);
  std::string cls, type;
  if (!r.Text(j, "class", cls, "map") || !r.Properties(j, m.properties, "map")) {
    error = r.error;
    return std::nullopt;
  }
  // The map's "type" had to be "map" above, so its class can come only from "class".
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

// A read error gets the path put in front here; messages from Parse already begin with it.
std::optional<TiledMap> TiledMap::Load(const std::string& path, std::string& error) {
  auto text = engine::FileIO::Read(path, MAX_FILE_BYTES, error);
  if (!text) {
    error = path + ": " + error;
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

}  // namespace game
