// The analytics log is written once per frame through a file kept open: what
// a frame appended is on disk after that frame (or a trip to the background),
// and a log file removed meanwhile is started again, not written into the void.
#include <filesystem>
#include <fstream>
#include <string>

#include "ZentrofaFoundation/AnalyticsLog.h"
#include "services/ServicesTestSupport.h"

namespace {

using ZentrofaFoundation::AnalyticsLog;

size_t LinesOnDisk(const std::string& path) {
  std::ifstream in(path);
  size_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

class AnalyticsLogTest : public bqtest::ServicesTest {};

TEST_F(AnalyticsLogTest, RecordsReachTheFileAtTheFrameEndAndAfterARemoval) {
  const std::string path = AnalyticsLog::Path();
  AnalyticsLog::Flush();
  size_t before = LinesOnDisk(path);
  AnalyticsLog::Event("a", {});
  AnalyticsLog::UserProperty("b", "1");
  EXPECT_EQ(LinesOnDisk(path), before) << "nothing written mid-frame";
  Frames(1);
  EXPECT_EQ(LinesOnDisk(path), before + 2);

  AnalyticsLog::Event("c", {});
  engine::Engine::Pause(true);  // the background flushes too
  EXPECT_EQ(LinesOnDisk(path), before + 3);
  engine::Engine::Pause(false);

  std::filesystem::remove(path);
  AnalyticsLog::Event("d", {});
  Frames(1);
  auto records = AnalyticsLog::Read(path);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["name"], "d");
}

}  // namespace
