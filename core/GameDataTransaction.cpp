// GameData::Transaction: the game's scope over the engine store's transactions.
#include "core/GameData.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {

GameData::Transaction::Transaction(Durability durability)
    : outermost_(!engine::PlayerPrefs::Store().inTransaction()) {
  tx_.emplace(engine::PlayerPrefs::Store());
  if (durability == Durability::Flush) tx_->FlushOnCommit();
}

GameData::Transaction::~Transaction() {
  uint64_t before = engine::PlayerPrefs::Store().rollbackCount();
  tx_.reset();
  bool committed = engine::PlayerPrefs::Store().rollbackCount() == before;
  // Listeners heard the totals as they were written; after a rollback they must hear them again.
  if (outermost_ && !committed) TriggerAllResourceChanges();
}

}  // namespace game
