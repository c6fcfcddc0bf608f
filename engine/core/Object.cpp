/*
 * Gives each Object a slot in one shared table, so that an id can be checked before use. The
 * constructor claims a slot, reusing freed ones first, and the destructor releases it.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots{1};  // slot 0 is the null id
  std::vector<uint32_t> freeList;
  size_t live = 0;
};
SlotTable& Table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  auto& t = Table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  auto& t = Table();
  // Derived destructors have already run by now; during them the id still resolved to this object.
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;  // every handle to the old object now resolves to null
  t.freeList.push_back(id_.index);
  --t.live;
}

Object* Object::Resolve(ObjectId id) {
  auto& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  // An id {5, 1} fails once slot 5 has been freed, since its generation is then 2, even if a new
  // object sits there.
  return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
