// The physics step of a level-sized scene: ~200 bodies (terrain chains, 50
// dynamic boxes and circles, kinematic movers, triggers, static platforms),
// timed per step after warm-up, with heap allocations per step counted by a
// global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
std::atomic<long long> g_allocs{0};
}

// The replacements below pair malloc with free themselves; GCC cannot see that
// through the inlined global operators and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace engine;

// Counts the callbacks it gets, as gameplay components would react to them.
struct Counter : Component {
  long long n = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++n; }
  void OnTriggerStay2D(Collider2D&) override { ++n; }
  void OnTriggerExit2D(Collider2D&) override { ++n; }
  void OnCollisionEnter2D(Collision2D& c) override { n += c.contactCount(); }
  void OnCollisionStay2D(Collision2D&) override { ++n; }
  void OnCollisionExit2D(Collision2D&) override { ++n; }
};

struct Scene {
  std::vector<Rigidbody2D*> dynamic, movers;
  std::vector<Vec2> moverHome;
  int bodies = 0;
};

GameObject* BoxObject(const char* name, Vec2 pos, Vec2 size, bool body, RigidbodyType2D type, bool trigger) {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(pos);
  if (body) g->AddComponent<Rigidbody2D>()->SetBodyType(type);
  auto* b = g->AddComponent<BoxCollider2D>();
  b->SetSize(size);
  b->SetIsTrigger(trigger);
  return g;
}

Scene Build() {
  Engine::ResetForTests();
  Physics2D::ResetSettings();
  Random::InitState(3);
  Scene s;
  // 10 terrain chains of 30 points each, side by side.
  for (int c = 0; c < 10; ++c) {
    GameObject* g = GameObject::Create("terrain");
    std::vector<Vec2> pts;
    float x0 = -100.f + c * 20.f;
    pts.push_back({x0, -10});
    for (int i = 0; i <= 28; ++i) pts.push_back({x0 + i * (20.f / 28), std::sin((x0 + i) * 0.4f) * 0.6f});
    pts.push_back({x0 + 20, -10});
    g->AddComponent<ChainCollider2D>()->SetPoints(pts);
    ++s.bodies;
  }
  // 100 static platforms.
  for (int i = 0; i < 100; ++i) {
    BoxObject("platform", {-98.f + i * 2.f, 6.f + (i % 5)}, {1.2f, 0.3f}, false, RigidbodyType2D::Static, false);
    ++s.bodies;
  }
  // 50 dynamic boxes and circles with a callback receiver each.
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::Create(i % 2 ? "box" : "ball");
    g->transform().SetPosition({Random::Range(-95.f, 95.f), Random::Range(2.f, 12.f)});
    auto* rb = g->AddComponent<Rigidbody2D>();
    if (i % 2) g->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    else g->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
    g->AddComponent<Counter>();
    s.dynamic.push_back(rb);
    ++s.bodies;
  }
  // 10 kinematic movers sweeping along the ground, half of them triggers (saws).
  for (int i = 0; i < 10; ++i) {
    Vec2 home{-90.f + i * 20.f, 1.5f};
    GameObject* g = BoxObject("mover", home, {2, 0.4f}, true, RigidbodyType2D::Kinematic, i % 2 == 1);
    g->AddComponent<Counter>();
    s.movers.push_back(g->GetComponent<Rigidbody2D>());
    s.moverHome.push_back(home);
    ++s.bodies;
  }
  // 30 static trigger zones (pickups, checkpoints, water).
  for (int i = 0; i < 30; ++i) {
    GameObject* g = BoxObject("zone", {-95.f + i * 6.5f, 1.f}, {1.5f, 2.f}, false, RigidbodyType2D::Static, true);
    g->AddComponent<Counter>();
    ++s.bodies;
  }
  return s;
}

void Step(Scene& s, long long i) {
  for (size_t m = 0; m < s.movers.size(); ++m)
    s.movers[m]->MovePosition(s.moverHome[m] + Vec2{std::sin(static_cast<float>(i) * 0.02f + static_cast<float>(m)) * 6, 0});
  if (i % 10 == 0) s.dynamic[static_cast<size_t>(i / 10 % 50)]->AddForce({0, 6}, ForceMode2D::Impulse);
}

void BM_PhysicsStep(benchmark::State& state) {
  Scene s = Build();
  long long i = 0;
  for (; i < 500; ++i) {  // warm-up: settle, let every buffer reach its size
    Step(s, i);
    Physics2D::Simulate(Time::fixedDeltaTime());
  }
  long long before = g_allocs.load();
  for (auto _ : state) {
    Step(s, i++);
    Physics2D::Simulate(Time::fixedDeltaTime());
  }
  state.counters["bodies"] = s.bodies;
  state.counters["contacts"] = Physics2D::contactCount();
  state.counters["allocs_per_step"] =
      static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations());
  Engine::ResetForTests();
}
BENCHMARK(BM_PhysicsStep)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The same through the whole frame (FixedUpdate, routines, destroys): one
// physics step per Engine::Tick.
void BM_PhysicsStepInFrame(benchmark::State& state) {
  Scene s = Build();
  long long i = 0;
  for (; i < 500; ++i) {
    Step(s, i);
    Engine::Tick(Time::fixedDeltaTime());
  }
  long long before = g_allocs.load();
  for (auto _ : state) {
    Step(s, i++);
    Engine::Tick(Time::fixedDeltaTime());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations());
  Engine::ResetForTests();
}
BENCHMARK(BM_PhysicsStepInFrame)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
