/*
 * Turns names into cached sprites: Get returns the cached entry or calls Make, which tries a PNG,
 * then a recipe, then a checkerboard. With background painting on, Make hands back a sprite
 * without pixels and queues its recipe; the worker paints it and AdoptPainted later fills in the
 * image. Cache, queues and callers share one object, so a sprite already handed out gains its
 * image in place. While the worker runs, the mutex guards the two queues and the stop flag; the
 * sprites, cache and recipes have no lock and belong to the main thread.
 */
#include "engine/render/Sprite.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/platform/Paths.h"
#include "engine/render/Art.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {
struct Library {
  std::map<std::string, SpritePtr> cache;
  std::map<std::string, ArtRecipe> recipes;
  std::vector<std::pair<std::string, std::function<std::optional<ArtRecipe>(const std::string&)>>> prefixes;
  std::set<std::string> warned;
  bool builtins = false;
};
Library& L() {
  static Library& l = *new Library;  // never destroyed, like the images it holds
  if (!l.builtins) {
    // Set before the call, so that a registration coming back through RegisterArt and L() does not
    // start the built-ins again.
    l.builtins = true;
    Art::RegisterBuiltins();
  }
  return l;
}

struct OwnedSprite : Sprite {
  // Runs even when the last owner is a plain SpritePtr: the shared pointer remembers the type it
  // was made with, so Sprite needs no virtual destructor. FromImage makes a bare Sprite instead,
  // which leaves the image with its caller.
  ~OwnedSprite() { ImageStore::Release(image); }
  bool queued = false;  // waiting for the painting thread
};

// The painting thread: recipes in, pixels out; only the main thread touches
// the sprites and the image store.
struct Painting {
  std::mutex mu;
  std::condition_variable wake;
  std::thread worker;
  bool on = false, stop = false;
  std::deque<std::pair<std::shared_ptr<OwnedSprite>, ArtRecipe>> todo;
  std::vector<std::pair<std::shared_ptr<OwnedSprite>, ImageData>> done;

  void Run() {
    LowerThreadPriority();
    for (;;) {
      std::pair<std::shared_ptr<OwnedSprite>, ArtRecipe> job;
      {
        std::unique_lock lock(mu);
        wake.wait(lock, [this] { return stop || !todo.empty(); });
        if (stop) return;
        job = std::move(todo.front());
        todo.pop_front();
      }
      // Painting runs outside the lock, so the main thread can queue and adopt sprites meanwhile.
      Painter p(job.second.width, job.second.height, job.second.unit);
      if (job.second.paint) job.second.paint(p);
      ImageData pixels = p.Finish();
      std::lock_guard lock(mu);
      // Moving the pointer leaves no reference on this thread, so the sprite's destructor, which
      // calls the image store, does not run here.
      done.emplace_back(std::move(job.first), std::move(pixels));
    }
  }
};
Painting& P() {
  static Painting& p = *new Painting;  // joined by SetBackgroundPainting(false)
  return p;
}

// An exact name wins over prefixes; these are tried in order of registration, and a resolver that
// returns nothing passes the name on to the next match.
std::optional<ArtRecipe> FindRecipe(const std::string& name) {
  auto& l = L();
  if (auto it = l.recipes.find(name); it != l.recipes.end()) return it->second;
  for (auto& [prefix, resolve] : l.prefixes)
    if (name.starts_with(prefix))
      if (auto r = resolve(name)) return r;
  return std::nullopt;
}

std::string FileFor(const std::string& name) { return Paths::Asset("sprites/" + name + ".png"); }

std::shared_ptr<OwnedSprite> Make(const std::string& name) {
  auto s = std::make_shared<OwnedSprite>();
  s->name = name;
  std::string file = FileFor(name);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    ImageData data;
    std::string error;
    if (ImageStore::LoadFile(file, data, error)) {
      s->width = data.width;
      s->height = data.height;
      // A file override keeps the size the generated art would have had.
      auto recipe = FindRecipe(name);
      // Only the width sets the scale. A 256 pixel file over a recipe 128 wide at 128 pixels per
      // unit gets 256 pixels per unit, so it is still 1 unit wide, and a border of 10 becomes 20.
      // Without a recipe the density is 100.
      s->pixelsPerUnit = recipe ? recipe->pixelsPerUnit * data.width / std::max(1, recipe->width) : 100.f;
      if (recipe) {
        s->pivot = recipe->pivot;
        float k = static_cast<float>(data.width) / std::max(1, recipe->width);
        s->borderL = s->borderB = s->borderR = s->borderT = recipe->border * k;
      }
      s->image = ImageStore::Add(std::move(data));
      return s;
    }
    Log::Warn("sprite '", name, "': ", error, "; using the generated art");
  }
  if (auto recipe = FindRecipe(name)) {
    s->width = recipe->width;
    s->height = recipe->height;
    s->pivot = recipe->pivot;
    s->pixelsPerUnit = recipe->pixelsPerUnit;
    s->borderL = s->borderB = s->borderR = s->borderT = recipe->border;
    // Nothing is drawn headless: the sprite keeps its size, pivot and borders
    // (layout and physics use them) and is painted once drawing is on.
    if (!Graphics::DrawingEnabled()) {
      // With queued left false, Get will make this sprite again once drawing is on.
      s->unpainted = true;
      return s;
    }
    if (Painting& bg = P(); bg.on) {
      s->unpainted = s->queued = true;
      std::lock_guard lock(bg.mu);
      // The job has its own copy of the recipe, so registering another one under this name does
      // not disturb a painting under way.
      bg.todo.emplace_back(s, *recipe);
      bg.wake.notify_one();
      return s;
    }
    Painter p(recipe->width, recipe->height, recipe->unit);
    if (recipe->paint) recipe->paint(p);
    s->image = ImageStore::Add(p.Finish());
    return s;
  }
  if (L().warned.insert(name).second) Log::Warn("sprite '", name, "' has no file and no generated art");
  // Magenta and black checks: impossible to miss, never mistaken for real art.
  ImageData data(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* px = data.Pixel(x, y);
      // Squares of 8 pixels: (0,0) adds up to 0 and is magenta, (8,0) adds up to 1 and is black.
      bool on = ((x / 8) + (y / 8)) % 2 == 0;
      px[0] = on ? 255 : 0; px[1] = 0; px[2] = on ? 255 : 0; px[3] = 255;
    }
  s->width = s->height = 32;
  s->pixelsPerUnit = 32;
  s->placeholder = true;
  s->image = ImageStore::Add(std::move(data));
  return s;
}
}  // namespace

SpritePtr Sprites::Get(const std::string& name) {
  auto& l = L();
  if (auto it = l.cache.find(name); it != l.cache.end()) {
    // Made while drawing was off: paint it now that someone draws.
    auto* own = static_cast<const OwnedSprite*>(it->second.get());
    // The cast holds because the cache is filled only from Make. A sprite made while drawing was
    // off is replaced by a new object, so a caller has to Get it again to see it painted; a queued
    // one is returned as it is, since its image is on the way.
    if (!own->unpainted || own->queued || !Graphics::DrawingEnabled()) return it->second;
  }
  SpritePtr s = Make(name);
  l.cache[name] = s;
  return s;
}

bool Sprites::Exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(FileFor(name), ec) || FindRecipe(name).has_value();
}

void Sprites::RegisterArt(const std::string& name, ArtRecipe recipe) {
  auto& l = L();
  l.recipes[name] = std::move(recipe);
  // The next Get uses the new recipe; sprites already handed out keep their old look.
  l.cache.erase(name);
}

void Sprites::RegisterArtPrefix(const std::string& prefix,
                                std::function<std::optional<ArtRecipe>(const std::string&)> resolver) {
  auto& l = L();
  l.prefixes.emplace_back(prefix, std::move(resolver));
  std::erase_if(l.cache, [&](auto& kv) { return kv.first.starts_with(prefix); });
}

void Sprites::ClearCache() { L().cache.clear(); }

void Sprites::Forget(const std::string& name) { L().cache.erase(name); }

void Sprites::SetBackgroundPainting(bool on) {
  Painting& bg = P();
  if (on == bg.on) return;
  if (on) {
    bg.stop = false;
    bg.on = true;
    bg.worker = std::thread([&bg] { bg.Run(); });
    return;
  }
  {
    std::lock_guard lock(bg.mu);
    // Set under the lock, or the worker could test the condition, miss the change and then sleep
    // through the notification.
    bg.stop = true;
    bg.wake.notify_one();
  }
  bg.worker.join();
  bg.on = false;
  // What was not painted yet is painted on next use.
  for (auto& [sprite, recipe] : bg.todo) sprite->queued = false;
  bg.todo.clear();
  // Paintings finished before the stop still need their images: left in done they would stay
  // marked as queued, and Get would go on returning them blank.
  AdoptPainted();
}

void Sprites::AdoptPainted() {
  Painting& bg = P();
  std::vector<std::pair<std::shared_ptr<OwnedSprite>, ImageData>> done;
  {
    std::lock_guard lock(bg.mu);
    if (bg.done.empty()) return;
    // Swapping the list out keeps the lock short; the images are stored after it is released.
    done.swap(bg.done);
  }
  for (auto& [sprite, pixels] : done) {
    sprite->image = ImageStore::Add(std::move(pixels));
    sprite->unpainted = sprite->queued = false;
  }
}

SpritePtr Sprites::FromImage(const std::string& name, ImageId image, int w, int h, float ppu) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->image = image;
  s->width = w;
  s->height = h;
  s->pixelsPerUnit = ppu;
  return s;
}

}  // namespace engine
