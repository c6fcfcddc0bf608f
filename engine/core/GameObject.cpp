/*
 * Drives game objects and their components from creation to removal, and implements the World that
 * owns them. Attaching, activating or closing a BuildScope runs Awake and OnEnable at once, while
 * Start waits in a queue for RunStarts. Enabled components that override a frame phase sit in
 * sorted phase lists, which RunPhase walks and which may change under it. Destroy marks and
 * queues; FlushDestroys later runs the final hooks and frees the memory. Hooks may call back into
 * this code, hence the handles, index loops and repeated checks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// ---------------------------------------------------------------- Component

Component::~Component() {
  if (listed_) World::Get().Unlist(this);
}

// Records whether OnEnable has been called without its OnDisable yet, and keeps phase list
// membership in step. Callers set it before running the hook, so a hook that toggles the component
// again sees the new state.
void Component::SetEnabledCalled(bool called) {
  enabledCalled_ = called;
  if (called && phases_ && !listed_) World::Get().List(this);
  else if (!called && listed_) World::Get().Unlist(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyRequested_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // Before Awake, inside a BuildScope or on an inactive object the flag is just stored;
  // RunActivationHooks reads it when the object comes alive.
  if (!awoken_ || gameObject_->constructing_ || !gameObject_->activeInHierarchy()) return;
  if (e && !enabledCalled_) {
    SetEnabledCalled(true);
    OnEnable();
    World::Get().QueueStart(this);
  } else if (!e && enabledCalled_) {
    SetEnabledCalled(false);
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle h) { Routines::Stop(h); }
void Component::StopAllCoroutines() { Routines::StopAllOwnedBy(GetId()); }

// --------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name, GameObject* parent) : transform_(this) {
  static uint64_t s_created = 0;
  order_ = ++s_created;
  SetName(std::move(name));
  scene_ = World::Get().activeScene();
  if (parent) {
    transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&transform_);
  }
}

GameObject::~GameObject() {
  components_.clear();  // components go before the object's slot is released
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  World& w = World::Get();
  auto o = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent));
  GameObject* raw = o.get();
  if (w.buildDepth_ > 0) {
    raw->constructing_ = true;
    w.constructing_.push_back(raw);
  } else {
    raw->awoken_ = raw->activeInHierarchy();
  }
  w.Register(std::move(o));
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  static uint64_t s_attached = 0;
  // Order and owner must be set before Awake or SetEnabledCalled, since List builds its key from
  // both.
  raw->order_ = ++s_attached;
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // On an inactive or constructing object the component stays un-awoken until RunActivationHooks
  // reaches it.
  if (constructing_ || !activeInHierarchy() || destroyRequested_) return;
  raw->awoken_ = true;
  raw->Awake();
  // Awake may have disabled the component, deactivated the object or requested destruction, and
  // may already have reached OnEnable through SetEnabled, so each is checked again.
  if (raw->enabled_ && !raw->enabledCalled_ && activeInHierarchy() && !raw->destroyRequested_) {
    raw->SetEnabledCalled(true);
    raw->OnEnable();
    World::Get().QueueStart(raw);
  }
}

bool GameObject::WalkActive() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

bool GameObject::IsDestroying() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (t->gameObject()->destroyRequested_) return true;
  return false;
}

int GameObject::scene() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

void GameObject::SetLayer(int layer) {
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes. Under an inactive parent the state is false before and
  // after, so ApplyActiveChange runs no hooks; the epoch bump in between keeps it from comparing
  // with a stale cached value.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  ActivationChanged();
  ApplyActiveChange(was);
}

void GameObject::OnParentChanged(bool wasActive, int oldScene) {
  ActivationChanged();
  // A detached object becomes a root, and its own scene_ may be stale from its time as a child, so
  // the caller's value replaces it.
  if (!transform_.parent()) scene_ = oldScene;
  ApplyActiveChange(wasActive);
}

// Runs Awake/OnEnable for this object's components (not its children).
void GameObject::RunActivationHooks() {
  awoken_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyRequested_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // If Awake deactivated the object, the later components stay un-awoken until the next
    // activation.
    if (i >= components_.size() || !activeInHierarchy()) return;
    c = components_[i].get();
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyRequested_) {
      c->SetEnabledCalled(true);
      c->OnEnable();
      World::Get().QueueStart(c);
    }
  }
}

void GameObject::ApplyActiveChange(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive || constructing_) return;
  // Collect the affected subtree first: hooks may reshape the hierarchy.
  std::vector<Handle<GameObject>> affected;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // A child switched off by itself was inactive before and stays so, with everything below it.
    // The starting object is exempt because its own flag may be what just changed.
    if (g != this && !g->activeSelf_) continue;
    affected.push_back(g);
    auto& ch = g->transform_.children();
    // Pushed in reverse so that the stack yields siblings in their own order, parents before
    // children.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  if (now) {
    for (auto& h : affected)
      if (GameObject* g = h.Get(); g && g->activeInHierarchy() && !g->constructing_) g->RunActivationHooks();
  } else {
    for (auto& h : affected) {
      GameObject* g = h.Get();
      if (!g) continue;
      for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->enabledCalled_) {
          c->SetEnabledCalled(false);
          c->OnDisable();
        }
      }
    }
    Routines::StopInactiveOwners();
  }
}

// --------------------------------------------------------------- free functions

void Destroy(GameObject* o, float delay) {
  if (!o) return;
  World& w = World::Get();
  // A delayed destroy leaves the object unmarked, so it runs as usual until then. At time 10 with
  // a delay of 2 it goes at the first flush with time 12 or later.
  if (delay > 0) {
    w.delayedDestroys_.push_back({Time::time() + delay, o});
    return;
  }
  if (o->destroyRequested_) return;
  // A second call returns above, so an object is queued once. From here on the phases, the
  // broadcasts and the Find functions skip it.
  o->destroyRequested_ = true;
  w.destroyQueue_.push_back(o);
}

void Destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  World::Get().componentDestroyQueue_.push_back(c);
}

void DontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  o->transform().root()->gameObject()->scene_ = -1;
}

BuildScope::BuildScope() { ++World::Get().buildDepth_; }
BuildScope::~BuildScope() { World::Get().EndBuildScope(); }

GameObject* Find(const std::string& name) {
  for (auto& o : World::Get().objects())
    if (o->name() == name && o->activeInHierarchy() && !o->IsDestroying()) return o.get();
  return nullptr;
}

GameObject* FindWithTag(const std::string& tag) {
  for (auto& o : World::Get().objects())
    if (o->tag() == tag && o->activeInHierarchy() && !o->IsDestroying()) return o.get();
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& o : World::Get().objects())
    if (o->tag() == tag && o->activeInHierarchy() && !o->IsDestroying()) out.push_back(o.get());
  return out;
}

// -------------------------------------------------------------------- World

World& World::Get() {
  // The object table must outlive the world: objects still alive at exit
  // (a box left open) give their slot back when the world is destroyed.
  // Statics die in the reverse order they were made, so make the table first.
  static World& w = [] () -> World& {
    (void)Object::LiveCount();
    static World world;
    return world;
  }();
  return w;
}

void World::AddSubsystem(Subsystem* s) {
  subsystems_.push_back(s);
  std::stable_sort(subsystems_.begin(), subsystems_.end(), [](auto* a, auto* b) { return a->order < b->order; });
}

void World::RemoveSubsystem(Subsystem* s) { std::erase(subsystems_, s); }

void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.push_back(c);
}

void World::EndBuildScope() {
  if (--buildDepth_ > 0) return;
  auto built = std::move(constructing_);
  constructing_.clear();
  // All flags fall before any hook runs, so a hook that adds a component to another active object
  // built here gets its Awake at once instead of having it held back.
  for (auto& h : built)
    if (GameObject* g = h.Get()) g->constructing_ = false;
  for (auto& h : built)
    if (GameObject* g = h.Get(); g && !g->destroyRequested_ && g->activeInHierarchy()) g->RunActivationHooks();
}

void World::RunStarts() {
  // Start may enable or create components, which queues more starts; looping until the queue is
  // empty lets them start in the same call.
  while (!startQueue_.empty()) {
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    for (auto& h : batch) {
      Component* c = h.Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
      c->started_ = true;
      c->Start();
    }
  }
}

// Walks the objects, not the phase lists, to reach components that override no phase as well. Both
// counts are taken up front, so what a call adds is left out, and elements are read by index
// because the vectors may grow.
template <typename F> void World::ForEachBehaviour(F&& f) {
  size_t n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = objects_[i].get();
    if (o->dead_ || o->destroyRequested_ || !o->activeInHierarchy()) continue;
    size_t m = o->components_.size();
    for (size_t j = 0; j < m; ++j) {
      Component* c = objects_[i]->components_[j].get();
      if (!c->started_ || !c->enabled_ || c->destroyRequested_) continue;
      f(c);
      if (!objects_[i]->activeInHierarchy()) break;
    }
  }
}

namespace {
constexpr uint8_t kPhaseBits[3] = {GameObject::PHASE_FIXED, GameObject::PHASE_UPDATE, GameObject::PHASE_LATE};
// Sorts by object age, then by attach order: object 2, component 9 comes before object 3,
// component 5. Run order therefore doesn't depend on when a component was enabled.
bool Before(const World::PhaseEntryKey& a, const World::PhaseEntryKey& b) {
  return a.object != b.object ? a.object < b.object : a.component < b.component;
}
}  // namespace

void World::List(Component* c) {
  c->listed_ = true;
  PhaseEntryKey key{c->gameObject_->order_, c->order_};
  for (int p = 0; p < 3; ++p) {
    if (!(c->phases_ & kPhaseBits[p])) continue;
    PhaseList& l = phases_[p];
    auto at = std::lower_bound(l.entries.begin(), l.entries.end(), key, [](const PhaseEntry& e, const PhaseEntryKey& k) {
      return Before({e.object, e.component}, k);
    });
    size_t pos = static_cast<size_t>(at - l.entries.begin());
    if (at != l.entries.end() && at->object == key.object && at->component == key.component) {
      at->c = c;  // re-enabled within the phase that removed it
      continue;
    }
    l.entries.insert(at, {key.object, key.component, c});
    // An insertion at or before the cursor pushes the running entry one place on, so the cursor
    // follows it. With the cursor at 4 and an insertion at 2, that entry now sits at 5; a cursor
    // left at 4 would run it twice.
    if (l.running && pos <= l.cursor) ++l.cursor;
  }
}

void World::Unlist(Component* c) {
  c->listed_ = false;
  PhaseEntryKey key{c->gameObject_->order_, c->order_};
  for (int p = 0; p < 3; ++p) {
    if (!(c->phases_ & kPhaseBits[p])) continue;
    PhaseList& l = phases_[p];
    auto at = std::lower_bound(l.entries.begin(), l.entries.end(), key, [](const PhaseEntry& e, const PhaseEntryKey& k) {
      return Before({e.object, e.component}, k);
    });
    if (at == l.entries.end() || at->c != c) continue;
    if (l.running) {
      // Erasing here would shift later entries under the cursor and skip one. The emptied slot
      // keeps its key, so the list stays sorted for lookups until RunPhase sweeps it.
      at->c = nullptr;
      l.holes = true;
    } else {
      l.entries.erase(at);
    }
  }
}

template <typename F> void World::RunPhase(PhaseList& l, F&& f) {
  l.running = true;
  // The cursor lives in the list so that List can move it, and the size is read anew each round:
  // an entry added past the cursor is still reached in this pass.
  for (l.cursor = 0; l.cursor < l.entries.size(); ++l.cursor) {
    Component* c = l.entries[l.cursor].c;
    // A null entry is a hole left by Unlist. An enabled component still waiting for Start is
    // passed over, so its first phase call comes after Start.
    if (!c || !c->started_ || !c->enabled_ || c->destroyRequested_) continue;
    GameObject* o = c->gameObject_;
    if (o->dead_ || o->destroyRequested_ || !o->activeInHierarchy()) continue;
    f(c);
  }
  l.running = false;
  if (l.holes) {
    std::erase_if(l.entries, [](const PhaseEntry& e) { return e.c == nullptr; });
    l.holes = false;
  }
}

void World::RunFixedUpdate() { RunPhase(phases_[0], [](Component* c) { c->FixedUpdate(); }); }
void World::RunUpdate() { RunPhase(phases_[1], [](Component* c) { c->Update(); }); }
void World::RunLateUpdate() { RunPhase(phases_[2], [](Component* c) { c->LateUpdate(); }); }

void World::BroadcastApplicationPause(bool paused) {
  ForEachBehaviour([paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::BroadcastApplicationQuit() {
  ForEachBehaviour([](Component* c) { c->OnApplicationQuit(); });
}

// Runs the last hooks for a whole subtree but frees nothing: the objects stay in objects_ until
// FlushDestroys erases the dead, so hooks can still follow pointers to them.
void World::DestroyNow(GameObject* root) {
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->dead_) continue;
    subtree.push_back(g);
    auto& ch = g->transform_.children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (GameObject* g : subtree) {
    // The whole tree is marked before any hook runs, so a hook that calls Destroy on one of these
    // objects queues nothing.
    g->destroyRequested_ = true;
    g->dead_ = true;
  }
  // OnDisable for everything that was enabled, then OnDestroy for everything awoken.
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->enabledCalled_) {
        c->SetEnabledCalled(false);
        c->OnDisable();
      }
    }
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      Routines::StopAllOwnedBy(c->GetId());
      if (c->awoken_) {
        // Cleared first so that OnDestroy runs once; a component that never awoke gets none.
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
  root->transform_.DetachFromParent();
}

void World::FlushDestroys() {
  if (!delayedDestroys_.empty()) {
    double now = Time::time();
    std::vector<Delayed> due;
    std::erase_if(delayedDestroys_, [&](const Delayed& d) {
      if (!d.obj) return true;
      if (d.at > now) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due) Destroy(d.obj.Get());
  }
  bool any = false;
  // Hooks can request more destroys, so the loop goes on until neither queue refills. Each queue
  // is moved out before it is walked, as those requests append to it.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c) continue;
      GameObject* g = c->gameObject_;
      if (c->enabledCalled_) {
        c->SetEnabledCalled(false);
        c->OnDisable();
      }
      Routines::StopAllOwnedBy(c->GetId());
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
      std::erase_if(g->components_, [c](auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : objs)
      if (GameObject* g = h.Get(); g && !g->dead_) {
        DestroyNow(g);
        any = true;
      }
  }
  if (!any) return;
  // Hooks may have re-parented objects while their tree was going: a dead
  // object leaves a live parent, and a live object under a dead one goes too,
  // so no transform is left pointing at a freed parent or child.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i].get();
      Transform* p = o->transform_.parent();
      if (!p) continue;
      if (o->dead_ && !p->gameObject()->dead_) {
        o->transform_.DetachFromParent();
      } else if (!o->dead_ && p->gameObject()->dead_) {
        DestroyNow(o);
        // The hooks run by DestroyNow may have moved yet more objects, so the table is scanned
        // again.
        changed = true;
      }
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

// Queues the roots, and their children go with them; roots marked -1 stay. Destroy only marks and
// queues, so objects_ doesn't change under the loop.
void World::DestroySceneObjects() {
  for (auto& o : objects_)
    if (!o->transform_.parent() && o->scene_ != -1) Destroy(o.get());
  FlushDestroys();
}

void World::DestroyAll() {
  for (auto& o : objects_)
    if (!o->transform_.parent()) Destroy(o.get());
  delayedDestroys_.clear();
  FlushDestroys();
  // Cleared after the flush, because its hooks may still have queued starts.
  startQueue_.clear();
}

}  // namespace engine
