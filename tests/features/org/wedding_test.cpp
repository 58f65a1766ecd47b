// The wedding windows as the marriage message (code 0xAE) opens them: the
// booking table, the raffle gifts, the proposal, the invitation cards sent,
// the result list and the card a guest reads.
#include <algorithm>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/items/qm_iteminfoform.h"
#include "features/org/drel_askmarry.h"
#include "features/org/drel_bookwedding.h"
#include "features/org/drel_rcvinvit.h"
#include "features/org/drel_readinvit.h"
#include "features/org/drel_sendinvitation.h"
#include "features/org/drel_wedgift.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "org_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/items_view.h"
#include "support/views/org_view.h"
#include "world/npc_hooks.h"
#include "world/qm_rolebonds.h"

namespace wedding_test {

using test_support::Hex;

// Builds a message from numbers. Unlike a string literal it keeps zero bytes and cannot run a hex
// escape into the letters after it.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A wedding record: time, booker (short string of 16) and three gifts.
std::string Record(uint32_t time, const std::string& name, std::array<uint16_t, 3> gifts = {}) {
  // The time takes four bytes and each gift five: the item id in two and three more, which are
  // zero here.
  std::string out = PackLong(time) + org_test::Field(name, 16);
  for (uint16_t id : gifts) out += PackWord(id) + B({0, 0, 0});
  return out;
}

// Sends marriage messages through a real stage controller and reads what the windows send back
// from the fixture's list. The item table and the double hour are set by each test.
class Wedding : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // Comes before the hook is replaced on the next line, so that the values kept are those from
    // before the test.
    globals.Keep(NpcHooks, RoleBonds, qm_NowTime);
    // Reads the fixture's own field at each call, so a test can change the time of day by setting
    // hour.
    NpcHooks.DoubleHour = [this] { return hour; };
    savedCount = gamedata::ItemCount;
  }
  void TearDown() override {
    for (uint16_t pos = 1; pos <= gamedata::ItemCount; ++pos) gamedata::ItemRecords[pos] = {};
    gamedata::ItemCount = savedCount;
    // The lookup by id is rebuilt once the count is back, so that no id added by a test still
    // leads to a record.
    gamedata::FillItemIdIndex();
    OrgTest::TearDown();
  }
  // An item record of the table: id, name, kind and class byte.
  void PutItem(uint16_t id, const std::string& name, uint8_t kind, uint8_t itemClass = 0) {
    // Positions in the table start at 1, so the count after the increment is the new record's own
    // position.
    const uint16_t pos = ++gamedata::ItemCount;
    gamedata::ItemDataRec& rec = gamedata::ItemRecords[pos];
    rec = {};
    rec.SetItemId(id);
    rec.SetName(name);
    rec.SetKind(kind);
    rec.SetU8(176, itemClass);
    // Items are found through this index, and a record added without rebuilding it would stay
    // unknown to the windows.
    gamedata::FillItemIdIndex();
  }
  // Appends to what the container already holds. Containers count from 1 and the arrays from 0,
  // and UsedSlots is both the number of items and the next free place.
  void Carry(int container, std::initializer_list<uint16_t> ids, uint8_t state = 0) {
    for (uint16_t id : ids) {
      RoleItemRec& slot = role.Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(role.UsedSlots[static_cast<size_t>(container - 1)]++)];
      slot = RoleItemRec{};
      slot.ItemId = id;
      slot.State = state;
    }
  }
  // The first byte after the code picks the marriage action, and the rest is that action's own
  // data.
  void Marriage(uint8_t sub, const std::string& rest) { stage.Dispatch(0xAE, B({sub}) + rest); }
  std::vector<std::string> notes() const { return Notes(); }
  void ClearNotes() { log->Notices.clear(); }
  // Gives an empty text when nothing was sent, so a table row can expect "nothing" by the same
  // comparison as a message.
  std::string LastSent() const { return sent.empty() ? "" : Hex(sent.back()); }
  // Answers the shared yes/no dialog.
  void Answer(bool yes) {
    // A failure here leaves only this helper and not the test that called it.
    ASSERT_TRUE(yesNo.Asking());
    if (yes) yesNo.Confirm();
    else yesNo.CancelPressed();
  }

  uint8_t hour = 0;
  uint16_t savedCount = 0;
  Tqm_StageCtrl stage{&sender};
};

// ---- booking ---------------------------------------------------------------------------

TEST_F(Wedding, TheBookingTablePlacesSlotsNamesAndGifts) {
  OrgView org;
  PutItem(501, "A", 1);
  // Only 501 and 502 exist in the table. The unknown id 999 in the middle of each record must show
  // as "无".
  PutItem(502, "B", 1);
  // Day index 29 of month index 11: the labels wrap into the next year.
  const int32_t base = 11 * 2880 + 29 * 96;
  std::string data = PackLong(base);
  // Slot numbers run from 1 to 32, four to a day: slot n is day (n - 1) / 4 and place (n - 1) % 4,
  // so 5 becomes day 1, place 0 and 32 becomes day 7, place 3.
  for (int n : {1, 4, 5, 32}) data += B({n}) + Record(0, JoinText({"P", std::to_string(n)}), {501, 999, 502});
  data += B({0}) + Record(0, "zero") + B({33}) + Record(0, "far");  // not slots: skipped
  data += B({2, 1, 2});                                               // cut short: dropped
  Marriage(1, data);
  ASSERT_NE(org.DrelBookWedding(), nullptr);
  TDrel_BookWedding& w = *org.DrelBookWedding();
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Mode, 1);
  EXPECT_EQ(handler.ModalRoot, &w);
  const std::vector<std::tuple<int, int, std::string>> placed = {{0, 0, "P1"}, {0, 3, "P4"}, {1, 0, "P5"}, {7, 3, "P32"}};
  int taken = 0;
  // Counts the taken cells of the whole table, so a skipped or cut record that landed anywhere
  // would show.
  for (int d = 0; d < 8; ++d)
    for (int j = 0; j < 4; ++j) taken += w.CellAt(d, j).Name.empty() ? 0 : 1;
  EXPECT_EQ(taken, 4);
  for (const auto& [d, j, name] : placed) {
    EXPECT_EQ(w.CellAt(d, j).Name, name);
    EXPECT_EQ(w.CellAt(d, j).Summary, "A_无_B");
  }
  // A day is 96 quarter hours and a month 30 days, or 2880. Day index 29 of month index 11 is the
  // 30th of the 12th month, and the next day starts the new year.
  EXPECT_EQ(w.DayLabel(0), "12月30日");
  EXPECT_EQ(w.DayLabel(1), "1月 1日");
  EXPECT_EQ(w.DayLabel(7), "1月 7日");
  // The start of a slot: base + (4 x day + slot) x 24 quarter hours.
  EXPECT_EQ(w.SlotStart(1, 2), static_cast<uint32_t>(base + 6 * 24));
  // None of the bookers is the player, so the table does not count as booked by the player.
  EXPECT_EQ(commands.WeddingBooked, 0);

  // Looking mode: a base time alone shows every cell free; presses do nothing.
  w.CloseClick();
  // 96 x 3 is three days after the start of the first month, which makes the first column the 4th.
  Marriage(16, PackLong(96 * 3));
  ASSERT_NE(org.DrelBookWedding(), nullptr);
  EXPECT_EQ(org.DrelBookWedding()->Mode, 2);
  EXPECT_EQ(org.DrelBookWedding()->DayLabel(0), " 1月 4日");
  for (int d = 0; d < 8; ++d)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(org.DrelBookWedding()->CellAt(d, j).Name.empty());
  org.DrelBookWedding()->PressCell(7, 3);
  EXPECT_FALSE(yesNo.Asking());
  // OK in this mode must not send a booking either.
  org.DrelBookWedding()->OkClick();
  EXPECT_TRUE(sent.empty());
}

// A name of 8 bytes stays whole. In a longer one a line is full at 7 bytes, but a two-byte
// character that starts after the sixth byte still goes in and makes 8. What does not fit in the
// second line is dropped, as "op" is here.
TEST_F(Wedding, ANameIsCutIntoTwoCellLinesOnCharacterBoundaries) {
  const std::string zh = "王";  // two GBK bytes
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"abcdefgh", "abcdefgh", ""},
      {"abcdefghijklmnop", "abcdefg", "hijklmn"},
      {zh + zh + zh + zh + zh, zh + zh + zh + zh, zh},
      {"abcdef" + zh + zh + "xy", "abcdef" + zh, zh + "xy"},
      {"abcdefg" + zh + "z", "abcdefg", zh + "z"},
  };
  for (const auto& [name, line1, line2] : cases) {
    SCOPED_TRACE(name);
    const auto lines = TDrel_BookWedding::CutName(name);
    EXPECT_EQ(lines[0], line1);
    EXPECT_EQ(lines[1], line2);
  }
}

// A slot is 24 quarter hours, or three double hours, long. Cell (0, 2) therefore starts at double
// hour 6 and cell (1, 0) at 12, counted from the base.
TEST_F(Wedding, BookingAFreeSlotFollowsTheDoubleHourAndSendsItsStart) {
  Marriage(1, PackLong(1000));
  TDrel_BookWedding& w = *OrgView().DrelBookWedding();
  // With the present double hour at 3, the start at 6 is too near and the start at 12 is far
  // enough.
  hour = 3;
  w.PressCell(0, 2);  // S = 6: three double hours ahead
  ASSERT_FALSE(notes().empty());
  EXPECT_EQ(notes().back(), "预约时间已过");
  EXPECT_FALSE(yesNo.Asking());
  w.PressCell(1, 0);  // S = 12
  EXPECT_EQ(yesNo.Prompt, "预约金2000两，确定要预约吗？");
  Answer(true);
  // The yes only writes the name into the window's table. The request goes out with OK, so until
  // then the choice can still be changed.
  EXPECT_EQ(w.CellAt(1, 0).Name, "me");
  EXPECT_EQ(w.PendingDay, 1);
  EXPECT_EQ(handler.ModalRoot, &w);
  // The own pending choice may be withdrawn while it lies two double hours ahead.
  w.PressCell(1, 0);
  EXPECT_EQ(yesNo.Prompt, "确定要取消预约吗？");
  Answer(false);
  EXPECT_EQ(w.CellAt(1, 0).Name, "me");
  w.OkClick();
  // The message carries the start time itself and no slot number: 1000 + 4 x 24 = 1096, low byte
  // first.
  EXPECT_EQ(LastSent(), "8A 02 " + Hex(PackLong(1000 + 4 * 24)));
  EXPECT_EQ(OrgView().DrelBookWedding(), nullptr);
}

// A booking that came with the server's table is final, unlike the pending choice of the test
// before: pressing it asks nothing and OK sends nothing.
TEST_F(Wedding, APlayerWithABookingCannotBookAgainNorWithdrawIt) {
  Marriage(1, PackLong(0) + B({3}) + Record(0, "me"));
  TDrel_BookWedding& w = *OrgView().DrelBookWedding();
  EXPECT_EQ(w.OwnBooking, 1);
  EXPECT_EQ(commands.WeddingBooked, 1);
  // Slot number 3 of the message is place 2 of the first day, as places count from 0.
  EXPECT_EQ(w.PendingSlot, 2);
  w.PressCell(5, 1);
  EXPECT_EQ(notes().back(), "这八天内不能重复预约");
  w.PressCell(0, 2);
  EXPECT_FALSE(yesNo.Asking());
  w.OkClick();
  EXPECT_TRUE(sent.empty());
}

// A yes given after the window is gone would act on a closed window, so the question has to go
// with it.
TEST_F(Wedding, ClosingTheBookingWindowWithdrawsItsQuestion) {
  Marriage(1, PackLong(0));
  OrgView().DrelBookWedding()->PressCell(3, 3);
  ASSERT_TRUE(yesNo.Asking());
  OrgView().DrelBookWedding()->CloseClick();
  EXPECT_FALSE(yesNo.Asking());
  EXPECT_TRUE(sent.empty());
}

// ---- the booking's answer and the raffle gifts --------------------------------------------

TEST_F(Wedding, ASuccessfulBookingTakesTheDepositAndOpensTheGiftWindow) {
  role.FMoney = 1999;
  Marriage(2, PackWord(1));
  EXPECT_EQ(notes().back(), "预约成功");
  EXPECT_EQ(OrgView().DrelWedGift(), nullptr);
  EXPECT_EQ(role.FMoney, 1999u);
  // With less than the deposit of 2000, even a success message takes no money and opens no gift
  // window. From 5000 the same message leaves 3000.
  role.FMoney = 5000;
  Marriage(2, PackWord(1));
  EXPECT_EQ(role.FMoney, 3000u);
  EXPECT_EQ(notes().back(), "请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)");
  ASSERT_NE(OrgView().DrelWedGift(), nullptr);
  EXPECT_EQ(OrgView().DrelWedGift()->Mode, 1);
  Marriage(2, PackWord(0));
  EXPECT_EQ(notes().back(), "预约失败");
}

// Each barred item is refused for its id or, for item 700, for its class byte 9. The two plain
// items show that the other checks let ordinary goods through.
TEST_F(Wedding, ItemsThatMayNotBeRaffledAreRefused) {
  PutItem(40386, "card", 20);
  PutItem(12020, "special", 1);
  PutItem(13017, "barred", 1);
  PutItem(58405, "barred2", 20);
  PutItem(700, "classed", 1, 9);
  PutItem(701, "fine", 1);
  PutItem(702, "fine3", 20);
  Carry(1, {12020, 13017, 700, 701});
  Carry(3, {40386, 58405, 702});
  // The gift window opens only after the deposit is paid, so this test and those after it need at
  // least 2000.
  role.FMoney = 5000;
  Marriage(2, PackWord(1));
  ASSERT_NE(OrgView().DrelWedGift(), nullptr);
  TDrel_WedGift& w = *OrgView().DrelWedGift();
  const std::vector<std::tuple<int, int, bool>> cases = {
      {1, 0, false}, {1, 1, false}, {1, 2, false}, {3, 0, false}, {3, 1, false}, {1, 3, true}, {3, 2, true}};
  for (const auto& [tab, entry, taken] : cases) {
    SCOPED_TRACE(JoinText({std::to_string(tab), "/", std::to_string(entry)}));
    ClearNotes();
    w.PutGift(0, tab, entry);
    EXPECT_EQ(w.Slots[0].ItemId != 0, taken);
    EXPECT_EQ(notes().empty(), taken);
    if (!taken) { EXPECT_EQ(notes().back(), "此物品不能当奖品"); }
    // Empties the slot for the next row. After a refused item it is called on a slot that is
    // already empty, which must do no harm.
    w.ReturnGift(0);
  }
  // A click fills the first empty slot; with all three filled it does nothing.
  w.PutGift(1, 1, 3);
  // The tab is chosen by setting Value and then calling the click, the two steps a press on a tab
  // button stands for here.
  w.Value = 3;
  w.TabClick();
  w.ChooseCell(2, 0);
  // The middle slot is taken already, so the click has to fill slot 0 and not the one after the
  // last gift.
  EXPECT_EQ(w.Slots[0].ItemId, 702);
  EXPECT_EQ(w.TabAt(3).Entries[2].Mark, 2);
  // An item lying in a slot disappears from its tab and comes back when the slot is emptied, so it
  // cannot be offered twice.
  EXPECT_FALSE(w.EntryShows(3, 2));
  w.ReturnGift(0);
  EXPECT_TRUE(w.EntryShows(3, 2));
  w.OkClick();
  // Three groups of five bytes follow the two code bytes, empty slots included. BD 02 is 0x02BD,
  // or 701, in the second group.
  EXPECT_EQ(LastSent(), "8A 03 00 00 00 00 00 BD 02 00 00 00 00 00 00 00 00");
  EXPECT_EQ(notes().back(), "收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友");
}

// OK compares the slots with the stored gifts and sends nothing when they are equal. The stored
// gift is no longer in the bag, so the window has to add it to the tab's list itself.
TEST_F(Wedding, ChangingStoredGiftsSendsOnlyAChangedChoice) {
  PutItem(601, "A", 1);
  PutItem(602, "B", 1);
  Carry(1, {602});
  struct Case {
    std::vector<int> chosen;  // entries of tab 1 beside the stored gift
    bool sends;
  };
  // Stored gifts A, 0, 0; the window puts A back into its slot.
  for (const Case& c : {Case{{}, false}, Case{{0}, true}}) {
    sent.clear();
    // The second record has four of its five bytes, so it is not taken and its slot counts as
    // empty.
    Marriage(9, PackWord(601) + PackWord(7) + B({3}) + PackWord(0) + PackWord(0));  // a short second record
    ASSERT_NE(OrgView().DrelWedGift(), nullptr);
    TDrel_WedGift& w = *OrgView().DrelWedGift();
    EXPECT_EQ(w.Mode, 2);
    EXPECT_EQ(w.Stored[1].ItemId, 0);
    EXPECT_EQ(w.Slots[0].ItemId, 601);
    // One entry is the carried item B and the other the stored gift A. Entry 0, which the second
    // case chooses, is B.
    EXPECT_EQ(w.TabAt(1).Count, 2);
    for (int entry : c.chosen) w.ChooseCell(entry, 0);
    w.OkClick();
    EXPECT_EQ(OrgView().DrelWedGift(), nullptr);
    if (c.sends) {
      // The stored gift goes back with its other fields untouched: 59 02 is 601, then the word 7
      // and the byte 3. B (5A 02, or 602) follows in the first empty slot.
      EXPECT_EQ(LastSent(), "8A 08 59 02 07 00 03 5A 02 00 00 00 00 00 00 00 00");
    } else {
      EXPECT_TRUE(sent.empty());
    }
    Tick();
  }
}

// With 310 carried items there is no room to add the two stored gifts, so the count must stay at
// 310. In rows of five that is 62 rows, the last with index 61.
TEST_F(Wedding, AFullContainerAndStoredGiftsKeepTheListInBounds) {
  PutItem(601, "A", 1);
  role.UsedSlots[0] = 310;
  for (int i = 0; i < 310; ++i) role.Bags[0][static_cast<size_t>(i)].ItemId = 601;
  Marriage(9, PackWord(601) + PackWord(0) + B({0}) + PackWord(601) + PackWord(0) + B({0}));
  ASSERT_NE(OrgView().DrelWedGift(), nullptr);
  EXPECT_EQ(OrgView().DrelWedGift()->TabAt(1).Count, 310);
  EXPECT_EQ(OrgView().DrelWedGift()->TabAt(1).LastRow, 61);
}

TEST_F(Wedding, TabsShowOnlyItemsThatMayBeOfferedInRowsOfFive) {
  PutItem(601, "A", 1);
  PutItem(47040, "goods", 20);
  PutItem(602, "B", 20);
  // Six usable items and a seventh that is not: the seventh still takes a place in the list, and
  // its cell stays empty.
  Carry(1, {601, 601, 601, 601, 601, 601});
  Carry(1, {601}, 3);     // not usable
  Carry(3, {47040, 602});  // escort goods are never shown
  role.FMoney = 5000;
  Marriage(2, PackWord(1));
  ASSERT_NE(OrgView().DrelWedGift(), nullptr);
  TDrel_WedGift& w = *OrgView().DrelWedGift();
  struct Case {
    int tab;
    int lastRow;
    std::vector<uint16_t> icons;
  };
  const Case cases[] = {{1, 1, {601, 601, 601, 601, 601, 601}}, {2, 0, {}}, {3, 0, {602}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    w.Value = c.tab;
    w.TabClick();
    // The last row counts from 0, so 1 means two rows. With a single row the scroll bar is
    // switched off.
    EXPECT_EQ(w.ScrollBar->Max, c.lastRow);
    EXPECT_EQ(w.ScrollBar->Enabled, c.lastRow > 0);
    // The gift slots are empty here, so all the item icons of this painting come from the tab's
    // cells.
    canvas.calls.clear();
    w.Paint();
    std::vector<uint16_t> icons;
    for (const auto& call : canvas.Of("item")) icons.push_back(static_cast<uint16_t>(call.index));
    EXPECT_EQ(icons, c.icons);
  }
  // The second row of tab 1 after scrolling: the sixth item and the unusable one.
  w.Value = 1;
  w.TabClick();
  w.ScrollBar->SetPosition(1);
  // The new position is carried into the list by this call, and after it the first cell belongs to
  // entry 1 x 5 + 0.
  w.ScrollChange();
  EXPECT_EQ(w.EntryOfCell(0, 0), 5);
  EXPECT_TRUE(w.EntryShows(1, 5));
  EXPECT_FALSE(w.EntryShows(1, 6));
}

// A bag item released on a gift slot goes into that slot, released where
// it was pressed into the first empty one; a pressed gift slot gives its
// item back. An item the mouse rests on for 401 ms is described until the
// mouse leaves it.
TEST_F(Wedding, ABagItemGoesToTheSlotItIsReleasedOnAndARestedItemIsDescribed) {
  // The module frees the description window at the test's end.
  ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  Tqm_ItemInfoForm& info = *ItemsView().ItemInfoPopup();
  PutItem(601, "A", 1);
  PutItem(602, "B", 1);
  Carry(1, {601, 602});
  role.FMoney = 5000;
  Marriage(2, PackWord(1));
  ASSERT_NE(OrgView().DrelWedGift(), nullptr);
  TDrel_WedGift& w = *OrgView().DrelWedGift();
  // Cells lie 40 pixels apart and gift slots 68. The 18 added to both axes puts the mouse well
  // inside, away from the edges.
  const auto cell = [&w](int column) { return TPoint{w.Left + 70 + 40 * column + 18, w.Top + 184 + 18}; };
  const auto slot = [&w](int s) { return TPoint{w.Left + 94 + 68 * s + 18, w.Top + 103 + 18}; };
  const auto pressAndRelease = [&](TPoint from, TPoint to) {
    // The window manager's mouse position is moved along with each press and release, so it agrees
    // with the coordinates passed to the window.
    handler.SetMousePos(from.X, from.Y);
    w.MouseDown(0, from.X, from.Y);
    handler.SetMousePos(to.X, to.Y);
    w.MouseUp(0, to.X, to.Y);
  };
  // Slots 0 and 1 are empty, so landing in slot 2 shows that the place of the release decides and
  // not the first free slot.
  pressAndRelease(cell(0), slot(2));
  EXPECT_EQ(w.Slots[2].ItemId, 601);
  EXPECT_EQ(w.Slots[0].ItemId, 0);
  pressAndRelease(cell(1), cell(1));
  EXPECT_EQ(w.Slots[0].ItemId, 602);
  pressAndRelease(slot(2), slot(2));
  EXPECT_EQ(w.Slots[2].ItemId, 0);
  EXPECT_TRUE(w.EntryShows(1, 0));

  // Resting on the item: nothing before 401 ms, then its description once.
  const auto rest = [&](TPoint at, uint32_t ms) {
    handler.SetMousePos(at.X, at.Y);
    // The clock moves only here, and a drawing follows at once, because it is the drawing that
    // notices how long the mouse has rested.
    qm_NowTime += ms;
    w.Draw(handler);
  };
  // The drawing with no time added starts the rest. After 400 ms there is still no popup, and one
  // more millisecond brings it.
  rest(cell(0), 0);
  rest(cell(0), 400);
  EXPECT_EQ(handler.Popup, nullptr);
  rest(cell(0), 1);
  ASSERT_EQ(handler.Popup, &info);
  EXPECT_EQ(info.ItemId, 601);
  // Leaving it hides the description; a gift slot is described the same way.
  rest(TPoint{w.Left + 20, w.Top + 300}, 0);
  EXPECT_EQ(handler.Popup, nullptr);
  // Moving onto the gift starts a new rest, so the full 401 ms are needed again.
  rest(slot(0), 0);
  rest(slot(0), 401);
  ASSERT_EQ(handler.Popup, &info);
  EXPECT_EQ(info.ItemId, 602);
}

// A pressed bag item or gift follows the mouse until the release: its icon
// is drawn at the mouse, not in its place.
TEST_F(Wedding, APressedItemIsDrawnAtTheMouseUntilItsRelease) {
  PutItem(601, "A", 1);
  Carry(1, {601});
  role.FMoney = 5000;
  Marriage(2, PackWord(1));
  ASSERT_NE(OrgView().DrelWedGift(), nullptr);
  TDrel_WedGift& w = *OrgView().DrelWedGift();
  // These are the upper left corners, as the icons are drawn from there. The slot is the middle
  // one, slot 1.
  const TPoint cell{w.Left + 70, w.Top + 184}, slot{w.Left + 94 + 68 * 1, w.Top + 103};
  const TPoint away{w.Left + 400, w.Top + 300};
  // Where the frame draws item 601.
  const auto drawnAt = [&](TPoint mouse) {
    handler.SetMousePos(mouse.X, mouse.Y);
    canvas.calls.clear();
    // Draws the whole frame and not just this window, so a second icon drawn anywhere would be
    // found as well.
    handler.DrawAll();
    std::vector<std::pair<int32_t, int32_t>> at;
    for (const auto& call : canvas.calls)
      if (call.what == "item" && call.index == 601) at.emplace_back(call.x, call.y);
    return at;
  };
  using Places = std::vector<std::pair<int32_t, int32_t>>;
  const auto press = [&](TPoint p) {
    // Presses 18 pixels inside the corner, and the icon under the mouse is expected 18 pixels up
    // and to the left of it.
    handler.SetMousePos(p.X + 18, p.Y + 18);
    w.MouseDown(0, p.X + 18, p.Y + 18);
  };
  const auto release = [&](TPoint p) {
    handler.SetMousePos(p.X + 18, p.Y + 18);
    w.MouseUp(0, p.X + 18, p.Y + 18);
  };
  EXPECT_EQ(drawnAt(away), (Places{{cell.X, cell.Y}}));
  press(cell);
  EXPECT_EQ(handler.Dragged, &w);
  // One place in the list means the icon is missing from its cell while it follows the mouse.
  EXPECT_EQ(drawnAt(away), (Places{{away.X - 18, away.Y - 18}}));
  release(slot);
  EXPECT_EQ(handler.Dragged, nullptr);
  ASSERT_EQ(w.Slots[1].ItemId, 601);
  EXPECT_EQ(drawnAt(away), (Places{{slot.X, slot.Y}}));
  // The gift is dragged from its slot the same way, and given back.
  press(slot);
  EXPECT_EQ(drawnAt(away), (Places{{away.X - 18, away.Y - 18}}));
  // The helper adds 18 again, so this releases exactly at the point away from all slots. A gift
  // dropped there goes back to the bag.
  release(TPoint{away.X - 18, away.Y - 18});
  EXPECT_EQ(w.Slots[1].ItemId, 0);
  EXPECT_EQ(drawnAt(away), (Places{{cell.X, cell.Y}}));
}

// The tabs overlap by 6 pixels: the selected tab lies on top there, so a
// press in the overlap stays with it.
TEST_F(Wedding, TheSelectedTabLiesOnTopWhereTheTabsOverlap) {
  // Gives the four tab pictures different numbers, made from the digit at the end of the name.
  for (const std::string name : {"tab001", "tab002", "tab003", "tab004"}) {
    canvas.names[name] = 700 + name[5];
    canvas.names[name + "s"] = 700 + name[5];  // the simplified-mode pictures
  }
  role.FMoney = 5000;
  Marriage(2, PackWord(1));
  ASSERT_NE(OrgView().DrelWedGift(), nullptr);
  TDrel_WedGift& w = *OrgView().DrelWedGift();
  // Tab k spans 68 + 50 (k - 1) .. + 56: tabs k and k + 1 share 6 pixels.
  // A frame decides the widget under the mouse; the press goes to it.
  const auto press = [&](int32_t x) {
    const int32_t y = w.Top + 170;
    handler.SetMousePos(w.Left + x, y);
    // Has to run before Hover is read, because the frame finds the widget under the mouse from the
    // new position.
    handler.DrawAll();
    auto* target = dynamic_cast<Tqm_GrBasic*>(handler.Hover);
    ASSERT_NE(target, nullptr);
    target->MouseDown(0, w.Left + x, y);
  };
  const auto middleOf = [](int tab) { return 68 + 50 * (tab - 1) + 28; };
  // Tab 1 spans 68 to 124 and tab 2 starts at 118, so 68 + 50 + 3 = 121 lies in both.
  const auto overlapAfter = [](int tab) { return 68 + 50 * tab + 3; };  // between tab and tab + 1
  struct Case {
    int selected, overlapAfterTab, expected;
  };
  // Both sides of an overlap are tried. Between tabs 2 and 3 the press stays with 3 when 3 is
  // selected and with 2 when 2 is, so neither the left nor the right tab wins by its place.
  const Case cases[] = {{3, 2, 3}, {2, 2, 2}, {2, 1, 2}, {1, 1, 1}, {4, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.selected << " selected, press after tab " << c.overlapAfterTab);
    press(middleOf(c.selected));
    // The first press must have selected the tab, or the second would test a different overlap.
    ASSERT_EQ(w.SelectedTab, c.selected);
    press(overlapAfter(c.overlapAfterTab));
    EXPECT_EQ(w.SelectedTab, c.expected);
  }
}

// Cancel and OK with no gift chosen lead to the same question. A no brings the window back as the
// modal one.
TEST_F(Wedding, NoGiftsAsksFirstAndANoKeepsTheWindow) {
  role.FMoney = 5000;
  Marriage(2, PackWord(1));
  TDrel_WedGift& w = *OrgView().DrelWedGift();
  w.CancelClick();
  EXPECT_EQ(yesNo.Prompt, "确定结婚当天不送任何礼品给来宾？");
  Answer(false);
  EXPECT_EQ(OrgView().DrelWedGift(), &w);
  EXPECT_EQ(handler.ModalRoot, &w);
  w.OkClick();
  Answer(true);
  // Giving nothing is still reported to the server, as three empty gifts.
  EXPECT_EQ(LastSent(), "8A 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(OrgView().DrelWedGift(), nullptr);
}

// ---- the proposal ---------------------------------------------------------------------------

TEST_F(Wedding, AnUnansweredProposalIsRefusedAfterFiveMinutes) {
  // Sets the clock before the message, because the five minutes run from the moment the proposal
  // opens.
  qm_NowTime = 1000;
  Marriage(5, PackLong(501));
  ASSERT_NE(OrgView().DrelAskMarry(), nullptr);
  EXPECT_EQ(OrgView().DrelAskMarry()->Text, "me，你愿意和Pal白头偕老，不离不弃，携手共渡一辈子吗？");
  // Exactly 300000 ms still leaves the window open, and one more closes it.
  qm_NowTime = 1000 + 300000;
  Frame();
  EXPECT_NE(OrgView().DrelAskMarry(), nullptr);
  EXPECT_TRUE(sent.empty());
  qm_NowTime = 1000 + 300001;
  Frame();
  EXPECT_EQ(OrgView().DrelAskMarry(), nullptr);
  ASSERT_EQ(sent.size(), 1u);
  // F5 01 00 00 is the proposer's id 501, and the last byte is the answer: 02 refuses, 01 accepts.
  EXPECT_EQ(LastSent(), "8A 07 F5 01 00 00 02");
}

TEST_F(Wedding, TheTimeOutWithdrawsTheDefectQuestion) {
  // Sect 19 without the token makes accepting ask about leaving the sect first, which gives the
  // time-out a question to withdraw.
  players.Find(1234)->Sect = 19;
  qm_NowTime = 0;
  Marriage(5, PackLong(999));  // not listed: an empty question, the id is kept
  EXPECT_EQ(OrgView().DrelAskMarry()->Text, "");
  OrgView().DrelAskMarry()->AcceptClick();
  EXPECT_EQ(yesNo.Prompt, "贵门派结婚会触发叛派，确定要结婚吗？");
  qm_NowTime = 300001;
  Frame();
  // The refusal carries E7 03, or 999, so the id was kept although the name was not found. A
  // single message shows that withdrawing the question did not answer a second time.
  EXPECT_EQ(LastSent(), "8A 07 E7 03 00 00 02");
  EXPECT_FALSE(yesNo.Asking());
  EXPECT_EQ(sent.size(), 1u);
}

// Marriage and sect can stop the acceptance with a message, and then nothing is sent. For sect 19
// exactly one token skips the question, while none or two lead to it.
TEST_F(Wedding, AcceptingFollowsMarriageAndSectRules) {
  PutItem(50521, "token", 1);
  struct Case {
    uint16_t sect;
    int tokens;
    bool married;
    const char* note;      // or nullptr
    bool asks;
    const char* answer;    // the request sent at once, or nullptr
  };
  const Case cases[] = {
      {0, 0, true, "你已婚", false, nullptr},
      {10, 0, false, "俗家弟子才能结婚", false, nullptr},
      {19, 1, false, nullptr, false, "8A 07 F5 01 00 00 01"},
      {19, 2, false, nullptr, true, nullptr},
      {5, 0, false, nullptr, false, "8A 07 F5 01 00 00 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sect);
    sent.clear();
    ClearNotes();
    // Setting the count to 0 empties the container, so the tokens of the row before are not
    // counted again.
    role.UsedSlots[0] = 0;
    for (int i = 0; i < c.tokens; ++i) Carry(1, {50521});
    // A single space stands for "not married" and must not be taken for a spouse's name.
    RoleBonds.SpouseName = c.married ? "wife" : " ";
    players.Find(1234)->Sect = c.sect;
    Marriage(5, PackLong(501));
    ASSERT_NE(OrgView().DrelAskMarry(), nullptr);
    OrgView().DrelAskMarry()->AcceptClick();
    if (c.note) { EXPECT_EQ(notes().back(), c.note); }
    EXPECT_EQ(yesNo.Asking(), c.asks);
    EXPECT_EQ(LastSent(), c.answer ? c.answer : "");
    if (c.asks) Answer(false);
    // A no to the sect question is sent to the proposer as a refusal, and the window closes as it
    // does in the other rows.
    if (c.asks) { EXPECT_EQ(LastSent(), "8A 07 F5 01 00 00 02"); }
    EXPECT_EQ(OrgView().DrelAskMarry(), nullptr);
    Tick();
  }
}

// ---- invitation cards -------------------------------------------------------------------------

TEST_F(Wedding, TheFriendListSendTakesAsManyNamesAsCardsAtMostFifty) {
  // The first two entries, blank and 17 bytes long, must be passed over without using up a card.
  // That leaves f0 to f59, more than the limit of 50.
  settings.FriendNames = {"  ", std::string(17, 'x'), "f0"};
  for (int i = 1; i < 60; ++i) settings.FriendNames.push_back(JoinText({"f", std::to_string(i)}));
  for (const auto& [cards, names] : std::vector<std::pair<int, size_t>>{{1, 1}, {3, 3}, {60, 50}}) {
    SCOPED_TRACE(cards);
    // Index 2 is container 3, where the cards lie. Resetting it makes each round hold exactly its
    // own number of cards.
    role.UsedSlots[2] = 0;
    for (int i = 0; i < cards; ++i) Carry(3, {40386});
    sent.clear();
    TDrel_SendInvitation* w = OpenSendInvitation();
    ASSERT_NE(w, nullptr);
    w->SendToFriends();
    ASSERT_EQ(sent.size(), 1u);
    // One message carries all the names, each behind its length byte, with no count in front.
    std::string expected = B({0x8A, 4});
    for (size_t i = 0; i < names; ++i) {
      const std::string name = JoinText({"f", std::to_string(i)});
      expected += B({static_cast<int>(name.size())});
      expected += name;
    }
    EXPECT_EQ(Hex(sent[0]), Hex(expected));
    EXPECT_EQ(OrgView().DrelSendInvitation(), nullptr);
    Tick();
  }
  role.UsedSlots[2] = 0;
  // Without a card the window does not open at all, and the caller gets a null pointer and the
  // message.
  EXPECT_EQ(OpenSendInvitation(), nullptr);
  EXPECT_EQ(notes().back(), "身上没有喜帖");
}

TEST_F(Wedding, ATypedNameIsSentAsTypedUnlessBlankOrOwn) {
  Carry(3, {40386});
  TDrel_SendInvitation* w = OpenSendInvitation();
  w->NameEditor->SetText("   ");
  w->OkClick();
  EXPECT_EQ(notes().back(), "姓名不能空白");
  // The own name sends nothing and leaves the window open, as a blank name does, so the player can
  // correct it.
  w->NameEditor->SetText("me");
  w->OkClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(OrgView().DrelSendInvitation(), w);
  w->NameEditor->SetText(" Pal ");
  w->OkClick();
  // The length 05 and both 20 bytes show that the spaces are sent. They are looked at for the
  // blank check and are not trimmed off.
  EXPECT_EQ(LastSent(), "8A 04 05 20 50 61 6C 20");
  EXPECT_EQ(OrgView().DrelSendInvitation(), nullptr);
}

TEST_F(Wedding, TheResultListGrowsAndScrollsByOne) {
  // The result for a single name comes as a message and is not kept for the list, since the count
  // of 14 below does not include it.
  Marriage(4, B({2}) + B({1}) + "x");
  EXPECT_EQ(notes().back(), "发送喜帖失败");
  std::string list = B({1});
  for (int i = 0; i < 12; ++i) list += B({2}) + "n" + static_cast<char>('a' + i);
  // Here the leading byte 1 means success for all twelve names. The message after it has 2, which
  // marks its names as failed and adds them to the window already open.
  Marriage(4, list);
  ASSERT_NE(OrgView().DrelRcvInvit(), nullptr);
  TDrel_RcvInvit& w = *OrgView().DrelRcvInvit();
  Marriage(4, B({2, 3}) + "bad" + B({9}) + "cut");  // the last entry keeps what there is
  EXPECT_EQ(w.Count, 14);
  EXPECT_EQ(w.Results.front(), "成功");
  EXPECT_EQ(w.Names[12], "bad");
  EXPECT_EQ(w.Results[12], "失败");
  EXPECT_EQ(w.Names[13], "cut");
  EXPECT_EQ(w.RowsShown, 12);
  // 14 entries with 12 rows leave two steps, so the third press down must change nothing.
  for (int i = 0; i < 3; ++i) w.DownClick();
  EXPECT_EQ(w.TopIndex, 2);
  w.UpClick();
  EXPECT_EQ(w.TopIndex, 1);
}

// ---- the card a guest reads -------------------------------------------------------------------

TEST_F(Wedding, TheCardShowsTheDayAndDoubleHoursOfItsTime) {
  OrgView org;
  PutItem(601, "A", 1);
  // One card with the texts it must show. The time is counted in quarter hours: 2000 is 20 days
  // and 80 quarters, so day 21, and 80 lies in the last of the four slots, which starts at 酉.
  struct Case {
    uint32_t time;
    std::string name, month, day, first, last;
    // Centres the name in a width of 16 bytes, 4 pixels for each byte missing: (16 - 4) x 4 = 48,
    // and 0 for a full name.
    int32_t offset;
  };
  // The second row starts at 34560, twelve months of 2880, so the year must drop out before month
  // 5 and day 3 are found. Its 32 quarters fall in the second slot, which starts at 卯.
  const Case cases[] = {
      {2000, "abcd", "1", "21", "酉", "亥", 48},
      {34560 + 2880 * 4 + 96 * 2 + 8 * 4, std::string(16, 'a'), "5", "3", "卯", "巳", 0},
      {95, "x", "1", "1", "酉", "亥", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Marriage(10, Record(c.time, c.name, {601, 0, 601}));
    ASSERT_NE(org.DrelReadInvit(), nullptr);
    const TDrel_ReadInvit& w = *org.DrelReadInvit();
    EXPECT_EQ(w.MonthText, c.month);
    EXPECT_EQ(w.DayText, c.day);
    EXPECT_EQ(w.FirstHour, c.first);
    EXPECT_EQ(w.LastHour, c.last);
    EXPECT_EQ(w.NameOffset, c.offset);
    EXPECT_EQ(w.GiftNames[1], "无");
    // A press anywhere closes the card, even at a point outside it and with a default button
    // value.
    org.DrelReadInvit()->MouseDown({}, 0, 0);
    EXPECT_EQ(org.DrelReadInvit(), nullptr);
    Tick();
  }
  // The time 0 means that there is no wedding left, so the guest gets a message and no card.
  Marriage(10, Record(0, ""));
  EXPECT_EQ(org.DrelReadInvit(), nullptr);
  EXPECT_EQ(notes().back(), "婚礼已经结束");
  // A record cut short opens no card.
  EXPECT_ANY_THROW(Marriage(10, Record(2000, "abc").substr(0, 30)));
  EXPECT_EQ(org.DrelReadInvit(), nullptr);
}

}  // namespace wedding_test
