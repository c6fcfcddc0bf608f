#pragma once
// The engine's log: stderr (warnings and errors, or everything when verbose) and
// a log file in the data dir. Listeners (the crash reporter) hear every line.
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  template <typename... A> static void Debug(const A&... a) { Write(LogLevel::Debug, Cat(a...)); }
  template <typename... A> static void Info(const A&... a) { Write(LogLevel::Info, Cat(a...)); }
  template <typename... A> static void Warn(const A&... a) { Write(LogLevel::Warning, Cat(a...)); }
  template <typename... A> static void Error(const A&... a) { Write(LogLevel::Error, Cat(a...)); }

  static void Write(LogLevel level, std::string_view message);
  /// Appends to this file from now on (the data dir's log); empty closes it.
  static void SetFile(const std::string& path);
  /// Lowest level echoed to stderr (Warning by default).
  static void SetConsoleLevel(LogLevel level);
  static Event<LogLevel, const std::string&>& OnMessage();

  template <typename... A> static std::string Cat(const A&... a) {
    std::ostringstream os;
    (os << ... << a);
    return os.str();
  }
};

}  // namespace engine
