// Drawing a map figure that the mouse can pick: the compositor's hover point
// is put on the mouse for the one draw, and the object becomes the window
// manager's object under the mouse when the point falls on one of the
// figure's pixels (the figures drawn later, nearer the viewer, win).
#pragma once
#include <cstdint>

#include "graphics/qm_menuhandler.h"
#include "world/mainrole.h"

template <class F>
void DrawFigureUnderMouse(F draw, TObject* object) {
  Tqm_MenuHandler* handler = qm_MenuHandler;
  if (!handler || !MainRole) return draw();
  const int32_t keptX = RoleHitX, keptY = RoleHitY;
  RoleHitX = handler->MouseX, RoleHitY = handler->MouseY;
  const int32_t hits = MainRole->WorkBuffer.Hits();
  draw();
  if (MainRole->WorkBuffer.Hits() != hits) handler->Hover = object;
  RoleHitX = keptX, RoleHitY = keptY;
}
