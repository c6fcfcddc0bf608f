#pragma once
// Date-times in the game's stored form: ticks of 100 ns since 0001-01-01 and a
// kind. ToBinary gives the 64-bit binary form (kind in the top two bits; a
// local time is kept as its UTC instant) whose decimal text the store holds.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_DAY = 864'000'000'000;
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Local);
  static DateTime FromUnixSeconds(double seconds, DateTimeKind kind);  // seconds since 1970 UTC
  /// The binary form back to a date-time; a local one comes back in today's zone.
  static DateTime FromBinary(int64_t data);
  /// Parses "YYYY-MM-DD[THH:MM[:SS]]" (local), with a trailing "Z" for UTC.
  static std::optional<DateTime> ParseIso(const std::string& text);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int64_t ToBinary() const;
  /// Same instant, as UTC or local.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  /// Seconds since 1970 UTC (a local time is converted first).
  double ToUnixSeconds() const;
  DateTime AddSeconds(double s) const { return {ticks_ + static_cast<int64_t>(s * TICKS_PER_SECOND), kind_}; }
  DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
  /// Midnight of the same day, same kind.
  DateTime Date() const { return {ticks_ - ticks_ % TICKS_PER_DAY, kind_}; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / (3600 * TICKS_PER_SECOND)) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / (60 * TICKS_PER_SECOND)) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TICKS_PER_SECOND) % 60); }
  /// Seconds from `other` to this (both converted to UTC first).
  double SecondsSince(const DateTime& other) const;
  std::string ToIsoString() const;  // "YYYY-MM-DDTHH:MM:SS" (+ "Z" for UTC)

  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_ && kind_ == o.kind_; }
  bool operator<(const DateTime& o) const { return SecondsSince(o) < 0; }

  /// Offset in seconds of the local zone from UTC at a UTC instant.
  static int64_t LocalOffsetSeconds(int64_t unixSecondsUtc);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
