/*
 * Converts date-times between calendar fields, Unix seconds, ISO text and a packed 64-bit form,
 * with ticks as the common currency. Calendar work goes through a pair of day-count helpers that
 * are inverses of each other. Conversions between local and UTC take the zone offset from the C
 * library, and comparing or storing a local value first turns it into UTC. An unspecified kind is
 * computed with as if its ticks were UTC.
 */
#include "engine/platform/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
constexpr uint64_t KIND_UTC = 0x4000000000000000ull;
constexpr uint64_t LOCAL_MASK = 0x8000000000000000ull;
constexpr uint64_t TICKS_MASK = 0x3FFFFFFFFFFFFFFFull;
constexpr int64_t TICKS_CEILING = 0x4000000000000000ll;

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the previous one and a leap
  // day falls at its end. For 0001-01-01, y becomes 0, doy and doe are 306, and the result is 0.
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // shift the 0000-03-01 epoch to 0001-01-01
}
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  int64_t z = days + 306;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes out the leap days accumulated within the 400-year era, so that dividing by 365 gives the
  // year of the era, 0 to 399.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t yy = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

int64_t DateTime::LocalOffsetSeconds(int64_t unixUtc) {
  auto t = static_cast<time_t>(unixUtc);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int64_t>(local.tm_gmtoff);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  int64_t days = DaysFromCivil(year, month, day);
  return {(days * 86400 + hour * 3600 + minute * 60 + second) * TICKS_PER_SECOND, kind};
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
  // Rounds to the nearest tick. An unspecified kind keeps the UTC ticks and only changes the
  // label.
  auto utcTicks = UNIX_EPOCH_TICKS + static_cast<int64_t>(std::llround(seconds * TICKS_PER_SECOND));
  DateTime utc(utcTicks, DateTimeKind::Utc);
  return kind == DateTimeKind::Local ? utc.ToLocalTime() : DateTime(utcTicks, kind);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ != DateTimeKind::Local) return {ticks_, DateTimeKind::Utc};
  // Local -> UTC: the offset is the one in force at that instant (found by one refinement).
  int64_t guess = (ticks_ - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
  // The first lookup reads the local clock as if it were UTC, which can land on the wrong side of
  // a clock change. If a zone goes from +1 to +2 hours at 01:00 UTC, local 01:30 first finds +2;
  // the second lookup, at 23:30 UTC, finds +1 and gives 00:30 UTC.
  int64_t off = LocalOffsetSeconds(guess);
  off = LocalOffsetSeconds(guess - off);
  return {ticks_ - off * TICKS_PER_SECOND, DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t unix = (ticks_ - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
  return {ticks_ + LocalOffsetSeconds(unix) * TICKS_PER_SECOND, DateTimeKind::Local};
}

double DateTime::ToUnixSeconds() const {
  DateTime u = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
  // Subtracting as integers first keeps precision, since full tick counts are too large for a
  // double to hold exactly.
  return static_cast<double>(u.ticks_ - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
}

int64_t DateTime::ToBinary() const {
  if (kind_ == DateTimeKind::Local) {
    int64_t ticks = ToUniversalTime().ticks_;
    // Local times early on 0001-01-01 in a zone east of UTC have negative UTC ticks. Adding 2^62
    // keeps them clear of the kind bits, and FromBinary undoes it.
    if (ticks < 0) ticks = TICKS_CEILING + ticks;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | LOCAL_MASK);
  }
  return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(int64_t data) {
  auto u = static_cast<uint64_t>(data);
  if (u & LOCAL_MASK) {
    auto ticks = static_cast<int64_t>(u & TICKS_MASK);
    // Values in the last day below 2^62 lie far above MAX_TICKS, so they can only be wrapped
    // negatives: one hour before year 1 is stored as 2^62 - 36,000,000,000.
    if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
    return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
  }
  auto kind = (u & KIND_UTC) ? DateTimeKind::Utc : DateTimeKind::Unspecified;
  return {static_cast<int64_t>(u & TICKS_MASK), kind};
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
  int got = std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n);
  if (got != 3) return std::nullopt;
  size_t pos = static_cast<size_t>(n);
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    int n2 = 0;
    // n2 is set after the minutes and again only if seconds follow: "10:20" leaves 5, "10:20:30"
    // leaves 8. A dangling colon stays unconsumed and fails the full-length check below.
    int parts = std::sscanf(text.c_str() + pos + 1, "%2d:%2d%n:%2d%n", &h, &mi, &n2, &s, &n2);
    if (parts < 2) return std::nullopt;
    pos += 1 + static_cast<size_t>(n2);
  }
  bool utc = false;
  if (pos < text.size() && text[pos] == 'Z') {
    utc = true;
    ++pos;
  }
  if (pos != text.size() || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59 || y < 1)
    return std::nullopt;
  // A day the month does not have (February 30th) is refused, not rolled over.
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > DAYS[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s, utc ? DateTimeKind::Utc : DateTimeKind::Local);
}

int DateTime::Year() const { int y, m, d; CivilFromDays(ticks_ / TICKS_PER_DAY, y, m, d); return y; }
int DateTime::Month() const { int y, m, d; CivilFromDays(ticks_ / TICKS_PER_DAY, y, m, d); return m; }
int DateTime::Day() const { int y, m, d; CivilFromDays(ticks_ / TICKS_PER_DAY, y, m, d); return d; }

double DateTime::SecondsSince(const DateTime& o) const {
  DateTime a = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
  DateTime b = o.kind_ == DateTimeKind::Local ? o.ToUniversalTime() : o;
  return static_cast<double>(a.ticks_ - b.ticks_) / TICKS_PER_SECOND;
}

std::string DateTime::ToIsoString() const {
  char buf[40];
  // Fractions of a second are dropped. Only UTC gets a suffix, so ParseIso reads an unspecified
  // time back as local.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%s", Year(), Month(), Day(), Hour(), Minute(), Second(),
                kind_ == DateTimeKind::Utc ? "Z" : "");
  return buf;
}

}  // namespace engine
