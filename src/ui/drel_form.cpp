/*
 * Runs a reusable window of text rows: an opener fills the row lists, ShowMode lays them out, and
 * Draw and the press handlers then find rows through the same geometry, so the drawn text is also
 * the area that reacts. Hovering and presses leave through callbacks, and Close hides the window
 * but keeps its rows for those callbacks to read. Lines count from 0 in the geometry and hover
 * code, while rows count from 1 in the press callbacks and row accessors. SetBounds has to come
 * before filling, since it clears the lines and columns.
 */
#include "ui/drel_form.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "gamedata/qm_stagetext.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/item_info_popup.h"
#include "ui/qm_controlform.h"
#include "ui/valent_notepop.h"
#include "world/qm_playermanager.h"

namespace {

constexpr uint16_t kHoverText = 0x07E0;
constexpr uint16_t kHoverBack = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;
constexpr int32_t kLineStep = 18;
constexpr int32_t kWrapWidth = 450;

// Counts bytes, not characters; centring and the sensitive rectangles both rest on it.
int32_t ByteWidth(const std::string& s) { return TDrel_Form::kByteWidth * static_cast<int32_t>(s.size()); }

void DrawLine(int kind, int32_t x, int32_t y, uint16_t colour, uint16_t back, const std::string& text) {
  WidgetCanvas().DrawText(kind, x, y, 0, colour, back, kWrapWidth, kLineStep, text, true);
}

// Takes a 1-based row: row 1 reads index 0, and row 0 or one past the end gives T{} (0 or an empty
// string).
template <class T>
T At(const std::vector<T>& list, int32_t row) {
  return row >= 1 && row <= static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(row - 1)] : T{};
}

constexpr const char* kTabLabels[4] = {"武器", "防具", "其他", "原料"};
constexpr int32_t kTabLeft = 418, kTabStep = 60, kTabTop = 147;

}  // namespace

TDrel_Form::TDrel_Form() {
  Enabled = true;
  Picture = WidgetCanvas().FindPicture("cwugon2");
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  extraButton1_ = new Tqm_Button(this);
  extraButton1_->Enabled = true;
  extraButton1_->Picture = canvas.FindPicture("yes001");
  extraButton1_->SetBounds(50, 170, 48, 20);
  extraButton2_ = new Tqm_Button(this);
  extraButton2_->Enabled = true;
  extraButton2_->Picture = canvas.FindPicture("yes002");
  extraButton2_->SetBounds(140, 170, 48, 20);
  closeButton_ = new Tqm_CloseButton(this);
  closeButton_->Picture = canvas.FindPicture("cls002");
  closeButton_->OnMouseDown = [this] { Close(); };
  scrollBar_ = new TDrel_ScrollBar(this);
  scrollBar_->Enabled = true;
  SetVisible(false);
  // The pop-up is made once here and handed to the window manager; the destructor releases it
  // through FreeManagedForm.
  notePop_ = new TValentNotePop();
  notePop_->CreateControls();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(notePop_);
}

TDrel_Form::~TDrel_Form() { FreeManagedForm(notePop_); }

// Still works after Close, which leaves lines_ in place; a name that matches nobody on line is
// ignored.
void TDrel_Form::WhisperRowPlayer(int32_t row) {
  if (!HasRow(row) || !qm_ControlForm) return;
  const Tqm_Player* player = OnlinePlayer(lines_[static_cast<size_t>(row - 1)]);
  if (player) qm_ControlForm->WhisperTo(player->Id);
}

void TDrel_Form::WhisperRowName(int32_t row) {
  if (!HasRow(row)) return;
  std::string& text = lines_[static_cast<size_t>(row - 1)];
  // Overwrites the stored line itself, because WhisperRowPlayer looks the player up by that line;
  // LineText gives the shortened name from then on.
  text = RemoveBlankChars(std::string_view(text).substr(0, kRowNameBytes));
  WhisperRowPlayer(row);
}

void TDrel_Form::ArmRowItemInfo(int32_t row) {
  // itemHoverRow_ outlives the showing of the pop-up, so a mouse resting on the same row does not
  // arm it again; leaving the rows puts it back to -1.
  if (row == -1 || itemHoverPending_ || (itemHoverRow_ != -1 && row == itemHoverRow_)) return;
  itemHoverRow_ = row;
  itemHoverStart_ = qm_NowTime;
  itemHoverPending_ = true;
}

void TDrel_Form::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (shown_) return;
  Tqm_Form::SetBounds(left, top, width, height);
  // scrollBar_ is the last control the constructor makes, so once it is set the close button that
  // Reset also uses exists.
  if (scrollBar_) Reset();
}

// Not everything goes back: the header colours and lefts, onTab_, the back picture, the row mask
// and the item lists keep what the previous opener left, so an opener that depends on them must
// set them.
void TDrel_Form::Reset() {
  closeButton_->SetBounds(Width - 23, 8, 16, 16);
  scrollBar_->SetBounds(Width - 23, 70, 15, Height - 87);
  scrollBar_->SetUpPicture("cwugon22");
  scrollBar_->SetDownPicture("cwugon23");
  scrollBar_->SetThumbPicture("cwugon24");
  scrollBar_->ResetPosition();
  titleTop_ = 30;
  headerTop_ = 65;
  rowLeft_ = 0;
  textColor_ = 0x001F;
  titleColor_ = 0x001F;
  header2Top_ = 65;
  textTop_ = 0;
  hoverRow_ = -1;
  bigTitle_ = false;
  hoverHighlight_ = true;
  closeOnSelect_ = true;
  closeOnClick_ = true;
  title_.clear();
  header_.clear();
  header2_.clear();
  onSelect_ = nullptr;
  onClick_ = nullptr;
  onHover_ = nullptr;
  userValue_ = 0;
  listParam_ = -1;
  listKind_ = 0;
  ClearLines();
}

void TDrel_Form::ClearLines() {
  lines_.clear();
  lineObjects_.clear();
  lineLefts_.clear();
  rowValues_.clear();
  rowValues2_.clear();
  rowValues3_.clear();
  rowTexts_.clear();
}

void TDrel_Form::AddLine(const std::string& text) { AddLineObject(text, 0); }

void TDrel_Form::AddLineObject(const std::string& text, intptr_t value) {
  lines_.push_back(text);
  lineObjects_.push_back(value);
  // Only a placeholder that keeps the three line lists equally long; Layout replaces it with the
  // centred left edge.
  lineLefts_.push_back(static_cast<int32_t>(text.size()));
}

void TDrel_Form::AddRow(const TDrel_Row& row) {
  // Taken before the line is added, so it is the new row's 0-based index. Item entries past the
  // fixed arrays are dropped, though the row itself is still added.
  const size_t at = lines_.size();
  AddLineObject(row.Text, row.Object);
  if (row.Item && at < itemRows_.size()) itemRows_[at] = *row.Item;
  if (row.InfoItem && at < rowItems_.size()) rowItems_[at] = *row.InfoItem;
  if (row.RowText) rowTexts_.push_back(*row.RowText);
  // Columns are appended, not placed by row: if row 1 gives no Value and row 2 gives 7,
  // RowValue(1) returns 7. A column read by row number needs a value from every row.
  if (row.Value) rowValues_.push_back(*row.Value);
  if (row.Value2) rowValues2_.push_back(*row.Value2);
  if (row.Value3) rowValues3_.push_back(*row.Value3);
}

namespace {

template <class T>
void SetAtRow(std::vector<T>& list, int32_t row, const T& value) {
  if (row >= 1 && row <= static_cast<int32_t>(list.size())) list[static_cast<size_t>(row - 1)] = value;
}

template <class T>
void EraseAtRow(std::vector<T>& list, int32_t row) {
  if (row >= 1 && row <= static_cast<int32_t>(list.size())) list.erase(list.begin() + (row - 1));
}

}  // namespace

void TDrel_Form::SetLineText(int32_t row, const std::string& text) { SetAtRow(lines_, row, text); }
void TDrel_Form::SetRowText(int32_t row, const std::string& text) { SetAtRow(rowTexts_, row, text); }
void TDrel_Form::SetRowValue(int32_t row, int32_t value) { SetAtRow(rowValues_, row, value); }

void TDrel_Form::EraseLine(int32_t row) {
  EraseAtRow(lines_, row);
  EraseAtRow(lineObjects_, row);
  EraseAtRow(lineLefts_, row);
}

void TDrel_Form::EraseRowText(int32_t row) { EraseAtRow(rowTexts_, row); }

void TDrel_Form::EraseRow(int32_t row) {
  // Needed for the loops below: with row 0 the unsigned index would start at its maximum, i + 1
  // would wrap to 0, and the loop would touch memory outside the array.
  if (row < 1) return;
  EraseLine(row);
  EraseAtRow(rowValues_, row);
  EraseAtRow(rowValues2_, row);
  EraseAtRow(rowValues3_, row);
  EraseAtRow(rowTexts_, row);
  // The arrays have a fixed size, so entries move down by one and the last slot keeps its old
  // value.
  for (size_t i = static_cast<size_t>(row - 1); i + 1 < itemRows_.size(); ++i) itemRows_[i] = itemRows_[i + 1];
  for (size_t i = static_cast<size_t>(row - 1); i + 1 < rowItems_.size(); ++i) rowItems_[i] = rowItems_[i + 1];
}

void TDrel_Form::ShowMode(uint8_t mode) {
  if (shown_) return;
  SetVisible(true);
  shown_ = true;
  mode_ = mode;
  // The variant is cleared on each opening, so SetLayoutVariant takes effect only when called
  // after ShowMode.
  layoutVariant_ = 0;
  if (mode == kTextPage || mode == kChoiceList) {
    if (!backPictureName_.empty()) Picture = WidgetCanvas().FindPicture(backPictureName_);
    Layout();
    // The count is taken once here; rows added or erased later do not change the scroll bar's
    // count by themselves.
    if (mode == kChoiceList) scrollBar_->SetCount(static_cast<int32_t>(lines_.size()));
    if (qm_MenuHandler) {
      qm_MenuHandler->SetActive(this);
      qm_MenuHandler->SetModal(true, this);
    }
    if (mode == kTextPage) scrollBar_->ShowParts(false);
  }
  // Both extra buttons start hidden in every mode; an opener that wants them shows them after
  // ShowMode.
  extraButton1_->SetVisible(false);
  extraButton2_->SetVisible(false);
}

void TDrel_Form::Layout() {
  for (size_t i = 0; i < lineLefts_.size() && i < lines_.size(); ++i)
    lineLefts_[i] = (Width - ByteWidth(lines_[i])) / 2;
  const int32_t c = bigTitle_ ? 12 : 8;
  titleLeft_ = (Width - c * static_cast<int32_t>(title_.size())) / 2;
  if (mode_ == kTextPage) {
    textTop_ = 80;
    // Spreads the lines over the page: Height 410 with 10 lines gives 300 / 10 = 30 pixels each.
    // An empty page must skip the division.
    rowHeight_ = lines_.empty() ? 0 : (Height - 110) / static_cast<int32_t>(lines_.size());
  } else if (mode_ == kChoiceList) {
    // Adds to the offset set before opening, so SetFirstRowTop(10) puts the first row at 100; the
    // text page overwrites the offset instead.
    textTop_ += 90;
    SetRowHeight(20);
  }
}

void TDrel_Form::SetRowHeight(int32_t pixels) {
  rowHeight_ = pixels;
  if (mode_ == kChoiceList && pixels > 0) {
    const Tqm_Button* up = scrollBar_->UpButton;
    // The page is the number of whole rows between the two arrows, less 2 pixels at each end: up
    // arrow at 70 with height 16, down arrow at 330 and rows of 20 give 240 / 20 = 12. Call this
    // again after moving or resizing an arrow.
    scrollBar_->Page = (scrollBar_->DownButton->Top - 2 - up->Top - up->Height - 2) / pixels;
  }
}

void TDrel_Form::SetTextTop(int32_t offset) {
  if (mode_ == kTextPage) textTop_ = offset;
}

namespace {
// A 0 means "keep the present value", so no part can be set to 0 this way.
void SetButtonParts(Tqm_Button* b, uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
  if (left) b->Left = left;
  if (top) b->Top = top;
  if (width) b->Width = width;
  if (height) b->Height = height;
}
}  // namespace

void TDrel_Form::SetScrollUpButton(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                   const std::string& picture) {
  SetButtonParts(scrollBar_->UpButton, left, top, width, height);
  if (!picture.empty()) scrollBar_->SetUpPicture(picture);
}

void TDrel_Form::SetScrollDownButton(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                     const std::string& picture) {
  SetButtonParts(scrollBar_->DownButton, left, top, width, height);
  if (!picture.empty()) scrollBar_->SetDownPicture(picture);
}

void TDrel_Form::SetScrollThumb(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                const std::string& picture) {
  Tqm_GrBasic* t = scrollBar_->Thumb;
  if (left) t->Left = left;
  if (top) t->Top = top;
  if (width) t->Width = width;
  if (height) t->Height = height;
  if (!picture.empty()) scrollBar_->SetTrackPicture(picture);
}

void TDrel_Form::MoveScrollBar(int32_t dx, int32_t dy) {
  Tqm_Button* up = scrollBar_->UpButton;
  // A shift that would bring the up arrow to the window's left edge or past it is refused whole,
  // the vertical part included.
  if (up->Left + dx <= 0) return;
  up->Left += dx;
  up->Top += dy;
  scrollBar_->DownButton->Left += dx;
  textTop_ += dy;
}

void TDrel_Form::Close() {
  rowMaskOn_ = false;
  rowMask_.fill(false);
  // Must be false before the window can be opened again, as SetBounds and ShowMode return at once
  // while it is set.
  shown_ = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  itemHoverOn_ = false;
  SetVisible(false);
}

// ---- rows ----------------------------------------------------------------

int32_t TDrel_Form::DrawnRowCount() const {
  const auto lines = static_cast<int32_t>(lines_.size());
  if (mode_ == kTextPage) return lines;
  // At the list's end fewer rows remain than fit: 30 lines at position 25 with 12 shown give 5.
  // The lower bound covers rows erased until the position lies past the end.
  if (mode_ == kChoiceList) return std::clamp(std::min(scrollBar_->ShownCount, lines - scrollBar_->Position), 0, lines);
  return 0;
}

int32_t TDrel_Form::LineOfDrawnRow(int32_t i) const { return mode_ == kChoiceList ? scrollBar_->Position + i : i; }

// i must be below DrawnRowCount(), since the line's text is read unchecked. The rectangle covers
// just the text, 16 pixels high whatever the row height, so the gaps between taller rows belong to
// no row.
TRect TDrel_Form::DrawnRowRect(int32_t i) const {
  const int32_t line = LineOfDrawnRow(i);
  const auto index = static_cast<size_t>(line);
  const int32_t left = rowLeft_ != 0 ? rowLeft_ : (index < lineLefts_.size() ? lineLefts_[index] : 0);
  const int32_t x = Left + left;
  const int32_t y = Top + textTop_ + rowHeight_ * i;
  return TRect{x, y, x + ByteWidth(lines_[index]), y + kRowTextHeight};
}

// Where rows are set closer than 16 pixels their rectangles overlap, and the upper one wins.
int32_t TDrel_Form::LineAt(int32_t x, int32_t y) const {
  const int32_t n = DrawnRowCount();
  for (int32_t i = 0; i < n; ++i)
    if (PointInRect(DrawnRowRect(i), x, y)) return LineOfDrawnRow(i);
  return -1;
}

std::string TDrel_Form::LineText(int32_t row) const { return At(lines_, row); }
std::string TDrel_Form::RowText(int32_t row) const { return At(rowTexts_, row); }
int32_t TDrel_Form::RowValue(int32_t row) const { return At(rowValues_, row); }
int32_t TDrel_Form::RowValue2(int32_t row) const { return At(rowValues2_, row); }
int32_t TDrel_Form::RowValue3(int32_t row) const { return At(rowValues3_, row); }

// ---- drawing ---------------------------------------------------------------

void TDrel_Form::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (!title_.empty()) DrawLine(bigTitle_ ? 2 : 0, Left + titleLeft_, Top + titleTop_, titleColor_, 0, title_);
  if (!header_.empty()) DrawLine(0, Left + headerLeft_, Top + headerTop_, headerColor_, 0, header_);
  if (!header2_.empty()) DrawLine(0, Left + header2Left_, Top + header2Top_, header2Color_, 0, header2_);
}

void TDrel_Form::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  int32_t itemRow = -1;  // the row hovered this frame, for the item pop-up
  // A hover callback may change the rows: the count is taken anew each time.
  for (int32_t i = 0; i < DrawnRowCount(); ++i) {
    const TRect r = DrawnRowRect(i);
    const int32_t line = LineOfDrawnRow(i);
    const std::string text = lines_[static_cast<size_t>(line)];  // a callback may change the rows
    if (hoverHighlight_ && PointInRect(r, handler.MouseX, handler.MouseY)) {
      DrawLine(0, r.Left, r.Top, kHoverText, kHoverBack, text);
      if (onHover_) onHover_(line);
      // Stays at the last hovered line when the mouse leaves the rows.
      hoverRow_ = line;
      // Only choice lists with centred rows report a hovered row; in other layouts the pop-up step
      // sees -1 and clears the pop-up.
      if (mode_ == kChoiceList && rowLeft_ == 0) itemRow = line;
      continue;
    }
    uint16_t colour = textColor_, back = 0;
    // The zones go by fixed row positions, so this variant expects a page whose drawn rows 2 to 3
    // and 5 to 7 are the two groups.
    const bool zones = mode_ == kTextPage && rowLeft_ != 0 && layoutVariant_ == 1;
    if (zones && (i == 2 || i == 3)) {
      colour = kWhite;
      back = 0xF800;
    } else if (zones && i >= 5 && i <= 7) {
      colour = kWhite;
      back = 0x001F;
    }
    DrawLine(0, r.Left, r.Top, colour, back, text);
    if (zones)
      DrawLine(0, Left, Top + textTop_ + 11 * rowHeight_ + 5, kWhite, 0xAAA0, "※(红,蓝)两区效用互斥,同区域只能择一");
  }
  if (layoutVariant_ == 2) {
    for (int32_t k = 1; k <= 4; ++k) {
      const bool on = k == selectedTab_;
      DrawLine(0, kTabLeft + kTabStep * (k - 1), kTabTop, on ? kWhite : 0x001F, on ? 0xF800 : 0x07E0,
               kTabLabels[k - 1]);
    }
  }
  // Runs after the rows, so a row armed by onHover_ in this frame is already known here.
  if (itemHoverOn_) ShowRowItemPopup(handler, itemRow);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TDrel_Form::ShowRowItemPopup(Tqm_MenuHandler& handler, int32_t hoveredRow) {
  if (hoveredRow == -1) {
    itemHoverRow_ = -1;
    itemHoverPending_ = false;
    handler.SetPopup(nullptr);
  }
  // The rest must exceed the delay: armed at 1000, the pop-up is still held back at 1400 and shows
  // from 1401.
  if (!itemHoverPending_ || qm_NowTime - itemHoverStart_ <= kItemHoverDelay) return;
  // Cleared before the range check, so each arming leads to one attempt, even for a row without an
  // entry.
  itemHoverPending_ = false;
  // Only rows that have an item entry show one.
  if (itemHoverRow_ < 0 || itemHoverRow_ >= static_cast<int32_t>(rowItems_.size())) return;
  const TDrel_RowItem& item = rowItems_[static_cast<size_t>(itemHoverRow_)];
  item_info_popup::Show(item.Id, item.Word, item.Byte, handler.MouseX, handler.MouseY, -1);
}

// ---- presses -----------------------------------------------------------------

void TDrel_Form::MouseDown(TShiftState, int32_t x, int32_t y) {
  // Cleared first, so a press beside the rows or on a masked row leaves -1 and not the previous
  // choice.
  selectedRow_ = -1;
  if (layoutVariant_ == 2) {
    for (int32_t k = 1; k <= 4; ++k) {
      const int32_t tx = kTabLeft + kTabStep * (k - 1);
      const TRect tab{tx, kTabTop, tx + kByteWidth * static_cast<int32_t>(std::string(kTabLabels[k - 1]).size()),
                      kTabTop + kRowTextHeight};
      if (!PointInRect(tab, x, y)) continue;
      selectedTab_ = static_cast<uint8_t>(k);
      // The handler may refill the rows; the row test below then works on the new ones.
      if (onTab_) onTab_(selectedTab_);
    }
  }
  const int32_t line = LineAt(x, y);
  if (line < 0) return;
  // The mask is indexed by 0-based line and holds ten entries, so later lines can always be
  // pressed.
  if (mode_ == kTextPage && rowMaskOn_ && line < static_cast<int32_t>(rowMask_.size()) &&
      rowMask_[static_cast<size_t>(line)])
    return;
  selectedRow_ = line + 1;
  if (!onSelect_) return;
  // Calling the member directly would be unsafe: a callback that reopens the window reaches Reset,
  // which empties onSelect_ and would destroy the function while it runs.
  const TRowEvent callback = onSelect_;  // a callback may fill the window anew
  if (closeOnSelect_) Close();
  callback(selectedRow_);
}

// Neither the tabs nor the row mask matter here: a masked row still reports a right press.
void TDrel_Form::RightMouseDown(TShiftState, int32_t x, int32_t y) {
  selectedRow_ = -1;
  const int32_t line = LineAt(x, y);
  if (line < 0) return;
  selectedRow_ = line + 1;
  if (!onClick_) return;
  // Copied for the same reason as in MouseDown, as Reset empties onClick_ too.
  const TRowEvent callback = onClick_;
  if (closeOnClick_) Close();
  callback(selectedRow_);
}
