/*
 * Advances the game one frame at a time: Tick updates the clocks, runs as many fixed steps as the
 * accumulated game time allows, then updates, routines, late updates, scene loads and rendering.
 * Destroys are flushed between phases, so removals requested in one are handled before the next.
 * RunLoop feeds Tick with a backend's real time, RunFrames with a constant one; both stop on the
 * quit flag, while Quit does the actual teardown.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Index loop: a subsystem may register another during the call, and copying
// the list would allocate every frame.
template <typename F> void EachSubsystem(F&& f) {
  const auto& subs = World::Get().subsystems();
  for (size_t i = 0; i < subs.size(); ++i) f(subs[i]);
}

double g_accumulator = 0;
int g_maxSteps = 8;
std::atomic<bool> g_quit{false};
bool g_quitSent = false;
}  // namespace

void Engine::Tick(double realDt) {
  World& w = World::Get();
  realDt = std::max(0.0, realDt);
  Time::frameCount_++;
  Time::unscaledDeltaTime_ = static_cast<float>(realDt);
  Time::unscaledTime_ += realDt;
  // The clamp comes before the scaling, so a long stall advances game time by at most
  // maximumDeltaTime_ times timeScale_; unscaled time keeps the full delta.
  double scaled = std::min(realDt, static_cast<double>(Time::maximumDeltaTime_)) * Time::timeScale_;
  Time::deltaTime_ = static_cast<float>(scaled);
  Time::time_ += scaled;

  EachSubsystem([](Subsystem* s) { s->OnBeginFrame(); });
  w.RunStarts();
  w.FlushDestroys();

  g_accumulator += scaled;
  const double step = Time::fixedDeltaTime_;
  int steps = 0;
  // The tolerance lets a step run when rounding leaves the sum just short of it. With a 0.02 step,
  // 0.05 accumulated runs two steps and leaves 0.01 for the next frame.
  while (step > 0 && g_accumulator >= step - 1e-9) {
    if (steps == g_maxSteps) {
      g_accumulator = 0;  // too far behind: drop the backlog rather than spiral
      break;
    }
    g_accumulator -= step;
    ++steps;
    Time::inFixed_ = true;
    Time::fixedStepCount_++;
    Time::fixedTime_ += step;
    EachSubsystem([](Subsystem* s) { s->OnBeforeFixedStep(); });
    w.RunFixedUpdate();
    EachSubsystem([](Subsystem* s) { s->OnFixedStep(); });
    Routines::TickFixed();
    Time::inFixed_ = false;
    w.FlushDestroys();
    w.RunStarts();
  }
  w.RunStarts();
  w.RunUpdate();
  w.FlushDestroys();
  Routines::TickFrame();
  w.FlushDestroys();
  w.RunLateUpdate();
  w.FlushDestroys();

  SceneManager::ProcessPendingLoads();

  float alpha = InterpolationFactor();
  EachSubsystem([alpha](Subsystem* s) { s->OnRender(alpha); });
}

void Engine::RunFrames(int frames) {
  int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  for (int i = 0; i < frames && !QuitRequested(); ++i) Tick(1.0 / fps);
}

void Engine::SetMaxStepsPerFrame(int n) { g_maxSteps = std::max(1, n); }

float Engine::InterpolationFactor() {
  double step = Time::fixedDeltaTime();
  // A remainder of 0.01 in a 0.02 step gives 0.5. The clamp covers the slightly negative remainder
  // the step tolerance can leave.
  return step > 0 ? static_cast<float>(std::clamp(g_accumulator / step, 0.0, 1.0)) : 0.f;
}

void Engine::Pause(bool paused) {
  applicationPaused().Invoke(paused);
  World::Get().BroadcastApplicationPause(paused);
}

Event<bool>& Engine::applicationPaused() {
  static Event<bool> e;
  return e;
}

void Engine::Quit() {
  if (g_quitSent) return;
  // Set before the broadcast, so a Quit call from inside a hook returns at once.
  g_quitSent = true;
  World::Get().BroadcastApplicationQuit();
  World::Get().DestroyAll();
  Routines::StopAll();
  EachSubsystem([](Subsystem* s) { s->OnShutdown(); });
}

bool Engine::QuitRequested() { return g_quit.load(); }
void Engine::RequestQuit() { g_quit.store(true); }

void Engine::ResetForTests() {
  World::Get().DestroyAll();
  Routines::StopAll();
  EachSubsystem([](Subsystem* s) { s->OnReset(); });
  SceneManager::Reset();
  World::Get().SetActiveScene(0);
  Time::Reset();
  Time::SetFixedDeltaTime(0.02f);
  Time::SetTargetFrameRate(60);
  g_accumulator = 0;
  g_maxSteps = 8;
  g_quit = false;
  g_quitSent = false;
}

}  // namespace engine

#include "engine/core/Backend.h"

namespace engine {

long RunLoop(Backend& backend, long maxFrames) {
  long frames = 0;
  while ((maxFrames < 0 || frames < maxFrames) && !Engine::QuitRequested()) {
    // A quit from the platform ends the loop before the tick, so that pass is not counted.
    if (!backend.PumpEvents()) break;
    Engine::Tick(backend.FrameDelta());
    backend.EndFrame();
    ++frames;
  }
  return frames;
}

}  // namespace engine
