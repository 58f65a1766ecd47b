/*
 * Runs the home's cupboard window, where bag items are dragged onto 40 places and stored ones are
 * taken back. The handle holds the places and the form shows them; both live in BankState, with
 * the furniture number that goes into each request. Cells keep no item of their own: at every
 * paint they ask their Source callback, which reads the role's bags or the handle's places through
 * the current scroll row. A finished drag goes to the form, which checks the item and has the
 * places change themselves and send the request. Creating the handle opens a fresh window, and
 * Close ends both sides.
 */
#include "features/bank/zor_playerbox.h"

#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/bank/bank_state.h"
#include "features/items/items_module.h"
#include "graphics/kits/pya_util.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabtop.h"
#include "protocol/requests/home.h"
#include "ui/qm_noteform.h"
#include "world/item_trade_rules.h"
#include "world/qm_role.h"

namespace {

constexpr uint32_t kHomeInfoDelayMs = 401;
constexpr uint16_t kHomeBeltBag = 40943;

// Pages count from 1 and slots from 0. A null result also stands for having no role, so callers
// that get a record may use qm_Role1 without testing it again.
const RoleItemRec* HomeBagSlot(int32_t page, int32_t slot) {
  if (!qm_Role1 || page < 1 || page > 4 || slot < 0 || slot >= Tqm_Role::kContainerSlots) return nullptr;
  return &qm_Role1->Bags[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
}

Tqm_ScrollBar* HomeBar(Tqm_Form* form, int32_t left, int32_t top, std::function<void()> change) {
  auto* bar = new Tqm_ScrollBar(form);
  bar->SetBounds(left, top, 26, 166);
  bar->UseWindowLook();
  bar->OnChange = std::move(change);
  bar->SetVisible(true);
  return bar;
}

}  // namespace

// ---- rules ----------------------------------------------------------------------------

bool IsManualItem(uint16_t id) {
  // The ranges leave gaps: 57000 and 57700 lie between them and do not count as manuals.
  return (id >= 33553 && id <= 33557) || (id >= 33624 && id <= 33635) || (id >= 56001 && id <= 56999) ||
         (id >= 57001 && id <= 57699) || (id >= 57701 && id <= 57999);
}

// The first refusal wins, so a manual that may not be stored at all gets the general note and not
// the bookcase one. Pages other than 3 skip the tests for the three fixed ids and the belt bag.
bool HomeCupboardAccepts(int32_t page, uint16_t id, uint16_t word, uint8_t itemByte) {
  if (!ItemMayBeStored(id, 0) || (page == 3 && (id == 48012 || id == 48013 || id == 48015))) {
    AddNote("此物品不可存放", 0);
    return false;
  }
  if (page == 3 && id == kHomeBeltBag && qm_Role1 && qm_Role1->HasBeltItems()) {
    AddNote("请先卸下霹雳腰包上的东西", 0);
    return false;
  }
  if (IsManualItem(id)) {
    AddNote("秘笈手札只能存放于书柜", 0);
    return false;
  }
  // The last refusal adds no note of its own here.
  return !ItemAlreadyActivated(id, word, itemByte);
}

// ---- the places -----------------------------------------------------------------------

void HomeStorePlaces::Clear() {
  Places.fill(HomePlace{});
  Count = 0;
}

// Writing starts at the first place whatever it holds, while Count is added to and not reset, so
// the places must have been cleared before. A tail shorter than 5 bytes is left unread.
void HomeStorePlaces::Fill(std::string_view records) {
  FieldReader r(records, "furniture contents (0xBB 6)");
  int32_t n = 0;
  while (r.Remaining() >= 5) {
    HomePlace place;
    place.ItemId = r.NextU16("item id");
    place.Word = r.NextU16("item word");
    place.ItemByte = r.NextU8("item byte");
    // The record has been read by now, so skipping it still moves the reader on and the loop ends.
    if (n >= kPlaces) continue;  // beyond the 40 places
    // Record 7, counted from 0, goes to column 7 % 5 = 2, row 7 / 5 = 1.
    At(n % kColumns, n / kColumns) = place;
    ++n;
    ++Count;
  }
  Count = std::min(Count, kPlaces);
}

// The place is filled and counted at once, before the server has answered. Rows are searched from
// the top, each from left to right, so a place emptied by Take is used again first.
bool HomeStorePlaces::Store(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  for (int32_t c = 0; c < kRows; ++c)
    for (int32_t r = 0; r < kColumns; ++r) {
      HomePlace& place = At(r, c);
      if (place.ItemId != 0) continue;
      place = HomePlace{itemId, word, itemByte};
      ++Count;
      if (qm_MsgSender)
        SendHomeBoxItem(*qm_MsgSender, 7, BankState::Of(BankModule::Get()).HomeFurnitureNumber, itemByte, itemId, word);
      return true;
    }
  return false;
}

void HomeStorePlaces::Take(int32_t r, int32_t c) {
  if (r < 0 || r >= kColumns || c < 0 || c >= kRows) return;
  HomePlace& place = At(r, c);
  if (place.ItemId == 0) return;
  if (qm_MsgSender)
    SendHomeBoxItem(*qm_MsgSender, 8, BankState::Of(BankModule::Get()).HomeFurnitureNumber, place.ItemByte, place.ItemId, place.Word);
  // Emptied only after the request, which reads the id from this same place. Count stays as it
  // was.
  place.ItemId = 0;
}

// ---- cells ----------------------------------------------------------------------------

ZOR_HomeItemImage::ZOR_HomeItemImage(Tqm_GrBasic* parent, uint8_t kind, int32_t x, int32_t y, int32_t left, int32_t top)
    : Tqm_Image(parent), Kind(kind), CellX(x), CellY(y) {
  SetBounds(left, top, 36, 36);
  Enabled = true;
  Visible = true;
}

// Refreshes Locked and the drag picture from Source each time, so a cell follows scrolling, page
// changes and server answers without being told. During a drag it returns first, leaving both as
// they were when the drag began.
void ZOR_HomeItemImage::Paint() {
  if (Dragging) return;
  uint16_t id = 0, word = 0;
  uint8_t itemByte = 0;
  Locked = !Source || !Source(id, word, itemByte) || id == 0;
  Picture = Locked ? 0 : id;
  SetDragLocked(Locked);
  if (Locked) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, id, true);
  if (Hovering && MsSince(HoverStart) >= kHomeInfoDelayMs) {
    // Ends the wait, so the info is asked for once per hover and not at every paint.
    Hovering = false;
    ItemsModule::Get().ShowItemInfo(id, word, itemByte, o.X + Left, o.Y + Top, -1);
  }
}

void ZOR_HomeItemImage::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}

void ZOR_HomeItemImage::MouseEnter() {
  // A repeated enter must not restart the clock, or the delay might never run out.
  if (Hovering) return;
  Hovering = true;
  HoverStart = qm_NowTime;
}

void ZOR_HomeItemImage::MouseLeave() {
  Hovering = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void ZOR_HomeItemImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // An empty or unusable cell swallows the press, so the base class never gets to start a drag
  // from it.
  if (Locked) return;
  Tqm_Image::MouseDown(shift, x, y);
}

// ---- the cupboard window --------------------------------------------------------------

ZOR_PlayerBoxItemForm::ZOR_PlayerBoxItemForm() {
  SetBounds(100, 30, 619, 418);
  Enabled = true;
  Background = WidgetCanvas().FindPicture("home15");
  for (const int32_t x : {169, 377}) {
    Tqm_Button* b = NewPictureButton(this, x == 169 ? "pad020" : "pad021", x, 332, 74, 32);
    b->OnMouseDown = [] { ZOR_PlayerBoxHandle::Close(); };
    b->Enabled = true;
    b->SetVisible(true);
  }
  const std::string tabMode = IsSimplifiedMode(false) ? "s" : "";
  for (int32_t i = 0; i < 4; ++i) {
    auto* tab = new Tqm_TabButton(this);
    // Tabs are 56 wide but only 50 apart, so neighbours overlap by 6; Draw therefore passes the
    // shown tab on to be drawn on top.
    tab->SetBounds(73 + 50 * i, 100, 56, 20);
    tab->Picture = WidgetCanvas().FindPicture("tab00" + std::to_string(i + 1) + tabMode);
    tab->OnMouseDown = [this, i] { OnTabClick(i + 1); };
    tab->Enabled = true;
    tab->SetVisible(true);
    Tabs[static_cast<size_t>(i)] = tab;
  }
  const auto dragEnd = [this](Tqm_GrBasic* sender, TObject*) { OnDragEnd(*static_cast<ZOR_HomeItemImage*>(sender)); };
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x) {
      auto* bag = new ZOR_HomeItemImage(this, ZOR_HomeItemImage::kBag, x, y, 79 + 40 * x, 126 + 40 * y);
      bag->Source = [this, x, y](uint16_t& id, uint16_t& word, uint8_t& itemByte) {
        // Worked out at each call: with the page scrolled to row 3, cell (2, 1) shows slot (3 + 1)
        // * 5 + 2 = 22.
        const int32_t slot = BagSlotOf(x, y);
        const RoleItemRec* s = HomeBagSlot(Page, slot);
        if (!s || s->ItemId == 0 || !qm_Role1->IsSlotUsable(Page, slot)) return false;
        id = s->ItemId, word = s->Word, itemByte = s->ItemByte;
        return true;
      };
      bag->OnEndDrag = dragEnd;
      BagCells[static_cast<size_t>(y * 5 + x)] = bag;
      auto* box = new ZOR_HomeItemImage(this, ZOR_HomeItemImage::kStore, x, y, 335 + 40 * x, 124 + 40 * y);
      box->Source = [this, x, y](uint16_t& id, uint16_t& word, uint8_t& itemByte) {
        // Without a handle there are no places to read, and the cell shows as empty.
        if (!BankState::Of(BankModule::Get()).PlayerBoxHandle) return false;
        const HomePlace& p = BankState::Of(BankModule::Get()).PlayerBoxHandle->Store.At(x, y + FirstBoxRow);
        id = p.ItemId, word = p.Word, itemByte = p.ItemByte;
        return p.ItemId != 0;
      };
      box->OnEndDrag = dragEnd;
      BoxCells[static_cast<size_t>(y * 5 + x)] = box;
    }
  // The position is kept per page, so each bag page remembers its own scroll row.
  BagBar = HomeBar(this, 284, 120, [this] { FirstRow[static_cast<size_t>(Page - 1)] = BagBar->Position; });
  BoxBar = HomeBar(this, 540, 120, [this] { FirstBoxRow = BoxBar->Position; });
  Tqm_Button* close = NewCloseButton(this, 570, 30, 16, 16);
  close->OnMouseDown = [] { ZOR_PlayerBoxHandle::Close(); };
  close->Enabled = true;
  close->SetVisible(true);
  // Needs BoxBar, so it comes after the bars are made.
  SetSizeMode(1);
}

ZOR_PlayerBoxItemForm::~ZOR_PlayerBoxItemForm() {
  // If the form dies while BankState still owns it, the owner lets go without deleting, which
  // prevents a second destruction.
  if (BankState::Of(BankModule::Get()).PlayerBoxItemForm.get() == this) BankState::Of(BankModule::Get()).PlayerBoxItemForm.release();
}

void ZOR_PlayerBoxItemForm::UpdateScrollRange() {
  for (int32_t p = 1; p <= 4; ++p) {
    const auto i = static_cast<size_t>(p - 1);
    const int32_t used = qm_Role1 ? std::clamp(qm_Role1->UsedSlots[i], 0, Tqm_Role::kContainerSlots) : 0;
    // Rounds up to whole rows of five: 11 used slots give (11 + 4) / 5 - 1 = 2, so rows 0 to 2 can
    // be the top one. An empty bag would give -1 and is raised to 0.
    LastRow[i] = std::max((used + 4) / 5 - 1, 0);
    FirstRow[i] = std::min(FirstRow[i], LastRow[i]);
  }
  OnTabClick(Page);
}

void ZOR_PlayerBoxItemForm::OnTabClick(int32_t page) {
  // Set before the bar is touched, because the bar's handler writes to the row of the current
  // Page.
  Page = std::clamp(page, 1, 4);
  // Only the shown page's tab stays down.
  for (size_t i = 0; i < Tabs.size(); ++i) Tabs[i]->SetDown(static_cast<int32_t>(i) + 1 == Page);
  const auto i = static_cast<size_t>(Page - 1);
  BagBar->SetRange(0, LastRow[i], FirstRow[i]);
}

void ZOR_PlayerBoxItemForm::SetSizeMode(int32_t mode) {
  FirstBoxRow = 0;
  // Four rows are visible, so top row 4 brings the last one, row 7, into view; a higher limit
  // would let cells read past the 40 places.
  BoxBar->SetRange(0, mode == 2 ? 4 : 0, 0);
}

// The cell is the one the drag started from; where it was dropped plays no part. The bag itself is
// not changed here.
void ZOR_PlayerBoxItemForm::OnDragEnd(const ZOR_HomeItemImage& cell) {
  ZOR_PlayerBoxHandle* box = BankState::Of(BankModule::Get()).PlayerBoxHandle.get();
  if (!box) return;
  if (cell.Kind == ZOR_HomeItemImage::kStore) {
    if (box->Store.Count > 0) box->Store.Take(cell.CellX, cell.CellY + FirstBoxRow);
    return;
  }
  const RoleItemRec* s = HomeBagSlot(Page, BagSlotOf(cell.CellX, cell.CellY));
  if (!s || s->ItemId == 0) return;
  const RoleItemRec item = *s;
  if (!HomeCupboardAccepts(Page, item.ItemId, item.Word, item.ItemByte)) return;
  // Count does not fall on a take, so after one from a full cupboard this still refuses until the
  // count is lowered, even though a place is already empty.
  if (box->Store.Count >= HomeStorePlaces::kPlaces) return;
  box->Store.Store(item.ItemId, item.Word, item.ItemByte);
}

void ZOR_PlayerBoxItemForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  canvas.DrawText(2, Left + 270, Top + 50, 0, 0x001F, 0, 120, 24, "杂 物 柜", true);
  canvas.DrawText(0, Left + 58, Top + 366, 0, 0xFFE0, 0, 240, 15, "请点选欲存放或提领的物品", true);
}

Tqm_GrBasic* ZOR_PlayerBoxItemForm::ShownTab() const {
  return Page >= 1 && Page <= 4 ? Tabs[static_cast<size_t>(Page - 1)] : nullptr;
}

void ZOR_PlayerBoxItemForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, Rect());
  DrawChildrenTabOnTop(*this, handler, ShownTab());
}

// ---- the cupboard state ---------------------------------------------------------------

ZOR_PlayerBoxHandle::ZOR_PlayerBoxHandle() {
  Store.Clear();
  // Every use has a window of its own: bag page 1, the first rows at the top.
  OwnedForm<ZOR_PlayerBoxItemForm>& slot = BankState::Of(BankModule::Get()).PlayerBoxItemForm;
  FreeManagedForm(slot);
  ZOR_PlayerBoxItemForm& form = EnsureManagedForm(slot);
  form.UpdateScrollRange();
  form.SetVisible(true);
  // Sent last, when the places are empty and the window is ready for the contents.
  if (qm_MsgSender) SendHomeRequest(*qm_MsgSender, 6, BankState::Of(BankModule::Get()).HomeFurnitureNumber);
}

ZOR_PlayerBoxHandle::~ZOR_PlayerBoxHandle() {
  if (BankState::Of(BankModule::Get()).PlayerBoxHandle.get() == this) BankState::Of(BankModule::Get()).PlayerBoxHandle.release();
}

// Runs from the window's own buttons, so the form is hidden and handed to the menu handler, not
// deleted on the spot; the next handle frees what is left in the slot. The places go with the
// handle, but the furniture number lives in BankState and is still there for the request.
void ZOR_PlayerBoxHandle::Close() {
  if (BankState::Of(BankModule::Get()).PlayerBoxItemForm) {
    BankState::Of(BankModule::Get()).PlayerBoxItemForm->SetVisible(false);
    if (qm_MenuHandler) {
      qm_MenuHandler->RemoveForm(BankState::Of(BankModule::Get()).PlayerBoxItemForm.get());
      qm_MenuHandler->AddHideForm(BankState::Of(BankModule::Get()).PlayerBoxItemForm.get());
    }
  }
  BankState::Of(BankModule::Get()).PlayerBoxHandle.reset();
  if (qm_MsgSender) SendHomeBoxRequest(*qm_MsgSender, 14, BankState::Of(BankModule::Get()).HomeFurnitureNumber);
}
