/*
 * Turns bytes into padded Base64 text and back, keeping no state between calls. Encode maps three
 * bytes to four characters of ALPHABET; Decode looks characters up in REVERSE, its compile-time
 * inverse where -1 marks a foreign character, and emits a byte whenever eight bits have gathered.
 */
#include "engine/platform/Base64.h"

#include <array>
#include <cstdint>

namespace engine::Base64 {
namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::array<int8_t, 256> Reverse() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto REVERSE = Reverse();
}  // namespace

std::string Encode(std::string_view in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += ALPHABET[(v >> 6) & 63];
    out += ALPHABET[v & 63];
  }
  // One leftover byte gives two characters and two pads, two bytes give three characters and one
  // pad.
  if (size_t rest = in.size() - i; rest) {
    uint32_t v = uint8_t(in[i]) << 16;
    if (rest == 2) v |= uint8_t(in[i + 1]) << 8;
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Decode(std::string_view in) {
  std::string out;
  out.reserve(in.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0, pad = 0, count = 0;
  for (char ch : in) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    if (ch == '=') {
      ++pad;
      ++count;
      continue;
    }
    if (pad) return std::nullopt;  // data after padding
    int8_t v = REVERSE[static_cast<unsigned char>(ch)];
    if (v < 0) return std::nullopt;
    // Bits already written shift off the top of acc; fewer than eight older ones still matter
    // here.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    ++count;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  // Padding counts towards the multiple of four: "QQ==" passes with count 4, "QQ" fails with 2.
  if (count % 4 != 0 || pad > 2) return std::nullopt;
  return out;
}

}  // namespace engine::Base64
