/*
 * Checks JSON fields one at a time and copies a value out only when it has the right type. The
 * typed readers share one path: Member finds the field, the reader tests its type, and Fail
 * records what is wrong. Since nothing throws or stops, a caller can read a whole row and then ask
 * ok() once.
 */
#include "core/DataAssetReader.h"

#include <limits>

namespace game {

void DataAssetReader::Fail(const std::string& field, const std::string& what) {
  // Later errors are dropped because they often follow from the first. An empty field leaves out
  // the middle part: "file: what".
  if (error_.empty()) error_ = file_ + ": " + (field.empty() ? "" : field + ": ") + what;
}

std::string DataAssetReader::Path(const std::string& field, const char* name) {
  return field.empty() ? std::string(name) : field + "." + name;
}

std::string DataAssetReader::Index(const std::string& field, size_t i) {
  return field + "[" + std::to_string(i) + "]";
}

const engine::Json* DataAssetReader::Member(const engine::Json& object, const std::string& field, const char* name,
                                            bool required) {
  if (!object.is_object()) {
    Fail(field, "expected an object");
    return nullptr;
  }
  auto it = object.find(name);
  // A member holding JSON null still counts as present, so it gets past this test and fails the
  // type check, even when optional.
  if (it == object.end()) {
    if (required) Fail(Path(field, name), "missing");
    return nullptr;
  }
  // Points into the caller's object, so it is valid only while that object lives unchanged.
  return &*it;
}

void DataAssetReader::Int(const engine::Json& object, const std::string& field, const char* name, int& out,
                          bool required) {
  const engine::Json* v = Member(object, field, name, required);
  if (!v) return;
  // The type test comes first because get throws on a string. Reading 64 bits before narrowing
  // lets 2147483648 be refused instead of wrapping; 3.0 is refused as a non-integer.
  if (!v->is_number_integer() || v->get<int64_t>() < std::numeric_limits<int>::min() ||
      v->get<int64_t>() > std::numeric_limits<int>::max()) {
    Fail(Path(field, name), "expected a 32-bit integer");
    return;
  }
  out = v->get<int>();
}

void DataAssetReader::Bool(const engine::Json& object, const std::string& field, const char* name, bool& out,
                           bool required) {
  const engine::Json* v = Member(object, field, name, required);
  if (!v) return;
  if (!v->is_boolean()) {
    Fail(Path(field, name), "expected true or false");
    return;
  }
  out = v->get<bool>();
}

void DataAssetReader::String(const engine::Json& object, const std::string& field, const char* name,
                             std::string& out, bool required) {
  const engine::Json* v = Member(object, field, name, required);
  if (!v) return;
  if (!v->is_string()) {
    Fail(Path(field, name), "expected a string");
    return;
  }
  out = v->get<std::string>();
}

void DataAssetReader::Type(const engine::Json& object, const std::string& field, const char* name,
                           ResourceType& out, bool required) {
  std::string text;
  const engine::Json* v = Member(object, field, name, required);
  if (!v) return;
  if (!v->is_string()) {
    Fail(Path(field, name), "expected a resource type name such as \"Coin\"");
    return;
  }
  text = v->get<std::string>();
  // An unknown name leaves out unchanged, so the caller's default survives.
  if (auto t = ParseResourceType(text)) out = *t;
  else Fail(Path(field, name), "unknown resource type \"" + text + "\"");
}

void DataAssetReader::Detail(const engine::Json& object, const std::string& field, const char* name,
                             ResourceDetail& out, bool required) {
  const engine::Json* v = Member(object, field, name, required);
  if (!v) return;
  if (!v->is_string()) {
    Fail(Path(field, name), "expected a resource detail name such as \"CharacterMeow\"");
    return;
  }
  std::string text = v->get<std::string>();
  if (auto d = ParseResourceDetail(text)) out = *d;
  else Fail(Path(field, name), "unknown resource detail \"" + text + "\"");
}

}  // namespace game
