// The item list of the pet windows (the pet window's feed list, the pet
// trade's item list, the pet shop's offers): a grid of item cells
// (Trf_PetItemImage, 40 pixels apart) over the window's list, the arrows that
// move its top visible row by one and the vertical thumb that shows and sets
// it. The list can be scrolled until its last row is the top visible row.
// The window keeps the entries; the cells find theirs by IndexAt.
#pragma once
#include <cstdint>
#include <vector>

class Tqm_Button;
class Tqm_GrBasic;
class Tqm_ScrollButton;
class Trf_PetItemImage;

struct TPetItemGridLayout {
  // The cells' view kind (Trf_PetItemImage::kShopView, ...).
  uint8_t ViewKind;
  int32_t Columns, VisibleRows;
  // The first cell's place in the window.
  int32_t CellsLeft, CellsTop;
  // The arrows' pictures, their left, the up and down arrows' tops and size.
  const char* UpPicture;
  const char* DownPicture;
  int32_t ArrowLeft, UpTop, DownTop, ArrowWidth, ArrowHeight;
  // The thumb's left and its travel from ThumbTop down ThumbRange pixels.
  int32_t ThumbLeft, ThumbTop, ThumbRange;
  // A list that does not scroll puts the thumb back on its top (otherwise
  // the thumb stays where it is).
  bool ThumbHomeWhenStill;
};

class Trf_PetItemGrid {
 public:
  Trf_PetItemGrid(Tqm_GrBasic* window, const TPetItemGridLayout& layout);

  // The arrows and the thumb, children of the window.
  void MakeScrollControls();
  // The cells row by row, children of the window.
  void MakeCells();

  // The list holds count entries: the rows, the top row kept within them,
  // the thumb placed.
  void SetCount(int32_t count);
  // The list's entry that cell (column, row) shows.
  int32_t IndexAt(int32_t column, int32_t row) const { return (TopRow + row) * Layout.Columns + column; }
  // The arrows: the top row up (while above 0) or down (while rows past the
  // visible ones remain), then the thumb placed.
  void UpClick();
  void DownClick();
  // The thumb at the place of the top row; the top row from the dragged thumb.
  void PlaceThumb();
  void ThumbMoved();

  int32_t TopRow = 0;
  int32_t Rows;
  int32_t VisibleRows;
  Tqm_Button* UpButton = nullptr;  // children of the window
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  std::vector<Trf_PetItemImage*> Cells;

 private:
  Tqm_GrBasic* Window;
  TPetItemGridLayout Layout;
};
