#include "ZentrofaFoundation/AnalyticsLog.h"

#include <cstdio>
#include <fstream>
#include <mutex>

#include "engine/platform/GameClock.h"
#include "engine/platform/Paths.h"

namespace ZentrofaFoundation {
namespace {
std::mutex& WriteLock() {
  static std::mutex m;
  return m;
}
}  // namespace

std::string AnalyticsLog::Path() {
  if (engine::Paths::DataDir().empty()) return {};
  return engine::Paths::Data(FILE_NAME);
}

engine::Json AnalyticsLog::ParametersJson(const AnalyticsParameters& parameters) {
  engine::Json out = engine::Json::array();
  for (const auto& p : parameters) {
    engine::Json entry = {{"name", p.name}};
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int64_t>) entry["kind"] = "integer";
          else if constexpr (std::is_same_v<T, double>) entry["kind"] = "floating";
          else entry["kind"] = "text";
          entry["value"] = v;
        },
        p.value);
    out.push_back(std::move(entry));
  }
  return out;
}

void AnalyticsLog::Append(const std::string& kind, engine::Json fields) {
  std::string path = Path();
  if (path.empty()) return;
  engine::Json line = engine::Json::object();
  line["time"] = engine::GameClock::Now().ToIsoString();
  line["kind"] = kind;
  for (auto& [k, v] : fields.items()) line[k] = v;
  // Invalid UTF-8 from outside must not stop the log: replace it.
  std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  text.push_back('\n');
  std::lock_guard lock(WriteLock());
  if (FILE* f = std::fopen(path.c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

void AnalyticsLog::Event(const std::string& name, const AnalyticsParameters& parameters) {
  Append("event", {{"name", name}, {"params", ParametersJson(parameters)}});
}
void AnalyticsLog::UserProperty(const std::string& name, const std::string& value) {
  Append("user_property", {{"name", name}, {"value", value}});
}
void AnalyticsLog::UserId(const std::string& id) { Append("user_id", {{"value", id}}); }
void AnalyticsLog::Topic(const std::string& topic) { Append("topic", {{"name", topic}}); }
void AnalyticsLog::AttributionEvent(const std::string& token) { Append("attribution_event", {{"token", token}}); }
void AnalyticsLog::Revenue(const std::string& source, double amount, const std::string& currency,
                           const engine::Json& details) {
  Append("revenue", {{"source", source}, {"amount", amount}, {"currency", currency}, {"details", details}});
}
void AnalyticsLog::AttributionToken(const std::string& adid) { Append("attribution_token", {{"value", adid}}); }
void AnalyticsLog::Breadcrumb(const std::string& message) { Append("crash_breadcrumb", {{"message", message}}); }
void AnalyticsLog::CustomKey(const std::string& key, const std::string& value) {
  Append("crash_custom_key", {{"key", key}, {"value", value}});
}

std::vector<engine::Json> AnalyticsLog::Read(const std::string& path) {
  std::vector<engine::Json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto j = engine::Json::parse(line, nullptr, false);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

}  // namespace ZentrofaFoundation
