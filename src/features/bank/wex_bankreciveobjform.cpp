/*
 * Runs the withdrawal window: a text list of stored items with page buttons, and a footer button
 * that also closes the bank. A row number in the list serves as the index into the bank handle's
 * records, so both must keep the same order. A left press goes through TakeCallback to the
 * handle's TakeOne; a right press stores the row and leaves the rest to an answer that comes
 * later. The handle in BankState may be gone while the window still lives, so each use tests it
 * first.
 */
#include "features/bank/wex_bankreciveobjform.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/bank/bank_state.h"
#include "features/bank/wex_bankhandle.h"
#include "features/items/items_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_textinputform.h"

namespace {

constexpr int32_t kReciveGlyph[3] = {8, 10, 12};
constexpr int32_t kReciveLine[3] = {15, 19, 24};

Tqm_Button* ReciveShown(Tqm_Button* b, std::function<void()> press) {
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

Tqm_Button* ReciveButton(Tqm_Form* form, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                         std::function<void()> press) {
  return ReciveShown(NewPictureButton(form, picture, x, y, w, h), std::move(press));
}

}  // namespace

// ---- the list -------------------------------------------------------------------------

Wex_BankListBox::Wex_BankListBox(Tqm_GrBasic* parent, std::function<void(int32_t)> take)
    : Tqm_GrBasic(parent), TakeCallback(std::move(take)) {
  Enabled = true;
  Visible = true;
  SetFontSize(0);
}

void Wex_BankListBox::SetFontSize(uint8_t kind) {
  // Kinds above 2 become 2, the last index of the two size tables.
  FontSizeKind = std::min<uint8_t>(kind, 2);
  GlyphAdvance = kReciveGlyph[FontSizeKind];
  LineHeight = kReciveLine[FontSizeKind];
}

void Wex_BankListBox::Clear() {
  Rows.clear();
  RowCount = 0;
  SelectedRow = -1;
  TopRow = 0;
}

void Wex_BankListBox::AddLine(const std::string& text) {
  Rows.push_back(text);
  // RowCount must match Rows.size(), since drawing and hit tests loop to the one and index the
  // other.
  RowCount = static_cast<int32_t>(Rows.size());
}

// The result is in screen coordinates and the row must exist. Width counts bytes, not characters:
// at font kind 0 a 12-byte line is 96 pixels wide. With TopRow 18, row 20 starts 10 + 2 * 15 = 40
// pixels below the list's top.
TRect Wex_BankListBox::RowRect(int32_t row) const {
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left + 20;
  const int32_t y = o.Y + Top + 10 + (row - TopRow) * LineHeight;
  const auto bytes = static_cast<int32_t>(Rows[static_cast<size_t>(row)].size());
  return TRect{x, y, x + bytes * GlyphAdvance, y + LineHeight};
}

// A row's rectangle ends with its text, so a point to the right of a short line hits nothing.
int32_t Wex_BankListBox::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < RowCount; ++i)
    if (PointInRect(RowRect(i), x, y)) return i;
  return -1;
}

void Wex_BankListBox::StartHover(int32_t row) {
  if (Hovering) return;
  HoverStart = qm_NowTime;
  HoverPending = true;
  Hovering = true;
  HoverRow = static_cast<uint8_t>(row);
}

void Wex_BankListBox::MouseLeave() {
  Hovering = false;
  HoverPending = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void Wex_BankListBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t last = std::min(TopRow + kPageRows, RowCount);
  int32_t hovered = -1;
  for (int32_t i = std::max(TopRow, 0); i < last; ++i) {
    const TRect r = RowRect(i);
    const bool over = PointInRect(r, handler.MouseX, handler.MouseY);
    if (over) {
      StartHover(i);
      hovered = i;
    }
    canvas.DrawText(FontSizeKind, r.Left, r.Top, 0, over ? 0x07E0 : 0xFFFF, over ? 0xF800 : 0x0000, Width,
                    LineHeight, Rows[static_cast<size_t>(i)], true);
  }
  // Moving to another row leaves HoverRow on the old one, so this draw ends the hover and the next
  // starts a new one with a fresh clock. It runs before the delay test, so a row just left shows
  // no description.
  if (hovered < 0 || hovered != HoverRow) MouseLeave();
  if (ItemInfoEnabled && HoverPending && MsSince(HoverStart) > kInfoDelayMs) {
    // One rest on a row opens the description once: Hovering stays set, which keeps StartHover
    // from arming it again.
    HoverPending = false;
    const TPoint o = ParentOrigin();
    ShowItemInfo(HoverRow, o.X + Left + 440, o.Y + Top + 170);
  }
  HoverIfInside(handler, ScreenRect());
}

void Wex_BankListBox::ShowItemInfo(int32_t row, int32_t x, int32_t y) {
  const Wex_BankHandle* bank = BankState::Of(BankModule::Get()).BankHandle.get();
  if (!bank || row < 0 || row >= bank->RecordCount) return;
  const BankItemRec& rec = bank->Records[static_cast<size_t>(row)];
  ItemsModule::Get().ShowItemInfo(rec.ItemId, rec.Word, rec.ItemByte, x, y, -1);
}

// A press wears the portable bank whether or not it takes anything.
void Wex_BankListBox::MouseDown(TShiftState, int32_t x, int32_t y) {
  WexTime& throttle = BankState::Of(BankModule::Get()).BankTakeThrottle;
  // A press inside the gap is dropped whole: no wear, no new selection, no take.
  if (!throttle.Passed(Wex_BankHandle::kTakeGapMs)) return;
  Wex_BankHandle::WearPortableBank();
  const int32_t hit = RowAt(x, y);
  // A miss keeps the old selection, so pressing beside the text takes from the last row again; -1
  // is passed on while none was selected.
  if (hit >= 0) SelectedRow = hit;
  if (TakeCallback) TakeCallback(SelectedRow);
  throttle.Start();
}

void Wex_BankListBox::RightMouseDown(TShiftState, int32_t x, int32_t y) {
  if (!BankState::Of(BankModule::Get()).BankHandle) return;
  // The quantity arrives later, so the handle keeps the row until then; it is -1 if the press hit
  // no row.
  BankState::Of(BankModule::Get()).BankHandle->RememberedRow = RowAt(x, y);
  ItemInfoEnabled = false;
  AskText("请输入欲提领之数量", 0, [](bool ok, int32_t quantity) {
    // The state is looked up again instead of capturing this, because the window or the handle may
    // be gone when the answer comes.
    if (BankState::Of(BankModule::Get()).BankHandle)
      BankState::Of(BankModule::Get()).BankHandle->OnTakeQuantity(ok, quantity);
    else if (BankState::Of(BankModule::Get()).BankReciveObjForm)
      BankState::Of(BankModule::Get()).BankReciveObjForm->List->ItemInfoEnabled = true;
  });
}

// ---- the footer -----------------------------------------------------------------------

void Wex_BankCloseButton::Paint() {
  Tqm_Button::Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t records = BankState::Of(BankModule::Get()).BankHandle ? BankState::Of(BankModule::Get()).BankHandle->RecordCount : 0;
  canvas.DrawText(0, 376, 105, 0, 0xFE04, 0, 160, 15, "按右键可输入数量", true);
  canvas.DrawText(0, 456, 412, 0, 0x07E0, 0, 110, 15, "目前已存放" + std::to_string(records), true);
  canvas.DrawText(0, 566, 412, 0, 0x07E0, 0, 60, 15, "种物品", true);
}

// ---- the window -----------------------------------------------------------------------

Wex_BankReciveObjForm::Wex_BankReciveObjForm() {
  SetBounds(230, 80, 232, 278);
  Enabled = true;
  Background = WidgetCanvas().FindPicture("get003");
  List = new Wex_BankListBox(this, [](int32_t row) {
    if (BankState::Of(BankModule::Get()).BankHandle) BankState::Of(BankModule::Get()).BankHandle->TakeOne(row);
  });
  List->SetBounds(38, 44, 320, 280);
  PageUp = ReciveButton(this, "Scr001", 357, 34, 18, 20, [this] { ScrollUp(); });
  PageDown = ReciveButton(this, "Scr002", 357, 313, 18, 20, [this] { ScrollDown(); });
  PageUp->SetTextColor(0xFFE0);
  PageDown->SetTextColor(0xFFE0);
  CloseButton = ReciveShown(NewCloseButton(this, 376, 25, 16, 16), [] { Wex_BankHandle::CloseBank(); });
  FooterButton = new Wex_BankCloseButton(this);
  FooterButton->SetBounds(175, 329, 48, 20);
  FooterButton->Picture = WidgetCanvas().FindPicture("bok002");
  FooterButton->Tag = -13;
  FooterButton->OnMouseDown = [] { Wex_BankHandle::CloseBank(); };
  FooterButton->Enabled = true;
  FooterButton->SetVisible(true);
}

Wex_BankReciveObjForm::~Wex_BankReciveObjForm() {
  if (BankState::Of(BankModule::Get()).BankReciveObjForm.get() == this) BankState::Of(BankModule::Get()).BankReciveObjForm.release();
}

void Wex_BankReciveObjForm::Paint() {
  if (Wex_BankHandle::CheckPortableBank()) return;
  if (Background != -1) WidgetCanvas().DrawPicture(Background, Left, Top, true);
}

void Wex_BankReciveObjForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (!Visible) return;  // a broken portable bank closed it
  HoverIfInside(handler, Rect());
  DrawChildren(handler);
}

void Wex_BankReciveObjForm::ScrollUp() {
  // Moves by whole pages, so from a start at 0 TopRow stays a multiple of 18: from 18 it returns
  // to 0, and at 0 the press does nothing.
  if (List->TopRow - Wex_BankListBox::kPageRows >= 0) List->TopRow -= Wex_BankListBox::kPageRows;
}

void Wex_BankReciveObjForm::ScrollDown() {
  // With 20 rows the first press goes from 0 to 18; the next is ignored, as 20 is less than 36.
  if (List->RowCount >= List->TopRow + Wex_BankListBox::kPageRows) List->TopRow += Wex_BankListBox::kPageRows;
}
