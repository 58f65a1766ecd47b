/*
 * Scrolls a grid of item cells over a list that the window itself holds. TopRow is the state
 * everything meets in: SetCount, the arrows and the dragged thumb change it, and the cells read it
 * through IndexAt. Data runs both ways between TopRow and the thumb, since PlaceThumb turns the
 * row into pixels and ThumbMoved turns pixels back into a row.
 */
#include "features/pets/rf_petitemgrid.h"

#include <algorithm>

#include "features/pets/rf_petitemimage.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"

Trf_PetItemGrid::Trf_PetItemGrid(Tqm_GrBasic* window, const TPetItemGridLayout& layout)
    : Rows(layout.VisibleRows - 1), VisibleRows(layout.VisibleRows), Window(window), Layout(layout) {}

void Trf_PetItemGrid::MakeScrollControls() {
  const TPetItemGridLayout& l = Layout;
  UpButton = NewPictureButton(Window, l.UpPicture, l.ArrowLeft, l.UpTop, l.ArrowWidth, l.ArrowHeight);
  UpButton->OnMouseDown = [this] { UpClick(); };
  DownButton = NewPictureButton(Window, l.DownPicture, l.ArrowLeft, l.DownTop, l.ArrowWidth, l.ArrowHeight);
  DownButton->OnMouseDown = [this] { DownClick(); };
  Thumb = new Tqm_ScrollButton(Window);
  Thumb->SetBounds(l.ThumbLeft, l.ThumbTop, 10, 10);
  Thumb->Picture = WidgetCanvas().FindPicture("scr003");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(l.ThumbTop);
  Thumb->SetMaxPos(l.ThumbTop + l.ThumbRange);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void Trf_PetItemGrid::MakeCells() {
  for (int32_t row = 0; row < Layout.VisibleRows; ++row)
    for (int32_t column = 0; column < Layout.Columns; ++column) {
      auto* cell = new Trf_PetItemImage(Window, Layout.ViewKind, column, row);
      cell->SetBounds(Layout.CellsLeft + 40 * column, Layout.CellsTop + 40 * row, 36, 36);
      Cells.push_back(cell);
    }
}

void Trf_PetItemGrid::SetCount(int32_t count) {
  VisibleRows = Layout.VisibleRows;
  // Rows - VisibleRows is the highest TopRow, not the count of hidden rows. With 4 columns and 5
  // visible rows, 10 entries give 2 + 5 = 7, so TopRow may reach 2, the part-filled row; 8 entries
  // give 2 + 4 = 6, so it stops at 1.
  Rows = count / Layout.Columns + (count % Layout.Columns != 0 ? VisibleRows : VisibleRows - 1);
  // An empty list makes Rows one less than VisibleRows; the inner max keeps the upper bound from
  // falling below 0.
  TopRow = std::clamp(TopRow, 0, std::max(0, Rows - VisibleRows));
  PlaceThumb();
}

void Trf_PetItemGrid::UpClick() {
  if (TopRow > 0) --TopRow;
  PlaceThumb();
}

void Trf_PetItemGrid::DownClick() {
  if (Rows - VisibleRows > TopRow) ++TopRow;
  PlaceThumb();
}

void Trf_PetItemGrid::PlaceThumb() {
  if (!Thumb) return;
  // The test keeps the divisor from being 0. For an empty list it is -1, but TopRow is 0 then, so
  // the thumb goes to its top.
  if (Rows != VisibleRows) Thumb->Top = Layout.ThumbTop + Layout.ThumbRange * TopRow / (Rows - VisibleRows);
  else if (Layout.ThumbHomeWhenStill) Thumb->Top = Layout.ThumbTop;
}

void Trf_PetItemGrid::ThumbMoved() {
  if (!Thumb) return;
  // Division drops the fraction: with a range of 100 and 4 steps, a thumb 60 pixels down gives row
  // 2. PlaceThumb on release then snaps it to 50.
  TopRow = std::max(0, (Thumb->Top - Layout.ThumbTop) * (Rows - VisibleRows) / Layout.ThumbRange);
}
