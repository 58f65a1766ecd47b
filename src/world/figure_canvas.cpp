/*
 * Passes figure draws on to MainRole, filling in the arguments its callers do not choose, and
 * picks the second form of each draw call when small is set. Without a MainRole the figure methods
 * draw nothing. Additive and Keyed do not use MainRole and copy a picture rectangle straight onto
 * the destination. Callers get the canvas to draw on from ManFigureCanvas.
 */
#include "world/figure_canvas.h"

#include <span>

#include "graphics/memsur.h"
#include "world/mainrole.h"

Tqm_FigureCanvas* FigureCanvas = nullptr;

// The plain canvas is built on the first call and lives on, so the reference is valid even while
// FigureCanvas is null. The pointer is read on each call, so a newly set canvas counts from the
// next call.
Tqm_FigureCanvas& ManFigureCanvas() {
  static Tqm_FigureCanvas plain;
  return FigureCanvas ? *FigureCanvas : plain;
}

void Tqm_FigureCanvas::Role(bool small, int32_t x, int32_t y, int32_t code, int32_t action, int32_t dir,
                            int32_t frame, int32_t marker, Tqm_MemSur& dest) {
  if (!MainRole) return;
  if (small) MainRole->DrawRole2(x, y, nullptr, code, action, dir, frame, dest, marker, 0, 1, 1, 0, 0);
  else MainRole->DrawRole(x, y, nullptr, code, action, dir, frame, dest, marker, 0, 1, 1, 0, 0);
}

void Tqm_FigureCanvas::Composite(bool small, int32_t x, int32_t y, int32_t figure, int32_t pose, int32_t dir,
                                 int32_t frame, std::array<uint16_t, 3> items, int32_t marker, Tqm_MemSur& dest) {
  if (!MainRole) return;
  // The span views this call's own copy of the items, so it must not be kept after the call
  // returns.
  const std::span<uint16_t, 3> pieces(items);
  if (small) MainRole->DrawRoleComposite2(x, y, nullptr, figure, pose, dir, frame, pieces, dest, marker, 0, 1, 1, 0, 0, 0);
  else MainRole->DrawRoleComposite(x, y, nullptr, figure, pose, dir, frame, pieces, dest, marker, 0, 1, 1, 0, 0, 0);
}

// With lift 0 and style 0 this makes the same call as Composite.
void Tqm_FigureCanvas::LiftedComposite(bool small, int32_t x, int32_t y, int32_t figure, int32_t pose, int32_t dir,
                                       int32_t frame, std::array<uint16_t, 3> items, int32_t marker, uint8_t lift,
                                       uint8_t style, Tqm_MemSur& dest) {
  if (!MainRole) return;
  const std::span<uint16_t, 3> pieces(items);
  if (small)
    MainRole->DrawRoleComposite2(x, y, nullptr, figure, pose, dir, frame, pieces, dest, marker, 0, 1, 1, 0, style, lift);
  else
    MainRole->DrawRoleComposite(x, y, nullptr, figure, pose, dir, frame, pieces, dest, marker, 0, 1, 1, 0, style, lift);
}

void Tqm_FigureCanvas::BattleRole(int32_t x, int32_t y, int32_t code, int32_t action, int32_t dir, int32_t frame,
                                  int32_t tint, uint8_t jumpShadow, Tqm_MemSur& dest) {
  if (MainRole) MainRole->DrawRole(x, y, nullptr, code, action, dir, frame, dest, tint, 0, 1, 1, jumpShadow, 0);
}

// Always uses the large form. With hideBody 0, shadow 1, equipment 1 and shadowKind 0 it makes the
// same call as Composite with small off.
void Tqm_FigureCanvas::BattleComposite(int32_t x, int32_t y, int32_t figure, int32_t action, int32_t dir, int32_t frame,
                                       std::array<uint16_t, 3> items, int32_t tint, uint8_t hideBody, uint8_t shadow,
                                       uint8_t equipment, uint8_t shadowKind, Tqm_MemSur& dest) {
  if (!MainRole) return;
  MainRole->DrawRoleComposite(x, y, nullptr, figure, action, dir, frame, std::span<uint16_t, 3>(items), dest, tint,
                              hideBody, shadow, equipment, 0, shadowKind, 0);
}

void Tqm_FigureCanvas::Additive(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame,
                                Tqm_MemSur& dest) {
  // Both surfaces need pixels; if either has none, the draw is skipped.
  if (picture.Pixels && dest.Pixels) dest.DrawAdditiveRect(x, y, picture, frame, true);
}

void Tqm_FigureCanvas::Keyed(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& frame, Tqm_MemSur& dest) {
  if (picture.Pixels && dest.Pixels) dest.DrawRect(x, y, picture, frame, true);
}
