// The received list pages of the shared list window: the rows each page
// makes of its payload, short payloads, the requests of their rows and
// buttons, and how a page meets a window that is already shown.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "features/lists/list_pages.h"
#include "gamedata/item_table.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "ui/controlform_fixture.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"

namespace list_pages_test {

// Takes ints so that a case can write bytes above 127 as plain numbers; the cast keeps the low
// eight bits of each. W, L, Short and NameField all build on it, so a payload is a plain sum of
// strings that may hold zero bytes.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
// Low byte first: W(1234) gives D2 04.
std::string W(uint16_t v) { return B({v & 0xFF, v >> 8}); }
// Low word first, so the four bytes are little-endian: L(12) gives 0C 00 00 00, the same bytes the
// expected requests below carry for player 12.
std::string L(uint32_t v) { return W(static_cast<uint16_t>(v & 0xFFFF)) + W(static_cast<uint16_t>(v >> 16)); }
// A short name, and a name field (length byte, 16 bytes of room).
std::string Short(const std::string& s) { return B({static_cast<int>(s.size())}) + s; }
// Comes to 17 bytes for any name of up to 16: "Pupil" is 05, five letters and eleven zeros. A
// longer name must not be passed, because 16 - s.size() is unsigned and would wrap to a huge
// count.
std::string NameField(const std::string& s) { return Short(s) + std::string(16 - s.size(), '\0'); }
// Expected rows write their padding as a count or a sum of counts, since a wrong column width is
// hard to see in a literal run of blanks.
std::string Blanks(size_t n) { return std::string(n, ' '); }

// Owns the confirm question and the sect table and hands their addresses to the globals. A test
// can therefore read the prompt a page asked, answer it, or change the sect, without opening
// further windows.
class ListPagesTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(FactionManager, &sects);
    // The ids lie around the game master range: 150 is inside, 301 is one past its end and 12 is
    // an ordinary player. Names such as "Nobody", "Gone" and "Old" are not added here and stand
    // for players who are not on line.
    test_support::AddPlayers(players, {Tqm_Player(150, "GM"), Tqm_Player(301, "Late"), Tqm_Player(12, "Pupil")});
    Player(12)->SetSectTitle("Guard");
    // Player 7 is not added here and must already be in the list after the base SetUp, as the
    // result of Find is used unchecked. The sect number has to match the faction added next, which
    // the store test looks up.
    Player(7)->Sect = 900;
    sects.AddFaction(900, 99, "Blue");
    for (auto [id, name] : {std::pair<uint16_t, const char*>{20, "Sword"}, {3, "Herb"}}) {
      // The count is raised before use, so the first record lands at position 1 and position 0
      // stays unused. Sword (id 20) gets position 1 and Herb (id 3) position 2, the reverse of
      // their id order, so a store list left in table order would fail the sorting case.
      const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemRecords[position].SetItemId(id);
      gamedata::ItemRecords[position].SetName(name);
      gamedata::ItemIdIndex[id] = position;
    }
  }
  // The item table is global and outlives the fixture. Without this reset ItemCount would go on
  // growing from test to test and old ids would still lead to records.
  void TearDown() override {
    ControlFormTest::TearDown();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }
  Tqm_Player* Player(int32_t id) { return players.Find(id); }
  // Looks the window up on every call, so it follows a window that was freed and made again. It
  // does not check for null: a test that expects no window has to ask TextWindow() itself.
  TDrel_Form& Form() { return *NpcTalkView().TextWindow(); }
  // Stands in for the player's answer: a page writes Prompt, and Confirm() runs what the page
  // wanted done on yes.
  Tqm_OKCancelForm question;
  Tqm_FactionManager sects;
};

TEST_F(ListPagesTest, EachPageMakesItsRowsOfThePayload) {
  struct Case {
    const char* what;
    uint8_t family, page;
    std::string payload;
    std::string title;
    std::vector<std::string> lines;
  };
  // In the member lists the second column comes from the payload ("Old"), but the third is the
  // live player's title: Pupil has "Guard" from SetUp and GM has none. The byte after the name is
  // 0 for an apprentice, so page 47 keeps only Pupil from records that page 46 would both show. In
  // the punishment list that byte is a set of bits: 0x05 has two set and gives two texts joined by
  // a comma, 0 gives none.
  const Case cases[] = {
      {"bounty", 115, 0, Short("ABCD") + L(1234), "悬赏名单", {"ABCD" + Blanks(12 + 2 + 5) + "1234"}},
      // Only names on line with an id in 100..300 are game masters.
      {"game masters", 121, 9, Short("GM") + Short("Late") + Short("阿青") + Short("Nobody"), "GM上线人员", {"GM"}},
      {"mentors", 144, 0, Short("阿青") + Short("Nobody"), "观看新手导师名单", {"阿青", "Nobody"}},
      // A player not on line gives no row; the apprentice is marked.
      {"sect members", 185, 46, L(12) + Short("Old") + B({0}) + L(150) + Short("Old") + B({1}) + L(5) + Short("x") + B({0}),
       "门派成员名单",
       {"Pupil" + Blanks(15) + "Old" + Blanks(17) + "Guard(见习生)", "GM" + Blanks(18) + "Old" + Blanks(17)}},
      {"apprentices", 185, 47, L(12) + Short("Old") + B({0}) + L(150) + Short("Old") + B({1}), "门派见习生名单",
       {"Pupil" + Blanks(15) + "Old" + Blanks(17) + "Guard"}},
      {"roster", 191, 8, W(0) + NameField("Pupil") + Short("Elder") + std::string(3, '\0') + B({0}) +
                               NameField("Gone") + Short("") + std::string(8, '\0') + B({1}),
       "门派人员清单", {"Pupil" + Blanks(13) + "Elder(※)", "Gone" + Blanks(14)}},
      // Sorted by item id, then word, byte and quantity.
      {"store", 191, 17, W(2) + W(20) + W(0) + B({0}) + W(5) + W(3) + W(0) + B({0}) + W(9), "按右键可输入数量",
       {"Herb" + Blanks(16) + "X 9", "Sword" + Blanks(15) + "X 5"}},
      // A punishment kind without a text shows an empty column.
      {"pardons", 191, 24, W(0) + L(12) + NameField("Pupil") + B({1, 30}) + L(13) + NameField("Gone") + B({7, 5}),
       "请选择要特赦的人",
       {"Pupil" + Blanks(15) + "关监狱" + Blanks(14) + "30  分", "Gone" + Blanks(16) + Blanks(20) + "5   分"}},
      {"blacklist", 191, 43, W(12) + W(0) + L(12) + NameField("Pupil") + B({3}) + W(7) + B({1}), "门派警告黑名单",
       {"Pupil" + Blanks(15 + 7) + "3" + Blanks(12 + 5) + "7/12"}},
      {"punishments", 191, 49, W(0) + L(12) + NameField("Pupil") + B({0x05}) + L(13) + NameField("Gone") + B({0}),
       "将被处罚的名单", {"Pupil" + Blanks(13) + "PK 值,不准吃荤", "Gone" + Blanks(14)}},
      {"guardian", 191, 64, "", "设定监护人", {"1.父亲", "2.母亲", "3.系统"}},
      // A part without a table entry has an empty name.
      {"ship parts", 181, 107, B({3}) + Short("ABC") + B({0, 7, 90}), "虎级战船" + Blanks(6) + "ABC",
       {Blanks(25) + "  90"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts without a window, so no title or row of the case before can make this one
    // pass.
    NpcTalkView().FreeTextWindow();
    ShowReceivedList(c.family, c.page, c.payload);
    // An ASSERT, because Form() below would dereference the null pointer.
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(Form().Title(), c.title);
    EXPECT_EQ(Form().Lines(), c.lines);
    EXPECT_TRUE(Form().Shown());
  }
}

// The member lists lie on "lote06", 570 wide and 449 high: on the screen,
// their close button at the picture's right edge.
TEST_F(ListPagesTest, TheSectMemberListsFitTheirPictureAndTheScreen) {
  for (uint8_t page : {46, 47}) {
    SCOPED_TRACE(static_cast<int>(page));
    NpcTalkView().FreeTextWindow();
    ShowReceivedList(185, page, L(12) + Short("Old") + B({0}));
    const TDrel_Form& f = Form();
    EXPECT_EQ(f.Width, 570);
    EXPECT_EQ(f.Height, 449);
    // With a height of 449 the window may start no lower than 151.
    EXPECT_LE(f.Top + f.Height, 600);
    EXPECT_EQ(f.CloseButton()->Left, 570 - 23);
  }
}

// Each call shows a different page, which clears the rows of the one before, so the window need
// not be freed in between.
TEST_F(ListPagesTest, PagesKeepWhatTheirRowsNeed) {
  ShowReceivedList(185, 47, L(12) + Short("Old") + B({0}));
  // The value kept is the player's id, which the expel request later sends.
  EXPECT_EQ(Form().RowValues(), std::vector<int32_t>{12});
  EXPECT_FALSE(Form().CloseOnSelect());
  ShowReceivedList(191, 8, W(0) + NameField("Nobody") + Short("") + std::string(8, '\0') + B({1}) + NameField("Pupil") +
                               Short("") + std::string(8, '\0') + B({1}));
  // The roster's values are not one per row: they list the numbers, counted from 1, of the rows
  // whose member is on line. Two rows therefore leave a single value here.
  EXPECT_EQ(Form().RowValues(), std::vector<int32_t>{2});  // the second record is on line
  ShowReceivedList(191, 17, W(1) + W(20) + W(4) + B({6}) + W(5));
  // The text joins item id, word and byte with "@", and the quantity is kept apart as the row's
  // value. Together they hold all that the request for a piece needs.
  EXPECT_EQ(Form().RowTexts(), std::vector<std::string>{"20@4@6"});
  EXPECT_EQ(Form().RowValues(), std::vector<int32_t>{5});
  ShowReceivedList(191, 43, W(12) + W(0) + L(12) + NameField("A") + B({0}) + W(0) + B({0}) + L(13) + NameField("B") +
                                B({0}) + W(0) + B({2}));
  // The text tells whether the own player may still vote. The last byte of the record is reduced
  // to "0" or "1": 0 gives "0", and 2 gives "1" just as 1 would.
  EXPECT_EQ(Form().RowTexts(), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(Form().RowValues(), (std::vector<int32_t>{12, 13}));
}

// While any roster row is hovered, every drawn member on line is marked
// "上线中" beside the window, white on the rows' dark grey; with no row under
// the mouse nothing is marked.
TEST_F(ListPagesTest, TheRosterMarksEveryMemberOnLineWhileARowIsHovered) {
  // The member who is not on line sits between the two who are, so the cases also cover hovering a
  // row that gets no mark itself.
  const std::string gone = NameField("Gone") + Short("") + std::string(8, '\0') + B({1});
  ShowReceivedList(191, 8, W(0) + NameField("Pupil") + Short("") + std::string(8, '\0') + B({1}) + gone +
                               NameField("GM") + Short("") + std::string(8, '\0') + B({1}));
  TDrel_Form& f = Form();
  ASSERT_EQ(f.RowValues(), (std::vector<int32_t>{1, 3}));
  // Drawn rows count from 0 while the row values count from 1, so values 1 and 3 are drawn rows 0
  // and 2.
  const std::vector<int32_t> onLine = {f.DrawnRowRect(0).Top, f.DrawnRowRect(2).Top};
  const struct {
    int32_t hovered;  // -1: the mouse on no row
    std::vector<int32_t> marked;
  } cases[] = {{0, onLine}, {1, onLine}, {2, onLine}, {-1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hovered);
    const TRect row = f.DrawnRowRect(c.hovered < 0 ? 0 : c.hovered);
    // For -1 the mouse keeps the height of row 0 but stands 100 pixels left of the window, so a
    // hover test that looked at the height alone would fail.
    handler.MouseX = c.hovered < 0 ? f.Left - 100 : row.Left + 2;
    handler.MouseY = row.Top + 2;
    // Drops the drawing of the case before, whose marks would otherwise be counted again.
    canvas.calls.clear();
    f.Draw(handler);
    std::vector<int32_t> marked;
    for (const widget_test::Call& t : canvas.Of("text")) {
      if (t.text != "上线中") continue;
      marked.push_back(t.y);
      EXPECT_EQ(t.x, f.Left - 23);
      EXPECT_EQ(t.textColor, 0xFFFF);
      EXPECT_EQ(t.backColor, 0x0841);
    }
    EXPECT_EQ(marked, c.marked);
  }
}

// Rows are added while the payload is read, but the window is shown only after the read has
// succeeded. A cut payload thus leaves a hidden window holding the rows finished before the
// exception.
TEST_F(ListPagesTest, APayloadEndingInsideARecordKeepsTheRowsReadAndShowsNothing) {
  struct Case {
    uint8_t family, page;
    std::string payload;
    size_t rowsRead;
  };
  // In the bounty case "B" has two of the four bytes of its number, so only "A" counts. The store
  // holds one whole record and still gives 0, as its rows are made only once all promised records
  // are read and sorted. The last case has one date of eight bytes and half of the second.
  const Case cases[] = {
      {115, 0, Short("A") + L(1) + Short("B") + W(1), 1},
      {144, 0, Short("A") + B({5}) + "ab", 1},
      {185, 46, L(12) + Short("Old"), 0},
      {191, 8, W(0) + NameField("A") + Short("") + std::string(8, '\0') + B({1}) + NameField("B"), 1},
      {191, 17, W(2) + W(20) + W(0) + B({0}) + W(5), 0},  // the count promises two records
      {191, 24, W(0) + L(12) + NameField("A") + B({1, 30}) + L(13), 1},
      {191, 43, W(12), 0},
      {191, 63, std::string(12, '\0'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.family) + "/" + std::to_string(c.page));
    NpcTalkView().FreeTextWindow();
    EXPECT_THROW(ShowReceivedList(c.family, c.page, c.payload), std::out_of_range);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(Form().Lines().size(), c.rowsRead);
    EXPECT_FALSE(Form().Shown());
  }
}

TEST_F(ListPagesTest, UnknownPairsShowNothing) {
  for (auto [family, page] : {std::pair<int, int>{185, 48}, {191, 9}, {100, 0}, {255, 1}}) {
    // The payload is not empty, so the missing window is due to the unknown pair and not to a lack
    // of data; the call must not throw either.
    ShowReceivedList(static_cast<uint8_t>(family), static_cast<uint8_t>(page), "abc");
    EXPECT_EQ(NpcTalkView().TextWindow(), nullptr);
  }
}

TEST_F(ListPagesTest, TheSamePageAppendsWhileShownAnotherPageStartsAnew) {
  ShowReceivedList(144, 0, Short("A"));
  // The window is deliberately not freed here: appending depends on the same page still being
  // shown.
  ShowReceivedList(144, 0, Short("B"));  // a long list in two messages
  EXPECT_EQ(Form().Lines(), (std::vector<std::string>{"A", "B"}));
  ShowReceivedList(115, 0, Short("C") + L(1));
  EXPECT_EQ(Form().Title(), "悬赏名单");
  ASSERT_EQ(Form().Lines().size(), 1u);
  // Starting anew must drop the handlers as well as the rows, or a click on a bounty row would
  // still run the action of the mentors' page.
  EXPECT_FALSE(Form().OnSelect());  // the mentors' whisper is gone
  EXPECT_TRUE(Form().Shown());
}

TEST_F(ListPagesTest, ConfirmedRowsSendTheirRequestAndLeaveTheList) {
  struct Case {
    const char* what;
    uint8_t page;
    std::string payload;
    std::string prompt;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"expel apprentice", 47, L(12) + Short("Old") + B({0}), "确定要开除Pupil", {"99 2A 0C 00 00 00"}},
      {"pardon", 24, W(0) + L(12) + NameField("Pupil") + B({1, 30}), "确定要特赦Pupil", {"A1 0F 0C 00 00 00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    NpcTalkView().FreeTextWindow();
    ShowReceivedList(c.page == 47 ? 185 : 191, c.page, c.payload);
    // The first pair of brackets fetches the handler and the second calls it; handlers take the
    // row counted from 1.
    Form().OnSelect()(1);
    EXPECT_EQ(question.Prompt, c.prompt);
    // Selecting only asks. The request goes out, and the row leaves the list, when the question is
    // confirmed.
    EXPECT_TRUE(sent.empty());
    question.Confirm();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_TRUE(Form().Lines().empty());
    EXPECT_TRUE(Form().Shown());  // the list stays open for the next choice
  }
}

// The page does not wait for an answer to the vote: it raises the shown count from 7 to 8 itself
// and turns the row's text from "1" to "0". The second click meets that "0" and ends in a note,
// with no question and no second request.
TEST_F(ListPagesTest, AnExpelVoteCountsOnceAndThenOnlyNotes) {
  ShowReceivedList(191, 43, W(12) + W(0) + L(12) + NameField("Pupil") + B({3}) + W(7) + B({1}));
  Form().OnSelect()(1);
  EXPECT_EQ(question.Prompt, "确定要投同意开除Pupil");
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 23 0C 00 00 00"});
  EXPECT_EQ(Form().Lines()[0], "Pupil" + Blanks(15 + 7) + "3" + Blanks(12 + 5) + "8/12");
  EXPECT_EQ(Form().RowTexts()[0], "0");
  Form().OnSelect()(1);
  EXPECT_EQ(Notes().back(), "此人已投过或无权投票");
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ListPagesTest, AVoteOnAShortLineWritesItsCountInThePaddedColumn) {
  ShowReceivedList(191, 43, W(12) + W(0) + L(12) + NameField("Pupil") + B({3}) + W(7) + B({1}));
  // SetLineText counts rows from 1, Lines() from 0.
  Form().SetLineText(1, "Pupil");  // the line lost its columns
  Form().OnSelect()(1);
  question.Confirm();
  // The count stands at offset 45, as in a whole line: 5 + 22 + 1 + 17 = 45 there, 5 + 35 + 5 = 45
  // here. With no old count to read, the vote starts from 0 and writes 1, and the "/12" is not
  // restored.
  EXPECT_EQ(Form().Lines()[0], "Pupil" + Blanks(35) + Blanks(5) + "1");
}

TEST_F(ListPagesTest, TheStoreGivesPiecesOnlyToItsKeepers) {
  const std::string store = W(1) + W(20) + W(4) + B({6}) + W(2);
  ShowReceivedList(191, 17, store);
  EXPECT_FALSE(Form().OnSelect());  // a member without the post only looks
  // Needed because the same page would append to the window still shown and keep it without a
  // handler.
  NpcTalkView().FreeTextWindow();
  sects.FindSect(900)->Head = 7;  // the own player leads the sect
  ShowReceivedList(191, 17, store);
  ASSERT_TRUE(Form().OnSelect());
  Form().OnSelect()(1);
  // After the two command bytes come item id 20 (14 00), word 4 (04 00), byte 6 and the quantity 1
  // (01 00), so a plain select always takes one piece.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 12 14 00 04 00 06 01 00"});
  EXPECT_EQ(Form().Lines()[0], "Sword" + Blanks(15) + "x 1");  // one piece taken: "x " and the rest
  Form().OnSelect()(1);
  EXPECT_TRUE(Form().Lines().empty());  // the last piece takes the row
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(ListPagesTest, AskingForMoreThanAStoreRowHoldsTakesTheRow) {
  Tqm_TextInputForm input;
  globals.Set(TextInputForm, &input);
  sects.FindSect(900)->Head = 7;
  // Sorting by id puts Herb (3) in row 1 with 4 pieces and Sword (20) in row 2 with 2, which is
  // why row 2 is clicked first.
  ShowReceivedList(191, 17, W(2) + W(3) + W(0) + B({0}) + W(4) + W(20) + W(4) + B({6}) + W(2));
  ASSERT_TRUE(Form().OnClick());
  Form().OnClick()(2);
  EXPECT_EQ(input.Prompt, "请输入要提领「Sword」的数量(1..2)");
  // Highlighting is off while the amount is being asked and comes back with the answer, as checked
  // below.
  EXPECT_FALSE(Form().HoverHighlight());
  input.Text = "9";
  input.Answer(true);
  // The typed 9 is cut to the 2 pieces the row holds, so 02 00 is sent and the emptied row leaves
  // the list.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 12 14 00 04 00 06 02 00"});
  EXPECT_EQ(Form().Lines(), std::vector<std::string>{"Herb" + Blanks(16) + "X 4"});
  EXPECT_TRUE(Form().HoverHighlight());
  // With Sword gone Herb is still row 1. Taking 3 of its 4 pieces must change both the drawn line
  // and the kept value to 1, since the next request is limited by the value.
  Form().OnClick()(1);
  input.Text = "3";
  input.Answer(true);
  EXPECT_EQ(Form().Lines(), std::vector<std::string>{"Herb" + Blanks(16) + "X1"});  // a typed amount: "X", no blank
  EXPECT_EQ(Form().RowValues(), std::vector<int32_t>{1});
}

TEST_F(ListPagesTest, ThePunishmentListsButtonsAndTheGuardianRows) {
  ShowReceivedList(191, 49, W(0) + L(12) + NameField("Pupil") + B({1}));
  // The extra button takes the place of the usual close button here: pressing it sends the request
  // and also hides the window.
  EXPECT_FALSE(Form().CloseButton()->Visible);
  ASSERT_TRUE(Form().ExtraButton1()->Visible);
  Form().ExtraButton1()->OnMouseDown();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 05"});
  EXPECT_FALSE(Form().Shown());
  sent.clear();
  ShowReceivedList(191, 64, "");
  // The chosen row itself is the last byte of the request: row 1 sends 01, row 3 sends 03.
  for (int32_t row : {1, 3}) Form().OnSelect()(row);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A4 04 01", "A4 04 03"}));
}

TEST_F(ListPagesTest, TheClientsOwnMenusSendTheirRequests) {
  struct Case {
    uint8_t page;
    std::vector<std::string> lines;
    int32_t row;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {105, {"卖    船", "买    船"}, 1, {"9C 1B"}},
      {105, {"卖    船", "买    船"}, 2, {"9C 42"}},
      {106, {"1.存入门派物品", "2.查看门派物品"}, 2, {"A1 13"}},  // no post: the list is only looked at
      {121, {"1.存放物品", "2.取出物品"}, 1, {"98 AF"}},
      {138, {"查询防沉迷系统累积时间", "查询离线自修剩余时间  "}, 1, {"31 85"}},
      {138, {"查询防沉迷系统累积时间", "查询离线自修剩余时间  "}, 2, {"31 B5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " row " + std::to_string(c.row));
    sent.clear();
    // Pages 105 and 138 come twice in a row; without this their second showing would append and
    // the lines would be doubled.
    NpcTalkView().FreeTextWindow();
    ShowReceivedList(255, c.page, "");
    EXPECT_EQ(Form().Lines(), c.lines);
    Form().OnSelect()(c.row);
    EXPECT_EQ(SentHex(), c.sent);
  }
  // This is still the window of the last case, page 138, which sets no user value; it is the
  // contrast to the 2 expected below.
  EXPECT_EQ(Form().UserValue(), 0);
  NpcTalkView().FreeTextWindow();
  ShowReceivedList(255, 121, "");
  Form().OnSelect()(2);
  EXPECT_EQ(Form().UserValue(), 2);  // the bag window opened by the answer takes things out
}

// Every menu of the client's own opens at its place and size; the close
// button sits at the right edge and a row without a left offset is centred
// on the window's width. The two menus on "add004" are as wide as their
// picture (196 x 144), which their longest row (176 pixels) needs.
TEST_F(ListPagesTest, TheClientsOwnMenusOpenAtTheirPlaceAndSize) {
  struct Case {
    uint8_t page;
    int32_t left, top, width, height;
  };
  const Case cases[] = {
      {100, 302, 228, 196, 144}, {101, 290, 85, 260, 350},  {102, 290, 115, 184, 274}, {103, 280, 85, 368, 411},
      {105, 290, 115, 184, 274}, {106, 290, 115, 184, 274}, {108, 285, 85, 326, 295},  {110, 280, 100, 340, 290},
      {111, 270, 40, 449, 317},  {112, 280, 100, 340, 290}, {113, 290, 150, 200, 238}, {116, 290, 160, 200, 238},
      {117, 285, 85, 326, 295},  {120, 290, 160, 200, 238}, {121, 290, 115, 184, 274}, {138, 302, 228, 196, 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.page));
    NpcTalkView().FreeTextWindow();
    // Page 117 is the one menu here that is given a payload; the others are opened with an empty
    // one.
    ShowReceivedList(255, c.page, c.page == 117 ? B({0, 0, 0}) + "0@#@2@#@A child" : "");
    const TDrel_Form& f = Form();
    ASSERT_TRUE(f.Shown());
    EXPECT_EQ(f.Left, c.left);
    EXPECT_EQ(f.Top, c.top);
    EXPECT_EQ(f.Width, c.width);
    EXPECT_EQ(f.Height, c.height);
    EXPECT_EQ(f.CloseButton()->Left, c.width - 23);
    // A row with its own left offset is not centred, and an empty list, such as the friends page
    // with no friends, has no first line to measure.
    if (f.RowLeft() != 0 || f.Lines().empty()) continue;
    const auto bytes = static_cast<int32_t>(f.Lines()[0].size());
    // A byte is 8 pixels wide. A row of 22 bytes takes 176, so in a window 196 wide at 302 it
    // starts at 302 + (196 - 176) / 2 = 312.
    EXPECT_EQ(f.DrawnRowRect(0).Left, c.left + (c.width - 8 * bytes) / 2);
  }
}

TEST_F(ListPagesTest, FriendsOnLineAreMarked) {
  settings.FriendNames = {"阿青", "Nobody"};
  ShowReceivedList(255, 101, "");
  // Names are padded to 16 bytes, with two bytes to a Chinese character: 4 + 12 and 6 + 10. The
  // mark follows only for the friend on line.
  EXPECT_EQ(Form().Lines(), (std::vector<std::string>{"阿青" + Blanks(12) + " 上线中", "Nobody" + Blanks(10)}));
  settings.FriendNames.clear();
  NpcTalkView().FreeTextWindow();
  ShowReceivedList(255, 101, "");
  EXPECT_EQ(Form().Title(), "线上好友");
  EXPECT_TRUE(Form().Lines().empty());
}

TEST_F(ListPagesTest, ASectCommandsNameQuestionOffersTheMembersNames) {
  Tqm_CommandForm commands;
  globals.Set(qm_CommandForm, &commands);
  // Makes sure no question is open at the start, since an open one makes the page drop its list.
  globals.Free(DrelTextInputForm);
  // After a leading word each record is a name field and ten further bytes, which the page has to
  // skip to find the next name.
  const std::string names = W(0) + NameField("Pupil") + std::string(10, '\0') + NameField("Elder") + std::string(10, '\0');
  commands.PendingSectAction = 7;  // no question of that command: nothing opens
  ShowReceivedList(255, 107, names);
  EXPECT_EQ(DrelTextInputForm, nullptr);
  // The pending command is used up even when it opens nothing, so it cannot be applied to a later
  // list.
  EXPECT_EQ(commands.PendingSectAction, 0);
  commands.PendingSectAction = 3;
  ShowReceivedList(255, 107, names);
  ASSERT_NE(DrelTextInputForm, nullptr);
  EXPECT_EQ(DrelTextInputForm->Prompt, "请输入门派弟子的姓名");
  EXPECT_EQ(DrelTextInputForm->Suggestions, (std::vector<std::string>{"Pupil", "Elder"}));
  EXPECT_EQ(commands.PendingSectAction, 0);
  // While the question is open another list is dropped and its command waits.
  commands.PendingSectAction = 1;
  ShowReceivedList(255, 107, names);
  EXPECT_EQ(DrelTextInputForm->Prompt, "请输入门派弟子的姓名");
  EXPECT_EQ(commands.PendingSectAction, 1);
}

TEST_F(ListPagesTest, PregnancyDatesReadAsCalendarDates) {
  // Copies the eight bytes of the double as they lie in memory, which is how the page reads a
  // date.
  const auto date = [](double d) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s;
  };
  ShowReceivedList(191, 63, date(0.5) + date(1.0));
  // A date counts days from 1899/12/30 and its fraction is the time of day, so 0.5 is noon of that
  // day and 1.0 is midnight of the next.
  EXPECT_EQ(Form().Lines(), (std::vector<std::string>{"怀孕开始的时间_", "1899/12/30 , 12:00:00", "", "预产期_",
                                                     "1899/12/31 , 00:00:00"}));
  NpcTalkView().FreeTextWindow();
  ShowReceivedList(191, 63, date(46000.75) + date(-1.25));
  EXPECT_EQ(Form().Lines()[1], "2025/12/9 , 18:00:00");
  // Below zero the whole part counts days backwards, but the fraction still runs forwards through
  // the day: -1.25 is one day back, 12/29, and a quarter of a day on, 06:00. Plain subtraction
  // would give 18:00 on 12/28.
  EXPECT_EQ(Form().Lines()[4], "1899/12/29 , 06:00:00");
}

}  // namespace list_pages_test
