#pragma once
// Shared test fixtures: a clean engine per test, an in-memory or on-disk
// store in a temporary data dir, and a way to run the real executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

namespace bqtest {

/// A fresh directory under the system temp dir, removed when the object dies.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bqtest-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// Every test starts with no objects, no routines, time at zero, seed 1, an
/// in-memory store, the real assets folder and the clock pinned to a known day.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetForTests();
    engine::PlayerPrefs::UseInMemory();
    engine::Random::InitState(1);
    engine::Paths::SetAssetDir(BQ_TEST_ASSET_DIR);
    engine::GameClock::SetDeviceTime(engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0));
  }
  void TearDown() override { engine::Engine::ResetForTests(); }

  /// Runs frames of exactly 1/60 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Tick(1.0 / 60.0);
  }
  /// Runs frames until `seconds` of real (unscaled) time have passed.
  static void Seconds(double seconds) {
    int n = static_cast<int>(seconds * 60.0 + 0.5);
    Frames(n);
  }
};

/// Same, with the store on disk in a temporary data dir.
class DiskStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Paths::SetDataDir(dir.path(), error)) << error;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path(), error)) << error;
  }
  /// Closes and reopens the store, as a restart of the game would.
  void Reopen() {
    engine::PlayerPrefs::UseInMemory();
    std::string error;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path(), error)) << error;
  }
  TempDir dir;
};

/// Runs the real executable with arguments (shell-quoted by the caller);
/// returns the exit code and captures stdout (and stderr if asked).
struct RunResult {
  int exitCode = -1;
  std::string out;
};
RunResult RunGame(const std::string& args, bool captureStderr = false);

}  // namespace bqtest
