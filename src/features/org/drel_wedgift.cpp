/*
 * Lets the player choose wedding gifts from copies of the role's containers and sends the choice
 * to the server. LoadBags fills the tabs with those copies; PutGift and ReturnGift move an item
 * between a tab and a gift slot by changing the entry's Mark, and the role itself is not changed.
 * Mark 1 is an entry free to choose and the only one shown in the bag, while 2 is one lying in a
 * gift slot. ShowGifts starts it all, reading the stored gifts before LoadBags places them.
 * Drawing, hovering and pressing all rest on EntryShows, so an entry that is not drawn cannot be
 * chosen.
 */
#include "features/org/drel_wedgift.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/items/items_module.h"
#include "features/org/org_state.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "protocol/requests/table.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "world/special_equipment.h"

namespace {

constexpr int32_t kGiftSlotX[TDrel_WedGift::kGifts] = {94, 162, 230};
constexpr int32_t kGiftSlotY = 103;

// Both ends of a range are barred: 18070 and 18071 are, 18072 is not. A single id is a range with
// equal ends, like 13017.
bool GiftIdBarred(uint16_t id) {
  struct Range {
    uint16_t first, last;
  };
  static constexpr Range kBarred[] = {{13017, 13017}, {18070, 18071}, {18112, 18115}, {24060, 24070}, {58404, 58406}};
  return std::any_of(std::begin(kBarred), std::end(kBarred), [id](Range r) { return id >= r.first && id <= r.last; });
}

bool IsEscortGoods(uint16_t id) { return id >= 47037 && id <= 47072; }

// The result is relative to the window. Cells are 36 wide and 40 apart, so column 2 of row 1 runs
// from 150, 224 to 186, 260. Paint and ItemSpotAt both use it, which keeps the drawn and the
// pressed places the same.
TRect BagCellRect(int column, int row) {
  const int32_t x = 70 + 40 * column, y = 184 + 40 * row;
  return TRect{x, y, x + 36, y + 36};
}

TRect GiftSlotRect(int slot) { return TRect{kGiftSlotX[slot], kGiftSlotY, kGiftSlotX[slot] + 36, kGiftSlotY + 36}; }

}  // namespace

TDrel_WedGift::TDrel_WedGift() {
  SetBounds(210, 25, 567, 448);
  const bool simplified = IsSimplifiedMode(false);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture(simplified ? "mag001s" : "mag001");
  for (int k = 1; k <= kTabs; ++k) {
    auto* tab = new Tqm_TabButton(this);
    // Tabs start 50 apart but are 56 wide, so neighbours overlap by 6; this is why Draw orders
    // them itself.
    tab->SetBounds(68 + 50 * (k - 1), 160, 56, 20);
    const std::string name = "tab00" + std::to_string(k) + (simplified ? "s" : "");
    tab->Picture = c.FindPicture(name);
    tab->Value = k;
    tab->OnMouseDown = [this] { TabClick(); };
    TabButtons[static_cast<size_t>(k - 1)] = tab;
  }
  ScrollBar = new Tqm_ScrollBar(this);
  ScrollBar->SetBounds(271, 180, 26, 166);
  ScrollBar->UseWindowLook();
  // The track is what the two arrows leave of the bar's height of 166.
  ScrollBar->TrackLength = 166 - 2 * ScrollBar->ArrowHeight;
  ScrollBar->OnChange = [this] { ScrollChange(); };
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(112, 363, 48, 20);
  OkButton->Picture = c.FindPicture("yes001");
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = new Tqm_Button(this);
  CancelButton->SetBounds(208, 363, 48, 20);
  CancelButton->Picture = c.FindPicture("yes002");
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
  Value = 1;
  Enabled = true;
  SetVisible(false);
}

TDrel_WedGift::~TDrel_WedGift() {
  // This calls release and not reset, because the object is already being destroyed and must not
  // be deleted again.
  if (OrgState::Of(OrgModule::Get()).DrelWedGift.get() == this) OrgState::Of(OrgModule::Get()).DrelWedGift.release();
}

// Gives 0 for a kind that belongs to no tab. The test for 34 must come before the one for 39,
// which would otherwise take it: 33 gives 3, 34 gives 4, 35 gives 3 and 40 gives 0.
int TDrel_WedGift::TabOfKind(uint8_t kind) {
  if (kind < 10) return 1;
  if (kind <= 17) return 2;
  if (kind == 34) return 4;
  if (kind <= 39) return 3;
  return 0;
}

void TDrel_WedGift::ShowGifts(uint8_t mode, std::string_view payload) {
  Mode = mode;
  if (mode == 2) {
    // Only the whole records there are: a short payload leaves the rest empty.
    FieldReader in(payload, "stored wedding gifts");
    for (Gift& g : Stored) {
      // A record is 2 + 2 + 1 = 5 bytes, so a payload of 12 bytes fills two gifts and its last 2
      // bytes are not read.
      if (!in.Has(5)) break;
      g.ItemId = in.NextU16("gift item id");
      g.Word = in.NextU16("gift second word");
      g.ItemByte = in.NextU8("gift item byte");
    }
  }
  // LoadBags counts and places the gifts in Stored, so it runs after they are read. TabClick in
  // turn needs the counts to set the scroll bar.
  LoadBags();
  SelectedTab = 1;
  Value = 1;
  TabClick();
  SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

void TDrel_WedGift::LoadBags() {
  for (int t = 1; t <= kTabs; ++t) {
    Tab& tab = TabAt(t);
    tab = Tab{};
    const int used = qm_Role1 ? std::min(qm_Role1->UsedOf(t), kEntries) : 0;
    // Room is counted for the stored gifts of this tab as well: 5 used entries and 1 stored gift
    // give a Count of 6, and the gift then goes into entry 5 below.
    int count = used;
    for (const Gift& g : Stored)
      if (g.ItemId != 0 && TabOfKind(gamedata::ItemRecordOfId(g.ItemId).Kind()) == t) ++count;
    // A full container and stored gifts would pass the list's end.
    tab.Count = static_cast<int16_t>(std::min(count, kEntries));
    for (int i = 0; i < used; ++i) {
      const RoleItemRec& s = qm_Role1->Slot(t, i);
      WedBagEntry& e = tab.Entries[static_cast<size_t>(i)];
      e.ItemId = s.ItemId;
      e.Word = s.Word;
      e.ItemByte = s.ItemByte;
      e.State = s.State;
      // Only states 0 and 128 leave an item free to choose; EntryShows hides mark 3.
      e.Mark = s.State == 0 || s.State == 128 ? 1 : 3;
    }
  }
  for (int slot = 0; slot < kGifts; ++slot) {
    const Gift& g = Stored[static_cast<size_t>(slot)];
    if (g.ItemId == 0) continue;
    const int t = TabOfKind(gamedata::ItemRecordOfId(g.ItemId).Kind());
    if (t == 0) continue;
    Tab& tab = TabAt(t);
    for (int i = 0; i < tab.Count; ++i) {
      WedBagEntry& e = tab.Entries[static_cast<size_t>(i)];
      if (e.ItemId != 0) continue;
      // PutGift turns the last 0, the mark, into 2, so that ReturnGift can later free the gift
      // into the bag like any other item. If PutGift refuses the item, the mark stays 0 and the
      // entry stays hidden.
      e = WedBagEntry{g.ItemId, g.Word, g.ItemByte, 0, 0};
      PutGift(slot, t, i);
      break;
    }
  }
}

void TDrel_WedGift::PutGift(int slot, int tab, int entry) {
  if (slot < 0 || slot >= kGifts || tab < 1 || tab > kTabs || entry < 0 || entry >= kEntries) return;
  Gift& g = Slots[static_cast<size_t>(slot)];
  // A filled slot is not overwritten; its item must be returned first.
  if (g.ItemId != 0) return;
  g.TabOfOrigin = static_cast<uint8_t>(tab);
  WedBagEntry& e = TabAt(tab).Entries[static_cast<size_t>(entry)];
  const uint8_t itemClass = gamedata::ItemRecordOfId(e.ItemId).U8(176);
  // A refused item leaves the slot's item id at 0 and the entry's mark as it was.
  const bool barredClass = itemClass == 4 || itemClass == 5 || itemClass == 8 || itemClass == 9 || itemClass == 12;
  if (barredClass || (tab == 3 && e.ItemId == kCardItem) || IsSpecialEquipment(e.ItemId) || GiftIdBarred(e.ItemId))
    return AddNote("此物品不能当奖品", 0);
  g.ItemId = e.ItemId;
  g.Word = e.Word;
  g.ItemByte = e.ItemByte;
  // The entry keeps its place in the list and is merely hidden, so the entries after it do not
  // shift.
  e.Mark = 2;
}

void TDrel_WedGift::ReturnGift(int slot) {
  if (slot < 0 || slot >= kGifts) return;
  Gift& g = Slots[static_cast<size_t>(slot)];
  if (g.ItemId == 0) return;
  if (g.TabOfOrigin >= 1 && g.TabOfOrigin <= kTabs) {
    Tab& tab = TabAt(g.TabOfOrigin);
    for (int i = 0; i < tab.Count; ++i) {
      WedBagEntry& e = tab.Entries[static_cast<size_t>(i)];
      // A slot does not record the entry number, so the entry is found by its values. Among equal
      // items with mark 2 the first is freed, as these values cannot tell them apart.
      if (e.ItemId == g.ItemId && e.Word == g.Word && e.ItemByte == g.ItemByte && e.Mark == 2) {
        e.Mark = 1;
        break;
      }
    }
  }
  g.ItemId = g.Word = 0;
  g.ItemByte = 0;
}

// Turns a visible cell into a list index: with ScrollRow 2, row 1 is list row 3. The result can
// lie past the end of the list, so ask EntryShows before using it.
int TDrel_WedGift::EntryOfCell(int column, int row) const {
  return (Tabs[static_cast<size_t>(SelectedTab - 1)].ScrollRow + row) * kColumns + column;
}

bool TDrel_WedGift::EntryShows(int tab, int entry) const {
  if (tab < 1 || tab > kTabs || entry < 0 || entry >= kEntries) return false;
  const Tab& t = Tabs[static_cast<size_t>(tab - 1)];
  if (entry >= t.Count) return false;
  const WedBagEntry& e = t.Entries[static_cast<size_t>(entry)];
  // The mask drops the top bit, so state 128 counts as 0. The ids 47037 to 47072 are hidden in tab
  // 3 alone.
  return e.ItemId != 0 && e.Mark == 1 && (e.State & 0x7F) < 16 && !(tab == 3 && IsEscortGoods(e.ItemId));
}

void TDrel_WedGift::ChooseCell(int column, int row) {
  if (closed_) return;
  const int entry = EntryOfCell(column, row);
  if (!EntryShows(SelectedTab, entry)) return;
  // The item goes to the first empty slot; with all slots full the press does nothing.
  for (int slot = 0; slot < kGifts; ++slot)
    if (Slots[static_cast<size_t>(slot)].ItemId == 0) return PutGift(slot, SelectedTab, entry);
}

void TDrel_WedGift::SetUpScroll() {
  Tab& tab = TabAt(SelectedTab);
  // The max keeps LastRow from falling below 0, which matters because std::clamp on the next line
  // requires a low bound no greater than the high one.
  tab.LastRow = std::max(0, (tab.Count + 4) / kColumns - 1);
  tab.ScrollRow = std::clamp(tab.ScrollRow, 0, tab.LastRow);
  if (!ScrollBar) return;
  ScrollBar->SetMax(tab.LastRow);
  ScrollBar->SetPosition(tab.ScrollRow);
  ScrollBar->SetRange(0, tab.LastRow, tab.ScrollRow);
}

void TDrel_WedGift::TabClick() {
  // A Value outside the tabs keeps the current tab. Each tab has its own ScrollRow, so coming back
  // to one shows the place where it was left.
  if (Value >= 1 && Value <= kTabs) SelectedTab = static_cast<uint8_t>(Value);
  for (int k = 1; k <= kTabs; ++k)
    if (Tqm_TabButton* b = TabButtons[static_cast<size_t>(k - 1)]) b->SetDown(k == SelectedTab);
  SetUpScroll();
}

void TDrel_WedGift::ScrollChange() {
  if (ScrollBar) TabAt(SelectedTab).ScrollRow = std::clamp(ScrollBar->Position, 0, TabAt(SelectedTab).LastRow);
}

bool TDrel_WedGift::AllSlotsEmpty() const {
  return std::all_of(Slots.begin(), Slots.end(), [](const Gift& g) { return g.ItemId == 0; });
}

void TDrel_WedGift::SendGifts(uint8_t kind) {
  if (!qm_MsgSender) return;
  std::array<WeddingGift, kGifts> gifts{};
  // Empty slots are passed on too, as zeros, so each gift keeps its slot's position in the array.
  for (size_t i = 0; i < gifts.size(); ++i) gifts[i] = {Slots[i].ItemId, Slots[i].Word, Slots[i].ItemByte};
  SendWeddingGifts(*qm_MsgSender, kind, gifts);
}

void TDrel_WedGift::OkClick() {
  if (closed_) return;
  if (AllSlotsEmpty()) {
    Question.Ask("确定结婚当天不送任何礼品给来宾？", [this](uint8_t answer) { NoGiftAnswer(answer); });
    return;
  }
  if (Mode == 1) {
    SendGifts(3);
  } else if (Mode == 2) {
    // Each chosen id takes away one equal stored id; a stored id left over
    // means the choice changed.
    std::vector<std::string> left;
    for (const Gift& g : Stored) left.push_back(std::to_string(g.ItemId));
    // Empty slots take part with id 0. Stored 100, 200, 0 and chosen 200, 100, 0 leave nothing
    // over, so nothing is sent; chosen 100, 0, 0 leaves 200 over, and the new choice goes out.
    for (const Gift& g : Slots) {
      const auto it = std::find(left.begin(), left.end(), std::to_string(g.ItemId));
      if (it != left.end()) left.erase(it);
    }
    if (!left.empty()) SendGifts(8);
  }
  CloseForm();
}

void TDrel_WedGift::CancelClick() {
  if (closed_) return;
  // Only mode 1 asks before it closes without a gift. In the other cases Cancel closes at once and
  // sends nothing.
  if (AllSlotsEmpty() && Mode == 1) {
    Question.Ask("确定结婚当天不送任何礼品给来宾？", [this](uint8_t answer) { NoGiftAnswer(answer); });
    return;
  }
  CloseForm();
}

void TDrel_WedGift::NoGiftAnswer(uint8_t answer) {
  if (closed_) return;
  if (answer == 1) {
    SendGifts(3);
    return CloseForm();
  }
  RaiseWeddingWindow(this);
}

void TDrel_WedGift::CloseForm() {
  if (closed_) return;
  EndHover();
  closed_ = true;
  Question.Withdraw();
  if (Mode == 1) AddNote("收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友", 0);
  // OrgState lets go of the window before CloseWeddingWindow gets it, so it no longer owns a
  // window that is being closed.
  if (OrgState::Of(OrgModule::Get()).DrelWedGift.get() == this) OrgState::Of(OrgModule::Get()).DrelWedGift.release();
  CloseWeddingWindow(this);
}

// Takes coordinates relative to the window. Kind 2 is a gift slot, kind 1 a bag cell, and the
// default spot means there is nothing. The index of a bag cell counts visible cells, not list
// entries, so it has to go through EntryOfCell.
TDrel_WedGift::Spot TDrel_WedGift::ItemSpotAt(int32_t x, int32_t y) const {
  for (int slot = 0; slot < kGifts; ++slot)
    if (PointInRect(GiftSlotRect(slot), x, y))
      return Slots[static_cast<size_t>(slot)].ItemId != 0 ? Spot{2, slot} : Spot{};
  for (int r = 0; r < kRows; ++r)
    for (int col = 0; col < kColumns; ++col)
      if (PointInRect(BagCellRect(col, r), x, y))
        return EntryShows(SelectedTab, EntryOfCell(col, r)) ? Spot{1, col + kColumns * r} : Spot{};
  return {};
}

void TDrel_WedGift::EndHover() {
  if (Hovered.Kind != 0 && HoverDone && qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
  Hovered = {};
  HoverDone = false;
}

void TDrel_WedGift::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  // The tabs overlap: the others from the fourth down to the first, then the
  // selected one on top (and under the mouse where they overlap).
  const auto isTab = [this](const Tqm_GrBasic* w) {
    return std::find(TabButtons.begin(), TabButtons.end(), w) != TabButtons.end();
  };
  for (int k = kTabs; k >= 1; --k)
    if (Tqm_TabButton* b = TabButtons[static_cast<size_t>(k - 1)]; b && k != SelectedTab) b->Draw(handler);
  if (SelectedTab >= 1 && SelectedTab <= kTabs)
    if (Tqm_TabButton* b = TabButtons[static_cast<size_t>(SelectedTab - 1)]) b->Draw(handler);
  for (int32_t i = Children.Count() - 1; i >= 0; --i)
    if (Tqm_GrBasic* child = Children.Items(i); child && !isTab(child)) child->Draw(handler);
  if (closed_) return;
  const Spot at = handler.Hover == this ? ItemSpotAt(handler.MouseX - Left, handler.MouseY - Top) : Spot{};
  if (!(at == Hovered)) {
    EndHover();
    Hovered = at;
    HoverStart = qm_NowTime;
  }
  // The hint waits until qm_NowTime has advanced by 401 since the mouse came onto the spot, and
  // HoverDone lets it appear once per visit.
  if (Hovered.Kind == 0 || HoverDone || qm_NowTime - HoverStart < 401) return;
  HoverDone = true;
  uint16_t id = 0, word = 0;
  uint8_t itemByte = 0;
  TRect cell;
  if (Hovered.Kind == 2) {
    const Gift& g = Slots[static_cast<size_t>(Hovered.Index)];
    id = g.ItemId, word = g.Word, itemByte = g.ItemByte;
    cell = GiftSlotRect(Hovered.Index);
  } else {
    const int col = Hovered.Index % kColumns, row = Hovered.Index / kColumns;
    // The index needs no check: Hovered equals the spot found earlier in this same call, and
    // ItemSpotAt gives a bag cell only after EntryShows agrees.
    const WedBagEntry& e = TabAt(SelectedTab).Entries[static_cast<size_t>(EntryOfCell(col, row))];
    id = e.ItemId, word = e.Word, itemByte = e.ItemByte;
    cell = BagCellRect(col, row);
  }
  ItemsModule::Get().ShowItemInfo(id, word, itemByte, Left + cell.Left, Top + cell.Top, -1);
}

void TDrel_WedGift::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (closed_) return;
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  Pressed = ItemSpotAt(mx, my);
  // The pressed item is dragged until the release, wherever that is.
  if (Pressed.Kind != 0 && qm_MenuHandler) qm_MenuHandler->Dragged = this;
  // A press ends the hint until the mouse comes onto a spot again.
  if (Hovered.Kind != 0) {
    if (HoverDone && qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
    HoverDone = true;
  }
}

// Gives up the drag without changing the choice, as items move in MouseUp and not before.
void TDrel_WedGift::AbandonDrag(TShiftState, int32_t, int32_t) {
  Pressed = {};
  if (qm_MenuHandler && qm_MenuHandler->Dragged == this) qm_MenuHandler->Dragged = nullptr;
}

void TDrel_WedGift::MouseUp(TShiftState, int32_t x, int32_t y) {
  if (qm_MenuHandler && qm_MenuHandler->Dragged == this) qm_MenuHandler->Dragged = nullptr;
  if (closed_) return;
  // Copied before it is cleared, since the steps below still need the pressed spot.
  const Spot pressed = Pressed;
  Pressed = {};
  // A pressed gift goes back to its tab wherever the mouse is released.
  if (pressed.Kind == 2) return ReturnGift(pressed.Index);
  if (pressed.Kind != 1) return;
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int col = pressed.Index % kColumns, row = pressed.Index / kColumns;
  // Released on a gift slot: the item goes there.
  for (int slot = 0; slot < kGifts; ++slot) {
    if (!PointInRect(GiftSlotRect(slot), mx, my)) continue;
    const int entry = EntryOfCell(col, row);
    // Dropping onto a filled slot changes nothing, because PutGift leaves such a slot alone.
    if (EntryShows(SelectedTab, entry)) PutGift(slot, SelectedTab, entry);
    return;
  }
  // A release anywhere else, a plain click on the cell included, uses the first empty slot.
  ChooseCell(col, row);
}

void TDrel_WedGift::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The dragged item is drawn at the mouse by the window manager, not in its place.
  const bool dragging = qm_MenuHandler && qm_MenuHandler->Dragged == this;
  // Besides telling whether an item is being dragged, this passes its id to the window manager, so
  // it must run for each item drawn below.
  const auto dragged = [&](uint16_t id, uint8_t kind, int index) {
    if (!dragging || Pressed.Kind != kind || Pressed.Index != index) return false;
    qm_MenuHandler->DragItem = id;
    return true;
  };
  for (int r = 0; r < kRows; ++r)
    for (int col = 0; col < kColumns; ++col) {
      const int entry = EntryOfCell(col, r);
      if (!EntryShows(SelectedTab, entry)) continue;
      const uint16_t id = TabAt(SelectedTab).Entries[static_cast<size_t>(entry)].ItemId;
      if (dragged(id, 1, col + kColumns * r)) continue;
      const TRect cell = BagCellRect(col, r);
      c.DrawItem(Left + cell.Left, Top + cell.Top, id, true);
    }
  for (int slot = 0; slot < kGifts; ++slot)
    if (const Gift& g = Slots[static_cast<size_t>(slot)]; g.ItemId != 0 && !dragged(g.ItemId, 2, slot))
      c.DrawItem(Left + kGiftSlotX[slot], Top + kGiftSlotY, g.ItemId, true);
}
