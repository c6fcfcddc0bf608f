// The player-name rule: trimmed, control and invisible characters and broken
// UTF-8 dropped, at most 20 characters (not bytes) kept.
#include <gtest/gtest.h>

#include "services/PlayerName.h"

namespace {

TEST(PlayerNameTest, CleanTrimsStripsAndLimits) {
  struct Case {
    const char* raw;
    const char* clean;
  };
  const Case cases[] = {
      {"  Mia  ", "Mia"},
      {"   ", ""},
      {"", ""},
      {"Zoe\tthe\nBrave", "Zoe the Brave"},        // line breaks and tabs read as spaces
      {"A\x01" "B\x7f" "C\x1b[31m", "ABC[31m"},     // C0 controls, DEL, an escape sequence's lead
      {"Eve\xe2\x80\xae" "evil", "Eveevil"},       // a right-to-left override
      {"Bad\xff\xfe" "Byte", "BadByte"},           // broken UTF-8
      {"\xc0\xaf" "x", "x"},                        // an overlong slash
      {"Nguyễn Văn An", "Nguyễn Văn An"},
      {"김민준", "김민준"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
      {"가나다라마바사아자차카타파하가나다라마바사아", "가나다라마바사아자차카타파하가나다라마바"},  // characters, not bytes
      {"ABCDEFGHIJKLMNOPQRS    Z", "ABCDEFGHIJKLMNOPQRS"},  // no space left at the cut
      {"\xe3\x80\x80Wide\xe3\x80\x80", "Wide"},     // ideographic spaces trimmed
  };
  for (const Case& c : cases) EXPECT_EQ(game::PlayerName::Clean(c.raw), c.clean) << c.raw;
}

}  // namespace
