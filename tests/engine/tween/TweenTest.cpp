// Tweens driven by the real frame loop: values at known times, loops,
// sequences, kill by target and link, scaled versus real time.
#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class TweenTest : public bqtest::EngineTest {
 protected:
  float value = 0;
  Tween FloatTween(float end, float duration) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

// Hand-computed values of each ease family at t = 0.5 (and endpoints).
struct EaseCase { Ease ease; float half; };
const EaseCase EASES[] = {
    {Ease::Linear, 0.5f},          {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},      {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},       {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},       {Ease::OutElastic, 1.015625f}, {Ease::InElastic, -0.015625f},
    {Ease::OutBounce, 0.765625f},  {Ease::InBounce, 0.234375f}, {Ease::InOutBounce, 0.5f},
    {Ease::InQuart, 0.0625f},      {Ease::OutExpo, 0.96875f},   {Ease::InCirc, 0.1339746f},
};

TEST_F(TweenTest, EachEaseFamilyHitsKnownValuesThroughTheFrameLoop) {
  for (const EaseCase& c : EASES) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);

    // 0 -> 10 over 1 s: after 30 frames of 1/60 s the value is 10 * ease(0.5).
    value = 0;
    FloatTween(10.f, 1.f).SetEase(c.ease);
    Frames(30);
    EXPECT_NEAR(value, 10 * c.half, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 10.f);
    Ease parsed;
    ASSERT_TRUE(ParseEase(EaseName(c.ease), parsed));
    EXPECT_EQ(parsed, c.ease);
  }
  EXPECT_EQ(Tween::ActiveCount(), 0);  // finished tweens are gone
}

TEST_F(TweenTest, DelayLoopsAndCallbacks) {
  struct Case { const char* name; int loops; LoopType type; std::vector<float> at; };  // value every 0.25 s
  const Case cases[] = {
      {"restart", 2, LoopType::Restart, {0, 5, 0, 5, 10}},     // second loop starts over from 0
      {"yoyo", 2, LoopType::Yoyo, {0, 5, 10, 5, 0}},           // comes back
      {"incremental", 2, LoopType::Incremental, {0, 5, 10, 15, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0;
    int steps = 0, completes = 0;
    Tween t = FloatTween(10.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    EXPECT_NEAR(t.Duration(), 1.25f, 1e-6f);
    Frames(14);  // within the delay: untouched
    EXPECT_EQ(value, 0.f);
    Frames(1);
    for (size_t i = 1; i < c.at.size(); ++i) {
      Frames(15);
      EXPECT_NEAR(value, c.at[i], 1e-3f) << "at " << 0.25 * static_cast<double>(i + 1) << " s";
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, InfiniteYoyoKeepsGoingUntilKilled) {
  Tween t = FloatTween(1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  EXPECT_EQ(t.Duration(), -1.f);
  Frames(60 * 10 + 15);  // 10.25 s: 20 loops done, a quarter second into the 21st (forward)
  EXPECT_NEAR(value, 0.5f, 1e-2f);
  EXPECT_EQ(t.CompletedLoops(), 20);
  t.Complete();  // an endless tween cannot be completed
  EXPECT_TRUE(t.IsPlaying());
  t.Kill();
  float frozen = value;
  Frames(10);
  EXPECT_EQ(value, frozen);
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroAndRealTimeOnesPlay) {
  float scaled = 0, real = 0;
  Tween::Float(0, 1, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tween::Float(0, 1, 1.f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_NEAR(real, 0.5f, 1e-3f);
  Time::SetTimeScale(0.5f);
  Frames(30);  // scaled gains a quarter second, real another half
  EXPECT_NEAR(scaled, 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(real, 1.f);
}

TEST_F(TweenTest, SequenceAppendJoinInsertCallbacksAndIntervals) {
  GameObject* go = GameObject::Create("panel");
  Transform& tr = go->transform();
  std::vector<std::string> log;
  Sequence s = Sequence::Create();
  s.Append(Tween::LocalMoveX(tr, 10, 0.5f).SetEase(Ease::Linear))
      .Join(Tween::Scale(tr, 2.f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("moved x=" + std::to_string(static_cast<int>(tr.localPosition().x))); })
      .AppendInterval(0.25f)
      .Append(Tween::LocalMoveY(tr, 4, 0.25f).SetEase(Ease::Linear))
      .Insert(0.25f, Tween::LocalRotate(tr, 90, 0.25f).SetEase(Ease::Linear))
      .OnComplete([&] { log.push_back("done"); });
  EXPECT_NEAR(s.Duration(), 1.0f, 1e-6f);

  Frames(15);  // 0.25 s: halfway along x and scale, rotation not begun
  EXPECT_NEAR(tr.localPosition().x, 5, 1e-3f);
  EXPECT_NEAR(tr.localScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(tr.localRotation(), 0, 1e-3f);
  Frames(15);  // 0.5 s: x and rotation done, the callback ran once
  EXPECT_NEAR(tr.localRotation(), 90, 1e-3f);
  EXPECT_EQ(log, std::vector<std::string>{"moved x=10"});
  Frames(15);  // 0.75 s: the interval, nothing moves
  EXPECT_NEAR(tr.localPosition().y, 0, 1e-3f);
  Frames(15);
  EXPECT_NEAR(tr.localPosition().y, 4, 1e-3f);
  EXPECT_EQ(log, (std::vector<std::string>{"moved x=10", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayChildrenAndCallbacks) {
  // A 0.5 s timeline with a callback at its end, three loops. The callback fires
  // whenever the playhead reaches it, so a yoyo's backward loop does not repeat it.
  struct Case { LoopType type; float inSecondLoop; int calls; };
  for (Case c : {Case{LoopType::Restart, 3, 3}, Case{LoopType::Yoyo, 7, 2}}) {
    value = 0;
    int calls = 0;
    Sequence s = Sequence::Create();
    s.Append(FloatTween(10, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(3, c.type);
    Frames(24);  // 0.4 s
    EXPECT_NEAR(value, 8, 1e-3f);
    Frames(15);  // 0.65 s: up again from 0, or on the way back
    EXPECT_NEAR(value, c.inSecondLoop, 1e-3f);
    Frames(51);  // 1.5 s: both end forward
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tween::LocalMoveX(a->transform(), 10, 1);
  Tween::Scale(a->transform(), 3.f, 1);
  Tween::LocalMoveX(b->transform(), 10, 1);
  Frames(6);
  EXPECT_TRUE(Tween::IsTweening(&a->transform()));
  EXPECT_EQ(Tween::KillTweensOf(&a->transform()), 2);
  EXPECT_FALSE(Tween::IsTweening(&a->transform()));
  float ax = a->transform().localPosition().x;
  Frames(6);
  EXPECT_EQ(a->transform().localPosition().x, ax);
  EXPECT_GT(b->transform().localPosition().x, ax);

  // Kill with complete jumps to the end and reports completion.
  bool completed = false;
  Tween::LocalMoveY(b->transform(), 7, 1).OnComplete([&] { completed = true; });
  Tween::KillTweensOf(&b->transform(), true);
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 7);
  EXPECT_FLOAT_EQ(b->transform().localPosition().x, 10);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensWithoutTouchingThem) {
  // Under ASan a write through the dead transform would be caught here.
  GameObject* go = GameObject::Create("coin");
  int updates = 0, completes = 0;
  Tween t = Tween::Move(go->transform(), {5, 5}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Sequence s = Sequence::Create();
  s.Append(Tween::Rotate(go->transform(), 180, 0.5f)).AppendInterval(1);
  Frames(3);
  Destroy(go);
  int before = updates;
  Frames(120);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);

  // A generic tween linked to a component's object dies with it too.
  GameObject* holder = GameObject::Create("holder");
  float v = 0;
  Tween g = Tween::Float(0, 1, 1, [&](float x) { v = x; }).SetLink(holder);
  Destroy(holder);
  Frames(2);
  EXPECT_EQ(v, 0.f);
  EXPECT_FALSE(g.IsActive());
}

TEST_F(TweenTest, FromRelativeDelayedCallAndRestart) {
  GameObject* go = GameObject::Create("popup");
  Transform& tr = go->transform();
  Tween::Scale(tr, 0.f, 0.5f).From().SetEase(Ease::Linear);  // pops in from nothing
  EXPECT_EQ(tr.localScale().x, 0.f);
  Frames(15);
  EXPECT_NEAR(tr.localScale().x, 0.5f, 1e-3f);

  tr.SetLocalPosition({2, 0});
  Tween::LocalMoveX(tr, 3, 0.5f).SetRelative().SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(tr.localPosition().x, 5, 1e-3f);

  int called = 0;
  Tween::DelayedCall(0.5f, [&] { ++called; });
  Frames(29);
  EXPECT_EQ(called, 0);
  Frames(1);
  EXPECT_EQ(called, 1);

  value = 0;
  Tween kept = FloatTween(1, 0.25f).SetEase(Ease::Linear).SetAutoKill(false);
  Frames(30);
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_TRUE(kept.IsActive());
  kept.Restart();
  EXPECT_EQ(value, 0.f);
  Frames(8);
  EXPECT_NEAR(value, 0.5f, 0.05f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensAndResetClearsEverything) {
  int chained = 0;
  FloatTween(1, 0.1f).OnComplete([&] {
    Tween::Float(0, 1, 0.1f, [&](float) {}).OnComplete([&] { ++chained; });
    Tween::KillAll();  // also kills the tween just made: it has not run yet
  });
  Frames(30);
  EXPECT_EQ(chained, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);

  FloatTween(1, 10).SetLoops(-1);
  EXPECT_EQ(Tween::ActiveCount(), 1);
  Engine::ResetForTests();
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
