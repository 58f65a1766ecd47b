/*
 * Keeps the rows as groups in a store and turns one into text when it is drawn or asked for. The
 * methods that add rows end in Follow, which brings the base list's row count and scroll position
 * in line with the store. PlainRows and Marks hold row numbers, so they stay right only while rows
 * are appended at the end or all cleared together.
 */
#include "features/lottery/b_grouplistbox.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TB_GroupListBox::TB_GroupListBox(Tqm_GrBasic* owner) : TB_ListBox(owner) { SelectMode = 1; }

void TB_GroupListBox::Follow() {
  Count = static_cast<int64_t>(Groups.Size());
  SetTopRow(TopRow);
}

void TB_GroupListBox::AddGroup(const lotto::Group& group) {
  Groups.Append(group);
  Follow();
}

void TB_GroupListBox::AddPlainGroup(const lotto::Group& group) {
  // The store's size before the append is the row number the new group will get, so this must come
  // before AddGroup.
  PlainRows.insert(Groups.Size());
  AddGroup(group);
}

void TB_GroupListBox::AddBatch(std::vector<lotto::Group>&& batch) {
  if (batch.empty()) return;
  Groups.Append(std::move(batch));
  Follow();
}

void TB_GroupListBox::ClearGroups() {
  Groups.Clear();
  PlainRows.clear();
  Marks.clear();
  Clear();
}

std::string TB_GroupListBox::RowText(size_t row) const {
  if (row >= Groups.Size()) return {};
  const lotto::Group& g = Groups.At(row);
  if (PlainRows.count(row)) return lotto::PlainGroupLine(g);
  char line[24];
  lotto::FormatGroupLine(g, line);
  return line;
}

void TB_GroupListBox::Paint() {
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, TRect{0, 0, Width, Height}, true);
  if (RowRects.empty()) return;
  const int32_t rowWidth = RowRects[0].Right - RowRects[0].Left;
  for (size_t i = 0; i < RowRects.size(); ++i) {
    const size_t r = static_cast<size_t>(TopRow) + i;
    if (r >= Groups.Size()) break;
    const std::string text = CutAtCharacter(RowText(r), kRowBytes);
    const uint16_t back = Marked(r) ? 0x07FF : 0x0000;
    WidgetCanvas().DrawText(0, o.X + Left + RowRects[i].Left, o.Y + Top + RowRects[i].Top, 0, 0x0841, back, rowWidth,
                            16, text, true);
  }
}

void TB_GroupListBox::MouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Groups.Size() == 0) return;
  const int64_t r = RowAtMouse();
  if (r < 0) return;
  const size_t row = static_cast<size_t>(r);
  // erase gives 0 for an unmarked row, and only then is the mark set.
  if (!Marks.erase(row)) Marks.insert(row);
  SelectedIndex = static_cast<int32_t>(r);
}
