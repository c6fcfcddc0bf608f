/*
 * Small helpers that delay an action, format numbers and times, and pick a weighted index. The two
 * StartAction coroutines suspend first and act afterwards; the other functions finish in one call
 * and keep no state of their own.
 */
#include "core/Helper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Random.h"

namespace game {

// The callback is taken by value so the coroutine frame owns it while suspended; a reference could
// dangle once the caller returns.
engine::Routine Helper::StartAction(std::function<void()> action, float timeDelay) {
  co_await engine::WaitSeconds(timeDelay);
  if (action) action();
}

engine::Routine Helper::StartAction(std::function<void()> action, std::function<bool()> condition) {
  // An empty condition means no wait, so the action runs straight away.
  if (condition) co_await engine::WaitUntil(std::move(condition));
  if (action) action();
}

std::string Helper::FormatCount(long long value) {
  // Through unsigned so the most negative value has a magnitude too.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits left are a multiple of three: 1234567 gets one with 6 left
    // and one with 3 left. The i > 0 test stops 123 from becoming ",123".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

std::string Helper::getFormattedTimeFromSeconds(double seconds) {
  // NaN and infinity are ruled out before the cast, which is undefined for them, and count as 0.
  int64_t total = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(seconds) : 0;
  char buffer[48];
  if (total <= 3600) {
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(total / 60),
                  static_cast<long long>(total % 60));
  } else {
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  }
  return buffer;
}

int Helper::RandomByWeight(std::span<const int> weights) {
  // Summed in 64 bits so a large table cannot overflow into a wrong range.
  int64_t total = 0;
  for (int w : weights) total += w;
  if (total <= 0) return 0;
  uint32_t bound = static_cast<uint32_t>(std::min<int64_t>(total, UINT32_MAX));
  // r runs from 1 to the total. With weights {2, 0, 3}, r = 4 passes index 0 and becomes 2, skips
  // the zero weight, then fits within 3, giving index 2.
  int64_t r = static_cast<int64_t>(engine::Random::Below(bound)) + 1;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0 && weights[i] >= r) return static_cast<int>(i);
    r -= weights[i];
  }
  return 0;
}

}  // namespace game
