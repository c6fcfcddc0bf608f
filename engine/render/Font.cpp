#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

uint8_t ToByte8(float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

struct Key {
  std::string text;
  int size, bold, wrap, outline, align;
  uint32_t outlineRgba;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    for (int v : {k.size, k.bold, k.wrap, k.outline, k.align, static_cast<int>(k.outlineRgba)})
      h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
  }
};

struct State {
  bool tried = false, ok = false;
  std::string path[2];
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (bold, size)
  std::list<Key> lru;
  struct Entry { TextImage image; std::list<Key>::iterator pos; int64_t usedFrame; };
  std::unordered_map<Key, Entry, KeyHash> cache;
};
State& St() {
  static State* s = new State;  // never destroyed: fonts close with the process
  return *s;
}

bool Init() {
  State& s = St();
  if (s.tried) return s.ok;
  s.tried = true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("cannot start SDL_ttf: ", TTF_GetError());
    return false;
  }
  s.path[0] = Fonts::FontPath(false);
  s.path[1] = Fonts::FontPath(true);
  if (s.path[0].empty()) {
    Log::Error("no font found (assets/fonts/DejaVuSans.ttf or the system's DejaVu fonts); texts stay blank");
    return false;
  }
  if (s.path[1].empty()) s.path[1] = s.path[0];
  s.ok = true;
  return true;
}

TTF_Font* FontFor(int size, bool bold) {
  if (!Init()) return nullptr;
  size = std::clamp(size, 4, 512);
  auto& fonts = St().fonts;
  auto key = std::make_pair(bold ? 1 : 0, size);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(St().path[bold ? 1 : 0].c_str(), size);
  if (!f) Log::Error("cannot open font: ", TTF_GetError());
  else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts[key] = f;
  return f;
}

SDL_Surface* RenderSurface(TTF_Font* f, const std::string& text, const TextStyle& st) {
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
  TTF_SetFontWrappedAlign(f, st.align == 1 ? TTF_WRAPPED_ALIGN_CENTER : st.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                      : TTF_WRAPPED_ALIGN_LEFT);
#endif
  if (st.wrapWidth > 0 || text.find('\n') != std::string::npos)
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<uint32_t>(std::max(0, st.wrapWidth)));
  else
    s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  return c;
}

void CopySurface(SDL_Surface* s, ImageData& out, int ox, int oy, Color tint, bool over) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      int dx = x + ox, dy = y + oy;
      if (dx < 0 || dy < 0 || dx >= out.width || dy >= out.height) continue;
      const uint8_t* sp = row + x * 4;
      uint8_t* d = out.Pixel(dx, dy);
      float sa = sp[3] / 255.f;
      float cr = sp[0] / 255.f * tint.r, cg = sp[1] / 255.f * tint.g, cb = sp[2] / 255.f * tint.b;
      if (!over) {
        d[0] = ToByte8(cr); d[1] = ToByte8(cg); d[2] = ToByte8(cb); d[3] = sp[3];
        continue;
      }
      float da = d[3] / 255.f, oa = sa + da * (1 - sa);
      if (oa <= 0) continue;
      auto mix = [&](float sc, uint8_t dc) { return (sc * sa + dc / 255.f * da * (1 - sa)) / oa; };
      d[0] = ToByte8(mix(cr, d[0])); d[1] = ToByte8(mix(cg, d[1])); d[2] = ToByte8(mix(cb, d[2]));
      d[3] = ToByte8(oa);
    }
  }
  SDL_UnlockSurface(s);
}

}  // namespace

std::string Fonts::FontPath(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::error_code ec;
  for (std::string p : {Paths::Asset(std::string("fonts/") + file), std::string("/usr/share/fonts/truetype/dejavu/") + file})
    if (std::filesystem::exists(p, ec)) return p;
  return "";
}

bool Fonts::Available() { return Init(); }

int Fonts::LineHeight(int pixelSize, bool bold) {
  TTF_Font* f = FontFor(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

Vec2 Fonts::Measure(const std::string& text, const TextStyle& st) {
  TTF_Font* f = FontFor(st.pixelSize, st.bold);
  if (!f || text.empty()) return {0, static_cast<float>(f ? TTF_FontHeight(f) : st.pixelSize)};
  if (st.wrapWidth > 0 || text.find('\n') != std::string::npos) {
    TextImage t = Render(text, st);
    return {static_cast<float>(t.width - 2 * t.outline), static_cast<float>(t.height - 2 * t.outline)};
  }
  int w = 0, h = 0;
  TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

TextImage Fonts::Render(const std::string& text, const TextStyle& st) {
  if (text.empty()) return {};
  State& s = St();
  auto pack = [](Color c) {
    return static_cast<uint32_t>(ToByte8(c.r)) << 24 | static_cast<uint32_t>(ToByte8(c.g)) << 16 |
           static_cast<uint32_t>(ToByte8(c.b)) << 8 | ToByte8(c.a);
  };
  Key key{text, st.pixelSize, st.bold, st.wrapWidth, st.outline, st.align, st.outline ? pack(st.outlineColor) : 0};
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    s.lru.splice(s.lru.begin(), s.lru, it->second.pos);
    it->second.usedFrame = Time::frameCount();
    return it->second.image;
  }
  TTF_Font* f = FontFor(st.pixelSize, st.bold);
  if (!f) return {};
  SDL_Surface* glyphs = RenderSurface(f, text, st);
  if (!glyphs) return {};
  TextImage out;
  int o = std::max(0, st.outline);
  ImageData data(glyphs->w + 2 * o, glyphs->h + 2 * o);
  if (o > 0) {
    TTF_SetFontOutline(f, o);
    if (SDL_Surface* ring = RenderSurface(f, text, st)) {
      CopySurface(ring, data, 0, 0, st.outlineColor, false);
      SDL_FreeSurface(ring);
    }
    TTF_SetFontOutline(f, 0);
    CopySurface(glyphs, data, o, o, Color::White(), true);
  } else {
    CopySurface(glyphs, data, 0, 0, Color::White(), false);
  }
  SDL_FreeSurface(glyphs);
  out.width = data.width;
  out.height = data.height;
  out.outline = o;
  out.image = ImageStore::Add(std::move(data));
  s.lru.push_front(key);
  s.cache.emplace(key, State::Entry{out, s.lru.begin(), Time::frameCount()});
  while (s.cache.size() > MAX_CACHED_TEXTS) {
    auto it = s.cache.find(s.lru.back());
    // A text drawn this frame is still referenced by the frame's draw list.
    if (it->second.usedFrame == Time::frameCount()) break;
    ImageStore::Release(it->second.image.image);
    s.cache.erase(it);
    s.lru.pop_back();
  }
  return out;
}

size_t Fonts::CacheSize() { return St().cache.size(); }

}  // namespace engine
