#pragma once
// MapNotice: the short notice the map shows when the player was brought there
// because a level could not go on (see play/MapReturn): a message and OK.
#include <string>

#include "ui/BaseBox.h"
#include "engine/ui/Text.h"

namespace game {

class MapNotice : public BaseBox {
 public:
  static inline engine::Handle<MapNotice> instance;
  static constexpr const char* PATH = "Box/MapNotice";
  engine::Handle<engine::Text> txtMessage;

  /// Shows the text of string key `messageKey`.
  static MapNotice* Setup(const std::string& messageKey);
  /// Shows the notice MapReturn left, if any (on the map's and the loading scene's load).
  static void ShowPending();
  std::string ClassName() const override { return "MapNotice"; }
  static void RegisterTemplate();
};

}  // namespace game
