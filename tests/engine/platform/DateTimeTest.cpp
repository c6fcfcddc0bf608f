/*
 * Date values are checked through their binary, civil and ISO text forms, then a game clock that
 * must run on evenly when the device's clock is moved, and last Base64 text. Local times depend on
 * the time zone of the whole process, so the test that needs them pins TZ for its own scope. The
 * clock test uses the engine fixture because its time advances with simulated seconds.
 */
#include <cstdlib>
#include <ctime>

#include "TestSupport.h"
#include "engine/platform/Base64.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/GameClock.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Runs the body with TZ set, restoring it afterwards.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    // The value is copied because the setenv below may invalidate the pointer from getenv. had_
    // tells an unset TZ from an empty one, so the destructor can restore either.
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", tz, 1);
    // The C library keeps the zone it has parsed, and tzset makes it read TZ again.
    tzset();
  }
  ~ZoneScope() {
    if (had_) setenv("TZ", old_.c_str(), 1); else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(DateTimeTest, BinaryFormKeepsTheInstantAndKind) {
  ZoneScope zone("Asia/Ho_Chi_Minh");  // UTC+7, no daylight saving
  // At UTC+7, 09:30:15 local is 02:30:15 UTC, so local and utc are one instant, while plain has
  // the local digits but no zone.
  DateTime local = DateTime::FromCivil(2026, 12, 23, 9, 30, 15, DateTimeKind::Local);
  DateTime utc = DateTime::FromCivil(2026, 12, 23, 2, 30, 15, DateTimeKind::Utc);
  DateTime plain = DateTime::FromCivil(2026, 12, 23, 9, 30, 15, DateTimeKind::Unspecified);

  // Kind bits: local sets the top bit (so its decimal text is negative), UTC the next.
  EXPECT_LT(local.ToBinary(), 0);
  // A result of 1 means the top bit is clear and the one below it is set.
  EXPECT_EQ(static_cast<uint64_t>(utc.ToBinary()) >> 62, 1u);
  EXPECT_EQ(plain.ToBinary(), plain.Ticks());
  // A local time is kept as its UTC instant.
  EXPECT_EQ(static_cast<uint64_t>(local.ToBinary()) & 0x3FFFFFFFFFFFFFFFull, static_cast<uint64_t>(utc.Ticks()));

  for (const DateTime& d : {local, utc, plain}) {
    DateTime back = DateTime::FromBinary(d.ToBinary());
    EXPECT_EQ(back, d);
    // Comparing the binary forms also covers the kind bits.
    EXPECT_EQ(std::to_string(back.ToBinary()), std::to_string(d.ToBinary()));
  }
  // The difference is taken between instants; between the clock readings it would be 25200
  // seconds.
  EXPECT_DOUBLE_EQ(local.SecondsSince(utc), 0.0);
  EXPECT_EQ(local.ToIsoString(), "2026-12-23T09:30:15");
  EXPECT_EQ(utc.ToIsoString(), "2026-12-23T02:30:15Z");
}

TEST(DateTimeTest, CivilConversionsAndParsing) {
  struct Case { const char* text; bool ok; int y, mo, d, h, mi, s; };
  // Missing time parts read as zero. The rejected cases leave their number fields out, and the
  // loop moves on before reading them.
  const Case cases[] = {
      {"0001-01-01", true, 1, 1, 1, 0, 0, 0},
      {"2024-02-29T23:59:59", true, 2024, 2, 29, 23, 59, 59},
      {"2026-12-24T09:30", true, 2026, 12, 24, 9, 30, 0},
      {"1970-01-01T00:00:00Z", true, 1970, 1, 1, 0, 0, 0},
      {"2026-13-01", false}, {"tomorrow", false}, {"2026-12-24T25:00", false}, {"2026-12-24Tx", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = DateTime::ParseIso(c.text);
    ASSERT_EQ(t.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(t->Year(), c.y);
    EXPECT_EQ(t->Month(), c.mo);
    EXPECT_EQ(t->Day(), c.d);
    EXPECT_EQ(t->Hour(), c.h);
    EXPECT_EQ(t->Minute(), c.mi);
    EXPECT_EQ(t->Second(), c.s);
  }
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks(), DateTime::UNIX_EPOCH_TICKS);
  EXPECT_DOUBLE_EQ(DateTime::ParseIso("1970-01-02T00:00:00Z")->ToUnixSeconds(), 86400.0);
}

class GameClockTest : public bqtest::EngineTest {};

TEST_F(GameClockTest, PinnedClockAdvancesWithUnscaledTimeAndIgnoresDeviceChanges) {
  auto start = DateTime::FromCivil(2026, 12, 24, 8, 0, 0);
  engine::GameClock::SetDeviceTime(start);
  engine::Time::SetTimeScale(0);  // the clock is real time, not game time
  Seconds(2);
  EXPECT_NEAR(engine::GameClock::Now().SecondsSince(start), 2.0, 0.02);
  engine::GameClock::ShiftDeviceClock(3600);  // the player moves the phone's clock
  // The device clock shows both effects, 2 s elapsed plus the 3600 s shift. The game clock shows
  // only the elapsed time, and the offset is the difference between the two.
  EXPECT_NEAR(engine::GameClock::DeviceNow().SecondsSince(start), 3602.0, 0.02);
  EXPECT_NEAR(engine::GameClock::Now().SecondsSince(start), 2.0, 0.02);
  EXPECT_NEAR(engine::GameClock::OffsetSeconds(), 3600.0, 0.02);
  // One day added to 24 December 08:00:02 gives the 25th.
  engine::GameClock::Advance(86400);
  EXPECT_EQ(engine::GameClock::Now().Day(), 25);
}

TEST(Base64Test, RoundTripsAndRejectsGarbage) {
  struct Case { std::string plain, encoded; };
  // One, two and three bytes need two, one and no padding signs. The last case passes its length
  // because it begins with a zero byte.
  const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                        {std::string("\0\xff\x10", 3), "AP8Q"}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Base64::Encode(c.plain), c.encoded);
    EXPECT_EQ(engine::Base64::Decode(c.encoded), c.plain);
  }
  // These have too little padding, too much padding, a character outside the alphabet, or data
  // after the padding.
  for (const char* bad : {"Zg=", "Z===", "Zm9v!", "Zg==Zg==", "@@@@"}) EXPECT_FALSE(engine::Base64::Decode(bad)) << bad;
  EXPECT_EQ(engine::Base64::Decode("Zm9v\nYg=="), "foob");
}

}  // namespace
