/*
 * Turns UTF-8 strings into images through SDL_ttf and keeps the results in a cache. A text's
 * characters decide its face, Arabic text is reordered for right-to-left drawing, and the matching
 * font is opened on first use. Render draws white glyphs over an optional coloured outline, stores
 * the image in ImageStore and evicts the texts unused for longest. Fonts and cached texts live in
 * one process-wide state that has no locking, so calls must come from one thread at a time. If the
 * basic font is missing, rendering yields an empty image and measuring falls back to the pixel
 * size.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

uint8_t ToByte8(float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

// Which face draws a text: DejaVu for Latin, Greek, Cyrillic and Vietnamese;
// the same shaped right to left for Arabic; a CJK face (WenQuanYi Micro Hei,
// fonts-wqy-microhei) for Chinese, Japanese kana and Korean Hangul.
enum Face { LATIN = 0, ARABIC = 1, CJK = 2 };

// The lead byte gives the length and its low bits start the code point; each following byte adds
// six bits, so C3 A9 becomes 0xE9. A byte that is no valid lead is taken alone as its own value,
// and a sequence cut off by the end of the string yields what was read so far.
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The reverse of Decode, with one to four bytes depending on the size of the code point: 0xE9
// becomes C3 A9.
void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) out += static_cast<char>(cp);
  else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
  else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18)); out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsArabic(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }
// Covers Hangul letters and syllables, radicals, kana, ideographs and the full-width and
// half-width forms.
bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// One face serves the whole text. A single CJK character decides at once, so text mixing CJK and
// Arabic goes to the CJK face and is not reordered.
Face FaceOf(const std::string& text) {
  bool arabic = false;
  for (char32_t c : Decode(text)) {
    if (IsCjk(c)) return CJK;
    arabic = arabic || IsArabic(c);
  }
  return arabic ? ARABIC : LATIN;
}

// SDL_ttf shapes a whole line in one direction. An Arabic line is drawn right
// to left, so its runs of left-to-right characters (digits, Latin words) are
// reversed beforehand and come out in reading order: a small stand-in for the
// bidirectional algorithm that serves the game's short labels.
std::string ForRightToLeft(const std::string& text) {
  std::vector<char32_t> cps = Decode(text);
  // From 0xC0 to below 0x0590 lie the accented Latin, Greek and Cyrillic letters, among others.
  auto strongLtr = [](char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x0590); };
  std::string out;
  for (size_t i = 0; i < cps.size();) {
    if (!strongLtr(cps[i])) {
      Encode(cps[i++], out);
      continue;
    }
    // A run: strong left-to-right characters with the neutrals between them (1,250 / 9:00 / "Level 2").
    size_t j = i + 1, last = i;
    // Looks ahead to the next Arabic letter or line break but remembers the last strong character,
    // so neutrals after it stay outside the run and keep their place.
    while (j < cps.size() && !IsArabic(cps[j]) && cps[j] != '\n') {
      if (strongLtr(cps[j])) last = j;
      ++j;
    }
    // Writes the run backwards, from last down to i: "12:30" goes out as "03:21" and reads
    // correctly once drawn right to left.
    for (size_t k = last + 1; k-- > i;) Encode(cps[k], out);
    i = last + 1;
  }
  return out;
}

// Holds whatever changes the rendered pixels. A new style option that affects the image must be
// added here and to KeyHash, or texts differing only in it would share one image.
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

// path holds the regular face at 0 and the bold one at 1. The front of lru is the text used last,
// and each cache entry keeps an iterator to its own place there, so the list and the map must be
// changed together.
struct State {
  bool tried = false, ok = false;
  std::string path[2];
  std::string cjkPath;
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts;  // (face, bold, size)
  std::list<Key> lru;
  struct Entry { TextImage image; std::list<Key>::iterator pos; int64_t usedFrame; };
  std::unordered_map<Key, Entry, KeyHash> cache;
};
State& St() {
  static State* s = new State;  // never destroyed: fonts close with the process
  return *s;
}

// Does its work once and remembers the outcome, so a missing font is reported a single time and
// not on each text.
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
  // Without a bold file, bold text is drawn in the regular face.
  if (s.path[1].empty()) s.path[1] = s.path[0];
  s.cjkPath = Fonts::CjkFontPath();
  if (s.cjkPath.empty()) Log::Warn("no CJK font (fonts-wqy-microhei): Chinese and Korean cannot be drawn");
  s.ok = true;
  return true;
}

// Opens each combination of face, weight and size once. The fonts are shared, so a caller that
// changes a setting such as the outline must restore it.
TTF_Font* FontFor(int size, bool bold, Face face = LATIN) {
  if (!Init()) return nullptr;
  if (face == CJK && St().cjkPath.empty()) face = LATIN;  // boxes are the caller's to avoid (Fonts::CanDraw)
  size = std::clamp(size, 4, 512);
  auto& fonts = St().fonts;
  auto key = std::make_tuple(static_cast<int>(face), bold ? 1 : 0, size);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  // The CJK face has no bold cut; SDL_ttf emboldens it.
  TTF_Font* f = TTF_OpenFont(face == CJK ? St().cjkPath.c_str() : St().path[bold ? 1 : 0].c_str(), size);
  if (!f) {
    Log::Error("cannot open font: ", TTF_GetError());
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (face == CJK && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    // Arabic uses the same files as Latin but has its own cache entries, so the direction set here
    // does not affect Latin text.
    if (face == ARABIC) {
      TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
      TTF_SetFontScriptName(f, "Arab");
    }
#endif
  }
  // A failed open is stored as null too, which keeps it from being retried and logged again on
  // each call.
  fonts[key] = f;
  return f;
}

// The font and the text as it is handed to SDL_ttf.
TTF_Font* Prepare(const std::string& text, int size, bool bold, std::string& shaped) {
  Face face = FaceOf(text);
  shaped = face == ARABIC ? ForRightToLeft(text) : text;
  return FontFor(size, bold, face);
}

// Returns a surface the caller must free, or null on failure. Glyphs are white so that a tint can
// be multiplied in later. The conversion fixes the layout at four bytes per pixel, in the order R,
// G, B, A on little-endian machines, which CopySurface relies on.
SDL_Surface* RenderSurface(TTF_Font* f, const std::string& text, const TextStyle& st) {
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
  // The alignment stays on the shared font, so it is set anew for each text.
  TTF_SetFontWrappedAlign(f, st.align == 1 ? TTF_WRAPPED_ALIGN_CENTER : st.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                      : TTF_WRAPPED_ALIGN_LEFT);
#endif
  // Line breaks are honoured only by the wrapped call; with a width of 0 it breaks at them and
  // nowhere else.
  if (st.wrapWidth > 0 || text.find('\n') != std::string::npos)
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<uint32_t>(std::max(0, st.wrapWidth)));
  else
    s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// Without over, pixels replace the target including its alpha; with over, they are blended on top.
// Parts that fall outside the target are skipped.
void CopySurface(SDL_Surface* s, ImageData& out, int ox, int oy, Color tint, bool over) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch because a surface may pad them beyond width times 4.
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
      // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha.
      // White at alpha 0.5 over opaque black gives 0.5 grey at alpha 1.
      auto mix = [&](float sc, uint8_t dc) { return (sc * sa + dc / 255.f * da * (1 - sa)) / oa; };
      d[0] = ToByte8(mix(cr, d[0])); d[1] = ToByte8(mix(cg, d[1])); d[2] = ToByte8(mix(cb, d[2]));
      d[3] = ToByte8(oa);
    }
  }
  SDL_UnlockSurface(s);
}

}  // namespace

// A font shipped with the assets wins over the system's. The error code overload makes a failed
// lookup count as missing instead of throwing.
std::string Fonts::CjkFontPath() {
  std::error_code ec;
  for (std::string p : {Paths::Asset("fonts/wqy-microhei.ttc"), std::string("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")})
    if (std::filesystem::exists(p, ec)) return p;
  return "";
}

// Checks the one face that Render would pick for this text. Without a CJK font that is the Latin
// face, so Chinese text is reported as not drawable. Control characters and spaces are skipped, as
// they need no visible glyph.
bool Fonts::CanDraw(const std::string& utf8) {
  std::string shaped;
  TTF_Font* f = Prepare(utf8, 32, false, shaped);
  if (!f) return false;
  for (char32_t c : Decode(utf8)) {
    if (c < 0x20 || c == ' ' || c == 0xA0) continue;
    if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return false;
  }
  return true;
}

std::string Fonts::FontPath(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::error_code ec;
  for (std::string p : {Paths::Asset(std::string("fonts/") + file), std::string("/usr/share/fonts/truetype/dejavu/") + file})
    if (std::filesystem::exists(p, ec)) return p;
  return "";
}

bool Fonts::Available() { return Init(); }

// The spacing of the Latin face, whatever script the text uses.
int Fonts::LineHeight(int pixelSize, bool bold) {
  TTF_Font* f = FontFor(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

// The size excludes the outline: an image 104 wide with an outline of 2 measures 100. Empty text
// has no width but keeps the height of a line, so layouts do not collapse.
Vec2 Fonts::Measure(const std::string& text, const TextStyle& st) {
  std::string shaped;
  TTF_Font* f = Prepare(text, st.pixelSize, st.bold, shaped);
  if (!f || text.empty()) return {0, static_cast<float>(f ? TTF_FontHeight(f) : st.pixelSize)};
  if (st.wrapWidth > 0 || text.find('\n') != std::string::npos) {
    // Where lines break is known only after rendering. The work is not lost, since the image stays
    // cached for a Render call with the same text and style.
    TextImage t = Render(text, st);
    return {static_cast<float>(t.width - 2 * t.outline), static_cast<float>(t.height - 2 * t.outline)};
  }
  int w = 0, h = 0;
  TTF_SizeUTF8(f, shaped.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

TextImage Fonts::Render(const std::string& text, const TextStyle& st) {
  if (text.empty()) return {};
  State& s = St();
  auto pack = [](Color c) {
    return static_cast<uint32_t>(ToByte8(c.r)) << 24 | static_cast<uint32_t>(ToByte8(c.g)) << 16 |
           static_cast<uint32_t>(ToByte8(c.b)) << 8 | ToByte8(c.a);
  };
  // The outline colour counts only when there is an outline; otherwise equal-looking texts would
  // be cached separately.
  Key key{text, st.pixelSize, st.bold, st.wrapWidth, st.outline, st.align, st.outline ? pack(st.outlineColor) : 0};
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    // Splicing moves the node to the front without invalidating the iterator stored in the entry.
    s.lru.splice(s.lru.begin(), s.lru, it->second.pos);
    it->second.usedFrame = Time::frameCount();
    return it->second.image;
  }
  std::string shaped;
  TTF_Font* f = Prepare(text, st.pixelSize, st.bold, shaped);
  if (!f) return {};
  SDL_Surface* glyphs = RenderSurface(f, shaped, st);
  if (!glyphs) return {};
  TextImage out;
  int o = std::max(0, st.outline);
  // The outline adds o pixels on each side, so the glyphs sit at (o, o) and the ring at (0, 0).
  ImageData data(glyphs->w + 2 * o, glyphs->h + 2 * o);
  if (o > 0) {
    TTF_SetFontOutline(f, o);
    // The outlined glyphs are 2 o wider: wrapped at the same width they would
    // break onto another line than the glyphs they surround.
    TextStyle ringStyle = st;
    if (ringStyle.wrapWidth > 0) ringStyle.wrapWidth += 2 * o;
    if (SDL_Surface* ring = RenderSurface(f, shaped, ringStyle)) {
      // The ring goes first and replaces the blank pixels; the glyphs are then blended over it,
      // which keeps their soft edges free of gaps.
      CopySurface(ring, data, 0, 0, st.outlineColor, false);
      SDL_FreeSurface(ring);
    }
    // The font is shared, so an outline left on would widen later texts and measurements.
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
  // The list node must exist before the entry is made, because the entry stores an iterator to it.
  s.lru.push_front(key);
  s.cache.emplace(key, State::Entry{out, s.lru.begin(), Time::frameCount()});
  // Evicts from the least recently used end. Once that text was used in this frame, so were all
  // those ahead of it, and the loop can stop; a frame with very many texts may therefore exceed
  // the limit for a while.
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
