#pragma once
// Fixture for the services and SDK tests: an on-disk data dir (so the analytics
// log is written), fresh process-wide managers and a live dispatcher.
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ZentrofaFoundation/AnalyticsLog.h"
#include "ZentrofaFoundation/CrashReporter.h"
#include "ZentrofaFoundation/FirebaseManager.h"
#include "ZentrofaFoundation/MMPManager.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "ZentrofaFoundation/ZentrofaAppSettings.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"

namespace bqtest {

class ServicesTest : public DiskStoreTest {
 protected:
  void SetUp() override {
    DiskStoreTest::SetUp();
    // Tests that restart in a loop reuse the data dir: start each run clean.
    for (const char* f : {ZentrofaFoundation::AnalyticsLog::FILE_NAME, ZentrofaFoundation::FirebaseManager::LOCAL_RC_FILE,
                          ZentrofaFoundation::FirebaseManager::ACTIVATED_RC_FILE})
      std::filesystem::remove(dir.File(f));
    engine::Http::SetReachable(true);
    ZentrofaFoundation::FirebaseManager::ResetForTests();
    ZentrofaFoundation::MMPManager::ResetForTests();
    ZentrofaFoundation::ZTFMainThreadDispatcher::ClearForTests();
    ZentrofaFoundation::CrashReporter::ResetForTests();
    ZentrofaFoundation::ZentrofaAppSettingsLoader::LoadAppSettings();
    sdk = engine::GameObject::Create("SDK");
    sdk->AddComponent<ZentrofaFoundation::ZTFMainThreadDispatcher>();
    engine::DontDestroyOnLoad(sdk);
  }
  void TearDown() override {
    engine::Http::WaitForBackground(15);
    engine::Http::DeliverCompleted();
    ZentrofaFoundation::FirebaseManager::ResetForTests();
    ZentrofaFoundation::MMPManager::ResetForTests();
    ZentrofaFoundation::ZTFMainThreadDispatcher::ClearForTests();
    engine::Http::SetReachable(true);
    DiskStoreTest::TearDown();
  }

  static ZentrofaFoundation::FirebaseManager& Firebase() { return ZentrofaFoundation::FirebaseManager::Instance(); }
  /// Starts Firebase and lets the dependency check answer.
  static void StartFirebase(bool messaging = false) {
    Firebase().Initialize(messaging);
    Frames(1);
  }
  /// Lets background HTTP requests finish and delivers their results.
  static void SettleHttp() {
    ASSERT_TRUE(engine::Http::WaitForBackground(20));
    Frames(2);
  }

  static std::vector<engine::Json> Log() {
    return ZentrofaFoundation::AnalyticsLog::Read(ZentrofaFoundation::AnalyticsLog::Path());
  }
  static std::vector<engine::Json> Records(const std::string& kind) {
    std::vector<engine::Json> out;
    for (auto& r : Log())
      if (r.value("kind", "") == kind) out.push_back(r);
    return out;
  }

  engine::GameObject* sdk = nullptr;
};

}  // namespace bqtest
