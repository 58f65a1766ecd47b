/*
 * Remembers the pointer state in one flag and passes a change on to SDL only while its video runs,
 * never headless.
 */
#include "platform/pointer.h"

#include <SDL.h>

#include "platform/display.h"

namespace platform {

namespace {
bool pointerHidden = false;
}  // namespace

void SetPointerHidden(bool hidden) {
  if (hidden == pointerHidden) return;
  pointerHidden = hidden;
  if (!HeadlessRequested() && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

bool PointerHidden() { return pointerHidden; }

}  // namespace platform
