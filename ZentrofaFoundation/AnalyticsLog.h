#pragma once
// The analytics stand-in: every event, user property, attribution event,
// revenue record, crash breadcrumb and custom key the game reports is appended
// as one JSON object per line to "analytics.jsonl" in the data dir. Tests and
// tools read this file to see what the game reported (format in README.md).
// Without a data dir nothing is written. The file is kept open and the
// frame's lines are written together at its end (and when the game goes to the
// background, quits or exits), not one open and write per record.
#include <string>
#include <vector>

#include "ZentrofaFoundation/AnalyticsParameter.h"
#include "engine/platform/Json.h"

namespace ZentrofaFoundation {

class AnalyticsLog {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  /// "<data dir>/analytics.jsonl", or empty without a data dir.
  static std::string Path();

  static void Event(const std::string& name, const AnalyticsParameters& parameters);
  static void UserProperty(const std::string& name, const std::string& value);
  static void UserId(const std::string& id);
  static void Topic(const std::string& topic);
  static void AttributionEvent(const std::string& token);
  /// An attribution revenue record (paid ad impression).
  static void Revenue(const std::string& source, double amount, const std::string& currency,
                      const engine::Json& details = engine::Json::object());
  /// The attribution identifier of this install, once known.
  static void AttributionToken(const std::string& adid);
  static void Breadcrumb(const std::string& message);
  static void CustomKey(const std::string& key, const std::string& value);

  /// Appends one record of `kind` with the given fields, stamped with the game clock.
  static void Append(const std::string& kind, engine::Json fields);
  /// Writes the records appended so far (the engine calls it at each frame's end).
  static void Flush();

  /// Every record of a log file, in order (unreadable lines are skipped).
  static std::vector<engine::Json> Read(const std::string& path);
  /// The parameters of an event record as {"name", kind, value} JSON, for printing.
  static engine::Json ParametersJson(const AnalyticsParameters& parameters);
};

}  // namespace ZentrofaFoundation
