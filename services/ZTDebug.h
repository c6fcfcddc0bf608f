#pragma once
// ZTDebug: the game's logger; each call passes straight to the engine log.
#include <string>

#include "ZentrofaFoundation/ZDebug.h"

namespace game {

class ZTDebug {
 public:
  template <typename... A> static void Log(const A&... a) { engine::Log::Info(a...); }
  template <typename... A> static void LogWarning(const A&... a) { engine::Log::Warn(a...); }
  template <typename... A> static void LogError(const A&... a) { engine::Log::Error(a...); }
  template <typename... A> static void LogFormat(const std::string& format, const A&... a) {
    engine::Log::Info(ZentrofaFoundation::ZDebug::Format(format, {engine::Log::Cat(a)...}));
  }
};

}  // namespace game
