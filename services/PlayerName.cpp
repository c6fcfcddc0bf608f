#include "services/PlayerName.h"

#include <vector>

namespace game {
namespace {

// Decodes one UTF-8 sequence at `i`; false (and one byte skipped) when it is broken.
bool Next(const std::string& s, size_t& i, char32_t& cp, size_t& len) {
  auto b = static_cast<unsigned char>(s[i]);
  len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return false;
  }
  cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 0x2) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static const char32_t minFor[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < minFor[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++i;
    return false;
  }
  i += len;
  return true;
}

bool Control(char32_t cp) {
  // C0, DEL, C1, and the invisible format marks that can reorder or hide text.
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

bool Space(char32_t cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A); }

}  // namespace

std::string PlayerName::Clean(const std::string& raw) {
  struct Ch {
    char32_t cp;
    std::string bytes;
  };
  std::vector<Ch> kept;
  for (size_t i = 0; i < raw.size();) {
    size_t start = i, len = 0;
    char32_t cp = 0;
    if (!Next(raw, i, cp, len)) continue;
    if (cp == '\t' || cp == '\n' || cp == '\r') cp = ' ';  // a pasted line break reads as a space
    else if (Control(cp)) continue;
    kept.push_back({cp, cp == ' ' ? std::string(" ") : raw.substr(start, len)});
  }
  size_t b = 0, e = kept.size();
  while (b < e && Space(kept[b].cp)) ++b;
  while (e > b && Space(kept[e - 1].cp)) --e;
  std::string out;
  size_t count = 0;
  for (size_t k = b; k < e && count < MAX_CHARACTERS; ++k, ++count) out += kept[k].bytes;
  // Cutting at the limit may leave a space at the end.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace game
