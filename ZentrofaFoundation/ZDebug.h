#pragma once
// ZDebug: the SDK's logger; each call passes straight to the engine log.
#include <string>

#include "engine/core/Log.h"

namespace ZentrofaFoundation {

class ZDebug {
 public:
  template <typename... A> static void Log(const A&... a) { engine::Log::Info(a...); }
  template <typename... A> static void LogWarning(const A&... a) { engine::Log::Warn(a...); }
  template <typename... A> static void LogError(const A&... a) { engine::Log::Error(a...); }
  /// "{0}" ... "{n}" replaced by the arguments in order.
  template <typename... A> static void LogFormat(const std::string& format, const A&... a) {
    engine::Log::Info(Format(format, {engine::Log::Cat(a)...}));
  }
  static std::string Format(std::string format, std::initializer_list<std::string> args) {
    size_t i = 0;
    for (const auto& arg : args) {
      std::string slot = "{" + std::to_string(i++) + "}";
      for (size_t p = format.find(slot); p != std::string::npos; p = format.find(slot, p + arg.size()))
        format.replace(p, slot.size(), arg);
    }
    return format;
  }
};

}  // namespace ZentrofaFoundation
