/*
 * Shows the player's four bag pages as item cells and turns a press on one into a fee question for
 * the bank. A cell finds its slot from the current page and that page's first row, and its paint
 * decides whether it may be pressed. A press records in the shared BankState whether one piece is
 * wanted, then OnCellClick gathers the matching pieces in the bank handle and asks for the fee.
 * Pages count from 1, the arrays behind them from 0.
 */
#include "features/bank/wex_bankitemform.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/bank/bank_state.h"
#include "features/bank/wex_bankhandle.h"
#include "features/items/items_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabtop.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kItemFormBeltBag = 40943;

// Null covers a missing role, a page outside 1..4 and a slot past the container, so a cell
// scrolled beyond the end needs no range check of its own.
const RoleItemRec* ItemFormSlot(int32_t page, int32_t slot) {
  if (!qm_Role1 || page < 1 || page > 4 || slot < 0 || slot >= Tqm_Role::kContainerSlots) return nullptr;
  return &qm_Role1->Bags[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
}

// The clamp keeps an odd count from running a loop past the container. The page is not checked
// here, so callers must pass 1..4.
int32_t ItemFormUsed(int32_t page) {
  return qm_Role1 ? std::clamp(qm_Role1->UsedSlots[static_cast<size_t>(page - 1)], 0, Tqm_Role::kContainerSlots) : 0;
}

}  // namespace

// ---- cells ----------------------------------------------------------------------------

Wex_BankItemImage::Wex_BankItemImage(Wex_BankItemForm* form, int32_t x, int32_t y)
    : Tqm_GrBasic(form), CellX(x), CellY(y), form_(form) {
  SetBounds(79 + 40 * x, 162 + 40 * y, 36, 36);
  Enabled = true;
  Visible = true;
}

void Wex_BankItemImage::Paint() {
  // A paint starts out locked and unlocks once the item was drawn, so an empty, unusable or
  // out-of-range slot returns early and the press handlers ignore it.
  Locked = true;
  Picture = 0;
  const RoleItemRec* s = ItemFormSlot(form_->Page, form_->SlotOf(CellX, CellY));
  if (!s || s->ItemId == 0 || !qm_Role1->IsSlotUsable(form_->Page, form_->SlotOf(CellX, CellY))) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, s->ItemId, true);
  Locked = false;
  Picture = s->ItemId;
  // The description is centred on the cell's own place in the window, not
  // on its place on the screen.
  if (Hovering && MsSince(HoverStart) >= kInfoDelayMs) {
    // Dropping the flag before the call makes one rest of the mouse ask for the description once,
    // not on every paint.
    Hovering = false;
    ItemsModule::Get().ShowItemInfo(s->ItemId, s->Word, s->ItemByte, Left, Top, -1);
  }
}

void Wex_BankItemImage::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}

void Wex_BankItemImage::MouseEnter() {
  if (Hovering) return;
  Hovering = true;
  HoverStart = qm_NowTime;
}

void Wex_BankItemImage::MouseLeave() {
  Hovering = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void Wex_BankItemImage::MouseDown(TShiftState, int32_t, int32_t) {
  if (Locked) return;
  // OnCellClick reads this flag, so it has to be set before the call.
  BankState::Of(BankModule::Get()).BankSinglePiece = true;
  form_->OnCellClick(CellX, CellY);
  Hovering = false;
}

void Wex_BankItemImage::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (Locked) return;
  BankState::Of(BankModule::Get()).BankSinglePiece = false;
  form_->OnCellClick(CellX, CellY);
  Hovering = false;
}

// ---- the window -----------------------------------------------------------------------

Wex_BankItemForm::Wex_BankItemForm() {
  SetBounds(150, 30, 523, 458);
  Enabled = true;
  Background = WidgetCanvas().FindPicture("frm004");
  // Tabs are 56 wide but 50 apart, so neighbours overlap by 6 pixels and the order of drawing
  // matters.
  for (int32_t i = 0; i < 4; ++i) {
    const std::string picture = "tab00" + std::to_string(i + 1);
    Tqm_Button* tab = NewPictureButton(this, picture, 76 + 50 * i, 139, 56, 20);
    tab->Value = i + 1;
    tab->OnMouseDown = [this, i] { OnTabClick(i + 1); };
    tab->Enabled = true;
    tab->SetVisible(true);
    Tabs[static_cast<size_t>(i)] = tab;
  }
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x) Cells[static_cast<size_t>(y * 5 + x)] = new Wex_BankItemImage(this, x, y);
  ScrollBar = new Tqm_ScrollBar(this);
  ScrollBar->SetBounds(280, 159, 26, 166);
  ScrollBar->UseWindowLook();
  ScrollBar->OnChange = [this] { OnScroll(); };
  ScrollBar->SetVisible(true);
  CloseButton = NewCloseButton(this, 440, 65, 16, 16);
  CloseButton->OnMouseDown = [this] { OnClose(); };
  CloseButton->Enabled = true;
  CloseButton->SetVisible(true);
  Tag = 1;
}

Wex_BankItemForm::~Wex_BankItemForm() {
  // When the state's pointer still holds this window it is released, not reset; otherwise it would
  // delete the same object again.
  if (BankState::Of(BankModule::Get()).BankItemForm.get() == this) BankState::Of(BankModule::Get()).BankItemForm.release();
}

// Five cells to a row: with first row 2, cell (3, 1) gives (2 + 1) * 5 + 3 = 18.
int32_t Wex_BankItemForm::SlotOf(int32_t x, int32_t y) const {
  return (FirstRow[static_cast<size_t>(Page - 1)] + y) * 5 + x;
}

void Wex_BankItemForm::UpdateScrollRange() {
  for (int32_t p = 1; p <= 4; ++p) {
    const auto i = static_cast<size_t>(p - 1);
    // Rounds up to whole rows: 23 used slots give 27 / 5 - 1 = 4, so the last row can move to the
    // top of the view. An empty page would give -1, which max lifts to 0.
    LastRow[i] = std::max((ItemFormUsed(p) + 4) / 5 - 1, 0);
    FirstRow[i] = std::min(FirstRow[i], LastRow[i]);
  }
  const auto i = static_cast<size_t>(Page - 1);
  ScrollBar->SetRange(0, LastRow[i], FirstRow[i]);
}

// Each page keeps its own first row, so coming back to a tab restores its scroll place. The range
// is the one UpdateScrollRange last worked out. Page must change before the index is taken.
void Wex_BankItemForm::OnTabClick(int32_t page) {
  Page = std::clamp(page, 1, 4);
  Tag = Page;
  const auto i = static_cast<size_t>(Page - 1);
  ScrollBar->SetRange(0, LastRow[i], FirstRow[i]);
}

void Wex_BankItemForm::OnScroll() { FirstRow[static_cast<size_t>(Page - 1)] = ScrollBar->Position; }

void Wex_BankItemForm::OnClose() {
  BankState::Of(BankModule::Get()).PortableBankOpened = false;
  Wex_BankHandle::CloseBank();
}

void Wex_BankItemForm::OnCellClick(int32_t x, int32_t y) {
  // The cabinet menu shows this window without a bank state.
  Wex_BankHandle& bank = BankHandleInstance();
  const RoleItemRec* clicked = ItemFormSlot(Page, SlotOf(x, y));
  if (!clicked || clicked->ItemId == 0) return;
  const uint16_t id = clicked->ItemId, word = clicked->Word;
  // Refused before ClearPending, so the pieces gathered by an earlier press stay as they were.
  if (Page == 3 && id == kItemFormBeltBag && qm_Role1->HasBeltItems()) {
    AddNote("请先卸下霹雳腰包上的东西", 0);
    return;
  }
  const uint8_t clickedByte = clicked->ItemByte;
  bank.ClearPending();
  int32_t matching = 0;
  const int32_t used = ItemFormUsed(Page);
  // The first piece of the item (any second word) with the lowest
  // item-table byte below 255.
  const RoleItemRec* lowest = nullptr;
  for (int32_t j = 0; j < used; ++j) {
    const RoleItemRec& s = *ItemFormSlot(Page, j);
    if (s.ItemId == id && s.Word == word) {
      ++matching;
      bank.AddPending(s.ItemId, s.Word, s.ItemByte);
    }
    // The strict comparison keeps the first of equals: bytes 200, 120, 255, 120 pick the second
    // piece.
    if (s.ItemId == id && s.ItemByte < 255 && (!lowest || s.ItemByte < lowest->ItemByte)) lowest = &s;
  }
  // A left press quotes the clicked piece, a right press that lowest piece
  // (none: no quote, and the pieces in hand go).
  if (BankState::Of(BankModule::Get()).BankSinglePiece) {
    bank.AskStoreFee(id, word, clickedByte);
  } else if (lowest) {
    bank.AskStoreFee(id, lowest->Word, lowest->ItemByte);
  } else {
    return bank.ClearPending();
  }
  BankState::Of(BankModule::Get()).BankQuantityLimit = std::min(matching, 255);
}

void Wex_BankItemForm::Paint() {
  if (Wex_BankHandle::CheckPortableBank()) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  canvas.DrawText(0, Left + 78, Top + 335, 0, 0xFFE0, 0, 160, 15, "按右键可输入数量", true);
}

Tqm_GrBasic* Wex_BankItemForm::ShownTab() const {
  return Page >= 1 && Page <= 4 ? Tabs[static_cast<size_t>(Page - 1)] : nullptr;
}

void Wex_BankItemForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (!Visible) return;  // a broken portable bank closed it
  // Pressed is worked out from Page at each draw, so OnTabClick need not touch the buttons.
  for (size_t i = 0; i < Tabs.size(); ++i) Tabs[i]->Pressed = static_cast<int32_t>(i) + 1 == Page ? 1 : 0;
  HoverIfInside(handler, Rect());
  DrawChildrenTabOnTop(*this, handler, ShownTab());
}
