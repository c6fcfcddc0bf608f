/*
 * Gives SQLite blocks in power-of-two sizes, with one free list per size and one mutex over all
 * the lists. Malloc pops a list or falls back to std::malloc, and Free reads the header in front
 * of the payload to find the list to push to. Listed blocks are kept for reuse and not handed back
 * to the system; only blocks above the largest class go to std::free.
 */
#include "engine/platform/SqliteHeap.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::detail {
namespace {

// Each block starts with a 16-byte header (keeps the payload 16-aligned): the
// size class, or LARGE and the payload size for blocks above the largest class.
constexpr size_t HEADER = 16;
constexpr int MIN_SHIFT = 5, MAX_SHIFT = 17;  // blocks of 32 B .. 128 KiB, header included
constexpr uint32_t LARGE = 0xFFFFFFFFu;

struct Header {
  uint32_t cls;
  uint32_t pad;
  uint64_t large;  // payload size of a LARGE block
};

// The link overlays the payload of a free block, so the header keeps its class and a reused block
// needs no header write.
struct FreeBlock {
  FreeBlock* next;
};

std::mutex g_mu;
FreeBlock* g_free[MAX_SHIFT + 1] = {};

// A request for 100 bytes needs 116 with the header, so it gets class 7: a 128-byte block with 112
// usable bytes. Returns -1 above the largest class.
int ClassFor(size_t n) {
  size_t need = n + HEADER;
  int c = MIN_SHIFT;
  while (c <= MAX_SHIFT && (size_t{1} << c) < need) ++c;
  return c <= MAX_SHIFT ? c : -1;
}

Header* HeaderOf(void* p) { return reinterpret_cast<Header*>(static_cast<char*>(p) - HEADER); }

// Reports the usable capacity, not the size asked for, which lets Realloc grow a block in place up
// to that capacity.
int Size(void* p) {
  if (!p) return 0;
  Header* h = HeaderOf(p);
  return static_cast<int>(h->cls == LARGE ? h->large : (size_t{1} << h->cls) - HEADER);
}

void* Malloc(int bytes) {
  size_t n = bytes > 0 ? static_cast<size_t>(bytes) : 1;
  int c = ClassFor(n);
  if (c < 0) {
    auto* h = static_cast<Header*>(std::malloc(n + HEADER));
    if (!h) return nullptr;
    h->cls = LARGE;
    h->large = n;
    return reinterpret_cast<char*>(h) + HEADER;
  }
  {
    std::lock_guard lock(g_mu);
    if (FreeBlock* b = g_free[c]) {
      g_free[c] = b->next;
      return b;
    }
  }
  auto* h = static_cast<Header*>(std::malloc(size_t{1} << c));
  if (!h) return nullptr;
  h->cls = static_cast<uint32_t>(c);
  return reinterpret_cast<char*>(h) + HEADER;
}

void Free(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  if (h->cls == LARGE) {
    std::free(h);
    return;
  }
  std::lock_guard lock(g_mu);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = g_free[h->cls];
  g_free[h->cls] = b;
}

void* Realloc(void* p, int bytes) {
  if (!p) return Malloc(bytes);
  if (bytes <= Size(p)) return p;
  void* q = Malloc(bytes);
  // When growing fails, the old block stays valid and still belongs to the caller.
  if (!q) return nullptr;
  std::memcpy(q, p, static_cast<size_t>(Size(p)));
  Free(p);
  return q;
}

// Must agree with ClassFor: 100 becomes 112, while a large 200001 goes up to the next multiple of
// 16, 200016.
int Roundup(int bytes) {
  int c = ClassFor(bytes > 0 ? static_cast<size_t>(bytes) : 1);
  return c < 0 ? (bytes + 15) & ~15 : static_cast<int>((size_t{1} << c) - HEADER);
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

void InstallSqliteHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
    static const sqlite3_mem_methods methods = {Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);  // SQLITE_MISUSE once SQLite started: keeps its own
  });
}

}  // namespace engine::detail
