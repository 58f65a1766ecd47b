// The collection backpack on a fake clock: the refresh rules and its
// countdown, the list and collected notices, the collect requests and their
// throttle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/bank/wex_backhandle.h"
#include "features/npctalk/qm_talkform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/bank_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"

// Declared outside the namespace on purpose: inside backpack_test it would name a different
// function, and the link would fail.
void HandleMiscNotice(const std::string& payload);

namespace backpack_test {

using test_support::Hex;

std::string Entry(uint32_t key, uint32_t itemId, uint32_t count) {
  return PackLong(key) + PackLong(0) + PackLong(itemId) + PackLong(count);
}

// The list notice (93/1/1) with replace flag 1 and the entries.
std::string ListNotice(const std::vector<std::string>& entries) {
  std::string s("\x01\x01\x01", 3);
  s += PackWord(static_cast<uint16_t>(entries.size()));
  for (const std::string& e : entries) s += e;
  return s;
}

// Fixture that puts its own menu, note form and message sender behind the program's globals. The
// sender's lambda only records each message in sent and returns its full length, so tests compare
// the exact bytes. Time moves only through clock.Advance.
class Backpack : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NowTime, 100000u);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    // Record 1, the index entry for 501 and ItemCount have to agree for the item to be found; its
    // name shows up in the row text and the collected note.
    gamedata::ItemDataRec& r = gamedata::ItemRecords[1];
    r.SetItemId(501);
    r.SetName("药草");
    gamedata::ItemIdIndex[501] = 1;
    gamedata::ItemCount = 1;
  }
  void TearDown() override {
    // The forms go first, while the globals still point at live objects. Restore comes last,
    // before the fixture's members are destroyed, so no global is left pointing at them.
    menu.ResetForms();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    globals.Restore();
  }
  // Empties the record as it reads it, so each check sees only the messages sent since the
  // previous call.
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  // n entries with keys 101.. of item 501, counts 1..
  void Fill(int n) {
    // The entries pass through the real notice handler, not straight into the backpack. Fill(3)
    // gives keys 101, 102 and 103 with counts 1, 2 and 3.
    std::vector<std::string> entries;
    for (int i = 0; i < n; ++i) entries.push_back(Entry(101 + i, 501, 1 + i));
    HandleMiscNotice(ListNotice(entries));
  }
  // A negative row presses 300 below the top of row 0, beside the rows; max keeps the negative
  // number away from RowRect.
  void PressRow(int32_t row) {
    Wex_ListBoxBack& list = *BankView().BackHandle()->Form->List;
    const TRect r = list.RowRect(std::max(row, 0));
    list.MouseDown(0, r.Left + 1, row < 0 ? r.Top + 300 : r.Top + 1);
  }

  platform::FakeClock clock{1000};
  test_support::SavedGlobals globals;
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
};

TEST_F(Backpack, TheFirstOpeningRefreshesAndLaterOnesShowTheList) {
  BackHandleInstance().Open();
  // The last byte is the number of free places out of 50: 0x32 is 50 for an empty backpack, and
  // with 30 entries it is 0x14, 20.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"C1 01 03 32"});
  EXPECT_EQ(menu.ModalRoot, BankView().BackHandle()->Form);
  BankView().BackHandle()->Close();
  BankView().BackHandle()->Open();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(LastNote(), "您没有任何物品");
}

// Opening and closing the backpack both hide the NPC conversation window.
TEST_F(Backpack, OpeningAndClosingHideTheConversationWindow) {
  NpcTalkView().PutTalkWindow(new Tqm_TalkForm);
  Tqm_TalkForm& talk = *NpcTalkView().TalkWindow();
  talk.SetVisible(true);
  BackHandleInstance().Open();
  EXPECT_FALSE(talk.Visible);
  talk.SetVisible(true);
  BankView().BackHandle()->Close();
  EXPECT_FALSE(talk.Visible);
}

TEST_F(Backpack, ARefreshNeedsTwentyFreePlacesAndAMinute) {
  const struct {
    int used;
    int64_t sinceMs;  // -1: never refreshed
    std::vector<std::string> sent;
    const char* note;
  } cases[] = {
      {31, -1, {}, "背包已有物品,暂时无法刷新"},
      {30, -1, {"C1 01 03 14"}, "(none)"},
      {0, 59999, {}, "还未到刷新时间"},
      {0, 60000, {"C1 01 03 32"}, "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.used);
    BankView().FreeBackHandle();
    Fill(c.used);
    sent.clear();
    // Fill(0) itself leaves a note about the empty list, which would otherwise be taken for the
    // result of Refresh.
    notes.Notices.clear();
    if (c.sinceMs >= 0) {
      BankView().BackHandle()->Refreshed = true;
      BankView().BackHandle()->RefreshTimer.Start();
      clock.Advance(static_cast<uint64_t>(c.sinceMs));
    }
    BankView().BackHandle()->Refresh();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
  }
}

// Part seconds are not rounded up, so after 999 ms 59 is shown, not 60. The count never shows 0:
// at 59500 and at 60000 it still reads 1, and the ready text comes at 60001.
TEST_F(Backpack, TheFooterCountsTheSecondsDownToTheNextRefresh) {
  const struct {
    int64_t sinceMs;
    const char* text;
  } cases[] = {
      {-1, "刷新时间:可刷新"}, {0, "刷新时间:60秒"},     {999, "刷新时间:59秒"},
      {59500, "刷新时间:1秒"}, {60000, "刷新时间:1秒"}, {60001, "刷新时间:可刷新"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sinceMs);
    BankView().FreeBackHandle();
    BackHandleInstance();
    if (c.sinceMs >= 0) {
      BankView().BackHandle()->Refresh();
      clock.Advance(static_cast<uint64_t>(c.sinceMs));
    }
    EXPECT_EQ(Wex_BackFormReciveObj::RefreshText(), c.text);
  }
}

TEST_F(Backpack, TheRefreshButtonWaitsTwoSeconds) {
  BackHandleInstance();
  Wex_BackFormReciveObj& form = *BankView().BackHandle()->Form;
  form.OnRefreshClick();
  EXPECT_EQ(SentHex().size(), 1u);
  clock.Advance(1999);
  form.OnRefreshClick();
  EXPECT_EQ(LastNote(), "还未到刷新时间");
  // This brings the clock to 61999 ms after the first request, past the refresh minute as well as
  // the button's own wait, so the next click sends again.
  clock.Advance(60000);
  form.OnRefreshClick();
  EXPECT_EQ(SentHex().size(), 1u);
}

TEST_F(Backpack, ListNoticesReplaceTheEntriesAndDropThoseBeyondFifty) {
  Fill(52);
  EXPECT_EQ(BankView().BackHandle()->Count, 50);
  EXPECT_EQ(BankView().BackHandle()->Form->List->RowCount, 50);
  EXPECT_EQ(BankView().BackHandle()->Form->List->Rows[1], std::string("药草") + std::string(11, ' ') + " X 2");
  // A flag of 0 keeps the entries.
  HandleMiscNotice(std::string("\x01\x01\x00", 3));
  EXPECT_EQ(BankView().BackHandle()->Count, 50);
  Fill(0);
  EXPECT_EQ(BankView().BackHandle()->Count, 0);
  EXPECT_EQ(LastNote(), "您没有任何物品");
  // A list cut short reads zero past its end (no overread): the entry
  // whose count is cut has a count of 0.
  EXPECT_NO_THROW(HandleMiscNotice(ListNotice({Entry(1, 501, 1)}).substr(0, 20)));
  ASSERT_EQ(BankView().BackHandle()->Count, 1);
  EXPECT_EQ(BankView().BackHandle()->Entries[0].ItemId, 501u);
  // The full notice has 21 bytes: 2 of type, the flag, a count word and a 16-byte entry. Cutting
  // it to 20 leaves three of the count's four bytes, 01 00 00, and the field reads as 0, not as 1.
  EXPECT_EQ(BankView().BackHandle()->Entries[0].Count, 0u);
}

TEST_F(Backpack, ACollectedEntryLeavesAndTheLaterOnesMoveUp) {
  Fill(3);
  HandleMiscNotice(std::string("\x01\x03", 2) + PackLong(102) + std::string(1, '\0'));
  EXPECT_EQ(LastNote(), "恭喜您领取了药草*2");
  ASSERT_EQ(BankView().BackHandle()->Count, 2);
  EXPECT_EQ(BankView().BackHandle()->Entries[1].Key, 103u);
  EXPECT_EQ(BankView().BackHandle()->Entries[2].Key, 0u);
  EXPECT_EQ(BankView().BackHandle()->Form->List->RowCount, 2);
  // Unknown keys and key 0 change nothing.
  notes.Notices.clear();
  // Key 0 is what a vacated slot holds, like Entries[2] above, so it must not be matched as an
  // entry.
  for (uint32_t key : {0u, 999u}) HandleMiscNotice(std::string("\x01\x03", 2) + PackLong(key) + std::string(1, '\0'));
  EXPECT_EQ(BankView().BackHandle()->Count, 2);
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(Backpack, PressesCollectTheRowsEntryAtMostOnceInTwoSeconds) {
  Fill(3);
  PressRow(-1);  // nothing selected yet
  EXPECT_TRUE(SentHex().empty());
  clock.Advance(2000);
  PressRow(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"C1 01 02 66 00 00 00 02"});
  clock.Advance(1000);
  PressRow(2);
  EXPECT_TRUE(SentHex().empty());
  // Together with the step before, this is exactly 2000 ms after the press that sent; the refused
  // press in between did not restart the wait.
  clock.Advance(1000);
  // The selection kept: a press beside the rows collects row 2 again.
  PressRow(-1);
  // 0x66 is key 102, the entry at index 1: the refused press on index 2 did not move the
  // selection.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"C1 01 02 66 00 00 00 02"});
  // The list shrank under a selection: the stale entry is not asked for.
  Fill(1);
  // Only index 0 is filled now. The wait that follows rules out the throttle, so the silence comes
  // from the stale selection.
  BankView().BackHandle()->Form->List->SelectedRow = 3;
  clock.Advance(2000);
  PressRow(-1);
  EXPECT_TRUE(SentHex().empty());
}

}  // namespace backpack_test
