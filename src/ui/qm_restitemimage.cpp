/*
 * Draws an item picture and opens the item popup after a rest of the mouse. MouseEnter starts the
 * timer, Paint checks it on each drawn frame, and MouseLeave or a press cancels it.
 */
#include "ui/qm_restitemimage.h"

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/item_info_popup.h"

void Tqm_RestItemImage::Paint() {
  if (Item == 0 || (Dragging && !DrawnWhileDragged)) return;
  Picture = static_cast<int32_t>(Item);
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, static_cast<uint16_t>(Item), true);
  // Entered at 1000, the popup is still held back at 1400 and opens from 1401 on; clearing
  // Hovering keeps later frames from opening it again.
  if (Hovering && qm_NowTime - HoverStart > 400) {
    Hovering = false;
    item_info_popup::Show(static_cast<uint16_t>(Item), 0, 0, o.X + Left, o.Y + Top, -1);
  }
}

void Tqm_RestItemImage::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (!Dragging) HoverIfInside(handler, ScreenRect());
}

void Tqm_RestItemImage::MouseEnter() {
  Tqm_Image::MouseEnter();
  // A repeated enter while the timer runs must not restart it, or the popup would be put off each
  // time.
  if (Hovering) return;
  Hovering = true;
  HoverStart = qm_NowTime;
}

void Tqm_RestItemImage::MouseLeave() {
  Tqm_Image::MouseLeave();
  Hovering = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void Tqm_RestItemImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Picture = static_cast<int32_t>(Item);
  Tqm_Image::MouseDown(shift, x, y);
  Hovering = false;
}
