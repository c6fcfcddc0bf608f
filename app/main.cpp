// ballquest: the game's executable. Parses the command line, opens the data
// dir and the store, then runs the frame loop in a window or headless.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/Options.h"
#include "app/StoreCommand.h"
#include "app/run/AdNetworkChoice.h"
#include "app/run/Automation.h"
#include "app/GameBootstrap.h"
#include "app/run/InputRecorder.h"
#include "app/run/LevelRunner.h"
#include "core/SaveFailureNotice.h"
#include "ZentrofaFoundation/CrashReporter.h"
#include "services/ServicesStartup.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "art/DemoScene.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdl/SdlBackend.h"
#include "ui/BoxGallery.h"
#include "ui/SceneControllers.h"
#include "ui/UiBootstrap.h"

namespace {

int Fail(const std::string& message, int code) {
  std::cerr << "ballquest: " << message << '\n';
  return code;
}

std::string DefaultDataDir() {
  std::string dir = engine::SdlBackend::PrefPath("Zentrofa", "BallQuest");
  return dir.empty() ? "ballquest-data" : dir;
}

extern "C" void OnSignal(int) {
  engine::Engine::RequestQuit();
  engine::Http::CancelAll();  // a lock-free flag: safe here
}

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
  if (!engine::KeyValueStore::FaultPlanFromEnvironment(error)) return Fail(error, 2);
  bool storeCommand = options->mode == app::Options::Mode::Store;
  if (!storeCommand && !engine::GameClock::ApplyEnvironment(error)) return Fail(error, 2);

  // A level chosen on the command line and the start scene are checked before
  // the data dir is touched, so a refused run writes nothing at all.
  bool levelRun = !options->levelKind.empty();
  if (!storeCommand) {
    game::RegisterGame();
    game::DemoScene::Register();
  }
  if (levelRun) {
    game::LevelRunOptions run;
    run.kind = options->levelKind == "bonus" ? game::LevelRunOptions::Kind::Bonus
               : options->levelKind == "noel" ? game::LevelRunOptions::Kind::Noel
               : options->levelKind == "file" ? game::LevelRunOptions::Kind::File
                                               : game::LevelRunOptions::Kind::Main;
    run.number = options->levelNumber;
    run.file = options->levelFile;
    // A replay is the recorded input played as a script; the window runs it at normal speed.
    run.inputPath = options->replay.empty() ? options->inputScript : options->replay;
    run.maxSeconds = options->maxSeconds.value_or(120);
    // Headless, the report goes to standard output unless a file is named.
    run.reportPath = options->report.empty() && options->headless ? "-" : options->report;
    run.recordPath = options->record;
    if (!game::LevelRunner::Prepare(run, error)) return Fail(error, 5);
  }
  int startScene = levelRun ? 2 : 0;
  if (options->scene == "demo") startScene = game::DemoScene::BUILD_INDEX;
  else if (!options->scene.empty()) startScene = *app::AutomationScript::SceneIndex(app::SceneArgument(options->scene));
  // --- UI: the boxes, a box shown alone (--box), a UI script (--script), the network switch ---
  if (!storeCommand) game::RegisterUi();
  if (options->offline) engine::Http::SetReachable(false);
  if (!options->box.empty()) {
    startScene = game::UiStage::BUILD_INDEX;
    if (options->frames < 0 && !options->screenshot.empty()) options->frames = 45;  // the 0.5 s appear has settled
  }
  std::optional<app::AutomationScript> uiScript;
  if (!options->script.empty()) {
    uiScript = app::AutomationScript::Load(options->script, error);
    if (!uiScript) return Fail(error, 5);
    startScene = uiScript->startScene;
  }
  // --- Ads: the network behind rewarded video (--ads, then a UI script's "ads") ---
  auto ads = app::AdNetworkChoice::Default(options->headless || !options->screenshot.empty() || uiScript.has_value());
  if (!options->ads.empty()) {
    auto chosen = app::AdNetworkChoice::FromOption(options->ads, error);
    if (!chosen) return Fail("--ads: " + error, 5);
    ads = *chosen;
  }
  if (uiScript && !uiScript->ads.is_null()) ads = *app::AdNetworkChoice::FromJson(uiScript->ads, error);
  ads.Install();
  // --- end UI ---
  if (!storeCommand && !engine::SceneManager::HasScene(startScene))
    return Fail("there is no scene " + options->scene + " (see --help)", 2);

  std::string dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
  if (!engine::Paths::SetDataDir(dataDir, error)) return Fail(error, 3);
  if (!engine::PlayerPrefs::Open(engine::Paths::DataDir(), error)) return Fail(error, 3);
  // Playing on a store that cannot take a write would lose everything won; say so now.
  bool readsOnly = storeCommand && (options->storeArgs[0] == "dump" || options->storeArgs[0] == "get");
  if (!readsOnly && !engine::PlayerPrefs::Store().CheckWritable(error))
    return Fail("store '" + engine::PlayerPrefs::Store().path() + "' cannot be written: " + error, 3);

  if (storeCommand) return app::RunStoreCommand(engine::PlayerPrefs::Store(), options->storeArgs);

  engine::Log::SetFile(engine::Paths::Data("ballquest.log"));
  ZentrofaFoundation::CrashReporter::InstallHandlers();
  if (options->verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
  if (options->now) engine::GameClock::SetDeviceTime(*engine::DateTime::ParseIso(*options->now));
  engine::Random::InitState(options->seed.value_or(options->headless ? 1 : engine::SdlBackend::PerformanceCounter()));
  engine::GameClock::OnApplicationStart();
  auto pauseSub = engine::Engine::applicationPaused().Subscribe([](bool paused) {
    engine::GameClock::OnApplicationPause(paused);
    if (paused) engine::PlayerPrefs::Save();
  });
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // The window (or offscreen target) and audio open only once the command line,
  // the level and the scene are known to be good.
  std::unique_ptr<engine::Backend> backend;
  engine::HeadlessBackend* offscreen = nullptr;
  if (!options->screenshot.empty() || (uiScript && uiScript->NeedsPictures())) {
    // A screenshot is drawn by the software renderer in memory: no display needed.
    auto h = std::make_unique<engine::HeadlessBackend>();
    h->SetOffscreen(options->shotWidth, options->shotHeight);
    offscreen = h.get();
    backend = std::move(h);
    // A level's picture is taken where the play stands after --max-seconds
    // (or the frames asked for, whichever comes first); anything else after 30 frames.
    if (options->frames < 0 && !(levelRun && options->maxSeconds)) options->frames = 30;
  } else if (options->headless)
    backend = std::make_unique<engine::HeadlessBackend>();
  else
    backend = std::make_unique<engine::SdlBackend>();
  if (!backend->Init(error)) return Fail(error, 4);
  // No sound headless or for a screenshot; a machine without a working audio
  // device plays silently.
  engine::AudioManager::Init(!options->headless && options->screenshot.empty());

  if (uiScript)
    app::Automation::Begin(*uiScript, [offscreen](const std::string& path, std::string& e) {
      return offscreen && offscreen->SaveScreenshot(path, e);
    });
  if (!options->headless) game::SaveFailureNotice::Install();
  engine::SceneManager::LoadScene(startScene);
  engine::SceneManager::ProcessPendingLoads();
  game::StartUi();
  game::StartServices();
  engine::Log::Info("started; data dir ", engine::Paths::DataDir());
  int exitCode = 0;
  auto outputFailed = [&](const std::string& why) {
    std::cerr << "ballquest: " << why << '\n';
    exitCode = 6;
  };
  if (!options->box.empty() && !game::BoxGallery::Open(options->box, engine::Json::object(), error)) {
    std::cerr << "ballquest: " << error << '\n';
    engine::Engine::Quit();
    backend->Shutdown();
    return 2;
  }
  if (uiScript) {
    auto report = app::Automation::Run();
    std::string reportPath = options->report.empty() ? "-" : options->report;
    if (reportPath == "-") std::cout << report.dump(2) << std::endl;
    else if (!engine::JsonUtil::WriteFile(reportPath, report, error)) outputFailed(error);
    if (!app::Automation::Passed()) {
      std::cerr << "ballquest: " << app::Automation::Failure() << '\n';
      exitCode = app::Automation::EXIT_FAILED;
    }
  } else if (levelRun && options->headless) {
    auto report = game::LevelRunner::RunHeadless(options->frames);
    if (!game::LevelRunner::WriteReport(report, error)) outputFailed(error);
  } else {
    engine::RunLoop(*backend, options->frames);
    if (levelRun && !options->report.empty() && !game::LevelRunner::WriteReport(game::LevelRunner::Report(), error))
      outputFailed(error);
  }
  if (game::InputRecorder::Active() && !game::InputRecorder::Save(error)) outputFailed(error);
  if (offscreen && !options->screenshot.empty() && !offscreen->SaveScreenshot(options->screenshot, error))
    outputFailed(error);
  // Requests still in flight (a stalled server) are cut off, not waited for;
  // their threads end within a moment, before the libraries they use shut down.
  engine::Http::CancelAll();
  engine::Http::WaitForBackground(2.0);
  engine::Engine::Quit();
  engine::GameClock::OnApplicationQuit();
  engine::PlayerPrefs::Save();
  engine::AudioManager::Shutdown();
  backend->Shutdown();
  // The play went on, but what it won was not kept: that must not end as a success.
  if (engine::PlayerPrefs::WriteFailed()) {
    std::cerr << "ballquest: progress was not saved: " << engine::PlayerPrefs::WriteFailure() << '\n';
    return 3;
  }
  return exitCode;
}
