/*
 * Writes each message to stderr, if its level is high enough, and to the log file when one is
 * open, then passes it to listeners if the caller is on the main thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>

namespace engine {
namespace {
struct LogState {
  std::mutex mu;  // vendor threads may log too
  FILE* file = nullptr;
  LogLevel console = LogLevel::Warning;
  // Taken when L() first runs, so the main thread has to be the first to log or configure the log.
  std::thread::id mainThread = std::this_thread::get_id();
};
LogState& L() {
  static LogState s;
  return s;
}
const char* Name(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  {
    auto& s = L();
    std::lock_guard lock(s.mu);
    if (level >= s.console) std::fprintf(stderr, "ballquest: %s: %.*s\n", Name(level), int(message.size()), message.data());
    if (s.file) {
      std::fprintf(s.file, "%s: %.*s\n", Name(level), int(message.size()), message.data());
      std::fflush(s.file);
    }
  }
  // Listeners are game objects of the main thread; other threads only write.
  if (std::this_thread::get_id() != L().mainThread) return;
  // The lock is released by now: a listener may log too, and locking the same std::mutex again on
  // this thread would be undefined.
  std::string m(message);
  OnMessage().Invoke(level, m);
}

void Log::SetFile(const std::string& path) {
  auto& s = L();
  std::lock_guard lock(s.mu);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(L().mu);
  L().console = level;
}

Event<LogLevel, const std::string&>& Log::OnMessage() {
  static Event<LogLevel, const std::string&> e;
  return e;
}

}  // namespace engine
