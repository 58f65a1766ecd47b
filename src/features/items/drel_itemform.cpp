/*
 * Runs one item window in four modes: 1 donates materials, 2 pairs two items, 3 hands in medicines
 * and 4 stores items by quantity. OpenItemForm builds it, and ShowWithData copies the role's
 * containers into four lists that the grid cells read at each paint. An entry's Flag carries the
 * state: 1 is free, 2 lies on a slot, 3 is not offered and 4 has been sent. Clicks and drops move
 * entries between 1 and 2; confirming or answering a quantity prompt sets 4 and sends the request.
 * The lists are copies, so the role's own items are not changed by this.
 */
#include "features/items/drel_itemform.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/items/items_module.h"
#include "features/items/items_state.h"
#include "features/items/qm_iteminfoform.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

namespace {

constexpr uint32_t kItemHoverMs = 400;
// Counted from LastSendTime, which the constructor sets too, so the first second after opening is
// covered as well.
constexpr uint32_t kConfirmGapMs = 1000;
// The order is that of the material numbers 0..3 from DonationValue, which also index Stocks and
// Sums.
const char* const kMaterialNames[4] = {"木材", "石头", "钢铁", "炭火"};

struct ItemWindowLayout {
  int32_t left, top, width, height;
  int32_t cellX, cellY, scrollY;
  // The cancel button has no y of its own: it stands at okY beside the confirm button.
  int32_t closeX, closeY, okX, okY, cancelX;
};

ItemWindowLayout LayoutOfMode(uint8_t mode) {
  if (mode == 2) return {230, 30, 362, 482, 69, 134, 130, 320, 35, 102, 384, 199};
  if (mode == 4) return {256, 40, 373, 435, 66, 210, 205, 307, 40, 333, 342, 405};
  return {130, 40, 549, 435, 66, 210, 205, 484, 40, 333, 342, 405};
}

uint8_t RestrictionOf(uint16_t id) { return gamedata::ItemRecordOfId(id).U8(176); }

bool PlacingRestricted(uint16_t id) {
  const uint8_t r = RestrictionOf(id);
  return r == 4 || r == 5 || r == 8 || r == 9 || r == 12;
}

// Five bytes: the id and the word with two each, then the match byte. Requests that carry several
// items simply join these records.
std::string ItemRecordBytes(uint16_t id, uint16_t word, uint8_t match) {
  return PackWord(id) + PackWord(word) + std::string(1, static_cast<char>(match));
}

std::string SimplifiedName(const std::string& name) { return IsSimplifiedMode(false) ? name + "s" : name; }

}  // namespace

// ---- the item places ---------------------------------------------------------------

TDrel_ItemPlace::TDrel_ItemPlace(TDrel_ItemForm* form) : Tqm_Image(form), Form(form) {
  Visible = true;
  Enabled = true;
}

void TDrel_ItemPlace::PaintItem(uint16_t id, uint16_t word, uint8_t match) {
  Picture = id;
  if (id == 0) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, id, true);
  // The item information opens once the mouse has rested longer than kItemHoverMs. Clearing
  // Hovering right after keeps the next paints from opening it again until the mouse enters anew.
  if (!Hovering || MsSince(HoverTime) <= kItemHoverMs) return;
  Hovering = 0;
  ItemsModule::Get().ShowItemInfo(id, word, match, o.X + Left, o.Y + Top, -1);
}

void TDrel_ItemPlace::MouseEnter() {
  // A repeated enter must not restart the wait, so the first time is kept.
  if (Hovering) return;
  HoverTime = qm_NowTime;
  Hovering = 1;
}

void TDrel_ItemPlace::MouseLeave() {
  Hovering = 0;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void TDrel_ItemPlace::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseDown(shift, x, y);
  // Pressing ends the wait, so no information opens over a click or a drag.
  Hovering = 0;
}

// ---- the grid cells --------------------------------------------------------------

TDrel_ItemImage::TDrel_ItemImage(TDrel_ItemForm* form, int32_t column, int32_t row)
    : TDrel_ItemPlace(form), Column(column), Row(row) {
  // The drop is passed to the window, since the cell does not know the slots.
  OnEndDrag = [this](Tqm_GrBasic*, TObject* target) { Form->ItemDropped(target); };
}

void TDrel_ItemImage::Paint() {
  const int tab = Form->Tag;
  const int32_t index = Form->EntryOfCell(Column, Row);
  const bool shown = Form->EntryShows(tab, index);
  // The lock is refreshed with each paint, and the two mouse handlers below rely on it. A cell
  // without a shown entry therefore cannot be dragged and reacts to neither button.
  DragLocked = shown ? 0 : 1;
  if (!shown) return PaintItem(0, 0, 0);
  const ItemFormEntry& e = Form->List(tab).Entries[static_cast<size_t>(index)];
  PaintItem(e.ItemId, e.Word, e.Match);
}

void TDrel_ItemImage::MouseUp(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseUp(shift, x, y);
  if (!DragLocked) Form->CellReleased(Column, Row);
}

void TDrel_ItemImage::RightMouseDown(TShiftState, int32_t, int32_t) {
  Hovering = 0;
  if (!DragLocked) Form->CellRightClicked(Column, Row);
}

// ---- the put-on slots ----------------------------------------------------------------

TDrel_PutOnImage::TDrel_PutOnImage(TDrel_ItemForm* form, int32_t row, int32_t column)
    : TDrel_ItemPlace(form), Row(row), Column(column) {
  // Nothing is dragged off a slot; a click gives its item back through SlotReleased.
  DragLocked = 1;
}

void TDrel_PutOnImage::Paint() { PaintItem(HeldId, HeldWord, HeldMatch); }

void TDrel_PutOnImage::MouseUp(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseUp(shift, x, y);
  Form->SlotReleased(*this);
}

void TDrel_PutOnImage::Empty() {
  HeldId = HeldWord = 0;
  HeldMatch = SourceTab = 0;
}

// ---- the window ------------------------------------------------------------------------

TDrel_ItemForm::TDrel_ItemForm(uint8_t mode) : Mode(mode) {
  const ItemWindowLayout l = LayoutOfMode(mode);
  SetBounds(l.left, l.top, l.width, l.height);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture(mode == 2 ? "psn001" : "ivt001");
  if (mode == 2) SecondPicture = c.FindPicture(SimplifiedName("psn002"));
  static const char* const kPoisonTabs[kTabs] = {"psn004", "psn005", "psn003", "psn006"};
  for (int k = 1; k <= kTabs; ++k) {
    // Modes 1 and 3 have just the fourth tab, and the other entries of TabButtons get no button.
    // Code that walks the array has to test for null.
    if ((mode == 1 || mode == 3) && k != 4) continue;
    auto* tab = new Tqm_TabButton(this);
    // The tabs are 56 wide but stand 50 apart, so neighbours overlap by 6 pixels: the first ends
    // at 122, the second starts at 116. Draw settles which one lies on top.
    if (mode == 2) tab->SetBounds(66 + 50 * (k - 1), 112, 56, 20);
    else if (mode == 4) tab->SetBounds(66 + 50 * (k - 1), 187, 56, 20);
    else tab->SetBounds(216, 187, 56, 20);
    tab->Picture = c.FindPicture(SimplifiedName(mode == 2 ? kPoisonTabs[k - 1] : "tab00" + std::to_string(k)));
    tab->Value = k;
    tab->Visible = true;
    tab->Enabled = true;
    if (mode == 2 || mode == 4) tab->OnMouseDown = [this] { TabClick(); };
    TabButtons[static_cast<size_t>(k - 1)] = tab;
  }
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t col = 0; col < kColumns; ++col) {
      auto* cell = new TDrel_ItemImage(this, col, r);
      cell->SetBounds(l.cellX + 40 * col, l.cellY + 40 * r, 36, 36);
      Cells[static_cast<size_t>(r * kColumns + col)] = cell;
    }
  if (mode == 1 || mode == 3) {
    for (int32_t r = 0; r < kSlotRows; ++r)
      for (int32_t col = 0; col < kSlotColumns; ++col) {
        auto* slot = new TDrel_PutOnImage(this, r, col);
        slot->SetBounds(318 + 40 * col, 79 + 40 * r, 36, 36);
        Slots.push_back(slot);
      }
  } else if (mode == 2) {
    // Column 0 takes items of tabs 1 and 3, column 1 those of tabs 2 and 4. CellReleased,
    // ItemDropped and PairAllowed depend on this.
    auto* a = new TDrel_PutOnImage(this, 0, 0);
    a->SetBounds(113, 326, 36, 36);
    auto* b = new TDrel_PutOnImage(this, 0, 1);
    b->SetBounds(208, 326, 36, 36);
    Slots = {a, b};
  }
  ScrollBar = new Tqm_ScrollBar(this);
  ScrollBar->SetBounds(269, l.scrollY, 26, 166);
  ScrollBar->UseWindowLook();
  ScrollBar->TrackLength = 113;
  ScrollBar->OnChange = [this] { ScrollChange(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(l.closeX, l.closeY, 16, 20);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseAndFree(); };
  // Sect storage has no confirm and cancel buttons.
  if (mode != 4) {
    ConfirmButton = NewPictureButton(this, "saf001", l.okX, l.okY, 56, 30);
    ConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
    CancelButton = NewPictureButton(this, "saf002", l.cancelX, l.okY, 56, 30);
    CancelButton->OnMouseDown = [this] { CancelClick(); };
  }
  // Tag is the number of the current tab. Modes 1 and 3 must start on 4, because RefreshLists
  // fills only that list for them.
  Tag = mode == 1 || mode == 3 ? 4 : 1;
  Value = Tag;
  if (Tqm_TabButton* t = TabButtons[static_cast<size_t>(Tag - 1)]) t->SetDown(true);
  LastSendTime = qm_NowTime;
  if (mode == 1) {
    // These ids are the ones DonationValue knows. An id added only here could be donated but would
    // add nothing to the sums.
    for (uint16_t id = 44001; id <= 44021; ++id) DonatableIds.push_back(id);
    for (uint16_t id = 44151; id <= 44161; ++id) DonatableIds.push_back(id);
    DonatableIds.push_back(44168);
  }
  Enabled = true;
  Visible = true;
}

TDrel_ItemForm::~TDrel_ItemForm() {
  // If the window is destroyed while the state still points to it, the pointer is let go without a
  // delete; otherwise the state would delete the window a second time.
  if (ItemsState::Of(ItemsModule::Get()).DrelItemForm.get() == this) ItemsState::Of(ItemsModule::Get()).DrelItemForm.release();
}

TDrel_PutOnImage* TDrel_ItemForm::Slot(int32_t row, int32_t column) const {
  for (TDrel_PutOnImage* s : Slots)
    if (s->Row == row && s->Column == column) return s;
  // Modes that lack the asked slot end here, mode 4 for every position, so callers have to test
  // the result.
  return nullptr;
}

void TDrel_ItemForm::UpdateStocks(std::string_view payload) {
  FieldReader in(payload, "headquarters stocks");
  for (uint64_t& stock : Stocks) {
    // A short payload ends the loop early and the remaining stocks keep their values; an empty one
    // changes none.
    if (!in.Has(4)) break;
    stock = in.NextU32("stock");
  }
}

void TDrel_ItemForm::ShowWithData(std::string_view payload) {
  // The packing comes before RefreshLists, so that the lists are read from the packed containers.
  // The scroll range follows last because it needs the new counts.
  if (Mode != 2 && qm_Role1) qm_Role1->PackItems();
  UpdateStocks(payload);
  RefreshLists();
  UpdateScrollRange();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(false, this);
  }
}

bool TDrel_ItemForm::IsMedicineItem(uint16_t id) {
  return (id >= 40805 && id <= 40813) || (id >= 44213 && id <= 44217) || (id >= 55004 && id <= 55027) ||
         (id >= 55601 && id <= 55605) || (id >= 55701 && id <= 55717);
}

int TDrel_ItemForm::ClassifyPoisonItem(uint16_t id, uint16_t poisonLevel) {
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(id);
  // The class is also the number of the tab that takes the item, and 0 leaves it out. Classes 1
  // and 2 form one pair, 3 and 4 the other. For classes 4 and 2 the word at 170 may be at most the
  // given poison level.
  if (id >= 11001 && id <= 19999 && rec.U8(132) == 1) return 1;
  if (id >= 31001 && id <= 34999 && rec.U8(132) == 2) return 3;
  if (id >= 43001 && id <= 43999 && rec.U16(170) <= poisonLevel) return 4;
  if (id >= 46001 && id <= 46999 && rec.U16(170) <= poisonLevel) return 2;
  return 0;
}

void TDrel_ItemForm::RefreshLists() {
  // Everything is built anew, so all marks of placed and sent entries and the scroll positions are
  // dropped.
  for (ItemList& l : Lists) l = ItemList{};
  if (!qm_Role1) return;
  const Tqm_Role& role = *qm_Role1;
  const auto append = [this](int tab, const RoleItemRec& s) {
    ItemList& l = List(tab);
    if (l.Count >= kEntries) return;  // records past the list's end are not taken
    // Only the states 0 and 128 make an entry free. All others get Flag 3: they keep their place
    // in the list, but EntryShows turns them away.
    l.Entries[static_cast<size_t>(l.Count++)] =
        ItemFormEntry{s.ItemId, s.Word, s.ItemByte, s.State, static_cast<uint8_t>(s.State == 0 || s.State == 128 ? 1 : 3)};
  };
  const auto each = [&role](int container, auto&& f) {
    // The loop is held to kEntries even if the container reports more records in use.
    for (int i = 0; i < std::min(role.UsedOf(container), kEntries); ++i) f(role.Slot(container, i));
  };
  switch (Mode) {
    case 1: each(4, [&](const RoleItemRec& s) { append(4, s); }); break;
    case 2:
      for (int container = 1; container <= 3; ++container)
        each(container, [&](const RoleItemRec& s) {
          if (s.ItemId == 0) return;
          const int cls = ClassifyPoisonItem(s.ItemId, BasicPoisonLevel(role));
          // Containers 1 and 2 supply class 1 only, and container 3 supplies only the classes 2, 3
          // and 4. A class 4 item in container 1 is thus left out.
          if (cls != 0 && (container == 3) == (cls != 1)) append(cls, s);
        });
      break;
    case 3:
      for (int container = 3; container <= 4; ++container)
        each(container, [&](const RoleItemRec& s) {
          // Both containers go into the one list of tab 4, container 3 first; whatever no longer
          // fits is dropped by append.
          if (IsMedicineItem(s.ItemId)) append(4, s);
        });
      break;
    default:
      for (int k = 1; k <= kTabs; ++k) each(k, [&](const RoleItemRec& s) { append(k, s); });
      break;
  }
}

void TDrel_ItemForm::UpdateScrollRange() {
  for (ItemList& l : Lists) {
    // This is the number of the last row that holds an entry. kColumns entries give 0 and one more
    // gives 1; for an empty list the quotient minus 1 would be -1, so it is raised to 0.
    l.HighestRow = std::max(0, (l.Count + kColumns - 1) / kColumns - 1);
    // The position is kept where it can be, and pulled back if the list has become shorter.
    l.TopRow = std::clamp(l.TopRow, 0, l.HighestRow);
  }
  const ItemList& l = List(CurrentTab());
  ScrollBar->SetMax(l.HighestRow);
  ScrollBar->SetPosition(l.TopRow);
  ScrollBar->SetRange(0, l.HighestRow, l.TopRow);
}

void TDrel_ItemForm::ScrollChange() {
  ItemList& l = List(CurrentTab());
  l.TopRow = std::clamp(ScrollBar->Position, 0, l.HighestRow);
}

void TDrel_ItemForm::TabClick() {
  if (Mode != 2 && Mode != 4) return;
  // Value is taken over only if it names a tab; with any other number the current tab stays and is
  // pressed down again.
  if (Value >= 1 && Value <= kTabs) Tag = Value;
  for (int k = 1; k <= kTabs; ++k)
    if (Tqm_TabButton* t = TabButtons[static_cast<size_t>(k - 1)]) t->SetDown(k == Tag);
  // Each list has its own TopRow, so the scroll bar has to be set to the range and position of the
  // new tab.
  UpdateScrollRange();
}

void TDrel_ItemForm::CloseAndFree() {
  DonatableIds.clear();
  CloseServiceWindow(ItemsState::Of(ItemsModule::Get()).DrelItemForm);
}

int32_t TDrel_ItemForm::EntryOfCell(int32_t column, int32_t row) const {
  // If the top row is 2, the cell in row 1 and column 0 shows the entry 3 * kColumns. The result
  // can lie past the end of the list, which EntryShows checks.
  return (List(CurrentTab()).TopRow + row) * kColumns + column;
}

bool TDrel_ItemForm::EntryShows(int tab, int32_t index) const {
  if (tab < 1 || tab > kTabs || index < 0 || index >= kEntries) return false;
  const ItemList& l = List(tab);
  if (index >= l.Count) return false;
  const ItemFormEntry& e = l.Entries[static_cast<size_t>(index)];
  // The high bit of the state is masked out, so 128 counts like 0. An entry on a slot or already
  // sent has another Flag and vanishes from its cell, while its place in the list stays empty.
  return e.ItemId != 0 && e.Flag == 1 && (e.State & 0x7F) < 16 && !(tab == 3 && e.ItemId >= 47037 && e.ItemId <= 47072);
}

// ---- placing ---------------------------------------------------------------------------------

bool TDrel_ItemForm::PairAllowed(int tab) const {
  const TDrel_PutOnImage* a = Slot(0, 0);
  const TDrel_PutOnImage* b = Slot(0, 1);
  if (!a || !b) return false;
  switch (tab) {
    // An entry may be placed if the opposite slot is empty or holds an item from the partner tab:
    // 1 goes with 2, and 3 with 4. With a tab 4 item in column 1, an entry of tab 1 is refused.
    case 1: return !b->Holds() || b->SourceTab == 2;
    case 2: return !a->Holds() || a->SourceTab == 1;
    case 3: return !b->Holds() || b->SourceTab == 4;
    case 4: return !a->Holds() || a->SourceTab == 3;
    default: return false;
  }
}

void TDrel_ItemForm::PutIntoSlot(int32_t row, int32_t column, int32_t index, int tab) {
  TDrel_PutOnImage* slot = Slot(row, column);
  // Only a shown entry goes onto an empty slot: a held item is never lost.
  if (!slot || slot->Holds() || !EntryShows(tab, index)) return;
  ItemFormEntry& e = List(tab).Entries[static_cast<size_t>(index)];
  // In mode 1 the entry must come from tab 4 and be in DonatableIds. All refusals stand before the
  // slot is written, so a refused entry stays free.
  if (Mode == 1 && (tab != 4 || std::find(DonatableIds.begin(), DonatableIds.end(), e.ItemId) == DonatableIds.end()))
    return AddNote("此物品不能捐", 0);
  if ((Mode == 3 && tab != 4) || Mode == 4) return;
  if (PlacingRestricted(e.ItemId)) return AddNote("此物品不能捐", 0);
  slot->HeldId = e.ItemId;
  slot->HeldWord = e.Word;
  slot->HeldMatch = e.Match;
  // The source tab is kept because SetEntryFlagPlain needs it to find the entry's list again.
  slot->SourceTab = static_cast<uint8_t>(tab);
  e.Flag = 2;
  // This has its counterpart in SetEntryFlag, which takes the same value off when the item goes
  // back.
  if (Mode == 1) AddDonationValue(e.ItemId, 1);
}

void TDrel_ItemForm::PutIntoFirstSlot(int32_t index, int tab) {
  // The slots are tried in the order they were created, row by row. If all are full, nothing
  // happens.
  for (TDrel_PutOnImage* s : Slots)
    if (!s->Holds()) return PutIntoSlot(s->Row, s->Column, index, tab);
}

void TDrel_ItemForm::CellReleased(int32_t column, int32_t row) {
  const int32_t index = EntryOfCell(column, row);
  const int tab = CurrentTab();
  if (Mode == 1 || Mode == 3) {
    if (PendingRow != kNoSlot) {
      const uint8_t r = PendingRow;
      // The pending place is cleared before it is used, so it serves one release only, even if
      // PutIntoSlot refuses the entry.
      PendingRow = kNoSlot;
      return PutIntoSlot(r, PendingColumn, index, tab);
    }
    return PutIntoFirstSlot(index, tab);
  }
  if (Mode == 2) {
    // In mode 2 the tab alone decides the column, and a pending place is just cleared. An occupied
    // slot is not replaced by a click.
    const int32_t column2 = tab == 1 || tab == 3 ? 0 : 1;
    const TDrel_PutOnImage* s = Slot(0, column2);
    if (s && !s->Holds() && PairAllowed(tab)) {
      PendingRow = kNoSlot;
      PutIntoSlot(0, column2, index, tab);
    }
    return;
  }
  AddNote("按右键可输入数量", 0);
}

void TDrel_ItemForm::ItemDropped(TObject* target) {
  auto* slot = dynamic_cast<TDrel_PutOnImage*>(target);
  if (!slot || slot->Form != this) return;
  if (Mode == 1 || Mode == 3) {
    // The old item is given back before the slot is emptied, since its id, word and tab are read
    // from the slot. The new item is not placed here: its slot is left as pending, and the next
    // CellReleased fills it.
    if (slot->Holds()) SetEntryFlag(slot->HeldId, slot->HeldWord, 1, slot->SourceTab, slot->HeldMatch);
    slot->Empty();
    PendingRow = static_cast<uint8_t>(slot->Row);
    PendingColumn = static_cast<uint8_t>(slot->Column);
    return;
  }
  if (Mode != 2) return;
  const int tab = CurrentTab();
  const int32_t column = tab == 1 || tab == 3 ? 0 : 1;
  // A drop on the wrong column, or beside an item that is no partner, is ignored and leaves the
  // slot as it was.
  if (slot->Column != column || !PairAllowed(tab)) return;
  if (slot->Holds()) SetEntryFlagPlain(slot->HeldId, slot->HeldWord, 1, slot->SourceTab, slot->HeldMatch);
  slot->Empty();
  PendingRow = 0;
  PendingColumn = static_cast<uint8_t>(column);
}

void TDrel_ItemForm::SlotReleased(TDrel_PutOnImage& slot) {
  if (!slot.Holds()) return;
  if (Mode == 1 || Mode == 3) SetEntryFlag(slot.HeldId, slot.HeldWord, 1, slot.SourceTab, slot.HeldMatch);
  else if (Mode == 2) SetEntryFlagPlain(slot.HeldId, slot.HeldWord, 1, slot.SourceTab, slot.HeldMatch);
  // Emptying comes last, because the calls above still read the held values.
  slot.Empty();
}

void TDrel_ItemForm::SetEntryFlagPlain(uint16_t id, uint16_t word, uint8_t flag, int tab, uint8_t match) {
  if (tab < 1 || tab > kTabs) return;
  ItemList& l = List(tab);
  for (int32_t i = 0; i < l.Count; ++i) {
    ItemFormEntry& e = l.Entries[static_cast<size_t>(i)];
    // Only an entry that lies on a slot (Flag 2) is changed, and only the first match. With three
    // equal items, two of them placed, one call frees one and the other stays placed.
    if (e.ItemId == id && e.Word == word && e.Match == match && e.Flag == 2) {
      e.Flag = flag;
      return;
    }
  }
}

void TDrel_ItemForm::SetEntryFlag(uint16_t id, uint16_t word, uint8_t flag, int tab, uint8_t match) {
  SetEntryFlagPlain(id, word, flag, tab, match);
  // Only a return to the list (flag 1) lowers the sum. When ConfirmClick sets 4, the donated value
  // stays counted.
  if (Mode == 1 && flag == 1 && tab >= 1 && tab <= kTabs) AddDonationValue(id, -1);
}

bool TDrel_ItemForm::SelectEntry(int tab, int32_t index) {
  if (tab < 1 || tab > kTabs || index < 0 || index >= kEntries) return false;
  const ItemFormEntry& e = List(tab).Entries[static_cast<size_t>(index)];
  // The three values are copied because the quantity prompt is answered later; CountSelected and
  // MarkSelected then look for all entries equal to them.
  SelectedId = e.ItemId;
  SelectedWord = e.Word;
  SelectedMatch = e.Match;
  return SelectedId != 0;
}

void TDrel_ItemForm::ClearSlots() {
  for (TDrel_PutOnImage* s : Slots) s->Empty();
}

// Sets the material and the value of one piece, or returns false and leaves both untouched. Each
// table is read relative to its first id: 44010 is material 2 at index 2, worth 16. The length of
// a table must fit its id range.
bool TDrel_ItemForm::DonationValue(uint16_t id, int& material, int32_t& value) {
  static constexpr int32_t kWood[] = {60, 30, 15, 8, 4, 1};
  static constexpr int32_t kStone[] = {60, 30, 16, 8, 4, 2, 1};
  static constexpr int32_t kSteel[] = {60, 30, 16, 8, 4, 2, 1, 200, 100, 50, 25, 13, 7, 4};
  static constexpr int32_t kCharcoal[] = {10, 40, 80, 150, 300};
  if (id >= 44151 && id <= 44156) return material = 0, value = kWood[id - 44151], true;
  if (id >= 44001 && id <= 44007) return material = 1, value = kStone[id - 44001], true;
  if (id >= 44008 && id <= 44021) return material = 2, value = kSteel[id - 44008], true;
  if (id >= 44157 && id <= 44161) return material = 3, value = kCharcoal[id - 44157], true;
  if (id == 44168) return material = 3, value = 300, true;
  return false;
}

void TDrel_ItemForm::AddDonationValue(uint16_t id, int32_t count) {
  int material = 0;
  int32_t value = 0;
  // A count of -1 takes one piece off again; ids without a value change nothing.
  if (DonationValue(id, material, value)) Sums[static_cast<size_t>(material)] += static_cast<int64_t>(value) * count;
}

// ---- quantities --------------------------------------------------------------------------------

int32_t TDrel_ItemForm::CountSelected(int tab) const {
  const ItemList& l = List(tab);
  int32_t n = 0;
  for (int32_t i = 0; i < l.Count; ++i) {
    const ItemFormEntry& e = l.Entries[static_cast<size_t>(i)];
    if (e.Flag == 1 && e.ItemId == SelectedId && e.Word == SelectedWord && e.Match == SelectedMatch) ++n;
  }
  return n;
}

int32_t TDrel_ItemForm::MarkSelected(int tab, int32_t n, bool donate) {
  ItemList& l = List(tab);
  int32_t marked = 0;
  for (int32_t i = 0; i < l.Count && marked < n; ++i) {
    ItemFormEntry& e = l.Entries[static_cast<size_t>(i)];
    if (e.Flag != 1 || e.ItemId != SelectedId || e.Word != SelectedWord || e.Match != SelectedMatch) continue;
    // Flag 4 takes the entry out of the grid and out of later counts. No more than n entries are
    // marked, and the result is lower than n when fewer are free.
    e.Flag = 4;
    ++marked;
    if (donate) AddDonationValue(e.ItemId, 1);
  }
  return marked;
}

// Code 9 passes here but not in PlacingRestricted, so such an item is refused for a slot and not
// for the prompt.
bool TDrel_ItemForm::RestrictedForPrompt(uint16_t id) {
  const uint8_t r = RestrictionOf(id);
  return r == 4 || r == 5 || r == 8 || r == 12;
}

void TDrel_ItemForm::AskQuantity(const std::string& text, int32_t highest,
                                 void (TDrel_ItemForm::*answer)(bool, int32_t)) {
  std::string prompt = text;
  // A negative highest, as mode 1 passes it, leaves the range out of the prompt; with 12 it ends
  // in "(1..12)".
  if (highest >= 0) prompt += "(1.." + std::to_string(highest) + ")";
  AskText(prompt, 0, [answer](bool ok, int32_t n) {
    // The window can be closed while the prompt is open. The answer therefore looks it up again in
    // the state instead of holding a pointer to it.
    if (ItemsState::Of(ItemsModule::Get()).DrelItemForm) (ItemsState::Of(ItemsModule::Get()).DrelItemForm.get()->*answer)(ok, n);
  });
}

void TDrel_ItemForm::CellRightClicked(int32_t column, int32_t row) {
  if (!SelectEntry(CurrentTab(), EntryOfCell(column, row))) return;
  const std::string name = gamedata::ItemRecordOfId(SelectedId).Name();
  switch (Mode) {
    case 1:
      if (std::find(DonatableIds.begin(), DonatableIds.end(), SelectedId) == DonatableIds.end() ||
          RestrictedForPrompt(SelectedId))
        return AddNote("此物品不能捐", 0);
      return AskQuantity("请输入要捐「" + name + "」的数量", -1, &TDrel_ItemForm::DonateQuantityAnswer);
    case 3:
      if (RestrictedForPrompt(SelectedId)) return AddNote("此物品不能捐", 0);
      return AskQuantity("请输入要存放「" + name + "」的数量", CountSelected(4), &TDrel_ItemForm::MedicineQuantityAnswer);
    case 4: {
      if (qm_GameSet && qm_GameSet->IsUnstorableItem(1, SelectedId)) return AddNote("此物品不可储存", 0);
      if (ItemAlreadyActivated(SelectedId, SelectedWord, SelectedMatch)) return;
      const int32_t highest = CountSelected(CurrentTab());
      // Mode 4 has no donation sums, so Sums[0] holds the highest quantity until
      // SectQuantityAnswer reads it.
      Sums[0] = highest;
      return AskQuantity("请输入要存放「" + name + "」的数量", highest, &TDrel_ItemForm::SectQuantityAnswer);
    }
    default: return;
  }
}

void TDrel_ItemForm::DonateQuantityAnswer(bool ok, int32_t n) {
  if (!ok || n <= 0) return;
  // The number of marked entries travels in a single byte, so larger inputs are refused before
  // anything is marked.
  if (n > 255) return AddNote("数量过多", 0);
  const int32_t marked = MarkSelected(4, n, true);
  if (qm_MsgSender)
    SendHqRequest(*qm_MsgSender, 14, 0, ItemRecordBytes(SelectedId, SelectedWord, SelectedMatch) +
                                           std::string(1, static_cast<char>(marked)));
}

void TDrel_ItemForm::SendMedicine(const std::string& pairs) {
  if (!qm_MsgSender) return;
  // Action 151 has to go out before 152 as long as the chest is not loaded; a missing role is
  // treated the same way.
  if (!qm_Role1 || !qm_Role1->ChestLoaded) SendGameAction(*qm_MsgSender, 151, "");
  SendGameAction(*qm_MsgSender, 152, pairs);
}

void TDrel_ItemForm::MedicineQuantityAnswer(bool ok, int32_t n) {
  if (n > 255) return AddNote("数量过多", 0);
  if (ok && n > 0) {
    const int32_t marked = MarkSelected(4, n, false);
    SendMedicine(PackWord(SelectedId) + std::string(1, static_cast<char>(marked)));
  }
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

void TDrel_ItemForm::SectQuantityAnswer(bool ok, int32_t n) {
  if (ok) {
    // The input is cut to the number offered in the prompt: 50 becomes 12 if 12 were free. Zero
    // and negative input then sends nothing.
    n = static_cast<int32_t>(std::min<int64_t>(n, Sums[0]));
    if (n > 0) {
      MarkSelected(CurrentTab(), n, false);
      if (qm_MsgSender)
        SendFactionRequest(*qm_MsgSender, 
            17, ItemRecordBytes(SelectedId, SelectedWord, SelectedMatch) + PackWord(static_cast<uint16_t>(n)));
    }
  }
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

// ---- confirm and cancel ------------------------------------------------------------------------

void TDrel_ItemForm::ConfirmClick() {
  // Clicks within a second of the last request are dropped without a note, and the slots keep
  // their items.
  if (MsSince(LastSendTime) < kConfirmGapMs) return;
  if (Mode == 1) {
    std::string records;
    for (TDrel_PutOnImage* s : Slots) {
      if (!s->Holds()) continue;
      records += ItemRecordBytes(s->HeldId, s->HeldWord, s->HeldMatch);
      // The entries are marked as sent while the slots still hold their values; ClearSlots follows
      // only after the request.
      SetEntryFlag(s->HeldId, s->HeldWord, 4, s->SourceTab, s->HeldMatch);
    }
    if (records.empty()) return;
    if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 2, 0, records);
    LastSendTime = qm_NowTime;
    return ClearSlots();
  }
  if (Mode == 2) {
    TDrel_PutOnImage* a = Slot(0, 0);
    TDrel_PutOnImage* b = Slot(0, 1);
    // Mode 2 needs both halves of the pair; with one slot filled the click does nothing.
    if (!a || !b || !a->Holds() || !b->Holds()) return;
    if (qm_MsgSender)
      SendGameAction(*qm_MsgSender, 
          2, ItemRecordBytes(a->HeldId, a->HeldWord, a->HeldMatch) + ItemRecordBytes(b->HeldId, b->HeldWord, b->HeldMatch));
    // The window closes with the request, so this path needs neither LastSendTime nor ClearSlots.
    return CloseAndFree();
  }
  if (Mode == 3) {
    std::vector<std::pair<uint16_t, uint16_t>> counts;
    for (TDrel_PutOnImage* s : Slots) {
      if (!s->Holds()) continue;
      // Equal ids are merged whatever their word and match are: slots with A, B, A give A 2 and B
      // 1, in the order of first appearance.
      auto it = std::find_if(counts.begin(), counts.end(), [s](const auto& p) { return p.first == s->HeldId; });
      if (it == counts.end()) counts.emplace_back(s->HeldId, 1);
      else ++it->second;
      SetEntryFlag(s->HeldId, s->HeldWord, 4, s->SourceTab, s->HeldMatch);
    }
    if (counts.empty()) return;
    std::string pairs;
    for (const auto& [id, count] : counts) pairs += PackWord(id) + PackWord(count);
    SendMedicine(pairs);
    LastSendTime = qm_NowTime;
    ClearSlots();
  }
}

void TDrel_ItemForm::CancelClick() {
  if (Mode == 4) return;
  for (TDrel_PutOnImage* s : Slots) {
    if (!s->Holds()) continue;
    if (Mode == 2) SetEntryFlagPlain(s->HeldId, s->HeldWord, 1, s->SourceTab, s->HeldMatch);
    else SetEntryFlag(s->HeldId, s->HeldWord, 1, s->SourceTab, s->HeldMatch);
    s->Empty();
  }
}

// ---- drawing --------------------------------------------------------------------------------------

void TDrel_ItemForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) {
    if (Mode == 4) {
      // The narrow window is made of two pieces of the wide picture: its columns 0..306 and then
      // 484..550, drawn directly beside each other. The part between them is left out.
      c.DrawPictureRect(Background, Left, Top, TRect{0, 0, 306, Height}, true);
      c.DrawPictureRect(Background, Left + 306, Top, TRect{484, 0, 550, Height}, true);
    } else {
      c.DrawPicture(Background, Left, Top, true);
    }
  }
  if (SecondPicture != -1) c.DrawPicture(SecondPicture, Left + 90, Top + 43, true);
  if (Mode == 1) {
    c.DrawText(0, Left + 100, Top + 45, 0, 0x07FF, 0, 300, 20, "目前组织总坛物资总量", true);
    c.DrawText(2, Left + 348, Top + 45, 0, 0x07FF, 0, 200, 24, "组织情报", true);
    c.DrawText(0, Left + 66, Top + 70, 0, 0x07FF, 0, 300, 20, " 种类       数量       捐量", true);
    for (size_t k = 0; k < 4; ++k) {
      const auto y = Top + 90 + 20 * static_cast<int32_t>(k);
      const std::string stock = std::to_string(Stocks[k]);
      const std::string sum = std::to_string(Sums[k]);
      c.DrawText(0, Left + 66, y, 0, 0xFFE0, 0, 100, 20, kMaterialNames[k], true);
      // The number is aligned to the right by counting 8 pixels for each digit: "1250" starts at
      // 174 and ends at 206. The sums below end at 290 in the same way.
      c.DrawText(0, Left + 206 - 8 * static_cast<int32_t>(stock.size()), y, 0, 0xFFFF, 0, 200, 20, stock, true);
      c.DrawText(0, Left + 290 - 8 * static_cast<int32_t>(sum.size()), y, 0, 0xFFFF, 0, 200, 20, sum, true);
    }
  } else if (Mode == 4) {
    c.DrawText(2, Left + 132, Top + 40, 0, 0x07FF, 0, 200, 24, "门派物品", true);
    c.DrawText(0, Left + 65, Top + 379, 0, 0xFE04, 0, 300, 20, "按右键可输入数量", true);
  }
}

void TDrel_ItemForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  // The tabs overlap: the others from the fourth down to the first, then the
  // current one on top (and under the mouse where they overlap).
  const int current = CurrentTab();
  for (int k = kTabs; k >= 1; --k)
    if (Tqm_TabButton* b = TabButtons[static_cast<size_t>(k - 1)]; b && k != current) b->Draw(handler);
  if (Tqm_TabButton* b = TabButtons[static_cast<size_t>(current - 1)]) b->Draw(handler);
  const auto isTab = [this](const Tqm_GrBasic* w) {
    return std::find(TabButtons.begin(), TabButtons.end(), w) != TabButtons.end();
  };
  // The remaining children are drawn from the last to the first. Tabs are skipped, as a second
  // drawing would undo the overlap order set above.
  for (int32_t i = Children.Count() - 1; i >= 0; --i)
    if (Tqm_GrBasic* child = Children.Items(i); child && !isTab(child)) child->Draw(handler);
}

// ---- opener ----------------------------------------------------------------------------------------

void OpenItemForm(uint8_t mode, std::string_view payload) {
  // Only one such window exists at a time: a second call is ignored, its payload included, and so
  // is a mode outside 1..4.
  if (ItemsState::Of(ItemsModule::Get()).DrelItemForm || mode < 1 || mode > 4) return;
  // The state owns the window and the menu handler receives a plain pointer. The window is
  // registered before ShowWithData, which makes it the active one.
  ItemsState::Of(ItemsModule::Get()).DrelItemForm.reset(new TDrel_ItemForm(mode));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemsState::Of(ItemsModule::Get()).DrelItemForm.get());
  ItemsState::Of(ItemsModule::Get()).DrelItemForm->ShowWithData(payload);
}
