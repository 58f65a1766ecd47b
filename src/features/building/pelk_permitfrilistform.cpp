/*
 * Provides a scrolling list window and, built on it, the list of permitted users. Rows must be
 * filled before ShowRows, which takes the counts that scrolling relies on. TopRow is the shared
 * scroll position: the arrows change it and PlaceThumb moves the thumb to match, while dragging
 * runs the other way through ThumbMoved. Draw then paints the rows from TopRow on.
 */
#include "features/building/pelk_permitfrilistform.h"

#include <algorithm>

#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "ui/service_window.h"

// ---- the list windows ---------------------------------------------------------------

TPelk_HomeListForm::TPelk_HomeListForm(int32_t left, int32_t top, int32_t width, int32_t height, const char* frame,
                                       int32_t downTop, int32_t thumbHighest)
    : ThumbHighest(thumbHighest) {
  SetBounds(left, top, width, height);
  SetBorder(8);  // the children stand 8 pixels inside the frame
  Enabled = true;
  LoadBorder2();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Frame = c.FindPicture(frame);
  Track = c.FindPicture("scr004");
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(231, kThumbLowest, 10, 10);
  Thumb->Picture = c.FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->MinPos = kThumbLowest;
  Thumb->MaxPos = thumbHighest;
  // Dragging changes TopRow at every move; on release the thumb snaps to the exact place of the
  // row it reached.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Thumb->Enabled = true;
  Thumb->SetVisible(true);
  HomeButton(this, "scr007", 230, 60, 12, 12, [this] { RowUp(); });
  HomeButton(this, "scr008", 230, downTop, 12, 12, [this] { RowDown(); });
}

void TPelk_HomeListForm::ShowRows() {
  RowCount = static_cast<int32_t>(Rows.size());
  // A list shorter than a full page shows just its own number of rows.
  RowsShown = TopRow + kRowsShown <= RowCount ? kRowsShown : RowCount;
  PlaceThumb();
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TPelk_HomeListForm::RowUp() {
  if (TopRow > 0) --TopRow;
  PlaceThumb();
}

void TPelk_HomeListForm::RowDown() {
  // Scrolling ends when the last page is in view. For a list that fits on one page the difference
  // is zero or less, so TopRow stays at 0.
  if (RowCount - kRowsShown > TopRow) ++TopRow;
  PlaceThumb();
}

void TPelk_HomeListForm::PlaceThumb() {
  if (!Thumb) return;
  // TopRow is scaled to the thumb's travel, multiplying before the integer division to keep
  // precision. With 200 pixels of travel and 5 rows out of view, TopRow 2 puts the thumb 80 pixels
  // down. A list that fits keeps it at the start and avoids dividing by zero.
  Thumb->Top = RowCount > kRowsShown ? kThumbLowest + (ThumbHighest - kThumbLowest) * TopRow / (RowCount - kRowsShown)
                                     : kThumbLowest;
}

void TPelk_HomeListForm::ThumbMoved() {
  // Without hidden rows or any travel there is nothing to scroll, and the division below needs a
  // travel above zero.
  if (!Thumb || RowCount <= kRowsShown || ThumbHighest <= kThumbLowest) return;
  // Reverses PlaceThumb, rounding down: 85 pixels of a 200 pixel travel with 5 hidden rows gives
  // row 2. The clamp keeps TopRow within the list if the thumb leaves its range.
  TopRow = std::clamp((Thumb->Top - kThumbLowest) * (RowCount - kRowsShown) / (ThumbHighest - kThumbLowest), 0,
                      RowCount - kRowsShown);
}

void TPelk_HomeListForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Frame, Left, Top, true);
  c.DrawPictureRect(Track, Left + 239, Top + 85, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(Track, Left + 239, Top + 125, TRect{0, 100, 10, 296}, true);
}

// ---- the permitted users -------------------------------------------------------------

TPelk_PermitFriListForm::TPelk_PermitFriListForm() : TPelk_HomeListForm(290, 85, 260, 350, "add010", 350 - 32, 350 - 50) {
  CloseButton = HomeCloseButton(this, "cls002", 223, 5, 16, 16, [this] { Close(); });
}

TPelk_PermitFriListForm::~TPelk_PermitFriListForm() {
  // Lets go of this form without deleting it a second time.
  if (BuildingState::Of(BuildingModule::Get()).PermitFriListForm.get() == this) BuildingState::Of(BuildingModule::Get()).PermitFriListForm.release();
}

void TPelk_PermitFriListForm::ShowList() { ShowRows(); }

void TPelk_PermitFriListForm::Close() { CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).PermitFriListForm, this, closed_); }

void TPelk_PermitFriListForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The frame goes first, as the texts and then the children are drawn over it.
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(2, Left + 76, Top + 15, 0, 0x07FF, 0, 200, 24, "授权名单", true);
  c.DrawText(0, Left + 40, Top + 50, 0, 0xFFE0, 0, 220, 20, OrgLine(), true);
  c.DrawText(0, Left + 18, Top + 72, 0, 0x07FF, 0, 220, 20, "授 权 人 姓 名", true);
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t row = TopRow + i;
    // RowsShown dates from the last ShowRows while TopRow and Rows may have changed since, so each
    // index is checked against the present list.
    if (row < 0 || row >= static_cast<int32_t>(Rows.size())) continue;
    c.DrawText(0, Left + 18, Top + 92 + 21 * i, 0, 0xFFFF, 0, 200, 20, Rows[static_cast<size_t>(row)], true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
