/*
 * Builds a drop-down list with its own scroll bar, and the combo box that ties that list to an
 * editor and a drop button. The button toggles the list; a press on a row stores its text and
 * index and fires OnSelect, through which the combo box copies the text into the editor. TopIndex
 * and the thumb's Top hold the same scroll position in rows and in pixels: the arrows change
 * TopIndex and move the thumb after it, while a drag moves the thumb during Paint and derives
 * TopIndex from it.
 */
#include "graphics/kits/b_combobox.h"

#include <algorithm>
#include <cmath>

#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

// ---- TB_SelectForm -----------------------------------------------------------------

namespace {
constexpr int32_t kRowHeight = 20;
constexpr int32_t kRowWidth = 130;
}  // namespace

TB_SelectForm::TB_SelectForm() {
  Enabled = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(0, 32, 140, 199);
  Picture = canvas.FindPicture("Pelk001");
  // Row i covers y 8 + 20i to 28 + 20i inside the form, so the ninth ends at 188. Painting and hit
  // testing index these rectangles by position in view, so VisibleRows must not exceed nine.
  for (int32_t i = 0; i < 9; ++i) RowRects.push_back(TRect{8, 8 + kRowHeight * i, 138, 28 + kRowHeight * i});
  UpButton = new Tqm_Button(this);
  UpButton->Picture = canvas.FindPicture("cwugon22");
  UpButton->SetBounds(140, 0, 15, 15);
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton = new Tqm_Button(this);
  DownButton->Picture = canvas.FindPicture("cwugon23");
  DownButton->SetBounds(140, 185, 15, 15);
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Thumb = new TB_Image(this);
  Thumb->Picture = canvas.FindPicture("cwugon24");
  Thumb->SetBounds(140, 15, 13, 13);
  Thumb->OnMouseDown = [this](int32_t) { ThumbDown(); };
  Thumb->OnMouseUp = [this](int32_t) { ThumbUp(); };
  // The track is the last child: a form draws its children from the last to
  // the first, so the arrows and the thumb lie over the track and take the
  // mouse there.
  Track = new TB_Image(this);
  Track->Picture = canvas.FindPicture("cwugon21");
  Track->SetBounds(140, 0, 15, 200);
}

void TB_SelectForm::Clear() {
  Items.clear();
  TopIndex = 0;
  SelectedText.clear();
  SelectedIndex = -1;
}

// An index outside the list gives an empty string, which looks the same as an empty row.
std::string TB_SelectForm::GetItem(int32_t index) const {
  if (index < 0 || index >= RowCount()) return {};
  return Items[static_cast<size_t>(index)];
}

int32_t TB_SelectForm::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i] == text) return static_cast<int32_t>(i);
  return -1;
}

void TB_SelectForm::SelectIndex(int32_t index) {
  // TopIndex is unsigned, so a negative index already fails the first test. With TopIndex 5 and
  // nine visible rows, indexes 5 to 13 pass if such rows exist.
  if (index < TopIndex || index > TopIndex + VisibleRows - 1 || index >= RowCount()) return;
  SelectedIndex = index;
  SelectedText = Items[static_cast<size_t>(index)];
  if (OnSelect) OnSelect();
}

void TB_SelectForm::ScrollUp() {
  if (TopIndex < 1) return;
  --TopIndex;
  TopToThumb();
}

void TB_SelectForm::ScrollDown() {
  // Stops when the last row is in view: with 12 rows and nine visible, TopIndex ends at 3.
  if (RowCount() <= TopIndex + VisibleRows) return;
  ++TopIndex;
  TopToThumb();
}

void TB_SelectForm::ThumbDown() {
  Dragging = true;
  // Keeps the distance from the thumb's top to the mouse, so the thumb does not jump when grabbed.
  // Mouse 250, form top 32 and thumb top 100 give 118, and Paint gets 100 back from 250 - 118 -
  // 32.
  DragOffset = (qm_MenuHandler ? qm_MenuHandler->MouseY : 0) - Top - Thumb->Top;
}

void TB_SelectForm::ThumbUp() { Dragging = false; }

void TB_SelectForm::SetScrollHeight(int32_t h) {
  // The thumb's lowest top follows the list height: with ThumbMin 15, h = 120 gives a range of 15
  // to 105.
  ThumbMax = ThumbMin + h - 30;
  DownButton->SetBounds(140, h, 15, 15);
  Track->SetBounds(140, 0, 15, h);
}

void TB_SelectForm::ThumbToTop() {
  const int32_t n = RowCount();
  if (n < VisibleRows) return;
  // A thumb without travel shows the first rows.
  if (ThumbMax <= ThumbMin) {
    TopIndex = 0;
    return;
  }
  // The thumb's share of its travel is taken of the hidden row count. With 29 rows, nine visible
  // and a range of 15 to 172, a thumb at 93 gives 78 / 157 * 20, rounded to row 10. The result is
  // clamped before it is narrowed to 16 bits.
  const double t = std::nearbyint(static_cast<double>(Thumb->Top - ThumbMin) / (ThumbMax - ThumbMin) * (n - VisibleRows));
  TopIndex = static_cast<uint16_t>(std::clamp<double>(t, 0, n - VisibleRows));
}

// Reverse of ThumbToTop. A list shorter than the view, or a TopIndex past the last full view,
// leaves the thumb alone; an exact fit is handled apart because the division below would be by
// zero.
void TB_SelectForm::TopToThumb() {
  const int32_t n = RowCount();
  if (n < VisibleRows || n - VisibleRows < TopIndex) return;
  if (n == VisibleRows) {  // nothing to scroll: no step to take
    Thumb->Top = ThumbMin;
    return;
  }
  const double t = std::nearbyint(static_cast<double>(TopIndex) * (ThumbMax - ThumbMin) / (n - VisibleRows));
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  Thumb->Top = std::clamp(ThumbMin + static_cast<int32_t>(t), ThumbMin, std::max(ThumbMin, ThumbMax));
}

void TB_SelectForm::MouseDown(TShiftState, int32_t, int32_t) {
  if (Items.empty() || !qm_MenuHandler) return;
  for (int32_t i = TopIndex; i < TopIndex + VisibleRows && i < RowCount(); ++i) {
    TRect r = RowRects[static_cast<size_t>(i - TopIndex)];
    // Row rectangles are relative to the form while the handler's mouse position is on the screen,
    // so the form's origin is added first.
    r = TRect{r.Left + Left, r.Top + Top, r.Right + Left, r.Bottom + Top};
    if (PointInRect(r, qm_MenuHandler->MouseX, qm_MenuHandler->MouseY)) {
      SelectedText = Items[static_cast<size_t>(i)];
      SelectedIndex = i;
      if (OnSelect) OnSelect();
      return;
    }
  }
}

void TB_SelectForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Height >= 199) {
    canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
  } else {
    canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
    // A short form joins two pieces of the picture so that its bottom edge still shows. At Height
    // 100, source rows 119 to 199 are drawn from Top + 20 and end exactly at Top + 100.
    canvas.DrawPictureRect(Picture, Left, Top + 20, TRect{0, 219 - Height, Width, 199}, true);
  }
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  for (int32_t i = TopIndex; i < TopIndex + VisibleRows && i < RowCount(); ++i) {
    const TRect& rr = RowRects[static_cast<size_t>(i - TopIndex)];
    const TRect r{rr.Left + Left, rr.Top + Top, rr.Right + Left, rr.Bottom + Top};
    canvas.DrawText(0, r.Left, r.Top, 0, ListTextColor, PointInRect(r, mx, my) ? HoverBackColor : ListBackColor,
                    kRowWidth, kRowHeight, Items[static_cast<size_t>(i)], true);
  }
  // A drag is followed here, once per paint. The rows are already drawn, so the new TopIndex shows
  // in the next paint.
  if (Dragging) {
    const int32_t y = std::clamp(my - DragOffset - Top, ThumbMin, std::max(ThumbMin, ThumbMax));
    Thumb->Top = y;
    ThumbToTop();
  }
}

void TB_SelectForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// ---- TB_ComboBox -------------------------------------------------------------------

TB_ComboBox::TB_ComboBox(Tqm_GrBasic* owner) : Tqm_GrBasic(owner) {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Button = new Tqm_Button(owner);
  // The button overlaps the editor (x 136 to 153 within 5 to 155). It is created first because a
  // form draws its last child first, which leaves the button on top.
  Button->SetBounds(136, 6, 17, 20);
  Button->Picture = canvas.FindPicture("ivt005");
  Button->OnMouseDown = [this] { ToggleList(); };
  Editor = new Tqm_Editor(owner);
  Editor->SetBounds(5, 0, 150, 32);
  Editor->SetTextColor(0xFFE0);
  Editor->SetMaxLength(16);
  Editor->Picture = canvas.FindPicture("yes003");
  Editor->CaretPicture = canvas.FindPicture("crt007");
  List = new TB_SelectForm();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(List);
  List->SetLeft(0);
  List->SetTop(32);
  List->OnSelect = [this] { ListSelected(); };
}

TB_ComboBox::~TB_ComboBox() {
  // The handler has to let go of the list before it is deleted, or it would keep a dangling
  // pointer.
  if (qm_MenuHandler) {
    if (List->Visible) qm_MenuHandler->AddHideForm(List);
    qm_MenuHandler->RemoveForm(List);
    qm_MenuHandler->Forget(List);
  }
  delete List;
}

void TB_ComboBox::MoveBy(int32_t dx, int32_t dy) {
  Button->SetBounds(Button->Left + dx, Button->Top + dy, Button->Width, Button->Height);
  Editor->SetBounds(Editor->Left + dx, Editor->Top + dy, Editor->Width, Editor->Height);
  // Button and editor are placed relative to the owner and take the plain step; the list is a
  // separate window, so the owner's origin is added as well.
  const int32_t ownerLeft = Parent ? Parent->Left : 0;
  const int32_t ownerTop = Parent ? Parent->Top : 0;
  List->SetLeft(List->Left + dx + ownerLeft);
  List->SetTop(List->Top + dy + ownerTop);
}

std::string TB_ComboBox::GetText() const { return Editor->CurrentText(); }

void TB_ComboBox::SetText(std::string_view text) { Editor->SetText(text); }

void TB_ComboBox::SetVisible(bool visible) {
  Tqm_GrBasic::SetVisible(visible);
  Button->SetVisible(visible);
  Editor->SetVisible(visible);
  // Hiding the combo box also closes an open list; showing it again does not reopen the list.
  if (!visible && List->Visible && qm_MenuHandler) qm_MenuHandler->AddHideForm(List);
}

void TB_ComboBox::ToggleList() {
  if (List->Visible) {
    // Without a handler an open list stays open, as hiding goes through the handler.
    if (qm_MenuHandler) qm_MenuHandler->AddHideForm(List);
  } else {
    List->Popup(Left, Top);
  }
}

void TB_ComboBox::ListSelected() { Editor->SetText(List->SelectedText); }

void TB_ComboBox::Draw(Tqm_MenuHandler& handler) {
  // The button and the editor are the owner's children, so the list is all that is drawn from
  // here.
  if (List->Visible) List->Draw(handler);
}
