#include "ZentrofaFoundation/AnalyticsLog.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Paths.h"

namespace ZentrofaFoundation {
namespace {

// The file stays open; lines wait in `pending` and are written in one go at
// the end of each frame, when the game goes to the background, at quit and at
// exit. A kill loses at most the current frame's lines.
struct LogFile {
  std::mutex mu;     // SDK threads append too
  std::string dir;   // data dir the open file belongs to
  std::string path;
  FILE* file = nullptr;
  std::string pending;
};
LogFile& L() {
  static LogFile f;
  return f;
}

void FlushLocked(LogFile& f) {
  if (f.pending.empty()) return;
  // Someone removed or replaced the file (a test starting clean, a user
  // clearing the data dir): write to what is at the path now.
  struct stat open {}, named {};
  if (f.file && (::fstat(fileno(f.file), &open) != 0 || ::stat(f.path.c_str(), &named) != 0 ||
                 open.st_ino != named.st_ino || open.st_dev != named.st_dev)) {
    std::fclose(f.file);
    f.file = nullptr;
  }
  if (!f.file) f.file = std::fopen(f.path.c_str(), "ab");
  if (f.file) {
    std::fwrite(f.pending.data(), 1, f.pending.size(), f.file);
    std::fflush(f.file);
  }
  f.pending.clear();
}

void FlushNow() {
  LogFile& f = L();
  std::lock_guard lock(f.mu);
  FlushLocked(f);
}

class LogFlusher : public engine::Subsystem {
 public:
  LogFlusher() { order = 1000; }  // after drawing: the frame's last work
  void OnRender(float) override { FlushNow(); }
  void OnShutdown() override { FlushNow(); }
  void OnReset() override { FlushNow(); }
};

// Hooked in while the executable's statics are built (main thread, before any
// record can be appended).
const bool g_hooked = [] {
  L();
  static LogFlusher flusher;
  engine::World::Get().AddSubsystem(&flusher);
  static engine::Subscription pause = engine::Engine::applicationPaused().Subscribe([](bool paused) {
    if (paused) FlushNow();
  });
  std::atexit(FlushNow);
  return true;
}();

}  // namespace

void AnalyticsLog::Flush() { FlushNow(); }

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
  const std::string& dir = engine::Paths::DataDir();
  if (dir.empty()) return;
  engine::Json line = engine::Json::object();
  line["time"] = engine::GameClock::Now().ToIsoString();
  line["kind"] = kind;
  for (auto& [k, v] : fields.items()) line[k] = v;
  // Invalid UTF-8 from outside must not stop the log: replace it.
  std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  text.push_back('\n');
  LogFile& f = L();
  std::lock_guard lock(f.mu);
  if (dir != f.dir) {  // a new data dir: finish the old file first
    FlushLocked(f);
    if (f.file) std::fclose(f.file);
    f.file = nullptr;
    f.dir = dir;
    f.path = engine::Paths::Data(FILE_NAME);
  }
  f.pending += text;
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
  FlushNow();  // what this process appended so far is part of the file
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
