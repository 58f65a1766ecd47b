/*
 * Shows the jewel box, a grid of the role's storable items above a scrolled list of the box's
 * entries, and sends store and take requests. The constructor clears the contents kept in
 * BankState, then Open fills them from the records it is given. StoreChosen or RowChosen notes the
 * entry in CurrentEntry and asks for a count. The answer comes back through StoreCountEntered or
 * TakeCountEntered, which read CurrentEntry again and check the number before sending. Sending a
 * request does not change the listed counts here.
 */
#include "features/bank/pelk_jewelbox.h"

#include "features/bank/bank_state.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/services.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// The fourth bag: the container of item kinds 34 and 45.
constexpr size_t kJewelBoxBag = 3;
// A request's count is one byte.
constexpr int32_t kJewelBoxCountMax = 255;

JewelBoxItem JewelBoxEntryOf(uint16_t itemId, uint8_t count) {
  const gamedata::ItemDataRec& item = gamedata::ItemRecordOfId(itemId);
  return JewelBoxItem{itemId, count, item.Name(), item.Weight()};
}

}  // namespace

TPelk_JewelBox::TPelk_JewelBox() {
  SetBounds(277, 24, 383, 460);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("psn001");
  auto* up = new Tqm_Button(this);
  up->SetBounds(256, 267, 12, 12);
  up->Picture = canvas.FindPicture("scr007");
  up->OnMouseDown = [this] { ScrollUp(); };
  auto* down = new Tqm_Button(this);
  down->SetBounds(256, 425, 12, 12);
  down->Picture = canvas.FindPicture("scr008");
  down->OnMouseDown = [this] { ScrollDown(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(257, 278, 10, 10);
  Thumb->Picture = canvas.FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kThumbMin);
  Thumb->SetMaxPos(kThumbMax);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // A drag can end between two rows; the release puts the thumb back on the spot that belongs to
  // the current ScrollOffset.
  Thumb->OnRelease = [this] { PlaceThumb(); };
  LoadBorder2();
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(320, 30, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  Grid = new TDrel_Grid(this);
  Grid->SetBounds(64, 88, 272, 50);
  Grid->SetPicture("market03");
  Grid->Setup(4, 5, 0, 0);  // no tabs
  Grid->NoDragOut = 1;
  // The thumb stops above the down arrow.
  Grid->CreateMarketScrollBar("scr002", "scr003", "scr001");
  if (qm_Role1) {
    const int32_t used = qm_Role1->UsedSlots[kJewelBoxBag];
    // The slot count is also held to kContainerSlots, so the loop can't read past the bag.
    for (int32_t i = 0; i < used && i < Tqm_Role::kContainerSlots; ++i) {
      const RoleItemRec& slot = qm_Role1->Bags[kJewelBoxBag][static_cast<size_t>(i)];
      if (IsStorable(slot.ItemId)) Grid->PutItem(1, slot.ItemId, slot.Word, slot.ItemByte, 0);
    }
  }
  Grid->OnCellMouseUp = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { StoreChosen(id); };
  // Clears the shared list, so a window must be built before its contents are set.
  BankState::Of(BankModule::Get()).JewelBoxContents.fill(JewelBoxItem{});
}

TPelk_JewelBox::~TPelk_JewelBox() {
  // Reached while the object is already being destroyed: release only drops the holder's pointer,
  // where reset would delete it a second time.
  if (BankState::Of(BankModule::Get()).PelkJewelBox.get() == this) BankState::Of(BankModule::Get()).PelkJewelBox.release();
}

// Both ranges include their ends: 59300 is storable, 59301 is not.
bool TPelk_JewelBox::IsStorable(uint16_t id) { return (id >= 59201 && id <= 59300) || (id >= 61666 && id <= 61710); }

int32_t TPelk_JewelBox::SetContents(const std::vector<JewelBoxRecord>& records) {
  int32_t n = 0;
  for (const JewelBoxRecord& rec : records) {
    // The box has 30 entries: records past them are left out.
    if (n >= kEntries) continue;
    BankState::Of(BankModule::Get()).JewelBoxContents[static_cast<size_t>(n++)] = JewelBoxEntryOf(rec.ItemId, rec.Count);
  }
  return n;
}

void TPelk_JewelBox::Open(const std::vector<JewelBoxRecord>& records) {
  EntryCount = SetContents(records);
  // A list shorter than a page shows just its own rows, which also keeps empty rows from being
  // clicked.
  RowsShown = ScrollOffset + kRows <= EntryCount ? kRows : EntryCount;
  RaiseServiceWindow(this, this);
}

void TPelk_JewelBox::Close() {
  if (BankState::Of(BankModule::Get()).PelkJewelBox.get() == this)
    CloseServiceWindow(BankState::Of(BankModule::Get()).PelkJewelBox);
  else ReleaseServiceWindow(this);
}

void TPelk_JewelBox::StoreChosen(uint16_t itemId) {
  StoredCount = 0;
  CurrentEntry = 0;
  int found = -1;
  // Entries fill from the front, so the first empty one ends the search: the item can't stand
  // further on. A match gives its stored count; an empty entry is claimed with count 0.
  for (int e = 0; e < kEntries; ++e) {
    JewelBoxItem& entry = BankState::Of(BankModule::Get()).JewelBoxContents[static_cast<size_t>(e)];
    if (entry.ItemId == itemId) {
      StoredCount = entry.Count;
      found = e;
      break;
    }
    if (entry.ItemId == 0) {
      // Claimed at once; the next list from the server replaces it.
      entry = JewelBoxEntryOf(itemId, 0);
      found = e;
      break;
    }
  }
  if (found < 0) return AddNote("聚宝盒空间已满", 0);
  CurrentEntry = static_cast<uint8_t>(found);
  if (StoredCount >= kMostStored) return AddNote("已超过存放上限", 0);
  const JewelBoxItem& entry = BankState::Of(BankModule::Get()).JewelBoxContents[CurrentEntry];
  // The range offered is what still fits: with 5 stored, up to kMostStored less 5.
  AskText("您将存入" + entry.Name + " 请输入数量 1.." + std::to_string(kMostStored - StoredCount), 0,
          [](bool ok, int32_t n) {
            // The answer arrives later, when this window may be closed, so the lambda captures
            // nothing and looks the window up again.
            if (BankState::Of(BankModule::Get()).PelkJewelBox) BankState::Of(BankModule::Get()).PelkJewelBox->StoreCountEntered(ok, n);
          });
}

void TPelk_JewelBox::StoreCountEntered(bool ok, int32_t n) {
  // 0 and -1 count as a cancelled question and bring no note; other negative numbers are refused
  // below.
  if (!ok || n == -1 || n == 0) return;
  const JewelBoxItem& entry = BankState::Of(BankModule::Get()).JewelBoxContents[CurrentEntry];
  const int32_t carried = qm_Role1 ? qm_Role1->CountItem(entry.ItemId) : 0;
  // The request's count is one byte: more than 255 is refused, never cut.
  if (n < 0 || n > carried || n > kJewelBoxCountMax) return AddNote("输入数量不符", 0);
  if (qm_MsgSender) SendJewelBoxStore(*qm_MsgSender, entry.ItemId, static_cast<uint8_t>(n));
}

// Rows are 21 pixels apart and 16 high: row 2 runs from 334 to 350 below Top. Draw places its text
// with the same numbers, so both must change together.
TRect TPelk_JewelBox::RowRect(int32_t row) const {
  return TRect{Left + 110, Top + 292 + 21 * row, Left + 294, Top + 308 + 21 * row};
}

void TPelk_JewelBox::MouseDown(TShiftState, int32_t x, int32_t y) {
  int32_t hit = -1;
  for (int32_t r = 0; r < RowsShown; ++r)
    if (PointInRect(RowRect(r), x, y)) hit = r;
  if (hit >= 0) RowChosen(hit);
}

void TPelk_JewelBox::RowChosen(int32_t row) {
  const int32_t e = ScrollOffset + row;
  if (row < 0 || e < 0 || e >= kEntries) return;
  // Set before the question, since TakeCountEntered finds the entry through it.
  CurrentEntry = static_cast<uint8_t>(e);
  const JewelBoxItem& entry = BankState::Of(BankModule::Get()).JewelBoxContents[static_cast<size_t>(e)];
  AskText("您将存入" + entry.Name + " 请输入数量 1.." + std::to_string(entry.Count), 0, [](bool ok, int32_t n) {
    if (BankState::Of(BankModule::Get()).PelkJewelBox) BankState::Of(BankModule::Get()).PelkJewelBox->TakeCountEntered(ok, n);
  });
}

void TPelk_JewelBox::TakeCountEntered(bool ok, int32_t n) {
  if (!ok || n == -1 || n == 0) return;
  const JewelBoxItem& entry = BankState::Of(BankModule::Get()).JewelBoxContents[CurrentEntry];
  if (n < 0 || n > entry.Count) return AddNote("输入数量不符", 0);
  if (qm_Role1) {
    // The whole stored count is weighed, in 64 bits.
    const uint64_t load = static_cast<uint64_t>(entry.Count) * entry.Weight + qm_Role1->FLoad;
    if (qm_Role1->GetMaxLoad() < load) return AddNote("负重不足", 0);
  }
  // n is at most entry.Count, which was built from one byte, so the cast keeps its value.
  if (qm_MsgSender) SendJewelBoxTake(*qm_MsgSender, entry.ItemId, static_cast<uint8_t>(n));
}

void TPelk_JewelBox::ScrollUp() {
  if (ScrollOffset <= 0) return;
  --ScrollOffset;
  PlaceThumb();
}

void TPelk_JewelBox::ScrollDown() {
  // With fewer entries than rows the difference is negative and the list stays put.
  if (EntryCount - kRows <= ScrollOffset) return;
  ++ScrollOffset;
  PlaceThumb();
}

void TPelk_JewelBox::ThumbMoved() {
  if (EntryCount <= kRows) return;
  // Turns the thumb's travel into hidden rows: with 4 rows hidden, a thumb halfway down gives
  // offset 2. Multiplying before dividing keeps the fraction until the end.
  ScrollOffset = (Thumb->Top - kThumbMin) * (EntryCount - kRows) / (kThumbMax - kThumbMin);
}

// The inverse of ThumbMoved. A list that fits puts the thumb at the top, which also avoids
// dividing by zero when EntryCount equals kRows.
void TPelk_JewelBox::PlaceThumb() {
  Thumb->Top = EntryCount <= kRows ? kThumbMin
                                   : kThumbMin + (kThumbMax - kThumbMin) * ScrollOffset / (EntryCount - kRows);
}

void TPelk_JewelBox::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) {
    canvas.DrawPicture(Background, Left, Top, true);
    canvas.DrawPictureRect(Background, Left + 64, Top + 250, TRect{50, 72, 285, 130}, true);
  }
  PaintGrids(*this);
  const int32_t listFrame = canvas.FindPicture("advskl04");
  if (listFrame != -1) canvas.DrawPicture(listFrame, Left + 96, Top + 267, true);
  canvas.DrawText(2, Left + 118, Top + 58, 0, 0xFE04, 0, 180, 18, "使用聚宝盒", true);
}

void TPelk_JewelBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The background and list frame are painted first; rows drawn before them would be covered.
  Paint();
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t e = ScrollOffset + r;
    if (e < 0 || e >= kEntries) continue;
    const JewelBoxItem& entry = BankState::Of(BankModule::Get()).JewelBoxContents[static_cast<size_t>(e)];
    const bool over = PointInRect(RowRect(r), handler.MouseX, handler.MouseY);
    // The hovered row is yellow on a red band; the others white on nothing.
    WidgetCanvas().DrawText(0, Left + 110, Top + 292 + 21 * r, 0, over ? 0xFFE0 : 0xFFFF, over ? 0xF800 : 0xFFFF, 128,
                            20, entry.Name + " " + std::to_string(entry.Count), !over);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
