#pragma once
// The remote-config document: a JSON object from key to value (truth value,
// number or text), read from the data dir and from the configured address.
// Outside input: size-capped, never throws, and members of other kinds
// (objects, arrays, null) are dropped.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "ZentrofaFoundation/FirebaseManager.h"
#include "engine/platform/Json.h"

namespace ZentrofaFoundation {

class RemoteConfigDocument {
 public:
  static constexpr size_t MAX_BYTES = 256 * 1024;

  /// The key-value pairs, or nothing (and why) if the text is not such a document.
  static std::optional<std::map<std::string, engine::Json>> Parse(const std::string& text, std::string& error);
  /// The file's text, or nothing if it cannot be read or is too large.
  static std::optional<std::string> ReadFile(const std::string& path, std::string& error);
  /// Whether a fetched value may replace a default of this kind (no default: any).
  static bool MatchesDefault(const engine::Json& value, const FirebaseManager::RCValue* def);

  // Conversions of a fetched value to each getter's kind.
  static bool ToBool(const engine::Json& v);
  static int64_t ToLong(const engine::Json& v);
  static double ToDouble(const engine::Json& v);
  static std::string ToText(const engine::Json& v);

  static std::optional<int64_t> ParseLong(const std::string& text);
  static std::optional<double> ParseDouble(const std::string& text);
};

}  // namespace ZentrofaFoundation
