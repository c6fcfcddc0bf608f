/*
 * Builds and runs the overlay that covers a scene change, and supplies the background table it
 * picks from. Get returns the live overlay or builds it hidden under the kept-alive holder;
 * LoadScene then dresses it for the world and the selected character, shows it and starts the
 * IELoadScene coroutine. That coroutine holds the new scene back until the minimum time has
 * passed, moves the bar each frame and hides the overlay at the end. The overlay is switched off,
 * not destroyed, so the next LoadScene can reuse it.
 */
#include "ui/loading/LoadNewSceneController.h"

#include <algorithm>
#include <ctime>

#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "services/GameAnalytics.h"
#include "ui/kit/UIKit.h"
#include "ui/map/MapArt.h"

namespace game {

using engine::Color;

// Seven entries, so valid indices run from 0 to 6. Bonus level n reads entry n + 2: bonus 3 takes
// entry 5, which is theme 1, and bonus 4 takes entry 6, theme 2.
const BackgroundData& BackgroundData::Default() {
  // Worlds 0..4, then the bonus levels 1..4 (indices 3..6) show the themes they belong to.
  static const BackgroundData d{{MapArt::ThemeSprite(0), MapArt::ThemeSprite(1), MapArt::ThemeSprite(2),
                                 MapArt::ThemeSprite(3), MapArt::ThemeSprite(4), MapArt::ThemeSprite(1),
                                 MapArt::ThemeSprite(2)}};
  return d;
}

// The table is filled in a local copy and moved to out after the last entry passes, so a bad entry
// halfway leaves out as it was. A number at position 2, for example, gives an error ending in
// "backgrounds[2]: expected a sprite name".
std::string BackgroundData::FromJson(const engine::Json& j, const std::string& file, BackgroundData& out) {
  if (!j.is_object() || !j.contains("backgrounds") || !j["backgrounds"].is_array() || j["backgrounds"].empty())
    return file + ": expected an object with a non-empty \"backgrounds\" array";
  BackgroundData d;
  for (size_t i = 0; i < j["backgrounds"].size(); ++i) {
    const auto& v = j["backgrounds"][i];
    if (!v.is_string() || v.get<std::string>().empty())
      return file + ": backgrounds[" + std::to_string(i) + "]: expected a sprite name";
    d.backgrounds.push_back(v.get<std::string>());
  }
  out = std::move(d);
  return "";
}

const BackgroundData& BackgroundData::Get() {
  static const BackgroundData data = [] {
    // Starting from the built-in table means a refused file needs no further handling: d still
    // holds the defaults.
    BackgroundData d = Default();
    std::string error;
    auto j = engine::Resources::LoadJson("Data/BackgroundData", error);
    if (j) error = FromJson(*j, "Data/BackgroundData.json", d);
    if (!error.empty()) engine::Log::Error(error, "; the built-in backgrounds are shown");
    return d;
  }();
  return data;
}

std::string BackgroundData::At(int worldIndex) const {
  // Negative, too large and empty-named entries all take the fallback below; with an empty table
  // that is theme 0.
  if (worldIndex >= 0 && static_cast<size_t>(worldIndex) < backgrounds.size() && !backgrounds[worldIndex].empty())
    return backgrounds[static_cast<size_t>(worldIndex)];
  engine::Log::Warn("loading overlay: no background for world index ", worldIndex, "; the first one is shown");
  return backgrounds.empty() ? MapArt::ThemeSprite(0) : backgrounds.front();
}

LoadNewSceneController* LoadNewSceneController::Get() {
  // An overlay already being destroyed is not handed out; a new one is built instead.
  if (auto* live = instance.Get(); live && !live->gameObject()->IsDestroying()) return live;
  MapArt::Register();
  engine::GameObject* holder = WorldMapSceneDontDestroyOnLoad::existInstance
                                   ? WorldMapSceneDontDestroyOnLoad::existInstance->gameObject()
                                   : nullptr;
  if (!holder) {
    holder = engine::GameObject::Create("WorldMapSceneDontDestroyOnLoad");
    // KeepAlive::Awake on this component records the holder in existInstance and keeps it across
    // scene loads; the overlay below is its child and survives with it.
    holder->AddComponent<WorldMapSceneDontDestroyOnLoad>();
  }
  engine::GameObject* root = engine::GameObject::Create("LoadNewScene", holder);
  root->AddComponent<engine::Canvas>()->sortingOrder = 200;  // above every box
  auto* c = root->AddComponent<LoadNewSceneController>();
  engine::GameObject* shown = engine::GameObject::Create("Overlay", root);
  shown->AddComponent<engine::RectTransform>()->Stretch();
  c->overlay = shown;
  engine::GameObject* bg = engine::GameObject::Create("Background", shown);
  bg->AddComponent<engine::RectTransform>()->Stretch();
  auto* bgImg = bg->AddComponent<engine::Image>(MapArt::ThemeSprite(0));
  bgImg->raycastTarget = true;  // nothing beneath takes a touch while loading
  c->imgBackground = bgImg;
  kit::MakeImage(shown, "Shade", "ui_white", {0, -380}, {1920, 320})->color = engine::Color{0.05f, 0.02f, 0.12f, 0.45f};
  kit::MakeText(shown, "TxtLoading", engine::Localization::Get("loading_text"), {0, -330}, {900, 80}, 52,
                engine::Color::White(), true, 4);
  // The inset is 40 wider than the fill, 20 on each side. The fill is centred, so its left edge
  // lies at -1100 / 2 = -550, which is startX; barWidth and startX must change together or the
  // marker leaves the end of the fill.
  kit::MakeImage(shown, "Bar", "kit_inset", {0, -420}, {c->barWidth + 40, 64}, true);
  auto* fill = kit::MakeImage(shown, "Fill", "ui_white", {0, -418}, {c->barWidth, 40}, false);
  fill->color = Color::Rgb(0xFFB627);
  fill->type = engine::Image::Type::Filled;
  fill->fillAmount = 0;
  c->imgFill = fill;
  auto* marker = kit::MakeImage(shown, "Handle", "icon_character", {c->startX, -395}, {110, 110});
  marker->preserveAspect = true;
  c->imgLoadingHandle = marker;
  // Only this child is hidden; the controller's own object stays active and can run the coroutine.
  shown->SetActive(false);
  return c;
}

void LoadNewSceneController::LoadScene(int worldIndex, int buildIndex) {
  startLoadTimestamp = static_cast<int64_t>(std::time(nullptr));
  if (imgBackground) imgBackground->SetSprite(backgroundData.At(worldIndex));
  if (imgLoadingHandle) {
    const CharacterInfo* info = GameData::SelectedCharacterInfo();
    // No character info, or a character without a sprite name, gives the default marker.
    imgLoadingHandle->SetSprite(info && !info->sprite.empty() ? info->sprite : std::string("icon_character"));
  }
  if (overlay) overlay->SetActive(true);
  loading_ = true;
  StartCoroutine(IELoadScene(buildIndex));
}

engine::Routine LoadNewSceneController::IELoadScene(int buildIndex) {
  // A pause or slow motion left by the old scene would otherwise carry into the new one.
  engine::Time::SetTimeScale(1);
  std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(buildIndex);
  op->allowSceneActivation = false;
  float waited = 0;
  auto show = [this](float progress) {
    if (imgFill) imgFill->SetFillAmount(progress);
    if (imgLoadingHandle) {
      auto& t = imgLoadingHandle->gameObject()->transform();
      engine::Vec2 p = t.localPosition();
      t.SetLocalPosition({startX + progress * barWidth, p.y});
    }
  };
  show(0);
  // Both conditions matter: a scene that loads quickly still waits out the minimum, and a slow one
  // keeps the overlay up until it is in.
  while (!op->isDone || waited < MIN_SECONDS) {
    co_await engine::NextFrame();
    waited += engine::Time::unscaledDeltaTime();
    if (waited >= MIN_SECONDS) op->allowSceneActivation = true;
    // The slower of the two drives the bar: 0.5 s in with the load at 0.9 shows 0.5, and 2 s in
    // with the load at 0.6 shows 0.6.
    show(std::min(op->progress, waited / MIN_SECONDS));
  }
  // Both timestamps are whole seconds, so a load of 1.2 s is logged as 1 or 2.
  GameAnalytics::LogGamePlayLoadingFinished(GameData::selectedLevel,
                                            static_cast<int64_t>(std::time(nullptr)) - startLoadTimestamp);
  if (overlay) overlay->SetActive(false);
  loading_ = false;
}

}  // namespace game
