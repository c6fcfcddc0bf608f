#pragma once
// Opens any built box by its class name with sample data, for designers
// (--box NAME) and UI scripts (the "open_box" step), over whatever scene runs.
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace game {

class BoxGallery {
 public:
  /// Class names that can be opened.
  static const std::vector<std::string>& Names();
  /// Sets the box up with sample data (or with `args`: "amount" for the coin and star
  /// notices) and shows it. False with a message for an unknown name or a missing template.
  static bool Open(const std::string& name, const engine::Json& args, std::string& error);
};

}  // namespace game
