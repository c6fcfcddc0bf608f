#pragma once
// A clean player store on disk for each test, with remote config back to its
// in-app defaults.
#include "TestSupport.h"
#include "ZentrofaFoundation/FirebaseManager.h"
#include "core/GameData.h"

namespace coretest {

class StoreTest : public bqtest::DiskStoreTest {
 protected:
  void SetUp() override {
    bqtest::DiskStoreTest::SetUp();
    ZentrofaFoundation::FirebaseManager::ResetForTests();
    game::GameData::ResetRunState();
  }
};

}  // namespace coretest
