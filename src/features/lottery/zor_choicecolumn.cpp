/*
 * Runs scrolling pick lists and the window frame they sit in. A form wires a column with
 * MakeControls and gives it names with Fill; from then on hit testing, drawing and the thumb all
 * work from TopRow. The arrow buttons change TopRow and then move the thumb, while a drag goes the
 * other way, from thumb to TopRow. Clicks pass through ClickChoiceColumns to ItemAt and Toggle,
 * which refuses a choice once Limit items are chosen.
 */
#include "features/lottery/zor_choicecolumn.h"

#include "base/qm_textutil.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"

void ChoiceColumn::MakeControls(Tqm_Form* form, int32_t buttonX, int32_t upY, int32_t downY, int32_t thumbX,
                                int32_t lowest, int32_t highest) {
  UpButton = NewPictureButton(form, "scr007", buttonX, upY, 12, 12);
  UpButton->Enabled = true;
  // The handlers keep this column's address, so the column must not be moved or copied elsewhere
  // once its controls exist.
  UpButton->OnMouseDown = [this] { ListUp(); };
  DownButton = NewPictureButton(form, "scr008", buttonX, downY, 12, 12);
  DownButton->Enabled = true;
  DownButton->OnMouseDown = [this] { ListDown(); };
  ThumbLowest = lowest;
  ThumbHighest = highest;
  Thumb = new Tqm_ScrollButton(form);
  Thumb->SetBounds(thumbX, lowest, 10, 10);
  Thumb->Picture = WidgetCanvas().FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(lowest);
  Thumb->SetMaxPos(highest);
  Thumb->OnMove = [this] { ThumbMove(); };
  // Releasing snaps the thumb to the exact spot of the row that the drag was rounded down to.
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void ChoiceColumn::Fill(std::vector<std::string> names) {
  Names = std::move(names);
  Count = static_cast<int32_t>(Names.size());
  // Flags go by index, not by name: item 3 stays chosen even if Fill puts another name there. A
  // longer list gets 0 for its added items.
  Chosen.resize(Names.size(), 0);
  VisibleRows = TopRow + Page <= Count ? Page : Count;
}

int32_t ChoiceColumn::ItemAt(int32_t x, int32_t y) const {
  for (int32_t s = 0; s < VisibleRows; ++s) {
    const int32_t rowY = TextY + 21 * s;
    // Only 16 of each 21 pixels count: with TextY 80, y 105 hits the second row (101 to 116),
    // while y 98 falls in the gap and gives -1.
    if (x >= TextX && x < TextX + 132 && y >= rowY && y < rowY + 16) {
      const int32_t i = TopRow + s;
      return i < Count ? i : -1;
    }
  }
  return -1;
}

int32_t ChoiceColumn::ChosenCount() const {
  int32_t n = 0;
  for (const uint8_t c : Chosen) n += c == 1 ? 1 : 0;
  return n;
}

bool ChoiceColumn::Toggle(int32_t i) {
  // A click on no item counts as handled, because false is kept for a full column.
  if (i < 0 || i >= Count) return true;
  uint8_t& flag = Chosen[static_cast<size_t>(i)];
  if (flag == 1) {
    flag = 0;
    return true;
  }
  if (ChosenCount() >= Limit) return false;
  flag = 1;
  return true;
}

void ChoiceColumn::ListUp() {
  if (TopRow <= 0) return;
  --TopRow;
  PlaceThumb();
}

void ChoiceColumn::ListDown() {
  if (TopRow >= Count - Page) return;
  ++TopRow;
  PlaceThumb();
}

void ChoiceColumn::ThumbMove() {
  if (Count <= Page || !Thumb || ThumbHighest == ThumbLowest) return;
  // Multiplying before dividing keeps the precision: with 24 names, Page 14 and a track from 78 to
  // 350, Top 214 gives 136 * 10 / 272 = row 5.
  TopRow = (Thumb->Top - ThumbLowest) * (Count - Page) / (ThumbHighest - ThumbLowest);
}

void ChoiceColumn::PlaceThumb() {
  if (!Thumb) return;
  // The inverse of ThumbMove: row 5 of that list gives 78 + 272 * 5 / 10 = 214. Lists that fit on
  // one page rest at the top, which also avoids dividing by zero.
  Thumb->Top = Count <= Page ? ThumbLowest : ThumbLowest + (ThumbHighest - ThumbLowest) * TopRow / (Count - Page);
}

void ChoiceColumn::DrawRows(int32_t left, int32_t top, int32_t mouseX, int32_t mouseY) const {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t hovered = ItemAt(mouseX, mouseY);
  for (int32_t s = 0; s < VisibleRows && TopRow + s < Count; ++s) {
    const int32_t i = TopRow + s;
    int32_t text = 0x0841, back = 0x0000;
    // Hovering wins over chosen, so a chosen row loses its own colours while the mouse is on it.
    if (i == hovered) {
      text = 0xFFE0;
      back = 0xF800;
    } else if (Chosen[static_cast<size_t>(i)] == 1) {
      text = 0x001F;
      back = 0x07E0;
    }
    canvas.DrawText(0, left + TextX, top + TextY + 21 * s, 0, text, back, 192, 20,
                    TrimSpaces(Names[static_cast<size_t>(i)]), false);
  }
}

int32_t ClickChoiceColumns(std::span<ChoiceColumn> columns, int32_t x, int32_t y) {
  for (size_t g = 0; g < columns.size(); ++g) {
    const int32_t i = columns[g].ItemAt(x, y);
    if (i < 0) continue;
    return columns[g].Toggle(i) ? -1 : static_cast<int32_t>(g);
  }
  return -1;
}

int32_t ChosenTotal(std::span<const ChoiceColumn> columns) {
  int32_t chosen = 0;
  for (const ChoiceColumn& column : columns) chosen += column.ChosenCount();
  return chosen;
}

void DrawChoiceBackground(int32_t picture, int32_t left, int32_t top, int32_t height) {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(picture, left, top, TRect{0, 0, 400, height}, true);
  canvas.DrawPictureRect(picture, left + 400, top, TRect{300, 0, 550, height}, true);
}

void ActivateChoiceForm(Tqm_Form* form) {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(form);
  qm_MenuHandler->SetModal(true, form);
}

int32_t MakeChoiceWindowFrame(Tqm_Form* form, Tqm_Button*& closeButton, Tqm_Button*& okButton,
                              std::function<void()> onClose, std::function<void()> onOk) {
  form->Enabled = true;
  form->SetBounds(150, 60, 600, 400);
  form->SetBorder(8);
  form->LoadBorder2();
  closeButton = NewCloseButton(form, 565, 5, 16, 16);
  closeButton->Enabled = true;
  closeButton->OnMouseDown = std::move(onClose);
  okButton = NewPictureButton(form, IsSimplifiedMode(false) ? "log011s" : "log011", 506, 24, 48, 20);
  okButton->Enabled = true;
  okButton->OnMouseDown = std::move(onOk);
  return WidgetCanvas().FindPicture("ash005");
}
