#pragma once
// Reads the fields of a JSON data asset with errors that name the file and the
// field ("Data/DataHolder.json: characters[3].skinName: expected a string"),
// so a designer's typo is found at once instead of as a wrong value in play.
// Every read records the first error and keeps going; check ok() at the end.
#include <optional>
#include <string>

#include "core/ResourceType.h"
#include "engine/platform/Json.h"

namespace game {

class DataAssetReader {
 public:
  /// `file` is how the asset is named in messages ("Data/DataHolder.json").
  explicit DataAssetReader(std::string file) : file_(std::move(file)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  /// Records an error about `field` (the first one wins).
  void Fail(const std::string& field, const std::string& what);

  /// The member `name` of `object` at path `field`; null (and an error) when
  /// it is missing and `required`. `object` itself must be an object.
  const engine::Json* Member(const engine::Json& object, const std::string& field, const char* name, bool required);
  /// Typed members: absent and not required keeps `out` as it is.
  void Int(const engine::Json& object, const std::string& field, const char* name, int& out, bool required = false);
  void Bool(const engine::Json& object, const std::string& field, const char* name, bool& out, bool required = false);
  void String(const engine::Json& object, const std::string& field, const char* name, std::string& out,
              bool required = false);
  void Type(const engine::Json& object, const std::string& field, const char* name, ResourceType& out,
            bool required = false);
  void Detail(const engine::Json& object, const std::string& field, const char* name, ResourceDetail& out,
              bool required = false);
  /// `field` + "." + name, or name alone at the top.
  static std::string Path(const std::string& field, const char* name);
  static std::string Index(const std::string& field, size_t i);

 private:
  std::string file_;
  std::string error_;
};

}  // namespace game
