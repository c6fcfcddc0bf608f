// The order of component hooks through creation, the first frame, a physics
// step, disable, destroy and a scene change.
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {
std::vector<std::string> g_log;

class Logger : public engine::Component {
 public:
  explicit Logger(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_log.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_log.push_back(id_ + ".OnEnable"); }
  void Start() override { g_log.push_back(id_ + ".Start"); }
  void FixedUpdate() override { g_log.push_back(id_ + ".FixedUpdate"); }
  void Update() override { g_log.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_log.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id_ + ".OnDestroy"); }
  int configured = 0;

 private:
  std::string id_;
};

class LifecycleTest : public bqtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
  static std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInEngineOrderThroughALifetime) {
  auto* go = engine::GameObject::Create("a");
  go->AddComponent<Logger>("a");
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));

  // 1/50 s frame: one physics step, then Update and LateUpdate; Start comes first.
  engine::Engine::Tick(0.02);
  EXPECT_EQ(Take(), (V{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  // A short frame runs no physics step.
  engine::Engine::Tick(0.005);
  EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));

  go->SetActive(false);
  EXPECT_EQ(Take(), (V{"a.OnDisable"}));
  Frames(2);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"a.OnEnable"}));  // no second Awake or Start

  engine::Destroy(go);
  EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the phase";
  engine::World::Get().FlushDestroys();
  EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
  int seen = -1;
  struct Reader : engine::Component {
    int* out = nullptr;
    int value = 0;
    void Awake() override { *out = value; }
  };
  {
    engine::BuildScope scope;
    auto* r = engine::GameObject::Create("r")->AddComponent<Reader>();
    r->out = &seen;
    r->value = 7;
    EXPECT_EQ(seen, -1);
  }
  EXPECT_EQ(seen, 7);
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivation) {
  auto* parent = engine::GameObject::Create("p");
  parent->SetActive(false);
  auto* child = engine::GameObject::Create("c", parent);
  child->AddComponent<Logger>("c");
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Frames(1);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take().front(), "c.Start");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
  auto* go = engine::GameObject::Create("a");
  auto* l = go->AddComponent<Logger>("a");
  l->SetEnabled(false);
  Take();
  Frames(2);
  EXPECT_TRUE(Take().empty());
  l->SetEnabled(true);
  engine::Engine::Tick(0.005);
  EXPECT_EQ(Take(), (V{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : engine::Component {
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      engine::GameObject::Create("spawned")->AddComponent<Logger>("s");
    }
  };
  engine::GameObject::Create("sp")->AddComponent<Spawner>();
  engine::Engine::Tick(0.005);
  EXPECT_EQ(Take(), (V{"s.Awake", "s.OnEnable"})) << "no Update before Start";
  engine::Engine::Tick(0.005);
  EXPECT_EQ(Take(), (V{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneChangeDestroysSceneObjectsButKeepsSurvivors) {
  engine::SceneManager::RegisterScene(0, "Zero", [] { engine::GameObject::Create("zero")->AddComponent<Logger>("zero"); });
  engine::SceneManager::RegisterScene(1, "One", [] { engine::GameObject::Create("one")->AddComponent<Logger>("one"); });
  std::vector<int> loaded;
  auto sub = engine::SceneManager::sceneLoaded().Subscribe([&](int i) { loaded.push_back(i); g_log.push_back("loaded"); });
  engine::SceneManager::LoadScene(0);
  Frames(1);
  auto* keeper = engine::GameObject::Create("keeper");
  keeper->AddComponent<Logger>("keep");
  engine::DontDestroyOnLoad(keeper);
  engine::Handle<engine::GameObject> keep = keeper;
  Take();

  engine::SceneManager::LoadScene(1);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 0) << "applied at the end of the frame";
  engine::Engine::Tick(0.005);
  auto log = Take();
  // The frame's leftover time adds up to one physics step here.
  V expected{"zero.Start", "keep.Start", "zero.FixedUpdate", "keep.FixedUpdate", "zero.Update", "keep.Update", "zero.LateUpdate", "keep.LateUpdate",
             "zero.OnDisable", "zero.OnDestroy", "one.Awake", "one.OnEnable", "loaded"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 1);
  EXPECT_TRUE(keep.IsValid());
  EXPECT_EQ(keep->scene(), -1);
  EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
}

TEST_F(LifecycleTest, DestroyFromInsideCallbacksIsSafe) {
  // Each component destroys its neighbour and itself during Update.
  struct Killer : engine::Component {
    engine::Handle<engine::GameObject> other;
    void Update() override {
      engine::Destroy(other.Get());
      engine::Destroy(gameObject());
      engine::GameObject::Create("born")->AddComponent<Logger>("born");
    }
  };
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  a->AddComponent<Killer>()->other = b;
  b->AddComponent<Killer>()->other = a;
  engine::Handle<engine::GameObject> ha = a, hb = b;
  Frames(1);
  EXPECT_FALSE(ha.IsValid());
  EXPECT_FALSE(hb.IsValid());
  EXPECT_EQ(engine::FindObjectsOfType<Logger>().size(), 1u) << "only a's Update ran: b was already going";
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
  auto* go = engine::GameObject::Create("later");
  engine::Handle<engine::GameObject> h = go;
  engine::Destroy(go, 1.0f);
  Seconds(0.9);
  EXPECT_TRUE(h.IsValid());
  engine::Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_TRUE(h.IsValid()) << "game time is frozen";
  engine::Time::SetTimeScale(1);
  Seconds(0.2);
  EXPECT_FALSE(h.IsValid());
}

TEST_F(LifecycleTest, ChildDestroyedWithParentAndHandlesInvalidated) {
  auto* p = engine::GameObject::Create("p");
  auto* c = engine::GameObject::Create("c", p);
  engine::Handle<Logger> comp = c->AddComponent<Logger>("c");
  engine::Handle<engine::GameObject> hc = c;
  Take();
  engine::Destroy(p);
  Frames(1);
  EXPECT_FALSE(hc.IsValid());
  EXPECT_FALSE(comp.IsValid());
  EXPECT_EQ(Take(), (V{"c.Start", "c.OnDisable", "c.OnDestroy"}));
  // A recycled slot never revives an old handle.
  auto* fresh = engine::GameObject::Create("fresh");
  EXPECT_FALSE(hc.IsValid());
  EXPECT_NE(engine::Handle<engine::GameObject>(fresh), hc);
}

TEST_F(LifecycleTest, TransformHierarchyComposesPoses) {
  auto* p = engine::GameObject::Create("p");
  p->transform().SetPosition({10, 0});
  p->transform().SetLocalRotation(90);
  p->transform().SetLocalScale({2, 2});
  auto* c = engine::GameObject::Create("c", p);
  c->transform().SetLocalPosition({1, 0});
  EXPECT_NEAR(c->transform().position().x, 10, 1e-5);
  EXPECT_NEAR(c->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(c->transform().rotation(), 90, 1e-5);
  // Re-parenting to the root keeps the world pose.
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
  EXPECT_EQ(c->scene(), p->scene());
}

TEST_F(LifecycleTest, FindByTypeSkipsInactiveUnlessAsked) {
  auto* go = engine::GameObject::Create("a");
  go->AddComponent<Logger>("a");
  go->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Logger>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<Logger>(true), nullptr);
}

}  // namespace

namespace {

// Hooks that reshape the hierarchy while it is being destroyed.
struct Reshaper : engine::Component {
  engine::Handle<engine::GameObject> rescueTo;  // OnDisable moves this object there
  bool spawnChild = false;                       // OnDestroy creates a child of the dying object
  engine::Handle<engine::GameObject>* spawned = nullptr;
  void OnDisable() override {
    if (auto* target = rescueTo.Get()) transform().SetParent(&target->transform());
  }
  void OnDestroy() override {
    if (spawnChild) *spawned = engine::GameObject::Create("late", gameObject());
  }
};

TEST_F(LifecycleTest, HierarchyChangesDuringDestructionLeaveNoDanglingLinks) {
  auto* keeper = engine::GameObject::Create("keeper");
  auto* doomed = engine::GameObject::Create("doomed");
  auto* escapee = engine::GameObject::Create("escapee", doomed);
  escapee->AddComponent<Reshaper>()->rescueTo = keeper;
  engine::Handle<engine::GameObject> late;
  auto* spawner = doomed->AddComponent<Reshaper>();
  spawner->spawnChild = true;
  spawner->spawned = &late;
  engine::Handle<engine::GameObject> hEscapee = escapee;

  engine::Destroy(doomed);
  Frames(1);
  // The child that moved out during OnDisable went with its tree (it was in it
  // when Destroy was called), and left the keeper with no link to it.
  EXPECT_FALSE(hEscapee.IsValid());
  EXPECT_EQ(keeper->transform().childCount(), 0);
  // The object created under the dying parent in OnDestroy went with it.
  EXPECT_FALSE(late.IsValid());
  Frames(1);
  EXPECT_EQ(engine::World::Get().objects().size(), 1u);
}

}  // namespace

// The phases visit only components that override the hook, yet in the order
// of walking every object: creation order, then attach order, whatever the
// order of enabling, and with components toggled by an earlier one in the
// same phase run (when later) or skipped (when disabled) at once.
TEST_F(LifecycleTest, PhaseOrderFollowsObjectsWhileComponentsToggleMidPhase) {
  struct Toggler : engine::Component {
    Logger* target = nullptr;
    engine::GameObject* hide = nullptr;
    void Update() override {
      g_log.push_back("t.Update");
      if (target) target->SetEnabled(!target->enabled());
      if (hide) hide->SetActive(!hide->activeSelf());
    }
  };
  struct Silent : engine::Component {};  // no hooks: never listed
  static_assert(engine::GameObject::PhasesOf<Silent>() == 0);
  static_assert(engine::GameObject::PhasesOf<Logger>() == 7);

  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  auto* c = engine::GameObject::Create("c");
  auto* lc = c->AddComponent<Logger>("c");
  auto* t = b->AddComponent<Toggler>();
  auto* la = a->AddComponent<Logger>("a");  // attached last, runs first: its object is older
  a->AddComponent<Silent>();
  auto* child = engine::GameObject::Create("d", b);
  child->AddComponent<Logger>("d");
  Frames(1);
  Take();

  // b's Toggler disables a (already run) and c (not yet run this phase).
  la->SetEnabled(false);
  la->SetEnabled(true);
  Take();
  t->target = lc;
  engine::Engine::Tick(0.0001);
  EXPECT_EQ(Take(), (V{"a.Update", "t.Update", "c.OnDisable", "d.Update", "a.LateUpdate", "d.LateUpdate"}));
  // Re-enabled mid-phase, later in order: runs in that same phase.
  engine::Engine::Tick(0.0001);
  EXPECT_EQ(Take(), (V{"a.Update", "t.Update", "c.OnEnable", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate",
                       "d.LateUpdate"}));

  // Deactivating the parent hides the child at once (cached activity refreshed).
  t->target = nullptr;
  t->hide = b;
  ASSERT_TRUE(child->activeInHierarchy());
  engine::Engine::Tick(0.0001);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(Take(), (V{"a.Update", "t.Update", "d.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
  b->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  child->transform().SetParent(&c->transform());
  c->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy()) << "re-parenting refreshes the cache too";
}
