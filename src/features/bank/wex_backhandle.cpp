/*
 * Turns server notices into a local array of waiting entries and draws that array as text rows,
 * while clicks go the other way as refresh and collect requests. HandleBackNotice feeds ReadList
 * and OnCollected, which change the array and then call ShowList to rebuild the rows. Sending a
 * collect request does not touch the array; the entry goes when the server's notice names its key.
 * The one Wex_BackHandle lives in BankState, is made on first use and survives Close, so entries
 * and refresh timer carry over to the next opening. List rows and entries share one order and must
 * stay in step.
 */
#include "features/bank/wex_backhandle.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_fieldreader.h"
#include "features/bank/bank_state.h"
#include "features/bank/wex_bankhandle.h"
#include "features/items/items_module.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/c1.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"

namespace {

Tqm_Button* BackShown(Tqm_Button* b, std::function<void()> press) {
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

Tqm_Button* BackButton(Tqm_Form* form, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                       std::function<void()> press) {
  return BackShown(NewPictureButton(form, picture, x, y, w, h), std::move(press));
}

// Hides the NPC conversation window (Tqm_TalkForm), which an NPC's script may
// still show when it ends in the service.
void BackHideTalk() {
  NpcTalkModule::Get().HideTalkWindow();
}

}  // namespace

Wex_BackHandle& BackHandleInstance() {
  // The owner pointer is still empty while the constructor runs, so code reached from the
  // constructor must not call this function, or it would construct again without end.
  if (!BankState::Of(BankModule::Get()).BackHandle) BankState::Of(BankModule::Get()).BackHandle.reset(new Wex_BackHandle());
  return *BankState::Of(BankModule::Get()).BackHandle;
}

// ---- the list -------------------------------------------------------------------------

Wex_ListBoxBack::Wex_ListBoxBack(Tqm_GrBasic* parent) : Wex_BankListBox(parent, nullptr) {}

void Wex_ListBoxBack::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The flag covers the first press, when no timer runs yet. An ignored press does not restart the
  // gap: of presses at 0, 1500 and 2100 ms, the first and the third are accepted.
  if (PressTimerStarted && !PressTimer.Passed(kPressGapMs)) return;
  PressTimer.Start();
  PressTimerStarted = true;
  const int32_t hit = RowAt(x, y);
  // RowAt counts rows from 0 and a negative result means no row, while SelectedRow and SendCollect
  // count from 1.
  if (hit >= 0) SelectedRow = hit + 1;
  if (BankState::Of(BankModule::Get()).BackHandle && SelectedRow >= 1) BankState::Of(BankModule::Get()).BackHandle->SendCollect(SelectedRow);
}

void Wex_ListBoxBack::ShowItemInfo(int32_t row, int32_t x, int32_t y) {
  const Wex_BackHandle* back = BankState::Of(BankModule::Get()).BackHandle.get();
  // Here the row counts from 0 and indexes Entries directly. The test against Count keeps a row
  // left from a longer list from describing an emptied slot.
  if (!back || row < 0 || row >= back->Count) return;
  ItemsModule::Get().ShowItemInfo(static_cast<uint16_t>(back->Entries[static_cast<size_t>(row)].ItemId),
                0, 0, x, y, -1);
}

// ---- the window -----------------------------------------------------------------------

Wex_BackFormReciveObj::Wex_BackFormReciveObj() {
  SetBounds(230, 80, 232, 278);
  SetBorder(4);
  Enabled = true;
  Background = WidgetCanvas().FindPicture("get003");
  List = new Wex_ListBoxBack(this);
  List->SetBounds(38, 44, 320, 280);
  BackButton(this, "Scr001", 357, 34, 18, 20, [this] { ScrollUp(); })->SetTextColor(0xFFE0);
  BackButton(this, "Scr002", 357, 313, 18, 20, [this] { ScrollDown(); })->SetTextColor(0xFFE0);
  BackButton(this, "yes001", 140, 329, 48, 20, [this] { OnRefreshClick(); });
  // The two closing buttons capture nothing and look the state up when pressed, so a press without
  // a state does nothing.
  CloseButton = BackButton(this, "yes002", 210, 329, 48, 20, [] {
    if (BankState::Of(BankModule::Get()).BackHandle) BankState::Of(BankModule::Get()).BackHandle->Close();
  });
  BackShown(NewCloseButton(this, 370, 20, 16, 16), [] {
    if (BankState::Of(BankModule::Get()).BackHandle) BankState::Of(BankModule::Get()).BackHandle->Close();
  });
}

std::string Wex_BackFormReciveObj::RefreshText() {
  const int64_t since = BankState::Of(BankModule::Get()).BackHandle ? BankState::Of(BankModule::Get()).BackHandle->SinceRefresh() : -1;
  if (since < 0 || since > Wex_BackHandle::kRefreshGapMs) return "刷新时间:可刷新";
  // Whole seconds, rounded down but not below 1: 12,500 ms after a request gives 47,500 / 1000 =
  // 47, and at 59,400 ms the remaining 600 ms show as 1 instead of 0.
  const int64_t left = std::max<int64_t>(1, (Wex_BackHandle::kRefreshGapMs - since) / 1000);
  char text[40];
  std::snprintf(text, sizeof text, "刷新时间:%d秒", static_cast<int>(left));
  return text;
}

void Wex_BackFormReciveObj::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  const int32_t count = BankState::Of(BankModule::Get()).BackHandle ? BankState::Of(BankModule::Get()).BackHandle->Count : 0;
  canvas.DrawText(0, Left + 270, Top + 337, 0, 0x07E0, 0, 70, 15, "已存放" + std::to_string(count), true);
  canvas.DrawText(0, Left + 340, Top + 337, 0, 0x07E0, 0, 60, 15, "种物品", true);
  canvas.DrawText(0, Left + 20, Top + 337, 0, 0x07E0, 0, 160, 15, RefreshText(), true);
}

void Wex_BackFormReciveObj::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, Rect());
  DrawChildren(handler);
}

void Wex_BackFormReciveObj::ScrollUp() {
  // Moves by a full page or not at all, so this step cannot make TopRow negative.
  if (List->TopRow - Wex_BankListBox::kPageRows >= 0) List->TopRow -= Wex_BankListBox::kPageRows;
}

void Wex_BackFormReciveObj::ScrollDown() {
  if (List->RowCount >= List->TopRow + Wex_BankListBox::kPageRows) List->TopRow += Wex_BankListBox::kPageRows;
}

void Wex_BackFormReciveObj::OnRefreshClick() {
  // This two-second gap limits the button itself; Refresh then applies its own one-minute gap. The
  // click timer restarts even when Refresh declines, so its notes cannot be piled up by fast
  // clicking.
  if (ClickTimerStarted && !ClickTimer.Passed(kClickGapMs)) {
    AddNote("还未到刷新时间", 0);
    return;
  }
  if (BankState::Of(BankModule::Get()).BackHandle) BankState::Of(BankModule::Get()).BackHandle->Refresh();
  ClickTimer.Start();
  ClickTimerStarted = true;
}

// ---- the state ------------------------------------------------------------------------

Wex_BackHandle::Wex_BackHandle() {
  Reset();
  Form = new Wex_BackFormReciveObj();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(Form);
}

Wex_BackHandle::~Wex_BackHandle() {
  FreeManagedForm(Form);
  // On a direct delete the owner still points here and must let go, or it would free the object a
  // second time. When the owner's reset() runs the destructor, its pointer is already empty and
  // the test fails.
  if (BankState::Of(BankModule::Get()).BackHandle.get() == this) BankState::Of(BankModule::Get()).BackHandle.release();
}

void Wex_BackHandle::Reset() {
  // With the flag off the old value of RefreshTimer no longer counts, so the next Refresh need not
  // wait. FirstOpen is left as it is.
  Refreshed = false;
  Count = 0;
  Entries.fill(BackEntry{});
}

void Wex_BackHandle::Open() {
  BackHideTalk();
  Form->SetVisible(true);
  if (qm_MenuHandler) {
    // The constructor registers the window if a manager exists by then; this catches a window that
    // is not in the manager's order and avoids adding it twice.
    if (qm_MenuHandler->ZOrder.IndexOf(Form) < 0) qm_MenuHandler->AddForm(Form);
    qm_MenuHandler->RemoveHideForm(Form);
    qm_MenuHandler->SetModal(true, Form);
  }
  // The first opening draws no rows itself: they appear when the answer reaches ReadList. Later
  // openings draw the kept copy without a request.
  if (FirstOpen) {
    Refresh();
    FirstOpen = false;
  } else {
    ShowList();
  }
}

void Wex_BackHandle::Close() {
  if (qm_MenuHandler) {
    qm_MenuHandler->AddHideForm(Form);
    qm_MenuHandler->SetModal(false, nullptr);
  } else {
    Form->SetVisible(false);
  }
  BackHideTalk();
}

void Wex_BackHandle::ShowList() {
  Form->List->Clear();
  if (Count == 0) {
    AddNote("您没有任何物品", 0);
    return;
  }
  // One line per entry with none skipped, because a clicked row number is used as the entry
  // number.
  for (int32_t i = 0; i < Count; ++i) {
    const BackEntry& e = Entries[static_cast<size_t>(i)];
    const std::string name = gamedata::ItemRecordOfId(static_cast<uint16_t>(e.ItemId)).Name();
    Form->List->AddLine(BankRowText(name, e.Count));
  }
}

int32_t Wex_BackHandle::FreeEntries() const { return std::clamp(kEntries - Count, 0, kEntries); }

void Wex_BackHandle::Refresh() {
  const int32_t free = FreeEntries();
  // With 31 entries 19 places are free and nothing is sent; with 30 entries the 20 free places are
  // enough. The number sent is at most 50, so it fits the byte.
  if (free < kRefreshFreeMin) {
    AddNote("背包已有物品,暂时无法刷新", 0);
  } else if (!Refreshed || RefreshTimer.Passed(kRefreshGapMs)) {
    if (qm_MsgSender) SendBackRefresh(*qm_MsgSender, static_cast<uint8_t>(free));
    // The minute runs from the request, not from the answer, so an answer that never comes still
    // has to be waited out.
    RefreshTimer.Start();
    Refreshed = true;
  } else {
    AddNote("还未到刷新时间", 0);
  }
}

void Wex_BackHandle::ReadList(FieldReader& r) {
  Form->List->Clear();
  // A zero flag means no entries are read: the kept copy is drawn again unchanged.
  if (r.NextU8("replace flag") != 0) {
    Count = 0;
    Entries.fill(BackEntry{});
    const uint16_t n = r.NextU16("entry count");
    // The four fields are read for surplus entries too. AddEntry drops what exceeds 50, but the
    // reader still moves past it.
    for (uint16_t i = 0; i < n; ++i) {
      BackEntry e;
      e.Key = r.NextU32("entry key");
      e.Kept = r.NextU32("entry value");
      e.ItemId = r.NextU32("item id");
      e.Count = r.NextU32("count");
      AddEntry(e);
    }
  }
  ShowList();
}

void Wex_BackHandle::AddEntry(const BackEntry& e) {
  if (Count >= kEntries) return;
  Entries[static_cast<size_t>(Count)] = e;
  ++Count;
}

int32_t Wex_BackHandle::FindEntry(uint32_t key) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Entries[static_cast<size_t>(i)].InUse() && Entries[static_cast<size_t>(i)].Key == key) return i + 1;
  return 0;
}

// Shifts the kept entries forward in one pass, preserving their order. Removing key 5 from keys 5,
// 7, 5, 9 leaves 7, 9, clears the last two slots, sets Count to 2 and returns 2.
int32_t Wex_BackHandle::RemoveEntry(uint32_t key) {
  int32_t removed = 0;
  int32_t kept = 0;
  for (int32_t i = 0; i < Count; ++i) {
    const BackEntry e = Entries[static_cast<size_t>(i)];
    if (e.InUse() && e.Key == key) {
      ++removed;
      continue;
    }
    Entries[static_cast<size_t>(kept++)] = e;
  }
  for (int32_t i = kept; i < Count; ++i) Entries[static_cast<size_t>(i)] = BackEntry{};
  Count = kept;
  return removed;
}

void Wex_BackHandle::OnCollected(uint32_t key) {
  const int32_t at = key == 0 ? 0 : FindEntry(key);
  if (at == 0) return;
  // A copy is needed, since RemoveEntry moves later entries over this slot or clears it before the
  // note is written.
  const BackEntry e = Entries[static_cast<size_t>(at - 1)];
  const std::string name = gamedata::ItemRecordOfId(static_cast<uint16_t>(e.ItemId)).Name();
  if (RemoveEntry(key) == 0) return;
  char count[16];
  std::snprintf(count, sizeof count, "%u", e.Count);
  AddNote("恭喜您领取了" + name + "*" + count, 0);
  ShowList();
}

void Wex_BackHandle::SendCollect(int32_t entry) {
  // A selection left from an older list names no entry: nothing is sent.
  if (entry < 1 || entry > Count) return;
  // The request carries both the key and the entry number, which is at most 50 and fits the byte.
  const BackEntry& e = Entries[static_cast<size_t>(entry - 1)];
  if (!e.InUse()) return;
  if (qm_MsgSender) SendBackCollect(*qm_MsgSender, e.Key, static_cast<uint8_t>(entry));
}

void HandleBackNotice(uint8_t kind, FieldReader& r) {
  // Other kinds are ignored and nothing is read from r.
  if (kind == 1) return BackHandleInstance().ReadList(r);
  if (kind == 3) BackHandleInstance().OnCollected(r.NextU32("entry key"));
}
