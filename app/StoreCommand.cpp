/*
 * Checks the words after "store" and then carries them out on an open store. The checking half
 * needs no store, so bad arguments can be refused before one is opened. The running half indexes
 * the argument list without looking at its length, so it must be called only on arguments that
 * passed the check. A value for set is parsed in both halves by the same function. Results go to
 * standard output, and the exit code is 0 for success, 1 for a key that was not found and 3 for a
 * change the store did not accept.
 */
#include "app/StoreCommand.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/platform/Json.h"
#include "engine/platform/KeyValueStore.h"

namespace app {
namespace {
// The kind has no default and is filled in only when parsing succeeds; it tells which of the three
// value fields counts.
struct TypedValue {
  engine::StoreValueKind kind;
  int intValue = 0;
  float floatValue = 0;
  std::string text;
};

// Splits at the first colon only, so text may hold colons itself: "str:a:b" gives the text "a:b".
// Without a colon the type stays empty and the last error below is given.
bool ParseTyped(const std::string& arg, TypedValue& out, std::string& error) {
  auto colon = arg.find(':');
  std::string type = colon == std::string::npos ? "" : arg.substr(0, colon);
  std::string v = colon == std::string::npos ? "" : arg.substr(colon + 1);
  if (type == "int") {
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out.intValue);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
    // stops at the x and is refused.
    if (ec != std::errc() || p != v.data() + v.size() || v.empty()) {
      error = "'" + v + "' is not a 32-bit integer";
      return false;
    }
    out.kind = engine::StoreValueKind::Int;
    return true;
  }
  if (type == "float") {
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it. Underflow may raise ERANGE as
    // well, and the size test below lets such a tiny result through.
    errno = 0;
    out.floatValue = std::strtof(v.c_str(), &end);
    if (v.empty() || *end) {
      error = "'" + v + "' is not a number";
      return false;
    }
    // nan, inf and values beyond a float's range cannot be stored as what was typed.
    if (!std::isfinite(out.floatValue) || (errno == ERANGE && std::fabs(out.floatValue) > 1)) {
      error = "'" + v + "' is not a finite 32-bit float";
      return false;
    }
    out.kind = engine::StoreValueKind::Float;
    return true;
  }
  if (type == "str") {
    out.kind = engine::StoreValueKind::String;
    out.text = v;
    return true;
  }
  error = "a value is written as int:N, float:X or str:TEXT, not '" + arg + "'";
  return false;
}

engine::Json EntryJson(const engine::StoreEntry& e) {
  switch (e.kind) {
    case engine::StoreValueKind::Int: return {{"type", "int"}, {"value", e.intValue}};
    case engine::StoreValueKind::Float: return {{"type", "float"}, {"value", e.floatValue}};
    case engine::StoreValueKind::String: return {{"type", "str"}, {"value", e.stringValue}};
  }
  return {};
}
}  // namespace

bool ValidateStoreArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) {
    error = "store needs a command: dump, get KEY, set KEY TYPE:VALUE or delete KEY";
    return false;
  }
  const std::string& cmd = args[0];
  // The count includes the command word, so "get KEY" wants 2 and the message says 1. Zero marks
  // an unknown command.
  size_t want = cmd == "dump" ? 1 : cmd == "get" || cmd == "delete" ? 2 : cmd == "set" ? 3 : 0;
  if (want == 0) {
    error = "unknown store command '" + cmd + "'";
    return false;
  }
  if (args.size() != want) {
    error = "store " + cmd + " takes " + std::to_string(want - 1) + " argument(s)";
    return false;
  }
  if (cmd == "set") {
    // Parsed for the error message alone; the value is dropped and read again when the command
    // runs.
    TypedValue v;
    return ParseTyped(args[2], v, error);
  }
  return true;
}

int RunStoreCommand(engine::KeyValueStore& store, const std::vector<std::string>& args) {
  const std::string& cmd = args[0];
  if (cmd == "dump") {
    // Starting from an object makes an empty store print as {} instead of null.
    engine::Json all = engine::Json::object();
    for (auto& e : store.All()) all[e.key] = EntryJson(e);
    std::cout << engine::JsonUtil::Dump(all, 2) << '\n';
    return 0;
  }
  if (cmd == "get") {
    auto e = store.Get(args[1]);
    if (!e) {
      std::cerr << "ballquest: no entry '" << args[1] << "'\n";
      return 1;
    }
    auto j = EntryJson(*e);
    // A string is printed raw, without JSON quotes, so the output has the TYPE:VALUE form that set
    // accepts.
    std::cout << j["type"].get<std::string>() << ':'
              << (j["value"].is_string() ? j["value"].get<std::string>() : engine::JsonUtil::Dump(j["value"])) << '\n';
    return 0;
  }
  if (cmd == "delete") return store.DeleteKey(args[1]) ? 0 : 3;
  TypedValue v;
  std::string error;
  ParseTyped(args[2], v, error);
  bool ok = v.kind == engine::StoreValueKind::Int     ? store.SetInt(args[1], v.intValue)
            : v.kind == engine::StoreValueKind::Float ? store.SetFloat(args[1], v.floatValue)
                                                      : store.SetString(args[1], v.text);
  return ok ? 0 : 3;  // the store reported why
}

}  // namespace app
