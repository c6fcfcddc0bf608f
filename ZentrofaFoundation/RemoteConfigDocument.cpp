/*
 * Parses remote-config text into a flat map of simple values and converts single values to the
 * type a reader asks for. FirebaseManager runs each document through Parse, checks every value
 * with MatchesDefault before accepting it, and uses the To functions when a getter is called.
 * Conversions do not report failure: a value that cannot be converted becomes false or zero.
 */
#include "ZentrofaFoundation/RemoteConfigDocument.h"

#include "engine/platform/FileIO.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace ZentrofaFoundation {

std::optional<std::map<std::string, engine::Json>> RemoteConfigDocument::Parse(const std::string& text,
                                                                               std::string& error) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > MAX_BYTES) {
    error = "document larger than " + std::to_string(MAX_BYTES) + " bytes";
    return std::nullopt;
  }
  // The false turns exceptions off; a syntax error then yields a discarded value, tested next.
  engine::Json doc = engine::Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, engine::Json> out;
  for (auto& [key, value] : doc.items()) {
    if (key.empty()) continue;
    // Null, arrays and nested objects are dropped without an error: {"a":1,"b":null,"c":[2]} gives
    // just a.
    if (value.is_boolean() || value.is_number() || value.is_string()) out[key] = value;
  }
  return out;
}

std::optional<std::string> RemoteConfigDocument::ReadFile(const std::string& path, std::string& error) {
  return engine::FileIO::Read(path, MAX_BYTES, error);
}

bool RemoteConfigDocument::MatchesDefault(const engine::Json& value, const FirebaseManager::RCValue* def) {
  if (!def) return true;
  if (std::holds_alternative<bool>(*def)) return value.is_boolean();
  if (std::holds_alternative<int32_t>(*def)) {
    // Any integer passes, even one beyond the 32 bits of the default, because readers get 64-bit
    // values.
    if (value.is_number_integer()) return true;
    // 600.0 is still a whole number; 1.5 is not.
    if (value.is_number_float()) {
      double d = value.get<double>();
      // The bound stays below the 64-bit limit of about 9.22e18, so an accepted value can be
      // converted by ToLong.
      return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18;
    }
    return false;
  }
  return value.is_string();
}

bool RemoteConfigDocument::ToBool(const engine::Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (!v.is_string()) return false;
  std::string s = v.get<std::string>();
  // The cast matters: tolower is undefined for negative char values, which non-ASCII bytes can be.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s == "1" || s == "true" || s == "t" || s == "yes" || s == "y" || s == "on";
}

int64_t RemoteConfigDocument::ToLong(const engine::Json& v) {
  // Must come before the integer test, which is also true for unsigned values. Anything above the
  // signed maximum is clamped to it instead of wrapping to a negative number.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                           : static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number()) {
    double d = v.get<double>();
    // Fractions are cut towards zero, so 1.9 gives 1. Converting an out-of-range double is
    // undefined, hence the bound.
    return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<int64_t>(d) : 0;
  }
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) return ParseLong(v.get<std::string>()).value_or(0);
  return 0;
}

double RemoteConfigDocument::ToDouble(const engine::Json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) return ParseDouble(v.get<std::string>()).value_or(0.0);
  return 0.0;
}

std::string RemoteConfigDocument::ToText(const engine::Json& v) {
  // Returned as it is, because dump would add quotes and escapes.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

std::optional<int64_t> RemoteConfigDocument::ParseLong(const std::string& text) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "", " 5", "+5" and "5x" all fail, as does a number too
  // large for 64 bits.
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> RemoteConfigDocument::ParseDouble(const std::string& text) {
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars accepts "inf" and "nan", so finiteness is tested separately; "1e3" passes as 1000.
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace ZentrofaFoundation
