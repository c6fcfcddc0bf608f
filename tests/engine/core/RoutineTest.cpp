// Routines under time scales, real-time waits, frames, conditions, nesting and
// ownership.
#include <vector>

#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace {

struct Host : engine::Component {};

class RoutineTest : public bqtest::EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    host = engine::GameObject::Create("host")->AddComponent<Host>();
  }
};

// The count rises only after the wait, so zero hits means the routine is still suspended or was
// stopped.
engine::Routine AfterScaled(float s, int* hits) {
  co_await engine::WaitSeconds(s);
  ++*hits;
}
engine::Routine AfterReal(float s, int* hits) {
  co_await engine::WaitSecondsRealtime(s);
  ++*hits;
}

struct ScaleCase {
  float timeScale;
  double realSeconds;  // real time run after the start
  int scaledHits, realHits;
};

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealWaitsIgnoreIt) {
  // The wait is measured in game time: at scale 0.8, 1.05 s of real time gives 0.84 s, too short,
  // while 1.30 s gives 1.04 s.
  const ScaleCase cases[] = {
      {1.0f, 0.95, 0, 0}, {1.0f, 1.05, 1, 1},  // a 1 s wait
      {0.8f, 1.05, 0, 1}, {0.8f, 1.30, 1, 1},  // 0.8: needs 1.25 s real
      {0.0f, 10.0, 0, 1},                       // 0: never, until the scale returns
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " after " << c.realSeconds << " s");
    // A row must not inherit routines or a time scale from the row before, so each one resets the
    // engine and makes its own host.
    engine::Engine::ResetForTests();
    host = engine::GameObject::Create("host")->AddComponent<Host>();
    int scaled = 0, real = 0;
    engine::Time::SetTimeScale(c.timeScale);
    host->StartCoroutine(AfterScaled(1.0f, &scaled));
    host->StartCoroutine(AfterReal(1.0f, &real));
    Seconds(c.realSeconds);
    EXPECT_EQ(scaled, c.scaledHits);
    EXPECT_EQ(real, c.realHits);
  }
}

TEST_F(RoutineTest, DelayStartedBeforePauseRunsOnlyAfterResume) {
  int hits = 0;
  host->StartCoroutine(AfterScaled(0.5f, &hits));
  // Half of the 0.5 s wait passes here. The 3 s at scale 0 add nothing, and the last 0.3 s bring
  // game time to 0.55 s.
  Seconds(0.25);
  engine::Time::SetTimeScale(0);
  Seconds(3);
  EXPECT_EQ(hits, 0);
  engine::Time::SetTimeScale(1);
  Seconds(0.3);
  EXPECT_EQ(hits, 1);
}

engine::Routine Steps(std::vector<int>* out) {
  out->push_back(0);  // runs at once, up to the first wait
  co_await engine::NextFrame();
  out->push_back(1);
  // Reached during the first tick, so the wait ends in the fourth: the frame that starts it does
  // not count.
  co_await engine::WaitFrames(3);
  out->push_back(2);
  co_await engine::WaitFixedUpdate();
  out->push_back(3);
}

TEST_F(RoutineTest, FrameAndStepWaitsCountPrecisely) {
  std::vector<int> seen;
  host->StartCoroutine(Steps(&seen));
  EXPECT_EQ(seen, (std::vector<int>{0}));
  engine::Engine::Tick(0.001);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  engine::Engine::Tick(0.001);
  engine::Engine::Tick(0.001);
  EXPECT_EQ(seen.size(), 2u);
  engine::Engine::Tick(0.001);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  engine::Engine::Tick(0.001);  // no physics step in such a short frame
  EXPECT_EQ(seen.size(), 3u);
  // The five ticks so far add up to only 0.005 s, so this is the first frame long enough for a
  // 1/50 s physics step.
  engine::Engine::Tick(0.02);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

engine::Routine Child(std::vector<int>* out) {
  out->push_back(10);
  co_await engine::WaitFrames(2);
  out->push_back(11);
}
engine::Routine Parent(std::vector<int>* out) {
  out->push_back(1);
  // The child runs at once up to its own first wait, so 1 and 10 are both there when
  // StartCoroutine returns. The parent resumes in the frame where the child ends, putting 2 right
  // after 11.
  co_await Child(out);
  out->push_back(2);
  // The list holds four entries here (1, 10, 11, 2), so the condition stays false until the test
  // pushes 99 as the fifth.
  co_await engine::WaitUntil([out] { return out->size() >= 5; });
  out->push_back(3);
}

TEST_F(RoutineTest, NestedRoutineAndConditionWaits) {
  std::vector<int> seen;
  host->StartCoroutine(Parent(&seen));
  EXPECT_EQ(seen, (std::vector<int>{1, 10}));
  Frames(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 11, 2}));
  seen.push_back(99);
  Frames(1);
  EXPECT_EQ(seen.back(), 3);
}

engine::Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame();
  }
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectNotWithTheComponent) {
  int ticks = 0;
  host->StartCoroutine(Forever(&ticks));
  Frames(3);
  // One pass inside StartCoroutine, then one for each of the three frames.
  EXPECT_EQ(ticks, 4);
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(ticks, 6) << "a disabled component's routines go on";
  host->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 6) << "deactivation stops them";
  host->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(ticks, 6) << "and they do not come back";
  host->StartCoroutine(Forever(&ticks));
  engine::Destroy(host->gameObject());
  Frames(2);
  // The new routine made its first pass inside StartCoroutine; its object was destroyed before a
  // frame could resume it.
  EXPECT_EQ(ticks, 7);
  EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, LongerLivedOwnerOutlivesTheObjectThatAsked) {
  auto* keeper = engine::GameObject::Create("keeper")->AddComponent<Host>();
  int hits = 0;
  // The routine belongs to keeper, so destroying host, which merely stands for the requester, must
  // not stop it.
  keeper->StartCoroutine(AfterScaled(0.5f, &hits));
  engine::Destroy(host->gameObject());
  Seconds(0.6);
  EXPECT_EQ(hits, 1);
  int global = 0;
  engine::Routines::StartGlobal(AfterReal(0.1f, &global));
  Seconds(0.2);
  EXPECT_EQ(global, 1);
}

TEST_F(RoutineTest, StartingOnInactiveObjectDoesNothing) {
  int hits = 0;
  host->gameObject()->SetActive(false);
  // With a zero wait the routine would soon finish if it had started, so a count of zero shows
  // that it never did.
  auto h = host->StartCoroutine(AfterScaled(0, &hits));
  EXPECT_FALSE(h.IsRunning());
  Frames(2);
  EXPECT_EQ(hits, 0);
}

engine::Routine Thrower(int* after) {
  // Waiting first makes the throw happen while a frame resumes the routine, not inside
  // StartCoroutine.
  co_await engine::NextFrame();
  throw std::runtime_error("boom");
  ++*after;
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  int after = 0, other = 0;
  host->StartCoroutine(Thrower(&after));
  host->StartCoroutine(AfterScaled(0.05f, &other));
  Frames(6);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

}  // namespace
