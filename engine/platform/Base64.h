#pragma once
// Standard Base64 (RFC 4648, with padding).
#include <optional>
#include <string>
#include <string_view>

namespace engine::Base64 {
std::string Encode(std::string_view bytes);
/// Nothing for text that is not valid Base64 (whitespace is skipped).
std::optional<std::string> Decode(std::string_view text);
}  // namespace engine::Base64
