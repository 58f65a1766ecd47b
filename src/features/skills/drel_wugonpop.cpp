/*
 * Shows a scrolling list of text rows and passes the pressed row to the window that uses it.
 * SetRows replaces the content and resets the scroll range, while the base class supplies the
 * count, the thumb and TopIndex. Draw and MouseDown both go through RowAt, so the row lit under
 * the mouse is the one a press selects.
 */
#include "features/skills/drel_wugonpop.h"

#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TDrel_WugonPop::TDrel_WugonPop(uint8_t kind) : Kind(kind) {
  Enabled = true;
  SetBounds(90, 50, 184, kind == 1 ? 120 : 180);
  SetBorder(0);
  Picture = WidgetCanvas().FindPicture(kind == 1 ? "cwugon6" : "cwugon29");
  // Inside a constructor this call reaches this class's version, not that of a class derived from
  // it.
  CreateControls();
  SetVisible(false);
}

void TDrel_WugonPop::CreateControls() {
  TDrel_PopForm::CreateControls();
  UseSkillScrollParts();
}

void TDrel_WugonPop::SetRows(std::vector<std::string> rows, std::vector<uint16_t> levels) {
  Rows = std::move(rows);
  // Levels is replaced together with Rows, so a call without levels clears those of the previous
  // list.
  Levels = std::move(levels);
  SetCount(static_cast<int32_t>(Rows.size()));
  PlaceThumb();
}

int32_t TDrel_WugonPop::RowAt(int32_t x, int32_t y) const {
  if (x < Left + 5 || x >= Left + 132) return -1;
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t top = Top + 22 + 20 * i;
    if (y >= top && y < top + 16) {
      const int32_t row = TopIndex + i;
      // With TopIndex 3, a point 45 below the top falls in shown row 1 (42..57) and gives row 4,
      // or -1 if the list has just four rows.
      return row < static_cast<int32_t>(Rows.size()) ? row : -1;
    }
  }
  return -1;
}

void TDrel_WugonPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + Width - 16, Top + 2, TRect{0, 0, 15, Height - 4}, true);
  const int32_t lit = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t row = TopIndex + i;
    if (row >= static_cast<int32_t>(Rows.size())) break;
    const int32_t y = Top + 22 + 20 * i;
    const bool on = row == lit;
    c.DrawText(0, Left + 5, y, 1, on ? 0x07E0 : 0x001F, on ? 0xF800 : 0, 128, 15, Rows[static_cast<size_t>(row)],
               true);
    // Levels may be shorter than Rows; rows beyond its end are drawn without a number.
    if (Kind == 1 && static_cast<size_t>(row) < Levels.size()) {
      const uint16_t level = Levels[static_cast<size_t>(row)];
      c.DrawText(0, Left + 141, y, 1, level < 60 ? 0xF800 : 0x001F, 0, 40, 15, std::to_string(level), true);
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TDrel_WugonPop::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  if (Kind == 1) {
    if (SkillsState::Of(SkillsModule::Get()).MainWugon) SkillsState::Of(SkillsModule::Get()).MainWugon->SelectItem(row);
  } else if (SkillsState::Of(SkillsModule::Get()).LightForm) {
    SkillsState::Of(SkillsModule::Get()).LightForm->SelectSound(row);
  }
}
