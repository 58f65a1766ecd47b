/*
 * Paints a note list that starts hidden: background, scroll track, text lines from TopIndex on,
 * then the child controls over them.
 */
#include "ui/valent_notepop.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TValentNotePop::TValentNotePop() {
  Enabled = true;
  SetBounds(0, 0, 254, 300);
  Picture = WidgetCanvas().FindPicture("add007");
  SetVisible(false);
}

void TValentNotePop::CreateControls() {
  TDrel_PopForm::CreateControls();
  UseSkillScrollParts();
  Value = -1;
}

void TValentNotePop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPictureRect(TrackPicture, Left + Width - 16, Top + 100, TRect{0, 0, 15, Height - 49}, true);
  canvas.DrawPictureRect(TrackPicture, Left + Width - 16, Top + 15, TRect{0, 0, 15, 190}, true);
  for (int32_t r = 0; r < ShownRows; ++r) {
    const int32_t line = TopIndex + r;
    // Ends at the last line, leaving further rows blank; a negative TopIndex shows no text at all.
    if (line < 0 || line >= static_cast<int32_t>(Lines.size())) break;
    canvas.DrawText(0, Left + 20, Top + 10 + 20 * r, 0, 0x001F, 0, Width - 20, 15, Lines[static_cast<size_t>(line)],
                    true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
