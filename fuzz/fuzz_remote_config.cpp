// Remote-config documents come from a server or a file a player can edit:
// parsing them and reading every value through every getter's conversion must
// never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ZentrofaFoundation/RemoteConfigDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ZentrofaFoundation::RemoteConfigDocument;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto values = RemoteConfigDocument::Parse(text, error);
  if (!values) return 0;
  const ZentrofaFoundation::FirebaseManager::RCValue defaults[] = {true, int32_t{900}, std::string("21:00")};
  for (auto& [key, value] : *values) {
    for (auto& d : defaults) (void)RemoteConfigDocument::MatchesDefault(value, &d);
    (void)RemoteConfigDocument::ToBool(value);
    (void)RemoteConfigDocument::ToLong(value);
    (void)RemoteConfigDocument::ToDouble(value);
    (void)RemoteConfigDocument::ToText(value);
  }
  return 0;
}
