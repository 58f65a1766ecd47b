/*
 * Opens windows in the window manager's two pop-up slots and scrolls the list in the second kind.
 * TopIndex is the shared state: the arrow buttons step it and then place the thumb, while dragging
 * the thumb computes it from the thumb's place. CreateControls must run before SetCount, which
 * needs VisibleRows.
 */
#include "graphics/widgets/qm_popform.h"

#include <algorithm>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

void Tqm_PopForm::Popup(int32_t x, int32_t y) {
  if (x != 0 && y != 0) {
    SetLeft(x);
    SetTop(y);
  }
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(this);
}

void TDrel_PopForm::Popup(int32_t x, int32_t y) {
  if (x != 0 && y != 0) {
    SetLeft(x);
    SetTop(y);
  }
  if (qm_MenuHandler) qm_MenuHandler->SetPopup2(this);
}

void TDrel_PopForm::UseSkillScrollParts() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TrackPicture = canvas.FindPicture("cwugon21");
  UpButton->SetBounds(Width - 16, 2, 15, 15);
  UpButton->Picture = canvas.FindPicture("cwugon22");
  DownButton->SetBounds(Width - 16, Height - 17, 15, 15);
  DownButton->Picture = canvas.FindPicture("cwugon23");
  Thumb->SetBounds(Width - 15, 20, 13, 13);
  Thumb->Picture = canvas.FindPicture("cwugon24");
}

void TDrel_PopForm::CreateControls() {
  FirstRow = ShownRows = TopIndex = 0;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TrackPicture = canvas.FindPicture("ash011");

  UpButton = new Tqm_Button(this);
  UpButton->SetBounds(Width - 18, 4, 15, 15);
  UpButton->Picture = canvas.FindPicture("npg001");
  UpButton->OnMouseDown = [this] { LineUp(); };

  DownButton = new Tqm_Button(this);
  DownButton->SetBounds(Width - 18, Height - 19, 15, 15);
  DownButton->Picture = canvas.FindPicture("npg002");
  DownButton->OnMouseDown = [this] { LineDown(); };

  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(Width - 15, 20, 10, 10);
  Thumb->Picture = canvas.FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(20);
  Thumb->SetMaxPos(Height - 31);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };

  // Rows of 20 pixels, two fewer than the height holds; kept within a byte.
  VisibleRows = static_cast<uint8_t>(std::clamp(Height / 20 - 2, 0, 255));
  Value = 0;
}

// Starts again at the first entry. The thumb is not moved here; PlaceThumb does that.
void TDrel_PopForm::SetCount(int32_t n) {
  TopIndex = 0;
  Count = n;
  ShownRows = n < VisibleRows ? n : VisibleRows;
}

void TDrel_PopForm::LineUp() {
  if (TopIndex > 0) {
    --TopIndex;
    PlaceThumb();
  }
}

void TDrel_PopForm::LineDown() {
  // The last page stays full: with 10 entries and 8 visible rows TopIndex stops at 2.
  if (Count - VisibleRows > TopIndex) {
    ++TopIndex;
    PlaceThumb();
  }
}

void TDrel_PopForm::ThumbMoved() {
  // No more entries than rows means nothing to scroll.
  if (!Thumb || VisibleRows >= Count) return;
  const int64_t travel = static_cast<int64_t>(Thumb->MaxPos) - Thumb->MinPos;
  if (travel <= 0) return;  // a thumb without travel chooses nothing
  // With Height 200 the thumb runs from 20 to 169 and 8 rows are visible. For 28 entries, Top 94
  // gives 20 * 74 / 149 = 9, rounded down. The product is taken in 64 bits so that long lists do
  // not overflow it.
  TopIndex = static_cast<int32_t>(static_cast<int64_t>(Count - VisibleRows) * (Thumb->Top - Thumb->MinPos) / travel);
}

void TDrel_PopForm::PlaceThumb() {
  if (!Thumb) return;
  const int64_t travel = std::max<int64_t>(static_cast<int64_t>(Thumb->MaxPos) - Thumb->MinPos, 0);
  if (VisibleRows >= Count) {
    Thumb->SetTop(Thumb->MinPos);
  } else {
    // The reverse of ThumbMoved, and run on release, so the thumb settles on its row: TopIndex 9
    // in the same list gives 20 + 149 * 9 / 20 = 87. The test above keeps the divisor above zero.
    Thumb->SetTop(static_cast<int32_t>(Thumb->MinPos + travel * TopIndex / (Count - VisibleRows)));
  }
}
