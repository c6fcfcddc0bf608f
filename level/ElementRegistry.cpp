#include "level/ElementRegistry.h"

#include "core/Constants.h"


namespace game {
namespace {

struct Catalogue {
  std::map<std::string, ElementType> types;
  std::vector<std::function<void()>> registrars;
  bool filled = false;
};

Catalogue& Cat() {
  static Catalogue c;
  return c;
}

void Fill() {
  Catalogue& c = Cat();
  if (c.filled) return;
  c.filled = true;
  RegisterLevelElements();
  for (auto& r : c.registrars) r();
}

// Tags a designer can give objects; the tag enum in the editor offers these.
const std::vector<std::string>& KnownTags() {
  static const std::vector<std::string> tags = [] {
    std::vector<std::string> names;
    for (const auto& t : Constants::Tags()) names.push_back(t.name);
    return names;
  }();
  return tags;
}

}  // namespace

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Object: return "object";
  }
  return "string";
}

const ElementField* ElementType::FindField(const std::string& name) const {
  for (auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

void ElementRegistry::Register(ElementType type) {
  std::string name = type.className;
  Cat().types[name] = std::move(type);
}

const ElementType* ElementRegistry::Find(const std::string& className) {
  Fill();
  auto& t = Cat().types;
  auto it = t.find(className);
  return it == t.end() ? nullptr : &it->second;
}

const std::map<std::string, ElementType>& ElementRegistry::All() {
  Fill();
  return Cat().types;
}

void ElementRegistry::AddRegistrar(std::function<void()> registrar) {
  Catalogue& c = Cat();
  if (c.filled) registrar();
  c.registrars.push_back(std::move(registrar));
}

engine::Json ElementRegistry::ExportTiledProject() {
  using engine::Json;
  Json types = Json::array();
  int id = 1;
  types.push_back({{"id", id++},
                   {"name", "Tag"},
                   {"type", "enum"},
                   {"storageType", "string"},
                   {"values", KnownTags()},
                   {"valuesAsFlags", false}});
  // Properties every object may carry whatever its class.
  types.push_back({{"id", id++},
                   {"name", "LevelObject"},
                   {"type", "class"},
                   {"useAs", Json::array({"object"})},
                   {"color", "#ff808080"},
                   {"drawFill", true},
                   {"members", Json::array({
                                   {{"name", "tag"}, {"type", "string"}, {"propertyType", "Tag"}, {"value", "Untagged"}},
                                   {{"name", "layer"}, {"type", "int"}, {"value", 0}},
                                   {{"name", "trigger"}, {"type", "bool"}, {"value", false}},
                               })}});
  for (auto& [name, type] : All()) {
    Json members = Json::array();
    for (auto& f : type.fields) {
      Json m = {{"name", f.name}, {"type", FieldKindName(f.kind)}, {"value", f.defaultValue}};
      members.push_back(std::move(m));
    }
    types.push_back({{"id", id++},
                     {"name", name},
                     {"type", "class"},
                     {"useAs", type.mapClass ? Json::array({"map"}) : Json::array({"object"})},
                     {"color", type.mapClass ? "#ffe0a040" : "#ff40a0e0"},
                     {"drawFill", true},
                     {"members", std::move(members)}});
  }
  return Json{{"automappingRulesFile", ""},
              {"commands", Json::array()},
              {"compatibilityVersion", 1100},
              {"extensionsPath", "extensions"},
              {"folders", Json::array({"."})},
              {"properties", Json::array()},
              {"propertyTypes", std::move(types)}};
}

}  // namespace game
