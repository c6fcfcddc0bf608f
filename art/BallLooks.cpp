/*
 * Turns a short table into ball skins through one local helper: each row gives a name, body and
 * accent colours, a pattern, accessories and their colour. The name is the key, so a row whose
 * name is already taken is skipped whole, not merged.
 */
#include "art/BallLooks.h"

#include <cstdint>
#include <vector>

#include "engine/render/BallSkin.h"

namespace game {

void RegisterBallLooks() {
  using engine::BallAccessory;
  using engine::BallPattern;
  auto add = [](const char* name, uint32_t body, uint32_t accent, BallPattern pat, std::vector<BallAccessory> acc,
                uint32_t accColor) {
    if (engine::BallSkins::IsRegistered(name)) return;  // a look the game set already stays
    engine::BallSkin s;
    s.name = name;
    s.body = engine::Color::Rgb(body);
    s.accent = engine::Color::Rgb(accent);
    s.pattern = pat;
    s.accessories = std::move(acc);
    s.accessoryColor = engine::Color::Rgb(accColor);
    engine::BallSkins::Register(s);
  };
  add("ball_default", 0xFF5A5F, 0xFFFFFF, BallPattern::None, {}, 0xFFD34E);
  add("ball_chuck_bolt", 0xFFC93C, 0x3D5AFE, BallPattern::Bolt, {BallAccessory::Headband}, 0xE53935);
  add("ball_frozen_princess", 0x9BE7FF, 0xFFFFFF, BallPattern::Snowflake, {BallAccessory::Tiara}, 0xB3E5FC);
  // Halo and wings share the single accessory colour, 0xFFE066.
  add("ball_little_angel", 0xFFF4F8, 0xFFB3C7, BallPattern::Hearts, {BallAccessory::Halo, BallAccessory::Wings}, 0xFFE066);
}

}  // namespace game
