// What the layout editor shows in the map view (scene kind 12): the
// facilities in list order, then the preview under the mouse (the chosen
// facility, checkered where it fits and tinted where it does not; in
// demolish mode the facility under the mouse, tinted); and the edit broken
// off while the headquarters are locked.
#include "base/qm_frameclock.h"
#include "features/sea/sea_build.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_seazoneedit.h"
#include "graphics/memsur.h"
#include "protocol/requests/docks.h"
#include "ui/qm_commandform.h"
#include "world/mainrole.h"

namespace {

// The figure's colour effects: plain, through the first colour table, and
// in its own colours with every second pixel left out.
constexpr int32_t kPlain = 0, kTinted = 1, kCheckered = 10;

}  // namespace

void TXut_SeaZoneEdit::DrawFigure(uint16_t figure, int32_t x, int32_t y, int32_t effect) {
  if (!MainRole || !ScreenPic.Pixels || figure == 0) return;
  // Mines stand still (action 1), the buildings and gates show their
  // standing look (action 3), as on the sea.
  const int32_t action = figure >= 41192 && figure <= 41194 ? 1 : 3;
  MainRole->DrawRole(x, y, nullptr, figure, action, 0, 0, ScreenPic, effect, 0, 1, 1, 0, 0);
}

void TXut_SeaZoneEdit::DrawCursor(int32_t originX, int32_t originY) {
  if (Mode == 0 && Placing == 1 && Kind != kNone && Kind != kGate) {
    const int32_t wx = MouseX + originX, wy = MouseY + originY;
    if (wx < 400 || wx > 12416 || wy < 200 || wy > 9191) return;
    const int32_t effect = CanPlace(MouseX, MouseY) ? kCheckered : kTinted;
    DrawFigure(FigureOfKind(Kind), MouseX, MouseY, effect);
    return;
  }
  if (Mode != 1) return;
  FindHover();
  if (Hover < 0) return;
  const TXut_SZ_Element& e = *Elements[static_cast<size_t>(Hover)];
  DrawFigure(e.Figure, e.X - originX, e.Y - originY, kTinted);
}

void TXut_SeaZoneEdit::DrawFrame(int32_t originX, int32_t originY) {
  for (const auto& e : Elements) DrawFigure(e->Figure, e->X - originX, e->Y - originY, kPlain);
  DrawCursor(originX, originY);
}

void TXut_SeaZoneEdit::DrawChosenAt(int32_t x, int32_t y) {
  if (Placing != 1 || Kind == kNone) return;
  DrawFigure(FigureOfKind(Kind), x, y, kPlain);
}

bool SeaZoneEditFrame(int32_t originX, int32_t originY) {
  TXut_SeaZoneEdit* edit = SeaState::Of(SeaModule::Get()).SeaZoneEdit.get();
  // The headquarters locked while the edit window is open: the edit ends
  // unsaved.
  if (qm_CommandForm && qm_CommandForm->HqWarBlocked && SeaState::Of(SeaModule::Get()).SeaBuild) {
    if (qm_MsgSender) SendSeaZoneUnchanged(*qm_MsgSender);
    CloseSeaZoneEdit();
    return false;
  }
  if (edit) edit->DrawFrame(originX, originY);
  return true;
}
