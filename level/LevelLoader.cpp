/*
 * Turns a map file into a tree of game objects. Checker first refuses maps whose ids, properties,
 * references or ending don't fit, and Builder then relies on those checks instead of repeating
 * them. Building takes two passes: the objects are created and recorded by id, then their fields
 * are set, so a field may refer to an object that comes later in the map. Open, or a registered
 * resource prefix, leads from a level's name to its file. The file override, the read counter, the
 * handed-over map and the objects of the last build are shared statics that outlive a single load.
 */
#include "level/LevelLoader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Paths.h"
#include "level/ElementRegistry.h"
#include "level/MapLevel.h"
#include "level/LevelArt.h"
#include "level/LevelBackdrop.h"
#include "level/LevelShapes.h"
#include "core/Constants.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Json;

// Empty means no override.
std::string& Override() {
  static std::string path;
  return path;
}

int& MapsReadCounter() {
  static int n = 0;
  return n;
}

// A map already read and checked, waiting for the level start that asked for it.
std::shared_ptr<const TiledMap>& Handed() {
  static std::shared_ptr<const TiledMap> map;
  return map;
}

// Properties any object may carry besides its class's fields.
bool IsCommonProperty(const std::string& n) { return n == "tag" || n == "layer" || n == "trigger"; }

// Physics layers by the names designers use (numbers are accepted too), and
// the tags that make sensors: the game's one vocabulary table.
const std::map<std::string, int>& LayerNames() { return Constants::LayerNames(); }
bool TriggerTag(const std::string& tag) { return Constants::TriggerTag(tag); }
constexpr int LAND_LAYER = Constants::LAYER::LAND;

// An explicit boolean `ground` decides even when it is false, so a layer named "ground" can opt
// out. Without one, the name or the class is enough.
bool IsGroundLayer(const TiledLayer& l) {
  if (auto* p = l.Property("ground"); p && p->value.is_boolean()) return p->value.get<bool>();
  return l.name == "ground" || l.className == "Ground";
}

// A float field accepts whole numbers, but an integer field refuses a fractional one. A reference
// must also be declared as an object property, so a bare number is never taken for an id.
bool KindMatches(FieldKind kind, const TiledProperty& p) {
  switch (kind) {
    case FieldKind::Bool: return p.value.is_boolean();
    case FieldKind::Int: return p.value.is_number_integer();
    case FieldKind::Float: return p.value.is_number();
    case FieldKind::String: return p.value.is_string();
    case FieldKind::Object: return p.type == "object" && p.value.is_number_integer();
  }
  return false;
}

// Visits a layer's own objects before its nested layers. The callback cannot end the walk, so
// callers that fail must return early by themselves on the objects that follow.
template <typename F>
void ForEachObject(const std::vector<TiledLayer>& layers, bool parentGround, F&& f) {
  for (auto& l : layers) {
    bool ground = parentGround || IsGroundLayer(l);
    for (auto& o : l.objects) f(l, o, ground);
    ForEachObject(l.layers, ground, f);
  }
}

// Good for one Run. It holds a reference and pointers into the map, so the map has to outlive it.
struct Checker {
  const TiledMap& map;
  std::string error;
  std::map<int, const TiledObject*> byId;

  // Keeps the first problem only, since later ones may just follow from it. The constant false
  // lets callers write `return Fail(...)`.
  bool Fail(const std::string& where, const std::string& problem) {
    if (error.empty()) error = map.file + ": " + where + ": " + problem;
    return false;
  }

  bool Layer(const std::string& where, const TiledProperty& p, int& out) {
    if (p.value.is_number_integer()) {
      // Read as a wide integer so that a huge number is tested against the range before it is
      // narrowed. `out` is written only on success.
      long long n = p.value.get<long long>();
      if (n < 0 || n > 31) return Fail(where, "layer must be 0 to 31");
      out = static_cast<int>(n);
      return true;
    }
    if (p.value.is_string()) {
      auto it = LayerNames().find(p.value.get<std::string>());
      if (it == LayerNames().end()) return Fail(where, "unknown layer '" + p.value.get<std::string>() + "'");
      out = it->second;
      return true;
    }
    return Fail(where, "layer must be a number or a layer name");
  }

  // Common properties are checked first and never reach the class's field lookup. The map itself
  // passes allowCommon = false, so there a `tag` has to be one of MapLevel's own fields.
  bool Fields(const std::string& where, const ElementType* type, const std::vector<TiledProperty>& props,
              bool allowCommon) {
    for (auto& p : props) {
      if (allowCommon && IsCommonProperty(p.name)) {
        int layer = 0;
        if (p.name == "layer" && !Layer(where, p, layer)) return false;
        if (p.name == "tag" && !p.value.is_string()) return Fail(where, "tag must be text");
        if (p.name == "trigger" && !p.value.is_boolean()) return Fail(where, "trigger must be true or false");
        continue;
      }
      // Without a class nothing but the common properties is accepted, so a misspelt name is an
      // error and not silently ignored.
      const ElementField* f = type ? type->FindField(p.name) : nullptr;
      if (!f) {
        std::string owner = type ? "class " + type->className : "an object without a class";
        return Fail(where, "unknown field '" + p.name + "' for " + owner);
      }
      if (!KindMatches(f->kind, p))
        return Fail(where, "field '" + p.name + "' must be " + FieldKindName(f->kind) + ", not " + p.type);
      if (f->kind == FieldKind::Object) {
        // Id 0 means no object. Any other id must be in byId, which is why all ids are collected
        // before the first call.
        int id = p.value.get<int>();
        if (id != 0 && !byId.count(id))
          return Fail(where, "field '" + p.name + "' refers to object " + std::to_string(id) + ", which does not exist");
      }
    }
    return true;
  }

  bool Run() {
    bool ok = true;
    // A pass of its own: references may point forward, so the ids must be complete before any
    // property is checked.
    ForEachObject(map.layers, false, [&](const TiledLayer&, const TiledObject& o, bool) {
      if (!ok) return;
      if (byId.count(o.id)) ok = Fail(o.Describe(), "the id is used twice");
      byId[o.id] = &o;
    });
    if (!ok) return false;

    if (!map.className.empty() && map.className != "MapLevel")
      return Fail("map", "the map's class must be MapLevel, not '" + map.className + "'");
    const ElementType* mapLevel = ElementRegistry::Find("MapLevel");
    if (!mapLevel) return Fail("map", "the catalogue has no MapLevel");
    // Must precede the checks below, which read these values as integers without testing their
    // kind again.
    if (!Fields("map", mapLevel, map.properties, false)) return false;
    for (const char* required : {"posStartPlayer", "posMin", "posMax"}) {
      auto* p = map.Property(required);
      if (!p || p->value.get<int>() == 0) return Fail("map", std::string("missing property '") + required + "' (an object)");
    }
    // Both properties are known to be set by now. Each must name a rectangle with a positive width
    // and height.
    for (const char* bound : {"posMin", "posMax"}) {
      const TiledObject* o = byId[map.Property(bound)->value.get<int>()];
      if (o->shape != TiledObject::Shape::Rectangle || o->size.x <= 0 || o->size.y <= 0)
        return Fail(o->Describe(), std::string("the ") + bound + " bound must be a rectangle");
    }
    // Compares positions, not edges, so the two rectangles may overlap; equal positions are
    // refused.
    if (map.Property("posMin") && byId[map.Property("posMin")->value.get<int>()]->position.x >=
                                      byId[map.Property("posMax")->value.get<int>()]->position.x)
      return Fail("map", "posMin must lie left of posMax");

    // Gathered over all objects, since the parts of an ending can sit in different layers. A door
    // alone is enough, while "Complete" and "NextLevel" only count together.
    bool complete = false, next = false, door = false;
    ForEachObject(map.layers, false, [&](const TiledLayer& l, const TiledObject& o, bool ground) {
      if (!ok) return;
      std::string where = o.Describe();
      const ElementType* type = nullptr;
      if (!o.className.empty()) {
        type = ElementRegistry::Find(o.className);
        if (!type) { ok = Fail(where, "unknown class '" + o.className + "'"); return; }
        if (type->mapClass) { ok = Fail(where, "class " + o.className + " belongs to the map, not to an object"); return; }
      }
      if (ground) {
        if (type) { ok = Fail(where, "terrain on ground layer '" + l.name + "' cannot have a class"); return; }
        if (o.shape == TiledObject::Shape::Point) { ok = Fail(where, "terrain must be a shape, not a point"); return; }
      }
      if (o.shape == TiledObject::Shape::Rectangle && (o.size.x <= 0 || o.size.y <= 0) && !type) {
        // Zero-size rectangles are markers; they get no collider.
      }
      // Also makes sure that a `tag` is text before it is read as a string below.
      if (!Fields(where, type, o.properties, true)) { ok = false; return; }
      std::string tag = type ? type->defaultTag : "";
      if (auto* t = o.Property("tag")) tag = t->value.get<std::string>();
      complete |= tag == "Complete";
      next |= tag == "NextLevel";
      door |= tag == "Door";
    });
    if (!ok) return false;
    if (!door && !(complete && next))
      return Fail("map", "the level has no end: a \"Complete\" trigger with a \"NextLevel\" collider, or a \"Door\"");
    return true;
  }
};

// The objects of the last map built, by Tiled id.
std::map<int, engine::Handle<GameObject>>& Built() {
  static std::map<int, engine::Handle<GameObject>> built;
  return built;
}

// Expects a map that passed Checker. Fill boundIds, then call Layers, then ApplyFields; byId is
// complete only after Layers has returned.
struct Builder {
  const TiledMap& map;
  int world;
  std::map<int, GameObject*> byId;
  // A component whose fields are still to be set. `props` points into the map.
  struct Pending {
    engine::Component* component;
    const ElementType* type;
    const std::vector<TiledProperty>* props;
  };
  std::vector<Pending> pending;
  GameObject* itemsContainer = nullptr;
  std::set<int> boundIds;  // posMin and posMax: triggers unless the object says otherwise

  // Each map layer becomes an object that holds its contents. Nested layers inherit the ground
  // flag but not the parent's `layer` property; they work out their own default again.
  void Layers(const std::vector<TiledLayer>& layers, GameObject* parent, bool parentGround) {
    for (auto& l : layers) {
      bool ground = parentGround || IsGroundLayer(l);
      GameObject* c = GameObject::Create(l.name.empty() ? "layer" : l.name, parent);
      // The first layer of this name wins, in depth-first order.
      if (l.name == "items" && !itemsContainer) itemsContainer = c;
      if (!l.visible) c->SetActive(false);
      int layerDefault = ground ? LAND_LAYER : 0;
      // Checker doesn't look at properties of layers, so an unusable value here has to be
      // tolerated and leaves the default in place.
      if (auto* p = l.Property("layer")) {
        if (p->value.is_number_integer() && p->value.get<long long>() >= 0 && p->value.get<long long>() <= 31)
          layerDefault = p->value.get<int>();
        else if (p->value.is_string() && LayerNames().count(p->value.get<std::string>()))
          layerDefault = LayerNames().at(p->value.get<std::string>());
      }
      for (auto& o : l.objects) Object(o, c, ground, layerDefault);
      Layers(l.layers, c, ground);
    }
  }

  void Object(const TiledObject& o, GameObject* parent, bool ground, int layerDefault) {
    const ElementType* type = o.className.empty() ? nullptr : ElementRegistry::Find(o.className);
    // An unnamed object gets its class and id, such as "IronBall12", or "object12" without a
    // class.
    std::string name = !o.name.empty() ? o.name : (type ? type->className : "object") + std::to_string(o.id);
    GameObject* g = GameObject::Create(name, parent);
    byId[o.id] = g;
    g->transform().SetPosition(o.position);
    g->transform().SetRotation(o.rotation);
    std::string tag = type ? type->defaultTag : "";
    // The same order as in Checker: the object's own tag replaces the class's default. Only ground
    // that is still untagged becomes land.
    if (auto* t = o.Property("tag")) tag = t->value.get<std::string>();
    if (ground && tag.empty()) tag = Constants::TAG_LAND;
    if (!tag.empty()) g->SetTag(tag);
    int layer = layerDefault;
    if (auto* p = o.Property("layer")) {
      // A name that isn't in the table would make at() throw; Checker has already refused those.
      if (p->value.is_number_integer()) layer = p->value.get<int>();
      else layer = LayerNames().at(p->value.get<std::string>());
    }
    g->SetLayer(layer);
    // Ground is solid, a class brings its own default, and a plain object is a trigger if its tag
    // says so or if it is a camera bound. An explicit `trigger` property overrides all three.
    bool trigger = ground ? false : (type ? type->triggerByDefault : (TriggerTag(tag) || boundIds.count(o.id) > 0));
    if (auto* p = o.Property("trigger")) trigger = p->value.get<bool>();
    LevelShapes::Attach(*g, o, ground, trigger);
    if (!boundIds.count(o.id)) LevelArt::Decorate(*g, o, ground, tag, world);
    if (type) {
      // The component joins an object that already has its tag, layer and shape. Its fields wait
      // in `pending`, because they may refer to objects not yet created.
      engine::Component* c = type->add(*g);
      pending.push_back({c, type, &o.properties});
    }
    if (!o.visible) g->SetActive(false);
  }

  void ApplyFields() {
    for (auto& p : pending) {
      for (auto& prop : *p.props) {
        const ElementField* f = p.type->FindField(prop.name);
        // Common properties such as `tag` usually have no field of that name and have already been
        // used in Object.
        if (!f) continue;
        GameObject* target = nullptr;
        if (f->kind == FieldKind::Object) {
          auto it = byId.find(prop.value.get<int>());
          // An id without an object, such as the 0 that means none, passes null to the field.
          target = it == byId.end() ? nullptr : it->second;
        }
        f->apply(*p.component, prop.value, target);
      }
    }
  }
};

}  // namespace

std::shared_ptr<const TiledMap> LevelLoader::LoadFile(const std::string& path, std::string& error) {
  // Counted before reading, so failed attempts count too; a map taken over from Hand does not.
  ++MapsReadCounter();
  auto map = TiledMap::Load(path, error);
  if (!map) return nullptr;
  if (!Validate(*map, error)) return nullptr;
  return std::make_shared<const TiledMap>(std::move(*map));
}

// `error` is written only when the check fails.
bool LevelLoader::Validate(const TiledMap& map, std::string& error) {
  Checker c{map, {}, {}};
  if (c.Run()) return true;
  error = c.error;
  return false;
}

// Call it only with a validated map: the catalogue entry for MapLevel and the names used along the
// way are not tested again.
GameObject* LevelLoader::Build(const TiledMap& map, GameObject* parent, int world) {
  std::string stem = std::filesystem::path(map.file).stem().string();
  GameObject* root = GameObject::Create(stem.empty() ? "Level" : stem, parent);
  const ElementType* mapLevel = ElementRegistry::Find("MapLevel");
  Builder b{map, world, {}, {}, nullptr, {}};
  // Has to happen before Layers, which looks these ids up to make the bounds triggers and leave
  // them undrawn.
  for (const char* bound : {"posMin", "posMax"})
    if (auto* p = map.Property(bound)) b.boundIds.insert(p->value.get<int>());
  engine::Component* ml = mapLevel->add(*root);
  b.Layers(map.layers, root, false);
  b.ApplyFields();
  // Replaced only once the new objects exist; until here BuiltObject still answers from the map
  // built before.
  Built().clear();
  for (auto& [id, g] : b.byId) Built()[id] = g;
  // The map's own properties are MapLevel's fields; "items" defaults to the layer of that name.
  if (b.itemsContainer && !map.Property("items"))
    if (auto* f = mapLevel->FindField("items")) f->apply(*ml, Json(), b.itemsContainer);
  // Runs after the layers because these fields refer to objects inside them. A map that sets
  // `items` itself doesn't get the default above.
  for (auto& prop : map.properties) {
    const ElementField* f = mapLevel->FindField(prop.name);
    if (!f) continue;
    GameObject* target = nullptr;
    if (f->kind == FieldKind::Object) {
      auto it = b.byId.find(prop.value.get<int>());
      target = it == b.byId.end() ? nullptr : it->second;
    }
    f->apply(*ml, prop.value, target);
  }
  // The sky and its parallax layers span what the camera can travel.
  auto* backdrop = root->AddComponent<LevelBackdrop>();
  backdrop->world = world;
  // Needs the fields set just above. If a bound is absent, the backdrop keeps its default on that
  // side.
  if (auto* level = dynamic_cast<MapLevel*>(ml)) {
    if (GameObject* lo = level->posMin.Get()) backdrop->minX = lo->transform().position().x;
    backdrop->baseY = level->StartPosition().y - 0.6f;  // the ground the ball starts on
    if (GameObject* hi = level->posMax.Get()) backdrop->maxX = hi->transform().position().x;
    // Takes y = 0 as the middle of the map: a height of 20 puts the bottom at -10.
    level->bottom = -map.heightUnits / 2;
  }
  return root;
}

std::string LevelLoader::FileForPath(const std::string& resourcePath) {
  // The override applies to any path, even one that names no level.
  if (!Override().empty()) return Override();
  auto numbered = [&](const std::string& prefix) {
    if (!resourcePath.starts_with(prefix)) return false;
    std::string n = resourcePath.substr(prefix.size());
    // Refuses leading zeros, so each level has just one spelling: "Level/Level7" passes,
    // "Level/Level07" doesn't. The length limit keeps it to six digits.
    if (n.empty() || n.size() > 6 || n[0] == '0') return false;
    for (char ch : n)
      if (ch < '0' || ch > '9') return false;
    return true;
  };
  // Only plain decimal numbers after a known family name make a level path,
  // so a path can never reach outside assets/levels.
  for (const char* prefix : {"Level/LevelBonus", "Level/Level", "LevelNoel/Level"})
    if (numbered(prefix)) return engine::Paths::Asset("levels/" + resourcePath + ".tmj");
  // Empty tells callers that this is no level path; they turn it into their own error message.
  return "";
}

// A level given as a file is used as it is, past both the override and the path rules.
std::string LevelLoader::FileFor(const LevelRef& ref) {
  return ref.kind == LevelRef::Kind::File ? ref.file : FileForPath(ref.ResourcePath());
}

std::shared_ptr<const TiledMap> LevelLoader::Open(const LevelRef& ref, std::string& error) {
  std::string path = ref.kind == LevelRef::Kind::File ? ref.file : ref.ResourcePath();
  std::string file = FileFor(ref);
  // Moving the pointer out empties the slot, so a handed map serves one start and the next Open
  // reads the file again.
  if (auto& handed = Handed(); handed && handed->file == file) return std::move(handed);
  // A map handed over for another file is dropped here, so it cannot turn up at some later start.
  Handed().reset();
  if (file.empty()) {
    error = path + ": not a level path";
    return nullptr;
  }
  if (!std::filesystem::exists(file)) {
    error = path + ": no level map " + file;
    return nullptr;
  }
  return LoadFile(file, error);
}

// Replaces a map that is still waiting; null clears the slot.
void LevelLoader::Hand(std::shared_ptr<const TiledMap> map) { Handed() = std::move(map); }

engine::GameObject* LevelLoader::BuiltObject(int tiledId) {
  auto it = Built().find(tiledId);
  return it == Built().end() ? nullptr : it->second.Get();
}

// The qualifier matters: without it the name would find this member again and the call would never
// end.
bool LevelLoader::IsGroundLayer(const TiledLayer& layer) { return game::IsGroundLayer(layer); }

int LevelLoader::MapsRead() { return MapsReadCounter(); }

void LevelLoader::RegisterResolvers() {
  // Resource paths of levels ("Level/Level7") for code that instantiates one by
  // path; the level controller opens its LevelRef directly.
  auto resolve = [](const std::string& path, std::string& error) -> std::shared_ptr<engine::Template> {
    std::string file = FileForPath(path);
    if (file.empty()) {
      error = path + ": not a level path";
      return nullptr;
    }
    std::error_code ec;
    // If the file system can't tell, loading goes ahead and reports the failure itself.
    if (!std::filesystem::exists(file, ec) && !ec) {
      error = path + ": no level map " + file;
      return nullptr;
    }
    auto map = LoadFile(file, error);
    if (!map) return nullptr;
    auto t = std::make_shared<engine::Template>();
    t->path = path;
    // Fixed when the path is resolved, so a template keeps its world even if another level is
    // selected before it is built.
    int world = LevelRef::Selected().world;
    // The captured pointer keeps the parsed map alive as long as the template, and repeated builds
    // don't read the file again.
    t->build = [map, world](GameObject* parent) { return Build(*map, parent, world); };
    return t;
  };
  // Must cover the families that FileForPath accepts; a new family needs an entry in both places.
  engine::Resources::RegisterPrefix("Level/", resolve);
  engine::Resources::RegisterPrefix("LevelNoel/", resolve);
}

// An empty path switches the override off.
void LevelLoader::SetFileOverride(const std::string& path) { Override() = path; }
const std::string& LevelLoader::FileOverride() { return Override(); }

}  // namespace game
