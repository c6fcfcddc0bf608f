#pragma once
// One analytics parameter: a name and a value of exactly one kind (64-bit
// integer, double or text). The kind is part of the contract with the
// analytics backend, so it is kept as the type of the variant.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ZentrofaFoundation {

struct AnalyticsParameter {
  using Value = std::variant<int64_t, double, std::string>;

  std::string name;
  Value value;

  static AnalyticsParameter Integer(std::string n, int64_t v) { return {std::move(n), Value(std::in_place_index<0>, v)}; }
  static AnalyticsParameter Floating(std::string n, double v) { return {std::move(n), Value(std::in_place_index<1>, v)}; }
  static AnalyticsParameter Text(std::string n, std::string v) { return {std::move(n), Value(std::in_place_index<2>, std::move(v))}; }

  bool operator==(const AnalyticsParameter&) const = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

/// "True" / "False": how a truth value travels as analytics text.
inline std::string TruthText(bool value) { return value ? "True" : "False"; }

}  // namespace ZentrofaFoundation
