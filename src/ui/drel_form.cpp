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

int32_t ByteWidth(const std::string& s) { return TDrel_Form::kByteWidth * static_cast<int32_t>(s.size()); }

void DrawLine(int kind, int32_t x, int32_t y, uint16_t colour, uint16_t back, const std::string& text) {
  WidgetCanvas().DrawText(kind, x, y, 0, colour, back, kWrapWidth, kLineStep, text, true);
}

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
  ExtraButton1 = new Tqm_Button(this);
  ExtraButton1->Enabled = true;
  ExtraButton1->Picture = canvas.FindPicture("yes001");
  ExtraButton1->SetBounds(50, 170, 48, 20);
  ExtraButton2 = new Tqm_Button(this);
  ExtraButton2->Enabled = true;
  ExtraButton2->Picture = canvas.FindPicture("yes002");
  ExtraButton2->SetBounds(140, 170, 48, 20);
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { Close(); };
  ScrollBar = new TDrel_ScrollBar(this);
  ScrollBar->Enabled = true;
  SetVisible(false);
  NotePop = new TValentNotePop();
  NotePop->CreateControls();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(NotePop);
}

TDrel_Form::~TDrel_Form() { FreeManagedForm(NotePop); }

void TDrel_Form::WhisperRowPlayer(int32_t row) {
  if (!HasRow(row) || !qm_PlayerManager || !qm_ControlForm) return;
  const Tqm_Player* player = qm_PlayerManager->Items(qm_PlayerManager->IndexOfName(Lines[static_cast<size_t>(row - 1)]));
  if (player) qm_ControlForm->WhisperTo(player->Id);
}

void TDrel_Form::WhisperRowName(int32_t row) {
  if (!HasRow(row)) return;
  std::string& text = Lines[static_cast<size_t>(row - 1)];
  text = RemoveBlankChars(std::string_view(text).substr(0, kRowNameBytes));
  WhisperRowPlayer(row);
}

void TDrel_Form::ArmRowItemInfo(int32_t row) {
  if (row == -1 || ItemHoverPending || (ItemHoverRow != -1 && row == ItemHoverRow)) return;
  ItemHoverRow = row;
  ItemHoverStart = qm_NowTime;
  ItemHoverPending = true;
}

void TDrel_Form::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (Shown) return;
  Tqm_Form::SetBounds(left, top, width, height);
  if (ScrollBar) Reset();
}

void TDrel_Form::Reset() {
  CloseButton->SetBounds(Width - 23, 8, 16, 16);
  ScrollBar->SetBounds(Width - 23, 70, 15, Height - 87);
  ScrollBar->SetUpPicture("cwugon22");
  ScrollBar->SetDownPicture("cwugon23");
  ScrollBar->SetThumbPicture("cwugon24");
  ScrollBar->ResetPosition();
  TitleTop = 30;
  HeaderTop = 65;
  RowLeft = 0;
  TextColor = 0x001F;
  TitleColor = 0x001F;
  Header2Top = 65;
  TextTop = 0;
  HoverRow = -1;
  BigTitle = false;
  HoverHighlight = true;
  CloseOnSelect = true;
  CloseOnClick = true;
  Title.clear();
  Header.clear();
  Header2.clear();
  OnSelect = nullptr;
  OnClick = nullptr;
  OnHover = nullptr;
  UserValue = 0;
  ListParam = -1;
  ListKind = 0;
  ClearLines();
}

void TDrel_Form::ClearLines() {
  Lines.clear();
  LineObjects.clear();
  LineLefts.clear();
  RowValues.clear();
  RowValues2.clear();
  RowValues3.clear();
  RowTexts.clear();
}

void TDrel_Form::AddLine(const std::string& text) { AddLineObject(text, 0); }

void TDrel_Form::AddLineObject(const std::string& text, intptr_t value) {
  Lines.push_back(text);
  LineObjects.push_back(value);
  LineLefts.push_back(static_cast<int32_t>(text.size()));
}

void TDrel_Form::ShowMode(uint8_t mode) {
  if (Shown) return;
  SetVisible(true);
  Shown = true;
  Mode = mode;
  LayoutVariant = 0;
  if (mode == kTextPage || mode == kChoiceList) {
    if (!BackPictureName.empty()) Picture = WidgetCanvas().FindPicture(BackPictureName);
    Layout();
    if (mode == kChoiceList) ScrollBar->SetCount(static_cast<int32_t>(Lines.size()));
    if (qm_MenuHandler) {
      qm_MenuHandler->SetActive(this);
      qm_MenuHandler->SetModal(true, this);
    }
    if (mode == kTextPage) ScrollBar->ShowParts(false);
  }
  ExtraButton1->SetVisible(false);
  ExtraButton2->SetVisible(false);
}

void TDrel_Form::Layout() {
  for (size_t i = 0; i < LineLefts.size() && i < Lines.size(); ++i)
    LineLefts[i] = (Width - ByteWidth(Lines[i])) / 2;
  const int32_t c = BigTitle ? 12 : 8;
  TitleLeft = (Width - c * static_cast<int32_t>(Title.size())) / 2;
  if (Mode == kTextPage) {
    TextTop = 80;
    RowHeight = Lines.empty() ? 0 : (Height - 110) / static_cast<int32_t>(Lines.size());
  } else if (Mode == kChoiceList) {
    TextTop += 90;
    SetRowHeight(20);
  }
}

void TDrel_Form::SetRowHeight(int32_t pixels) {
  RowHeight = pixels;
  if (Mode == kChoiceList && pixels > 0) {
    const Tqm_Button* up = ScrollBar->UpButton;
    ScrollBar->Page = (ScrollBar->DownButton->Top - 2 - up->Top - up->Height - 2) / pixels;
  }
}

void TDrel_Form::SetTextTop(int32_t offset) {
  if (Mode == kTextPage) TextTop = offset;
}

namespace {
void SetButtonParts(Tqm_Button* b, uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
  if (left) b->Left = left;
  if (top) b->Top = top;
  if (width) b->Width = width;
  if (height) b->Height = height;
}
}  // namespace

void TDrel_Form::SetScrollUpButton(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                   const std::string& picture) {
  SetButtonParts(ScrollBar->UpButton, left, top, width, height);
  if (!picture.empty()) ScrollBar->SetUpPicture(picture);
}

void TDrel_Form::SetScrollDownButton(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                     const std::string& picture) {
  SetButtonParts(ScrollBar->DownButton, left, top, width, height);
  if (!picture.empty()) ScrollBar->SetDownPicture(picture);
}

void TDrel_Form::SetScrollThumb(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                const std::string& picture) {
  Tqm_GrBasic* t = ScrollBar->Thumb;
  if (left) t->Left = left;
  if (top) t->Top = top;
  if (width) t->Width = width;
  if (height) t->Height = height;
  if (!picture.empty()) ScrollBar->SetTrackPicture(picture);
}

void TDrel_Form::MoveScrollBar(int32_t dx, int32_t dy) {
  Tqm_Button* up = ScrollBar->UpButton;
  if (up->Left + dx <= 0) return;
  up->Left += dx;
  up->Top += dy;
  ScrollBar->DownButton->Left += dx;
  TextTop += dy;
}

void TDrel_Form::Close() {
  RowMaskOn = false;
  RowMask.fill(false);
  Shown = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  ItemHoverOn = false;
  SetVisible(false);
}

// ---- rows ----------------------------------------------------------------

int32_t TDrel_Form::DrawnRowCount() const {
  const auto lines = static_cast<int32_t>(Lines.size());
  if (Mode == kTextPage) return lines;
  if (Mode == kChoiceList) return std::clamp(std::min(ScrollBar->ShownCount, lines - ScrollBar->Position), 0, lines);
  return 0;
}

int32_t TDrel_Form::LineOfDrawnRow(int32_t i) const { return Mode == kChoiceList ? ScrollBar->Position + i : i; }

TRect TDrel_Form::DrawnRowRect(int32_t i) const {
  const int32_t line = LineOfDrawnRow(i);
  const auto index = static_cast<size_t>(line);
  const int32_t left = RowLeft != 0 ? RowLeft : (index < LineLefts.size() ? LineLefts[index] : 0);
  const int32_t x = Left + left;
  const int32_t y = Top + TextTop + RowHeight * i;
  return TRect{x, y, x + ByteWidth(Lines[index]), y + kRowTextHeight};
}

int32_t TDrel_Form::LineAt(int32_t x, int32_t y) const {
  const int32_t n = DrawnRowCount();
  for (int32_t i = 0; i < n; ++i)
    if (PointInRect(DrawnRowRect(i), x, y)) return LineOfDrawnRow(i);
  return -1;
}

std::string TDrel_Form::LineText(int32_t row) const { return At(Lines, row); }
std::string TDrel_Form::RowText(int32_t row) const { return At(RowTexts, row); }
int32_t TDrel_Form::RowValue(int32_t row) const { return At(RowValues, row); }
int32_t TDrel_Form::RowValue2(int32_t row) const { return At(RowValues2, row); }
int32_t TDrel_Form::RowValue3(int32_t row) const { return At(RowValues3, row); }

// ---- drawing ---------------------------------------------------------------

void TDrel_Form::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (!Title.empty()) DrawLine(BigTitle ? 2 : 0, Left + TitleLeft, Top + TitleTop, TitleColor, 0, Title);
  if (!Header.empty()) DrawLine(0, Left + HeaderLeft, Top + HeaderTop, HeaderColor, 0, Header);
  if (!Header2.empty()) DrawLine(0, Left + Header2Left, Top + Header2Top, Header2Color, 0, Header2);
}

void TDrel_Form::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  int32_t itemRow = -1;  // the row hovered this frame, for the item pop-up
  // A hover callback may change the rows: the count is taken anew each time.
  for (int32_t i = 0; i < DrawnRowCount(); ++i) {
    const TRect r = DrawnRowRect(i);
    const int32_t line = LineOfDrawnRow(i);
    const std::string text = Lines[static_cast<size_t>(line)];  // a callback may change the rows
    if (HoverHighlight && PointInRect(r, handler.MouseX, handler.MouseY)) {
      DrawLine(0, r.Left, r.Top, kHoverText, kHoverBack, text);
      if (OnHover) OnHover(line);
      HoverRow = line;
      if (Mode == kChoiceList && RowLeft == 0) itemRow = line;
      continue;
    }
    uint16_t colour = TextColor, back = 0;
    const bool zones = Mode == kTextPage && RowLeft != 0 && LayoutVariant == 1;
    if (zones && (i == 2 || i == 3)) {
      colour = kWhite;
      back = 0xF800;
    } else if (zones && i >= 5 && i <= 7) {
      colour = kWhite;
      back = 0x001F;
    }
    DrawLine(0, r.Left, r.Top, colour, back, text);
    if (zones)
      DrawLine(0, Left, Top + TextTop + 11 * RowHeight + 5, kWhite, 0xAAA0, "※(红,蓝)两区效用互斥,同区域只能择一");
  }
  if (LayoutVariant == 2) {
    for (int32_t k = 1; k <= 4; ++k) {
      const bool on = k == SelectedTab;
      DrawLine(0, kTabLeft + kTabStep * (k - 1), kTabTop, on ? kWhite : 0x001F, on ? 0xF800 : 0x07E0,
               kTabLabels[k - 1]);
    }
  }
  if (ItemHoverOn) ShowRowItemPopup(handler, itemRow);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TDrel_Form::ShowRowItemPopup(Tqm_MenuHandler& handler, int32_t hoveredRow) {
  if (hoveredRow == -1) {
    ItemHoverRow = -1;
    ItemHoverPending = false;
    handler.SetPopup(nullptr);
  }
  if (!ItemHoverPending || qm_NowTime - ItemHoverStart <= kItemHoverDelay) return;
  ItemHoverPending = false;
  // Only rows that have an item entry show one.
  if (ItemHoverRow < 0 || ItemHoverRow >= static_cast<int32_t>(RowItems.size())) return;
  const TDrel_RowItem& item = RowItems[static_cast<size_t>(ItemHoverRow)];
  item_info_popup::Show(item.Id, item.Word, item.Byte, handler.MouseX, handler.MouseY, -1);
}

// ---- presses -----------------------------------------------------------------

void TDrel_Form::MouseDown(TShiftState, int32_t x, int32_t y) {
  SelectedRow = -1;
  if (LayoutVariant == 2) {
    for (int32_t k = 1; k <= 4; ++k) {
      const int32_t tx = kTabLeft + kTabStep * (k - 1);
      const TRect tab{tx, kTabTop, tx + kByteWidth * static_cast<int32_t>(std::string(kTabLabels[k - 1]).size()),
                      kTabTop + kRowTextHeight};
      if (!PointInRect(tab, x, y)) continue;
      SelectedTab = static_cast<uint8_t>(k);
      if (OnTab) OnTab(SelectedTab);
    }
  }
  const int32_t line = LineAt(x, y);
  if (line < 0) return;
  if (Mode == kTextPage && RowMaskOn && line < static_cast<int32_t>(RowMask.size()) &&
      RowMask[static_cast<size_t>(line)])
    return;
  SelectedRow = line + 1;
  if (!OnSelect) return;
  const TRowEvent callback = OnSelect;  // a callback may fill the window anew
  if (CloseOnSelect) Close();
  callback(SelectedRow);
}

void TDrel_Form::RightMouseDown(TShiftState, int32_t x, int32_t y) {
  SelectedRow = -1;
  const int32_t line = LineAt(x, y);
  if (line < 0) return;
  SelectedRow = line + 1;
  if (!OnClick) return;
  const TRowEvent callback = OnClick;
  if (CloseOnClick) Close();
  callback(SelectedRow);
}
