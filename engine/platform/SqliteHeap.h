#pragma once
// SQLite's memory, served from free lists kept by size class: blocks freed by
// one statement are reused by the next, so a store write in play (a checkpoint,
// a pickup) does not reach malloc once the first writes of the process warmed
// the lists. Installed before SQLite starts; private to engine/platform.

namespace engine::detail {

/// Installs the allocator once; does nothing if SQLite already started in this
/// process (it then keeps its default allocator).
void InstallSqliteHeap();

}  // namespace engine::detail
