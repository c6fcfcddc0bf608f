#pragma once
// The catalogue of level elements: for every class name a designer may give a
// Tiled object, the component it becomes and the table of its editor fields
// (name, kind, default). The level loader sets fields from an object's custom
// properties through this table, and the catalogue export writes the same table
// as a Tiled project file, so the editor and the game can never disagree.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Json.h"

namespace game {

enum class FieldKind { Bool, Int, Float, String, Object };

/// The Tiled property type of a field kind ("bool", "int", "float", "string", "object").
const char* FieldKindName(FieldKind kind);

struct ElementField {
  std::string name;
  FieldKind kind = FieldKind::Int;
  engine::Json defaultValue;  // the component's own default, read from a fresh instance
  std::string help;
  /// Sets the field. For Object fields `target` is the referenced object (or
  /// null for "no object") and `value` is unused.
  std::function<void(engine::Component&, const engine::Json& value, engine::GameObject* target)> apply;
};

struct ElementType {
  std::string className;
  std::string help;
  /// Adds the element's component to a freshly created object.
  std::function<engine::Component*(engine::GameObject&)> add;
  std::vector<ElementField> fields;
  /// Used as a whole map's class (MapLevel) rather than an object's.
  bool mapClass = false;
  /// Whether the object's shape is a trigger unless its "trigger" property says otherwise.
  bool triggerByDefault = true;
  /// Tag given to the object unless its "tag" property says otherwise ("" keeps "Untagged").
  std::string defaultTag;

  const ElementField* FindField(const std::string& name) const;
};

/// Builds an ElementType for component C from pointers to its public fields;
/// defaults are read from a default-constructed C so they match the code.
template <typename C>
class ElementBuilder {
 public:
  explicit ElementBuilder(std::string className, std::string help = "") {
    type_.className = std::move(className);
    type_.help = std::move(help);
    type_.add = [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<C>(); };
  }
  template <typename M>
  ElementBuilder& Field(std::string name, M C::*member, std::string help = "") {
    ElementField f;
    f.name = std::move(name);
    f.help = std::move(help);
    C probe;
    if constexpr (std::is_same_v<M, bool>) {
      f.kind = FieldKind::Bool;
      f.defaultValue = probe.*member;
      f.apply = [member](engine::Component& c, const engine::Json& v, engine::GameObject*) {
        static_cast<C&>(c).*member = v.get<bool>();
      };
    } else if constexpr (std::is_integral_v<M>) {
      f.kind = FieldKind::Int;
      f.defaultValue = static_cast<long long>(probe.*member);
      f.apply = [member](engine::Component& c, const engine::Json& v, engine::GameObject*) {
        static_cast<C&>(c).*member = static_cast<M>(v.get<long long>());
      };
    } else if constexpr (std::is_floating_point_v<M>) {
      f.kind = FieldKind::Float;
      // Shortest decimal that reads back as the float (0.3, not 0.30000001192...).
      f.defaultValue = std::stod(std::to_string(static_cast<float>(probe.*member)).substr(0, 10));
      f.apply = [member](engine::Component& c, const engine::Json& v, engine::GameObject*) {
        static_cast<C&>(c).*member = static_cast<M>(v.get<double>());
      };
    } else if constexpr (std::is_same_v<M, std::string>) {
      f.kind = FieldKind::String;
      f.defaultValue = probe.*member;
      f.apply = [member](engine::Component& c, const engine::Json& v, engine::GameObject*) {
        static_cast<C&>(c).*member = v.get<std::string>();
      };
    } else if constexpr (std::is_same_v<M, engine::Handle<engine::GameObject>>) {
      f.kind = FieldKind::Object;
      f.defaultValue = 0;
      f.apply = [member](engine::Component& c, const engine::Json&, engine::GameObject* target) {
        static_cast<C&>(c).*member = engine::Handle<engine::GameObject>(target);
      };
    } else {
      static_assert(sizeof(M) == 0, "field type not supported by the level catalogue");
    }
    type_.fields.push_back(std::move(f));
    return *this;
  }
  ElementBuilder& MapClass() { type_.mapClass = true; return *this; }
  ElementBuilder& Solid() { type_.triggerByDefault = false; return *this; }
  ElementBuilder& Tag(std::string tag) { type_.defaultTag = std::move(tag); return *this; }
  ElementType Build() const { return type_; }

 private:
  ElementType type_;
};

class ElementRegistry {
 public:
  /// Adds or replaces a class. Modules register their elements from their own
  /// registration function (see RegisterLevelElements).
  static void Register(ElementType type);
  /// The class, or null. The built-in catalogue is registered on first use.
  static const ElementType* Find(const std::string& className);
  /// Every class, by name.
  static const std::map<std::string, ElementType>& All();
  /// Hooks through which other modules add their elements once, on first use.
  static void AddRegistrar(std::function<void()> registrar);

  /// The catalogue as a Tiled 1.10 project file (classes with members, the tag enum).
  static engine::Json ExportTiledProject();
  /// The catalogue for Tiled 1.8, which knows object types but no classes:
  /// its object-types file (XML; every object class with every property, its
  /// type and default) and a project that points at it and holds the tag enum.
  static std::string ExportTiledObjectTypes();
  static engine::Json ExportTiled18Project(const std::string& objectTypesFile);
  /// The element reference in Markdown (docs/elements.md): every class, what
  /// it is, and each field with its type, default and meaning.
  static std::string ExportReference();
};

/// Registers the gameplay elements that live in core/ (MapLevel, CheckRevive,
/// MapHide ...). Called by the registry on first use.
void RegisterLevelElements();

}  // namespace game
