/*
 * Sets the pace of a pet's animation and draws its current frame; frame and step time belong to
 * the calling window, so each window animates independently.
 */
#include "features/pets/rf_petpicture.h"

#include "base/qm_frameclock.h"
#include "graphics/dxsurface.h"
#include "world/mainrole.h"

uint16_t PetAnimationDelay(uint8_t sick, uint8_t emotion) {
  if (sick == 1) return 400;
  switch (emotion) {
    case 2: return 100;
    case 3: return 50;
    case 4: return 300;
    default: return 150;
  }
}

void DrawPetInWindow(int32_t picture, int32_t x, int32_t y, uint8_t direction, uint32_t delay, uint8_t& frame,
                     uint32_t& stepTime) {
  // A call advances one frame at most, however long the pause before it.
  if (qm_NowTime - stepTime > delay) {
    frame = static_cast<uint8_t>((frame + 1) % 8);
    stepTime = qm_NowTime;
  }
  if (MainRole && DXDraw) MainRole->DrawRoleInWindow(x, y, 0, picture, 2, direction, frame, *DXDraw, TRect{}, 0);
}
