#pragma once
// The analytics events a run of the real executable wrote, as the end-to-end
// tests read them.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bqtest {

/// The events named `name` in the analytics log `file`, in order, each as its
/// parameters by name.
inline std::vector<nlohmann::json> AnalyticsEvents(const std::string& file, const std::string& name) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("kind", "") != "event" || j.value("name", "") != name) continue;
    nlohmann::json params = nlohmann::json::object();
    for (auto& p : j["params"]) params[p["name"].get<std::string>()] = p["value"];
    out.push_back(params);
  }
  return out;
}

}  // namespace bqtest
