// The golden-time hour as the banner shows it: a 24-hour "HH:mm" from remote
// config in 12-hour form; anything else is refused so the default is shown.
#include <gtest/gtest.h>

#include "ui/boxes/BannerGoldenTime.h"

namespace {

using game::BannerGoldenTime;

TEST(BannerGoldenTimeTest, A24HourTimeReadsAsTwelveHoursAndOtherTextIsRefused) {
  struct Case {
    const char* remote;
    const char* shown;  // "" : refused
  };
  for (Case c : {Case{"21:00", "9:00 PM"}, Case{"08:30", "8:30 AM"}, Case{"00:05", "12:05 AM"}, Case{"12:00", "12:00 PM"},
                 Case{"23:59", "11:59 PM"}, Case{"24:00", ""}, Case{"9:00", ""}, Case{"21:60", ""}, Case{"21.00", ""},
                 Case{"", ""}, Case{"21:00:00", ""}}) {
    auto got = BannerGoldenTime::FormatHour(c.remote);
    EXPECT_EQ(got.value_or(""), c.shown) << '"' << c.remote << '"';
  }
}

}  // namespace
