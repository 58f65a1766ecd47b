/*
 * Keeps TopRow and the thumb position of a scrolling list in step. The buttons change TopRow and
 * then place the thumb; a drag goes the other way, from thumb to TopRow, until the release places
 * the thumb again.
 */
#include "ui/drel_scrollform.h"

#include <algorithm>

#include "graphics/widgets/qm_canvas.h"

TDrel_ScrollForm::TDrel_ScrollForm() {
  SetBorder(8);
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseHook(); };
  UpButton = new Tqm_Button(this);
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton = new Tqm_Button(this);
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  LoadBorder2();
}

int32_t TDrel_ScrollForm::ThumbTravel() const { return Thumb->MaxPos - Thumb->MinPos; }

void TDrel_ScrollForm::ScrollUp() {
  if (TopRow <= 0) return;
  --TopRow;
  PlaceThumb();
}

void TDrel_ScrollForm::ScrollDown() {
  if (RowCount - PageRows <= TopRow) return;
  ++TopRow;
  PlaceThumb();
}

void TDrel_ScrollForm::ThumbMoved() {
  // Without a travel the thumb stands for no row: the top row stays.
  if (PageRows >= RowCount || ThumbTravel() <= 0) return;
  const int64_t span = RowCount - PageRows;
  // With 30 rows, 10 to a page and a travel of 100, a thumb 27 below MinPos gives row 27 * 20 /
  // 100 = 5; on release PlaceThumb moves it to 25.
  const int64_t row = static_cast<int64_t>(Thumb->Top - Thumb->MinPos) * span / ThumbTravel();
  TopRow = static_cast<int32_t>(std::clamp<int64_t>(row, 0, span));
}

// The early return also keeps span above zero for the division. TopRow is not clamped here, so
// callers must keep it within 0 to RowCount - PageRows.
void TDrel_ScrollForm::PlaceThumb() {
  if (RowCount <= PageRows || ThumbTravel() <= 0) {
    Thumb->Top = Thumb->MinPos;
    return;
  }
  const int64_t span = RowCount - PageRows;
  Thumb->Top = Thumb->MinPos + static_cast<int32_t>(static_cast<int64_t>(ThumbTravel()) * TopRow / span);
}
