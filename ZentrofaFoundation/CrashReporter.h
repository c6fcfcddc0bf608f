#pragma once
// The crash-report stand-in: keeps the breadcrumbs and custom keys of this run
// and, when the process dies of an uncaught exception or a fatal signal, writes
// them with the cause to "crash_record.json" in the data dir. The next start
// finds the record, reports it and moves it aside.
//
// The record's text is rendered ahead of time on every change, so the signal
// handler only has to open a file and write a buffer (async-signal-safe).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"

namespace ZentrofaFoundation {

class CrashReporter {
 public:
  static constexpr const char* FILE_NAME = "crash_record.json";
  static constexpr const char* PREVIOUS_FILE_NAME = "crash_record.previous.json";
  static constexpr size_t MAX_BREADCRUMBS = 64;
  static constexpr size_t MAX_CUSTOM_KEYS = 64;
  static constexpr size_t MAX_TEXT = 256;

  /// Installs the terminate and fatal-signal handlers (once per process) and
  /// reports a record left by the previous run. Returns that record, if any.
  static std::optional<engine::Json> Install();
  static bool IsInstalled();
  /// Only the handlers (a crash writes the record), without looking at the
  /// previous run's record: the game calls it as soon as the data dir is open,
  /// so a crash while a level loads is recorded too; Install reports later.
  static void InstallHandlers();

  static void Log(const std::string& message);
  static void SetCustomKey(const std::string& key, const std::string& value);
  static void SetUserId(const std::string& id);

  /// Writes a record now (used by the handlers; tests call it to check the format).
  static void WriteRecord(const std::string& reason);
  /// The record as it would be written for `reason`.
  static engine::Json CurrentRecord(const std::string& reason);

  static std::vector<std::string> Breadcrumbs();
  /// Forgets this run's breadcrumbs and keys (tests).
  static void ResetForTests();
};

}  // namespace ZentrofaFoundation
