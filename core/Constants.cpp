/*
 * Supplies the tables that turn the level vocabulary into numbers and flags, plus one localised
 * text. Each table is built on its first call and then shared by reference.
 */
#include "core/Constants.h"

#include "engine/ui/Localization.h"

namespace game {

std::string Constants::TERMS::DOUBLE_ALL_COIN_PICKUP() { return engine::Localization::Get(DOUBLE_ALL_COIN_PICKUP_TERM); }

// "Default" is layer 0 and has no LAYER constant; "DefaultLayer" is a different layer, number 1.
const std::map<std::string, int>& Constants::LayerNames() {
  static const std::map<std::string, int> names = {
      {"Default", 0},           {"DefaultLayer", LAYER::DEFAULTLAYER}, {"PlayerBall", LAYER::PLAYERBALL},
      {"Border", LAYER::BORDER}, {"Land", LAYER::LAND},                 {"Box", LAYER::BOX},
      {"Enemy", LAYER::ENEMY},   {"Boss", LAYER::BOSS},                 {"Item", LAYER::ITEM},
      {"CollideBossOnly", LAYER::COLLIDEBOSSONLY}};
  return names;
}

const std::vector<Constants::TagInfo>& Constants::Tags() {
  static const std::vector<TagInfo> tags = {
      {TAG_DEFAULT},         {TAG_PLAYER},         {TAG_LAND},       {TAG_ENEMY},       {TAG_FOOT},
      {TAG_NEXTLEVEL},       {TAG_TRAP, true},     {TAG_COMPLETE, true}, {CHECK_POINT, true}, {TAG_WATER, true},
      {TAG_DOOR, true},      {TAG_DIE, true},      {TAG_CACTUS},     {TAG_ZOOM_OUT, true}, {TAG_ZOOM_IN, true},
      {"Rope"},              {TAG_ARRROW},         {TAG_HAMMER_COLLUM}, {TAG_MELTLCE},   {TAG_BROKEN},
      {TAG_BOMB},            {TAG_BOSS}};
  return tags;
}

// The match is exact and case-sensitive: "Trap" gives true, "Rope" gives false, and so does a tag
// with no row, such as "trap".
bool Constants::TriggerTag(const std::string& tag) {
  for (const auto& t : Tags())
    if (t.name == tag) return t.trigger;
  return false;
}

}  // namespace game
