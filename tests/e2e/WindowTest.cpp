// The real window under a virtual display (Xvfb): it opens, draws, takes
// keyboard and mouse events pushed through SDL to a button, remembers its size
// and closes cleanly; pushed keys play a level (a rebound jump key among them);
// and the executable's offscreen screenshot.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ZentrofaFoundation/Ads/AdsMediationController.h"
#include "ZentrofaFoundation/Ads/LocalAdNetwork.h"
#include "ZentrofaFoundation/ZTFMainThreadDispatcher.h"
#include "app/GameBootstrap.h"
#include "core/GameData.h"
#include "engine/core/SceneManager.h"
#include "ui/UiBootstrap.h"
#include "ui/ads/VideoAdOverlay.h"
#include "ui/home/KeyBindings.h"
#include "engine/input/InputActions.h"
#include "level/Attempt.h"
#include "play/CharacterController2D.h"
#include "play/PlayerMovement.h"

namespace {

using namespace engine;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs the given tests of this program again under xvfb-run (the display only
// lives as long as that child). The X client libraries and the GL driver keep
// allocations until exit by design, so leak checking is off for this child
// under the sanitizers; every other test keeps it.
int UnderXvfb(const std::string& filter) {
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string asanOptions = std::string(asan ? asan : "") + ":detect_leaks=0";
  std::string cmd = "BQ_UNDER_XVFB=1 ASAN_OPTIONS=" + Quote(asanOptions) + " xvfb-run -a -s '-screen 0 1600x1000x24' " + Quote(self) +
                    " --gtest_filter=" + filter + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

TEST(WindowTest, UnderAVirtualDisplay) {
  if (std::getenv("BQ_UNDER_XVFB")) GTEST_SKIP() << "already the child";
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (tools/deps.sh installs it)";
  EXPECT_EQ(UnderXvfb("WindowDisplayTest.*"), 0) << "run with BQ_UNDER_XVFB=1 under xvfb-run for details";
}

class WindowDisplayTest : public bqtest::EngineTest {
 protected:
  void SetUp() override {
    if (!std::getenv("BQ_UNDER_XVFB")) GTEST_SKIP() << "runs under xvfb-run from WindowTest";
    EngineTest::SetUp();
  }
};

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.which = 0;
  SDL_PushEvent(&e);
}

void PushKey(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

TEST_F(WindowDisplayTest, OpensTakesPushedEventsAndClosesCleanly) {
  PlayerPrefs::SetInt(SdlBackend::KEY_WIDTH, 960);
  PlayerPrefs::SetInt(SdlBackend::KEY_HEIGHT, 540);
  SdlBackend window;
  std::string error;
  ASSERT_TRUE(window.Init(error)) << error;
  int w = 0, h = 0;
  SDL_GetWindowSize(window.window(), &w, &h);
  EXPECT_EQ(w, 960) << "the stored size is used";
  EXPECT_EQ(Screen::width(), 960);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* bo = GameObject::Create("Button", canvas);
  bo->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
  bo->AddComponent<Image>("ui_button");
  auto* button = bo->AddComponent<Button>();
  button->shortcut = KeyCode::Return;
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });

  EXPECT_EQ(RunLoop(window, 3), 3);
  PushMouse(SDL_MOUSEBUTTONDOWN, 480, 270);
  PushMouse(SDL_MOUSEBUTTONUP, 480, 270);
  RunLoop(window, 2);
  EXPECT_EQ(clicks, 1) << "a pushed mouse click reaches the button";
  PushMouse(SDL_MOUSEBUTTONDOWN, 20, 20);
  PushMouse(SDL_MOUSEBUTTONUP, 20, 20);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
  RunLoop(window, 2);
  EXPECT_EQ(clicks, 2) << "a click outside misses, the key presses the button";
  EXPECT_GT(Graphics::frame().triangleCount(), 0u);

  SDL_SetWindowSize(window.window(), 800, 600);
  RunLoop(window, 2);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_LT(RunLoop(window, 100), 100) << "closing the window ends the loop";
  window.Shutdown();
  EXPECT_EQ(PlayerPrefs::GetInt(SdlBackend::KEY_WIDTH, 0), 800) << "the size is remembered";
  EXPECT_EQ(PlayerPrefs::GetInt(SdlBackend::KEY_HEIGHT, 0), 600);
}

TEST_F(WindowDisplayTest, TheGameRunsInAWindowAndExitsCleanly) {
  bqtest::TempDir dir;
  auto r = bqtest::RunGame("--scene demo --frames 45 --data-dir " + Quote(dir.path()), true);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  auto w = bqtest::RunGame("store get window_width --data-dir " + Quote(dir.path()));
  EXPECT_EQ(w.out, "int:1280\n");
}

// A recorded solution watched in the window: at normal speed (play never runs
// ahead of the clock on the wall), and the recording drives the ball. Level 1's
// solution opens the free-character video on the way; quitting with it up is
// clean.
TEST_F(WindowDisplayTest, AReplayPlaysTheSolutionInTheWindowAtNormalSpeed) {
  bqtest::TempDir dir;
  ASSERT_EQ(bqtest::RunGame("store set res_Life int:3 --data-dir " + Quote(dir.path())).exitCode, 0);
  std::string solution = std::string(BQ_TEST_ASSET_DIR) + "/levels/Level/Level1.solution.json";
  std::string report = dir.File("report.json");
  auto start = std::chrono::steady_clock::now();
  auto r = bqtest::RunGame("--level 1 --replay " + Quote(solution) + " --frames 120 --report " + Quote(report) +
                               " --data-dir " + Quote(dir.path()),
                           true);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto played = nlohmann::json::parse(std::ifstream(report), nullptr, false);
  ASSERT_FALSE(played.is_discarded());
  double seconds = played["seconds"].get<double>();
  EXPECT_GT(seconds, 0.8);
  EXPECT_GE(wall, seconds) << "a watched replay plays in real time, not as fast as it can";
  EXPECT_GT(played["position"]["x"].get<double>(), 2 + 4 * seconds) << "the recording rolls the ball";
}

// --- rewarded video in the window ---------------------------------------------------

// Level 1 in the real window over the local ad network: the arrow key rolls the
// ball into the free-character stand, the full-screen video plays, and a mouse
// click on "Close" once it has run lends the character.
TEST_F(WindowDisplayTest, TheTrialStandOfLevel1PlaysTheVideoAndLendsTheCharacter) {
  SdlBackend window;
  std::string error;
  ASSERT_TRUE(window.Init(error)) << error;
  game::RegisterGame();
  game::RegisterUi();
  game::StartUi();
  game::GameData::SetLife(3);
  ZentrofaFoundation::AdsMediationController::SetAdapterFactory(
      [] { return std::make_unique<ZentrofaFoundation::LocalAdNetwork>(); });
  GameObject* sdk = GameObject::Create("ZentrofaSDK");
  sdk->AddComponent<ZentrofaFoundation::ZTFMainThreadDispatcher>();
  auto* ads = sdk->AddComponent<ZentrofaFoundation::AdsMediationController>();
  DontDestroyOnLoad(sdk);
  ads->InitRewardedAds();
  auto until = [&](auto done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) RunLoop(window, 1);
    return done();
  };
  ASSERT_TRUE(until([&] { return ads->IsRewardedAvailable(); }, 600));
  game::GameData::selectedLevel = 1;
  SceneManager::LoadScene(2);
  RunLoop(window, 3);
  auto overlay = [] {
    auto* o = game::VideoAdOverlay::instance.Get();
    return o && o->gameObject()->activeInHierarchy() ? o : nullptr;
  };
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  bool opened = until([&] { return overlay() != nullptr; }, 900);
  PushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT);
  ASSERT_TRUE(opened) << "the stand asks for a video";
  ASSERT_TRUE(until([&] { return overlay()->Finished(); }, 900));
  // "Close" sits 110 reference units below the centre of the 1920x1080 canvas.
  float scale = Screen::height() / 1080.f;
  int x = Screen::width() / 2, y = static_cast<int>(Screen::height() / 2 + 110 * scale);
  PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  PushMouse(SDL_MOUSEBUTTONUP, x, y);
  EXPECT_TRUE(until([&] { return overlay() == nullptr; }, 10)) << "the click closes the video";
  RunLoop(window, 3);
  EXPECT_EQ(game::GameData::TemporarySelectedCharacter(), game::ResourceDetail::CharacterChuckBolt);
  ZentrofaFoundation::AdsMediationController::SetAdapterFactory(nullptr);
  window.Shutdown();
}

// The settings' rebinding reaches play: with jump moved to K, Space no longer
// jumps in level 1 and a pushed K does.
TEST_F(WindowDisplayTest, AReboundJumpKeyJumpsInALevel) {
  SdlBackend window;
  std::string error;
  ASSERT_TRUE(window.Init(error)) << error;
  game::RegisterGame();
  game::RegisterUi();
  game::StartUi();
  game::GameData::SetLife(3);
  ASSERT_TRUE(game::KeyBindings::Rebind(InputActions::JUMP, KeyCode::K));
  game::GameData::selectedLevel = 1;
  SceneManager::LoadScene(2);
  RunLoop(window, 3);
  auto* attempt = game::Attempt::Current();
  ASSERT_TRUE(attempt);
  auto* ball = game::PlayerMovement::instance ? game::PlayerMovement::instance->GetComponent<game::CharacterController2D>() : nullptr;
  ASSERT_TRUE(ball);
  // Each press is made on the ground and held long enough for a bound key to jump, however slow the frames.
  auto press = [&](SDL_Scancode key) {
    for (int i = 0; i < 600 && !ball->m_Grounded; ++i) RunLoop(window, 1);
    EXPECT_TRUE(ball->m_Grounded);
    size_t before = attempt->jumpSteps.size();
    PushKey(SDL_KEYDOWN, key);
    for (int i = 0; i < 30 && attempt->jumpSteps.size() == before; ++i) RunLoop(window, 1);
    PushKey(SDL_KEYUP, key);
    RunLoop(window, 2);
    return attempt->jumpSteps.size() - before;
  };
  EXPECT_EQ(press(SDL_SCANCODE_SPACE), 0u) << "Space was unbound from jump";
  EXPECT_EQ(press(SDL_SCANCODE_K), 1u) << "K jumps";
  InputActions::ResetBindings();
  window.Shutdown();
}

TEST(ScreenshotTest, WritesThePictureOfASceneWithoutADisplay) {
  bqtest::TempDir dir;
  std::string png = dir.File("demo.png");
  auto r = bqtest::RunGame("--screenshot " + Quote(png) + " --scene demo --frames 20 --size 640x360 --data-dir " +
                               Quote(dir.File("data")),
                           true);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  SDL_Surface* s = IMG_Load(png.c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, 640);
  EXPECT_EQ(s->h, 360);
  SDL_FreeSurface(s);
  // A level's picture after the frames asked for (not after the whole play).
  ASSERT_EQ(bqtest::RunGame("store set res_Life int:3 --data-dir " + Quote(dir.File("data"))).exitCode, 0);
  auto level = bqtest::RunGame("--screenshot " + Quote(dir.File("level.png")) + " --level 1 --frames 3 --size 640x360 " +
                                   "--report " + Quote(dir.File("report.json")) + " --data-dir " + Quote(dir.File("data")),
                               true);
  ASSERT_EQ(level.exitCode, 0) << level.out;
  EXPECT_TRUE(std::filesystem::exists(dir.File("level.png")));
  auto report = engine::Json::parse(std::ifstream(dir.File("report.json")), nullptr, false);
  EXPECT_LE(report.value("steps", 1000), 3) << report.dump();
  for (const char* bad : {"--screenshot x.png --size 10x10", "--size 640x360", "--screenshot x.png --scene 77",
                          "--scene nowhere"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(bqtest::RunGame(std::string(bad) + " --data-dir " + Quote(dir.File("bad")), true).exitCode, 2);
  }
}

}  // namespace
