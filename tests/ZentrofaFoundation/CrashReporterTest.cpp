// The crash-report stand-in: a fatal signal or an uncaught exception leaves a
// record with the breadcrumbs and custom keys; the next start reports it.
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "services/ServicesTestSupport.h"

namespace {

using ZentrofaFoundation::CrashReporter;

class CrashReporterTest : public bqtest::ServicesTest {
 protected:
  // Must name the file CrashReporter writes, since a record left by a dying child process can only
  // be read back from disk.
  std::string RecordPath() const { return dir.File(CrashReporter::FILE_NAME); }
  // A missing or unreadable file gives an empty Json, so the field checks fail in the test instead
  // of an empty optional being dereferenced.
  engine::Json ReadRecord() {
    std::string error;
    auto j = engine::JsonUtil::ReadFile(RecordPath(), error);
    return j ? *j : engine::Json();
  }
  // Firebase is started first so the breadcrumb and keys go through rather than wait in its
  // queues. Level is set twice: the later value, 5, must replace 4.
  void Prepare() {
    StartFirebase();
    Firebase().LogCrashlytics("entered level 4");
    Firebase().SetCrashlyticsCustomKey("level", "4");
    Firebase().SetCrashlyticsCustomKey("level", "5");
  }
};

using CrashReporterDeathTest = CrashReporterTest;

// googletest runs suites whose names end in DeathTest ahead of the others.
TEST_F(CrashReporterDeathTest, FatalSignalWritesTheRecord) {
  Prepare();
  // The statement runs in a child process, so the test survives it. KilledBySignal also requires
  // that the process still dies of SIGSEGV after the record is written, not with a normal exit
  // code.
  EXPECT_EXIT(std::raise(SIGSEGV), ::testing::KilledBySignal(SIGSEGV), "");
  engine::Json r = ReadRecord();
  EXPECT_EQ(r["reason"], "signal");
  EXPECT_EQ(r["signal"], SIGSEGV);
  EXPECT_EQ(r["breadcrumbs"], engine::Json::array({"entered level 4"}));
  EXPECT_EQ(r["custom_keys"], engine::Json({{"level", "5"}}));
}

TEST_F(CrashReporterDeathTest, UncaughtExceptionWritesTheRecordWithItsMessage) {
  Prepare();
  // The throw happens on its own thread because an exception leaving a thread function calls
  // std::terminate; thrown directly in the test body, it could be caught by googletest.
  EXPECT_DEATH(std::thread([] { throw std::runtime_error("level file broken"); }).join(), "");
  engine::Json r = ReadRecord();
  EXPECT_EQ(r["reason"], "uncaught exception: level file broken");
  EXPECT_EQ(r["breadcrumbs"], engine::Json::array({"entered level 4"}));
}

TEST_F(CrashReporterTest, NextStartReportsAndMovesThePreviousRecord) {
  Prepare();
  // Writes the record without crashing, so the same process can play the next start by calling
  // Install.
  CrashReporter::WriteRecord("signal");
  ASSERT_TRUE(std::filesystem::exists(RecordPath()));
  auto previous = CrashReporter::Install();
  ASSERT_TRUE(previous.has_value());
  EXPECT_EQ((*previous)["custom_keys"]["level"], "5");
  EXPECT_FALSE(std::filesystem::exists(RecordPath()));
  EXPECT_TRUE(std::filesystem::exists(dir.File(CrashReporter::PREVIOUS_FILE_NAME)));
  ASSERT_EQ(Records("crash_report_found").size(), 1u);
  EXPECT_EQ(Records("crash_report_found")[0]["reason"], "signal");
  EXPECT_FALSE(CrashReporter::Install().has_value());  // reported once
}

TEST_F(CrashReporterTest, BreadcrumbsAndTextsAreBounded) {
  // Ten more than the limit are logged, so b0 to b9 are dropped from the front and b10 becomes the
  // oldest kept.
  for (size_t i = 0; i < CrashReporter::MAX_BREADCRUMBS + 10; ++i) CrashReporter::Log("b" + std::to_string(i));
  CrashReporter::SetCustomKey("long", std::string(1000, 'x'));
  auto crumbs = CrashReporter::Breadcrumbs();
  ASSERT_EQ(crumbs.size(), CrashReporter::MAX_BREADCRUMBS);
  EXPECT_EQ(crumbs.front(), "b10");
  EXPECT_EQ(CrashReporter::CurrentRecord("x")["custom_keys"]["long"].get<std::string>().size(), CrashReporter::MAX_TEXT);
}

}  // namespace
