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

namespace {

/// The properties every object may carry whatever its class, with this
/// class's own defaults (its tag and whether its shape is a sensor).
struct CommonMember {
  const char* name;
  const char* type;
  engine::Json value;
};
std::vector<CommonMember> CommonMembers(const ElementType& type) {
  return {{"tag", "string", type.defaultTag.empty() ? "Untagged" : type.defaultTag},
          {"layer", "int", 0},
          {"trigger", "bool", type.triggerByDefault}};
}

std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string XmlValue(const engine::Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_string()) return XmlEscape(v.get<std::string>());
  if (v.is_null()) return "";
  return v.dump();
}

}  // namespace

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
  for (auto& [name, type] : All()) {
    Json members = Json::array();
    // Every object class also offers the properties any object may carry.
    if (!type.mapClass)
      for (auto& c : CommonMembers(type)) {
        Json m = {{"name", c.name}, {"type", c.type}, {"value", c.value}};
        if (std::string(c.name) == "tag") m["propertyType"] = "Tag";
        members.push_back(std::move(m));
      }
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

std::string ElementRegistry::ExportTiledObjectTypes() {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objecttypes>\n";
  for (auto& [name, type] : All()) {
    if (type.mapClass) continue;  // Tiled 1.8 has no map classes: the map's fields are custom map properties
    out += " <objecttype name=\"" + XmlEscape(name) + "\" color=\"#40a0e0\">\n";
    auto property = [&](const std::string& n, const char* kind, const engine::Json& v) {
      out += "  <property name=\"" + XmlEscape(n) + "\" type=\"" + kind + "\" default=\"" + XmlValue(v) + "\"/>\n";
    };
    for (auto& c : CommonMembers(type)) property(c.name, c.type, c.value);
    for (auto& f : type.fields) property(f.name, FieldKindName(f.kind), f.defaultValue);
    out += " </objecttype>\n";
  }
  out += "</objecttypes>\n";
  return out;
}

std::string ElementRegistry::ExportReference() {
  auto cell = [](std::string s) {
    for (size_t i = 0; (i = s.find('|', i)) != std::string::npos; i += 2) s.replace(i, 1, "\\|");
    return s;
  };
  auto value = [](const engine::Json& v) {
    if (v.is_null()) return std::string("none");
    if (v.is_string()) return "\"" + v.get<std::string>() + "\"";
    return v.dump();
  };
  std::string out =
      "# Element reference\n\n"
      "Generated from the game's element registry by `build/tools/export_catalogue`; do not edit.\n"
      "Lengths are metres, speeds metres per second, times seconds, angles degrees, unless a field\n"
      "says otherwise. Every object class also takes `tag`, `layer` and `trigger` (see levels.md).\n";
  for (auto& [name, type] : All()) {
    out += "\n## `" + name + "`" + (type.mapClass ? " (the map's class)" : "") + "\n\n";
    if (!type.help.empty()) out += type.help + "\n\n";
    if (!type.mapClass)
      out += std::string("Shape: ") + (type.triggerByDefault ? "a sensor" : "solid") + " unless `trigger` says otherwise" +
             (type.defaultTag.empty() ? "" : "; tag `" + type.defaultTag + "`") + ".\n\n";
    if (type.fields.empty()) {
      out += "No fields.\n";
      continue;
    }
    out += "| field | type | default | what it does |\n|---|---|---|---|\n";
    for (auto& f : type.fields)
      out += "| `" + f.name + "` | " + FieldKindName(f.kind) + " | " + cell(f.kind == FieldKind::Object ? "none" : value(f.defaultValue)) + " | " + cell(f.help) +
             " |\n";
  }
  return out;
}

engine::Json ElementRegistry::ExportTiled18Project(const std::string& objectTypesFile) {
  using engine::Json;
  return Json{{"automappingRulesFile", ""},
              {"commands", Json::array()},
              {"extensionsPath", "extensions"},
              {"folders", Json::array({"."})},
              {"objectTypesFile", objectTypesFile},
              {"propertyTypes", Json::array({{{"id", 1},
                                              {"name", "Tag"},
                                              {"type", "enum"},
                                              {"storageType", "string"},
                                              {"values", KnownTags()},
                                              {"valuesAsFlags", false}}})}};
}

}  // namespace game
