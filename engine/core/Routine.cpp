/*
 * Runs coroutines from the frame loop. Starting one takes over its frame, gives it an id and
 * resumes it at once up to its first wait; the wait is stored in the coroutine's promise, and the
 * frame and fixed ticks compare it with Time to decide when to resume. Entries are appended or
 * marked dead while a routine runs, and frames are destroyed and entries removed when no resume is
 * in progress. Coroutine frames come from a pool shared by all routines.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Owns the coroutine frame through h: the handle is a bare pointer that frees nothing itself, so
// Kill or Compact must destroy it.
struct Entry {
  uint64_t id;
  ObjectId owner;  // null: a global routine
  Routine::handle_type h;
  bool dead = false;
};

struct Scheduler {
  std::vector<Entry> entries;
  // Ids of the routines running, ascending (ids only grow): a sorted vector
  // rather than a set, so starting a routine allocates nothing once it grew.
  struct LiveIds {
    std::vector<uint64_t> ids;
    void insert(uint64_t id) { ids.push_back(id); }
    // The binary search relies on ascending order, which holds because each id is inserted right
    // after nextId produced it.
    void erase(uint64_t id) {
      auto it = std::lower_bound(ids.begin(), ids.end(), id);
      if (it != ids.end() && *it == id) ids.erase(it);
    }
    bool contains(uint64_t id) const { return std::binary_search(ids.begin(), ids.end(), id); }
    size_t size() const { return ids.size(); }
  } live;
  uint64_t nextId = 0;
  int depth = 0;  // > 0 while resuming: entries are only appended or marked dead
  ObjectId currentOwner;

  // The id leaves live straight away, so IsRunning is false even while the frame still waits for
  // destruction. During a resume the frame can't be destroyed, since it may be the one executing
  // or have a nested resume above it on the stack.
  void Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    live.erase(e.id);
    if (depth == 0 && e.h) { e.h.destroy(); e.h = {}; }
  }
  void Compact() {
    if (depth != 0) return;
    for (auto& e : entries)
      if (e.dead && e.h) { e.h.destroy(); e.h = {}; }
    std::erase_if(entries, [](const Entry& e) { return e.dead; });
  }
  // The cast requires every non-null owner id to come from a Component, as Routines::Start
  // ensures.
  bool OwnerAlive(const Entry& e) const {
    if (!e.owner) return true;
    auto* c = static_cast<Component*>(Object::Resolve(e.owner));
    return c && c->gameObject()->activeInHierarchy() && !c->gameObject()->IsDestroying();
  }
  // Resumes entry i once; it stays in place (only appends happen meanwhile).
  void Resume(size_t i) {
    // Resumes nest when a routine starts another, so the outer owner has to be restored for
    // children the outer routine awaits later.
    ObjectId saved = currentOwner;
    currentOwner = entries[i].owner;
    // Copied out because a routine started during the resume appends to entries and may reallocate
    // them; entries[i] is looked up again afterwards for the same reason.
    auto h = entries[i].h;
    ++depth;
    h.resume();
    --depth;
    currentOwner = saved;
    if (h.done() && !entries[i].dead) {
      uint64_t finished = entries[i].id;
      // Done before the parents are searched, so the finished id is already out of live when they
      // carry on.
      Kill(entries[i]);
      // A parent waiting on this routine carries on in the same frame.
      for (size_t j = 0; j < entries.size(); ++j) {
        Entry& p = entries[j];
        if (!p.dead && p.h && !p.h.done() && p.h.promise().wait.kind == WaitKind::Routine &&
            p.h.promise().wait.routine == finished && OwnerAlive(p))
          Resume(j);
      }
    }
  }
  // Fixed-step waits answer only to the fixed tick and all other kinds only to the frame tick, so
  // one wait can't be served by both.
  bool Ready(const Entry& e, bool fixedPhase) const {
    const WaitState& w = e.h.promise().wait;
    if (fixedPhase) return w.kind == WaitKind::FixedStep && Time::fixedStepCount() > w.fixedStep;
    if (w.kind == WaitKind::FixedStep) return false;
    if (Time::frameCount() <= w.setFrame) return false;
    switch (w.kind) {
      case WaitKind::NextFrame: return true;
      case WaitKind::Frames: return Time::frameCount() >= w.frame;
      case WaitKind::ScaledSeconds: return Time::time() >= w.until;
      case WaitKind::RealSeconds: return Time::unscaledTime() >= w.until;
      case WaitKind::Condition: return !w.condition || w.condition();
      // Covers a routine that was stopped rather than finished: Kill wakes no parent, so the
      // parent notices on a frame tick.
      case WaitKind::Routine: return !live.contains(w.routine);
      case WaitKind::FixedStep: return false;
    }
    return true;
  }
  void Tick(bool fixedPhase) {
    // The count is taken up front, so routines started during this tick, which have already run to
    // their first wait, are not looked at again until the next one.
    size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries[i].dead) continue;
      if (!OwnerAlive(entries[i])) { Kill(entries[i]); continue; }
      if (Ready(entries[i], fixedPhase)) Resume(i);
    }
    Compact();
  }
};

Scheduler& S() {
  static Scheduler s = [] {
    Scheduler x;
    x.entries.reserve(256);
    x.live.ids.reserve(256);
    return x;
  }();
  return s;
}

// The routine may already have ended when this returns, in which case the handle reports not
// running. An empty Routine gives a null handle.
RoutineHandle StartWithOwner(ObjectId owner, Routine r) {
  auto h = r.Release();
  if (!h) return {};
  auto& s = S();
  uint64_t id = ++s.nextId;
  s.entries.push_back({id, owner, h});
  s.live.insert(id);
  // The entry and its live id must exist before this first resume, because the body may start
  // children or stop itself.
  s.Resume(s.entries.size() - 1);
  s.Compact();
  return RoutineHandle{id};
}

// Routine frames come and go with every jump, hit and blink: freed frames
// are kept by size class and reused, so a steady game allocates none.
class FramePool {
 public:
  // Class c holds blocks of c * 64 bytes. The largest pooled class is 31, or 1984 bytes; larger
  // requests go straight to the heap.
  static constexpr size_t GRAIN = 64, CLASSES = 32;  // up to 2 KiB pooled
  static constexpr size_t WARM_CLASSES = 16, WARM_FRAMES = 8;
  // A few frames of the common sizes made up front, so the first jump or hit
  // of a level does not allocate its routine's frame mid-play.
  FramePool() {
    // Class 0 stays unused, as a request of at least one byte rounds up to class 1. The warm-up
    // below makes 16 * 8 = 128 blocks.
    for (size_t c = 1; c < CLASSES; ++c) free_[c].reserve(64);
    for (size_t c = 1; c <= WARM_CLASSES; ++c)
      for (size_t i = 0; i < WARM_FRAMES; ++i) free_[c].push_back(::operator new(c * GRAIN));
  }
  void* Take(size_t n) {
    // Rounds up to whole grains: 200 bytes gives (200 + 63) / 64 = 4, a 256-byte block.
    size_t c = (n + GRAIN - 1) / GRAIN;
    if (c >= CLASSES) return ::operator new(n);
    std::lock_guard lock(mu_);
    auto& list = free_[c];
    if (list.empty()) return ::operator new(c * GRAIN);
    void* p = list.back();
    list.pop_back();
    return p;
  }
  // n must be the size passed to Take, or the block lands in the wrong class and is later handed
  // out too small. Pooled blocks are kept, not returned to the heap.
  void Give(void* p, size_t n) {
    size_t c = (n + GRAIN - 1) / GRAIN;
    if (c >= CLASSES) {
      ::operator delete(p);
      return;
    }
    std::lock_guard lock(mu_);
    free_[c].push_back(p);
  }

 private:
  std::mutex mu_;
  std::vector<void*> free_[CLASSES];
};

FramePool& Pool() {
  // Never destroyed: a frame may still be freed while statics are torn down.
  static FramePool* pool = new FramePool;
  return *pool;
}

}  // namespace

void* Routine::promise_type::operator new(size_t n) { return Pool().Take(n); }
void Routine::promise_type::operator delete(void* p, size_t n) noexcept { Pool().Give(p, n); }

// Swallowing the exception lets the coroutine reach its final suspend, so it counts as finished
// and a waiting parent carries on. Letting it escape would leave depth raised in Resume, and
// nothing would be compacted again.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine stopped by an exception: ", e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

bool Routine::ChildAwaiter::await_suspend(handle_type parent) {
  // currentOwner is the parent's owner here, because the parent is being resumed. The child runs
  // to its first wait inside this call.
  RoutineHandle h = StartWithOwner(S().currentOwner, std::move(child));
  id = h.id;
  if (!h.IsRunning()) return false;  // finished at once: carry on without a frame's wait
  WaitState w;
  w.kind = WaitKind::Routine;
  w.routine = id;
  w.setFrame = -1;  // may resume in the same frame the child ends
  // The parent's frame still exists even if the child stopped the parent, since destruction is put
  // off while depth is above 0.
  parent.promise().wait = std::move(w);
  return true;
}

namespace detail {
// Stamps the wait when the routine suspends. The setFrame stamp makes even WaitSeconds(0) last
// until a later frame.
void BeginWait(WaitState& into, WaitState&& from) {
  into = std::move(from);
  into.setFrame = Time::frameCount();
  if (into.kind == WaitKind::FixedStep) into.fixedStep = Time::fixedStepCount();
  if (into.kind == WaitKind::Routine) into.setFrame = -1;
}
}  // namespace detail

detail::WaitAwaiter NextFrame() { return {WaitState{WaitKind::NextFrame}}; }
detail::WaitAwaiter WaitFrames(int n) {
  WaitState w{WaitKind::Frames};
  // Called in frame 100, n = 3 gives frame 103, and n = 0 gives 101.
  w.frame = Time::frameCount() + std::max(1, n);
  return {std::move(w)};
}
detail::WaitAwaiter WaitSeconds(float seconds) {
  WaitState w{WaitKind::ScaledSeconds};
  w.until = Time::time() + seconds;
  return {std::move(w)};
}
detail::WaitAwaiter WaitSecondsRealtime(float seconds) {
  WaitState w{WaitKind::RealSeconds};
  w.until = Time::unscaledTime() + seconds;
  return {std::move(w)};
}
detail::WaitAwaiter WaitFixedUpdate() { return {WaitState{WaitKind::FixedStep}}; }
// An empty function counts as true and resumes on the next frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  WaitState w{WaitKind::Condition};
  w.condition = std::move(condition);
  return {std::move(w)};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  // The wrapper itself is never empty, so condition must be callable; an empty one throws when it
  // is asked.
  return WaitUntil([c = std::move(condition)] { return !c(); });
}
detail::WaitAwaiter WaitFor(RoutineHandle other) {
  WaitState w{WaitKind::Routine};
  w.routine = other.id;
  // A null or finished handle sets ready, and co_await then continues without suspending.
  return {std::move(w), !other.IsRunning()};
}

bool RoutineHandle::IsRunning() const { return id != 0 && S().live.contains(id); }

RoutineHandle Routines::StartGlobal(Routine r) { return StartWithOwner({}, std::move(r)); }

RoutineHandle Routines::Start(Component* owner, Routine r) {
  if (!owner) return StartGlobal(std::move(r));
  // On refusal r is destroyed on return without its body having run, because routines start
  // suspended.
  if (!owner->gameObject()->activeInHierarchy() || owner->gameObject()->IsDestroying()) return {};
  return StartWithOwner(owner->GetId(), std::move(r));
}

// A routine may stop itself: it is marked dead but keeps executing until its next suspension.
void Routines::Stop(RoutineHandle h) {
  for (auto& e : S().entries)
    if (e.id == h.id) S().Kill(e);
  S().Compact();
}

// A null owner id would match every global routine.
void Routines::StopAllOwnedBy(ObjectId owner) {
  for (auto& e : S().entries)
    if (e.owner == owner) S().Kill(e);
  S().Compact();
}

void Routines::StopInactiveOwners() {
  auto& s = S();
  for (auto& e : s.entries)
    if (!e.dead && !s.OwnerAlive(e)) s.Kill(e);
  s.Compact();
}

void Routines::TickFrame() { S().Tick(false); }
void Routines::TickFixed() { S().Tick(true); }

void Routines::StopAll() {
  for (auto& e : S().entries) S().Kill(e);
  S().Compact();
}

size_t Routines::RunningCount() { return S().live.size(); }
bool Routines::IsRunning(uint64_t id) { return S().live.contains(id); }

}  // namespace engine
