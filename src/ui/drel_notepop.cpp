/*
 * Draws the line menu of the message log and turns a press into a call on that log. Draw and RowAt
 * place the rows from the same origin and spacing, MouseDown asks RowAt for the row under the
 * pointer, and RunRow carries out the entry. The menu keeps a reference to the log and reads the
 * clicked line from it at that moment, so the log must outlive the menu.
 */
#include "ui/drel_notepop.h"

#include <array>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"

namespace {

// Both widths serve Draw alone: the first bounds the hover test, the second goes to DrawText. The
// click rectangle in RowAt does not depend on them.
struct NotePopRow {
  const char* text;
  int32_t highlightWidth;
  int32_t wrapWidth;
};
const std::array<NotePopRow, TDrel_NotePop::kRows> kNotePopRows = {{
    {"设成拒听者", 80, 96},
    {"设成好友", 64, 96},
    {"设定字型颜色", 96, 128},
    {"邀请对方切磋", 128, 128},
    {"复制", 128, 128},
}};

}  // namespace

TDrel_NotePop::TDrel_NotePop(Tqm_NoteForm& log) : Log(log) {
  SetBounds(50, 150, 105, 109);
  Picture = WidgetCanvas().FindPicture("org009");
  OpenColourWindow = [] { ui_registry::OpenWindow(ui_registry::FeatureWindow::NoteColour); };
  SetVisible(false);
}

// Rows are 18 pixels apart from Top + 12, so a point at Top + 35 misses row 1 (12 to 29) and falls
// in row 2 (30 to 47).
int32_t TDrel_NotePop::RowAt(int32_t x, int32_t y) const {
  for (int32_t k = 1; k <= kRows; ++k) {
    const int32_t top = Top + 12 + 18 * (k - 1);
    if (x >= Left + 7 && x < Left + 87 && y >= top && y < top + 18) return k;
  }
  return 0;
}

void TDrel_NotePop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, false);
  for (int32_t k = 1; k <= kRows; ++k) {
    const NotePopRow& row = kNotePopRows[static_cast<size_t>(k - 1)];
    const int32_t x = Left + 7, y = Top + 12 + 18 * (k - 1);
    const bool lit = handler.MouseX >= x && handler.MouseX < x + row.highlightWidth && handler.MouseY >= y &&
                     handler.MouseY < y + 16;
    c.DrawText(0, x, y, 0, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0, row.wrapWidth, 15, row.text, true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TDrel_NotePop::MouseDown(TShiftState, int32_t, int32_t) {
  const int32_t row = RowAt(MenuMouseX(), MenuMouseY());
  if (row == 0) return;
  // While the cursor picks a target only the two list entries act.
  if (qm_Cursor && qm_Cursor->CurrentCursor != 0 && row > 2) return;
  RunRow(row);
}

void TDrel_NotePop::RunRow(int32_t row) {
  switch (row) {
    case 1:
      // Rows 1 and 2 do nothing while ClickedSpeaker is below 1; rows 4 and 5 make no such test
      // here.
      if (Log.ClickedSpeaker >= 1) Log.RefuseSpeaker();
      break;
    case 2:
      if (Log.ClickedSpeaker >= 1) Log.BefriendSpeaker();
      break;
    case 3:
      if (OpenColourWindow) OpenColourWindow();
      break;
    case 4: Log.InviteSpeakerToSpar(SparBlockedByWindow); break;
    case 5: Log.CopyClickedLine(); break;
    default: break;
  }
}
