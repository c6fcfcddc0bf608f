// ballquest: the game's executable. Parses the command line, opens the data
// dir and the store, then runs the frame loop in a window or headless.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/Options.h"
#include "app/StoreCommand.h"
#include "core/GameBootstrap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdl/SdlBackend.h"

namespace {

int Fail(const std::string& message, int code) {
  std::cerr << "ballquest: " << message << '\n';
  return code;
}

std::string DefaultDataDir() {
  char* p = SDL_GetPrefPath("Zentrofa", "BallQuest");
  if (!p) return "ballquest-data";
  std::string dir = p;
  SDL_free(p);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

extern "C" void OnSignal(int) { engine::Engine::RequestQuit(); }

}  // namespace

int main(int argc, char** argv) {
  engine::Paths::SetExecutable(argv[0]);
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) return Fail(error + " (see --help)", 2);
  if (options->mode == app::Options::Mode::Help) {
    std::cout << app::Usage();
    return 0;
  }
  if (options->mode == app::Options::Mode::Version) {
    std::cout << "ballquest " << BQ_VERSION << '\n';
    return 0;
  }
  if (options->mode == app::Options::Mode::Store && !app::ValidateStoreArgs(options->storeArgs, error))
    return Fail(error + " (see --help)", 2);

  std::string dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
  if (!engine::Paths::SetDataDir(dataDir, error)) return Fail(error, 3);
  if (!engine::PlayerPrefs::Open(engine::Paths::DataDir(), error)) return Fail(error, 3);

  if (options->mode == app::Options::Mode::Store)
    return app::RunStoreCommand(engine::PlayerPrefs::Store(), options->storeArgs);

  engine::Log::SetFile(engine::Paths::Data("ballquest.log"));
  if (options->verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
  if (!engine::GameClock::ApplyEnvironment(error)) return Fail(error, 2);
  if (options->now) engine::GameClock::SetDeviceTime(*engine::DateTime::ParseIso(*options->now));
  engine::Random::InitState(options->seed.value_or(options->headless ? 1 : static_cast<unsigned long long>(SDL_GetPerformanceCounter())));
  engine::GameClock::OnApplicationStart();
  auto pauseSub = engine::Engine::applicationPaused().Subscribe([](bool paused) {
    engine::GameClock::OnApplicationPause(paused);
    if (paused) engine::PlayerPrefs::Save();
  });
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  std::unique_ptr<engine::Backend> backend;
  if (options->headless)
    backend = std::make_unique<engine::HeadlessBackend>();
  else
    backend = std::make_unique<engine::SdlBackend>();
  if (!backend->Init(error)) return Fail(error, 4);

  game::RegisterGame();
  engine::SceneManager::LoadScene(0);
  engine::SceneManager::ProcessPendingLoads();
  engine::Log::Info("started; data dir ", engine::Paths::DataDir());
  engine::RunLoop(*backend, options->frames);

  engine::Engine::Quit();
  engine::GameClock::OnApplicationQuit();
  engine::PlayerPrefs::Save();
  backend->Shutdown();
  return 0;
}
