#pragma once
// Engine objects (game objects and components) and the generational handles
// that refer to them. A handle resolves to the object while it lives and to
// null once it has been destroyed; it never dangles.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>

namespace engine {

struct ObjectId {
  uint32_t index = 0;       // 0 is never used: a default id is null
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

/// Base of GameObject and Component: a name and a slot in the handle table.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId GetId() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  /// The live object behind an id, or null if it was destroyed.
  static Object* Resolve(ObjectId id);
  /// Number of live engine objects (diagnostics and leak tests).
  static size_t LiveCount();

 protected:
  Object();

 private:
  ObjectId id_;
  std::string name_;
};

/// A weak, generational reference to an engine object of type T.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : id_(p ? static_cast<const Object*>(p)->GetId() : ObjectId{}) {}
  template <typename U>
  Handle(const Handle<U>& o) : id_(o.GetId()) { static_assert(std::is_base_of_v<T, U>); }

  /// The object, or null once destroyed.
  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  ObjectId GetId() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  ObjectId id_;
};

}  // namespace engine
