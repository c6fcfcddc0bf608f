/*
 * Unearned stars lose their colour at once; a coroutine lights the earned ones in turn.
 */
#include "hud/StarController.h"

#include "engine/core/Routine.h"

namespace game {

void StarController::Start() { particlesPlaying = {}; }

void StarController::SetStar(int star) {
  for (int i = 0; i < 3; ++i)
    if (i >= star) coloured[static_cast<size_t>(i)] = false;
  // self and n are parameters, since captures would die with the temporary lambda while the
  // coroutine waits.
  StartCoroutine([](StarController* self, int n) -> engine::Routine {
    for (int i = 0; i < n && i < 3; ++i) {
      co_await engine::WaitSeconds(0.7f);
      self->coloured[static_cast<size_t>(i)] = true;
      if (n == 3) self->particlesPlaying[static_cast<size_t>(i)] = true;
    }
  }(this, star));
}

}  // namespace game
