// The home's cupboard and bookcase: the places filled and counted, the
// store and take requests, the cupboard's refusals, the manual grid and the
// windows' scroll sizes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/bank/bank_module.h"
#include "features/bank/zor_playerbook.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/bank_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace home_storage_test {

using test_support::Hex;

// Record i is five bytes: the id 501 + i, a zero word and a zero item byte. Consecutive ids let a
// test work out a piece's place from its id.
std::string HomeRecords(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += PackWord(static_cast<uint16_t>(501 + i)) + PackWord(0) + std::string(1, '\0');
  return s;
}

// The code under test reaches its menu, notes, sender and role through globals, which SetUp points
// at this fixture's members. Requests end up in sent, and answers are fed in by calling the
// handlers directly.
class HomeStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    // The 7 returns as the byte after the sub-code in each request the tests expect, and it leads
    // the answers they feed in.
    BankView().SetHomeFurnitureNumber(7);
    uint16_t position = 0;
    // Records are filled from position 1, so position 0 stays unused. Byte 176 is the trade class,
    // set to 4 for item 502 alone.
    for (const auto& [id, cls] : {std::pair<uint16_t, uint8_t>{501, 0}, {502, 4}, {48012, 0}, {57001, 0}, {56001, 0}}) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(id);
      r.SetName("item");
      r.SetU8(176, cls);
      gamedata::ItemIdIndex[id] = position;
    }
    gamedata::ItemCount = position;
  }
  // The windows are freed while the globals still point at the fixture's members, so Restore comes
  // last.
  void TearDown() override {
    BankView().FreePlayerBoxItemForm();
    BankView().FreePlayerBookItemForm();
    menu.ResetForms();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    globals.Restore();
  }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    // Emptying the list makes the next expectation cover only what was sent since this call.
    sent.clear();
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  // Containers count from 0 here while the windows' pages count from 1: Carry(2, ...) fills what
  // page 3 shows.
  void Carry(size_t c, uint16_t id) {
    role.Bags[c][static_cast<size_t>(role.UsedSlots[c]++)] = RoleItemRec{id, 0, 0, 1, 0, 0};
  }

  test_support::SavedGlobals globals;
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_Role role;
};

TEST_F(HomeStorage, ContentsFillColumnsFirstAndStopAtFortyPlaces) {
  HomeStorePlaces places;
  // Five places make a row, so record i lands at x = i % 5, y = i / 5: 505 (i = 4) ends row 0 and
  // 506 (i = 5) starts row 1.
  places.Fill(HomeRecords(7));
  EXPECT_EQ(places.Count, 7);
  EXPECT_EQ(places.At(4, 0).ItemId, 505);
  EXPECT_EQ(places.At(0, 1).ItemId, 506);
  EXPECT_EQ(places.At(1, 1).ItemId, 507);
  EXPECT_EQ(places.At(2, 1).ItemId, 0);
  places.Clear();
  // Records past the fortieth are dropped without an error, so the last place keeps 501 + 39 =
  // 540.
  places.Fill(HomeRecords(45));
  EXPECT_EQ(places.Count, 40);
  EXPECT_EQ(places.At(4, 7).ItemId, 540);
}

TEST_F(HomeStorage, ATakenPlaceIsFreeAtOnceButTheCountWaitsForTheAnswer) {
  // Creating the state already asks for the contents: 9D 06 and the furniture number.
  BankView().PlacePlayerBoxHandle(std::make_unique<ZOR_PlayerBoxHandle>());
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 06 07"});
  HomeStorePlaces& places = BankView().PlayerBoxHandle()->Store;
  places.Fill(HomeRecords(40));
  // Place (2, 3) is index 3 * 5 + 2 = 17, so it holds 501 + 17 = 518, sent low byte first as 06
  // 02.
  places.Take(2, 3);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 08 07 06 02 00 00 00"});
  EXPECT_EQ(places.At(2, 3).ItemId, 0);
  // The cupboard still counts 40: a drag from the bag stores nothing.
  Carry(0, 501);
  BankView().PlayerBoxItemForm()->OnDragEnd(*BankView().PlayerBoxItemForm()->BagCells[0]);
  EXPECT_TRUE(sent.empty());
  // Only this answer lowers the count to 39, and the same drag that stored nothing before now goes
  // through.
  FurnitureTaken(std::string(1, '\x07') + PackWord(518) + PackWord(0) + std::string(1, '\0'));
  EXPECT_EQ(places.Count, 39);
  BankView().PlayerBoxItemForm()->OnDragEnd(*BankView().PlayerBoxItemForm()->BagCells[0]);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 07 07 F5 01 00 00 00"});
  // The piece goes into the one free place, the one emptied by the take.
  EXPECT_EQ(places.At(2, 3).ItemId, 501);
  ZOR_PlayerBoxHandle::Close();
  EXPECT_EQ(BankView().PlayerBoxHandle(), nullptr);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 0E 07"});
}

// A new use of a cupboard shows bag page 1 from its top row, whatever
// page and row the last use was left at.
TEST_F(HomeStorage, ANewUseOfTheCupboardStartsAtTheFirstPageAndRow) {
  // Keep has TearDown put the hooks back, so the replaced function does not reach other tests.
  globals.Keep(BankHooks);
  BankHooks.FurnitureKindOfSlot = [](int32_t) { return 2; };
  // Fifteen pieces in rows of five end at row 2, which is where tracking the bar far past its end
  // must stop.
  for (int i = 0; i < 15; ++i) Carry(2, 501);
  const std::string used = std::string(1, '\x07') + std::string(1, '\x01');
  FurnitureUseResult(used);
  ZOR_PlayerBoxItemForm* form = BankView().PlayerBoxItemForm();
  ASSERT_NE(form, nullptr);
  form->Tabs[2]->OnMouseDown();
  form->BagBar->Track(1000);
  ASSERT_EQ(form->Page, 3);
  ASSERT_EQ(form->FirstRow[2], 2);
  ZOR_PlayerBoxHandle::Close();
  FurnitureUseResult(used);
  // The window is fetched again, as the pointer from before Close may no longer be valid.
  form = BankView().PlayerBoxItemForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Page, 1);
  EXPECT_EQ(form->FirstRow, (std::array<int32_t, 4>{}));
  EXPECT_TRUE(form->Tabs[0]->Down);
  EXPECT_FALSE(form->Tabs[2]->Down);
  EXPECT_TRUE(form->Visible);
  EXPECT_GE(menu.ZOrder.IndexOf(form), 0);
}

TEST_F(HomeStorage, TheCupboardRefusesWhatBelongsElsewhere) {
  // The page matters as well as the item: 48012 is refused from page 3 but accepted from page 1.
  const struct {
    int32_t page;
    uint16_t id;
    const char* note;
    bool stored;
  } cases[] = {
      {1, 501, "(none)", true},
      {1, 502, "此物品不可存放", false},  // trade class 4
      {3, 48012, "此物品不可存放", false},
      {1, 48012, "(none)", true},
      {1, 57001, "秘笈手札只能存放于书柜", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    notes.Notices.clear();
    EXPECT_EQ(HomeCupboardAccepts(c.page, c.id, 0, 0), c.stored);
    EXPECT_EQ(LastNote(), c.note);
  }
  // The manual ids are not one unbroken range: 57000 lies between the manuals 56999 and 57001 yet
  // is none, and so does 33558 between 33553 and 33635.
  const std::pair<uint16_t, bool> manuals[] = {{57000, false}, {57700, false}, {57001, true}, {56999, true},
                                               {33553, true},  {33558, false}, {33635, true}, {58000, false}};
  for (const auto& [id, manual] : manuals) EXPECT_EQ(IsManualItem(id), manual) << id;
}

TEST_F(HomeStorage, TheBookcaseShowsTheFirstSixManualsCarried) {
  // The manuals sit in slots 2, 5 and 9. The other pieces are skipped, and the grid, two places
  // wide, fills row by row.
  for (uint16_t id : {501, 501, 57001, 501, 501, 56001, 501, 501, 501, 33553}) Carry(2, id);
  BankView().PlacePlayerBookHandle(std::make_unique<ZOR_PlayerBookHandle>());
  ZOR_PlayerBookHandle& book = *BankView().PlayerBookHandle();
  EXPECT_EQ(book.Manual(0, 0).ItemId, 57001);
  EXPECT_EQ(book.Manual(1, 0).ItemId, 56001);
  EXPECT_EQ(book.Manual(0, 1).ItemId, 33553);
  EXPECT_EQ(book.Manual(1, 1).ItemId, 0);
  // Dragging a manual stores it and empties its place at once.
  sent.clear();
  // Cell 1 is place (1, 0), holding 56001, which is C1 DA low byte first.
  BankView().PlayerBookItemForm()->OnDragEnd(*BankView().PlayerBookItemForm()->ManualCells[1]);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 07 07 C1 DA 00 00 00"});
  EXPECT_EQ(book.Manual(1, 0).ItemId, 0);
  EXPECT_EQ(book.Store.Count, 1);
  // A taken manual comes back with the answer; a full grid takes none.
  FurnitureTaken(std::string(1, '\x07') + PackWord(56001) + PackWord(0) + std::string(1, '\0'));
  EXPECT_EQ(book.Store.Count, 0);
  EXPECT_EQ(book.Manual(1, 0).ItemId, 56001);
  EXPECT_EQ(LastNote(), "您已经成功提出item");
  // Three of the six places are taken by now, so three more manuals fill the grid and 33555 finds
  // no room.
  for (int i = 0; i < 3; ++i) book.PutBackManual(33554, 0, 0);
  book.PutBackManual(33555, 0, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_NE(book.Manual(x, y).ItemId, 33555);
  EXPECT_EQ(BankView().PlayerBookItemForm()->BookCells[4]->Left, 366);
}

TEST_F(HomeStorage, SizeModesChooseFourOrEightRows) {
  BankView().PlacePlayerBoxHandle(std::make_unique<ZOR_PlayerBoxHandle>());
  BankView().PlacePlayerBookHandle(std::make_unique<ZOR_PlayerBookHandle>());
  // The bar's maximum is the eight rows less those shown: 8 - 8 = 0 in mode 1 and 8 - 4 = 4 in
  // mode 2.
  for (const auto& [mode, max] : {std::pair{1, 0}, {2, 4}}) {
    BankView().PlayerBoxItemForm()->SetSizeMode(mode);
    BankView().PlayerBookItemForm()->SetSizeMode(mode);
    EXPECT_EQ(BankView().PlayerBoxItemForm()->BoxBar->Max, max);
    EXPECT_EQ(BankView().PlayerBookItemForm()->Bar->Max, max);
    EXPECT_EQ(BankView().PlayerBoxItemForm()->FirstBoxRow, 0);
  }
}

// The cupboard's and the bookcase's titles are drawn in the large font.
TEST_F(HomeStorage, TheTitlesAreInTheLargeFont) {
  widget_test::RecordingCanvas canvas;
  SetWidgetCanvas(&canvas);
  BankView().PlacePlayerBoxHandle(std::make_unique<ZOR_PlayerBoxHandle>());
  BankView().PlacePlayerBookHandle(std::make_unique<ZOR_PlayerBookHandle>());
  BankView().PlayerBoxItemForm()->Draw(menu);
  BankView().PlayerBookItemForm()->Draw(menu);
  for (const char* title : {"杂 物 柜", "书   柜"}) {
    SCOPED_TRACE(title);
    // Starting at -1 makes a title that is never drawn fail the check too.
    int kind = -1;
    for (const widget_test::Call& call : canvas.calls)
      if (call.what == "text" && call.text == title) kind = call.kind;
    EXPECT_EQ(kind, 2);
  }
  ZOR_PlayerBoxHandle::Close();
  ZOR_PlayerBookHandle::Close();
  // The canvas is local to this test, so the global pointer must be cleared before it goes out of
  // scope.
  SetWidgetCanvas(nullptr);
}

}  // namespace home_storage_test
