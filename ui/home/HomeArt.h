#pragma once
// The icons of the home screen and its panels, generated like the kit's:
// "icon_settings" (a gear), "icon_profile" (a head and shoulders), "icon_home"
// (a house), "icon_daily" (a calendar page), "icon_keyboard" (a key cap) and
// "avatar_placeholder" (the picture shown while a player has no avatar).
namespace game {

class HomeArt {
 public:
  static void Register();
};

}  // namespace game
