// The local choice lists: which requests show a list, the rows each kind
// makes of its text, and a request that meets a list already shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "features/lists/choice_lists.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/random.h"
#include "support/global_guard.h"
#include "support/views/npctalk_view.h"
#include "ui/controlform_fixture.h"
#include "ui/drel_form.h"
#include "ui/qm_okcancelform.h"

namespace choice_lists_test {

// Calls ShowChoiceList with a mode, a kind and a text, then reads the title, rows, context and
// pictures of the window it leaves. The texts are often binary records, which this helper packs
// byte by byte. Where a row leads further, the test calls the window's select handler itself,
// confirms the question and compares the message sent. The window outlives a request and the same
// kind adds to it, so loops free it before each case.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
// Low byte first, as the lists read their two-byte numbers: 9350 is 0x2486 and becomes 86 24.
std::string W(uint16_t v) { return B({v & 0xFF, v >> 8}); }
std::string Blanks(size_t n) { return std::string(n, ' '); }

// Gives the lists three named items and a question window that a test can confirm by hand.
class ChoiceListsTest : public ControlFormTest {
 protected:
  // The question must be registered before a list asks anything, because the rows reach it through
  // the global.
  void SetUp() override {
    ControlFormTest::SetUp();
    globals.Set(qm_OKCancelForm, &question);
    for (auto [id, name] : {std::pair<uint16_t, const char*>{20, "Sword"}, {41051, "Ore"}, {58591, "Prize1"}}) {
      // Counting up before use leaves position 0 empty, which is where the index sends an id that
      // is not in the table.
      const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemRecords[position].SetItemId(id);
      gamedata::ItemRecords[position].SetName(name);
      gamedata::ItemIdIndex[id] = position;
    }
  }
  // The item table is global, so it is emptied for the tests that follow; otherwise their items
  // would land behind these and old ids would still be found.
  void TearDown() override {
    ControlFormTest::TearDown();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }
  // Dereferences the window without a check, so a list must have been shown first.
  TDrel_Form& Form() { return *NpcTalkView().TextWindow(); }
  Tqm_OKCancelForm question;
};

// Kinds 22 and 1 do open a window in mode 0, so the first two pairs show that the mode alone
// refuses them. The remaining pairs have the right mode and a kind that makes no list.
TEST_F(ChoiceListsTest, OnlyMode0AndListedKindsShowAList) {
  const std::pair<int32_t, int32_t> nothing[] = {{1, 22}, {2, 1}, {0, 0}, {0, 30}, {0, 31}, {0, 47}, {0, 255}, {0, -1}};
  for (auto [mode, kind] : nothing) {
    SCOPED_TRACE(std::to_string(mode) + "/" + std::to_string(kind));
    ShowChoiceList(mode, kind, "12");
    EXPECT_EQ(NpcTalkView().TextWindow(), nullptr);
  }
}

TEST_F(ChoiceListsTest, EachKindMakesItsRowsOfItsText) {
  struct Case {
    const char* what;
    int32_t kind;
    std::string text;
    std::string title;
    std::vector<std::string> lines;
    int32_t context;  // TDrel_Form::UserValue
  };
  // Records are read from the start of the text. The poke prize is item 20, then 15 points, then a
  // count. A gang member is a rank byte, a length byte and that many letters, so 12, 1, "c" gives
  // the twelfth rank's "c". Team names take 16 bytes each, and a shorter last one is kept as it
  // is. The use records end in two spare bytes, which make no row. The pet merchant's context is
  // the number after the @, here 14.
  const Case cases[] = {
      // Counts missing from a short text read 0.
      {"treasure 2", 15, B({1, 3}), "宝藏      使用次数/总数",
       {"1.人物三转            1/3", "2.属性提升            0/0", "3.随机财富           不 限"}, 0},
      {"bonus prize", 4, "3", "请选择要兑换的奖品", {"Prize1", ""}, 3},
      {"poke prize", 16, W(20) + W(15) + B({1}), "玄穹戳戳乐", {"1.Sword (「每格」所需点数:15点)"}, 0},
      // Whole 4-byte records only; an allowed count of 0 reads N.
      {"use records", 19, W(20) + B({3, 0}) + W(20) + B({3, 7}) + B({1, 2}), "特殊物品使用纪录",
       {"  Sword" + Blanks(21) + "3/N", "  Sword" + Blanks(21) + "3/7"}, 0},
      {"claim records", 46, "", "特殊物品领取纪录", {}, 0},
      {"team", 20, "Alpha" + Blanks(11) + "Beta", "队伍成员", {"Alpha" + Blanks(11), "Beta"}, 0},
      {"no memory list", 9, B({5}) + W(0) + W(0) + W(0), "", {"1.无纪录"}, 0},
      {"pet merchant", 11, "3@14", "Ｑ宝商人呼叫卷",
       {"１.购买Ｑ宝", "２.医疗Ｑ宝", "３.寄养Ｑ宝", "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"}, 14},
      {"gang members", 14, B({1, 2}) + "ab" + B({12, 1}) + "c", "请选取所要「开除」的帮众", {"第1位阶  ab", "第12位阶  c"}, 0},
      {"raw materials box", 22, "", "原料储藏箱", {"1.存入", "2.领取"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a case would meet the window of the one before.
    NpcTalkView().FreeTextWindow();
    ShowChoiceList(0, c.kind, c.text);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(Form().Title(), c.title);
    EXPECT_EQ(Form().Lines(), c.lines);
    EXPECT_EQ(Form().UserValue(), c.context);
    EXPECT_TRUE(Form().Shown());
  }
}

// The memory points keep each row's map as the row's value, 0 for a point
// not yet kept.
TEST_F(ChoiceListsTest, MemoryPointRowsKeepTheirMaps) {
  // After the first byte come two points of three numbers each: map, X and Y. The second is all
  // zero and still makes a row, so the rows stay in step with the points.
  ShowChoiceList(0, 9, B({3}) + W(1000) + W(5) + W(6) + W(0) + W(0) + W(0));
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(Form().Lines().size(), 2u);
  EXPECT_EQ(Form().RowValues(), (std::vector<int32_t>{1000, 0}));
}

// Each kind's window is its picture's size, and the close button and the
// scroll bar stand at its right edge.
TEST_F(ChoiceListsTest, EachKindsWindowIsItsPicturesSize) {
  // The empty text is enough here, since picture and place depend on the kind and not on the rows.
  struct Case {
    int32_t kind;
    const char* picture;
    int32_t left, top, width, height;
  };
  const Case cases[] = {
      {1, "amuse21", 280, 150, 353, 217}, {3, "cwugon2", 285, 85, 295, 326},  {32, "cwugon1", 290, 115, 274, 184},
      {36, "cwugon1", 290, 115, 274, 184}, {6, "child02", 280, 120, 290, 340}, {37, "child02", 280, 120, 290, 340},
      {13, "maze", 282, 100, 464, 325},    {14, "lote06", 150, 50, 570, 449},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    NpcTalkView().FreeTextWindow();
    ShowChoiceList(0, c.kind, "");
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(Form().BackPictureName(), c.picture);
    EXPECT_EQ(std::tie(Form().Left, Form().Top, Form().Width, Form().Height),
              std::tie(c.left, c.top, c.width, c.height));
    // For the first kind, 353 wide and 217 high, the button stands at 330 and the scroll bar is
    // 130 high.
    EXPECT_EQ(Form().CloseButton()->Left, c.width - 23);
    EXPECT_EQ(Form().ScrollBar()->Height, c.height - 87);
  }
}

// Draws the window onto a recording canvas and looks up the back colour each row's text was drawn
// with, so the zones are checked as they appear on the screen.
TEST_F(ChoiceListsTest, WeaponAttributeRowsAreDrawnInTheirZonesWithTheZonesNote) {
  ShowChoiceList(0, 6, "3");
  ASSERT_EQ(Form().Lines().size(), 11u);
  widget_test::RecordingCanvas canvas;
  // The former canvas is kept and put back right after drawing, because the recording one is local
  // to this test.
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tqm_MenuHandler handler;
  // A row under the mouse could be drawn differently, which would mix the highlight with the zone
  // colours.
  handler.MouseX = -100;  // over no row
  Form().Draw(handler);
  SetWidgetCanvas(kept);
  std::map<std::string, int32_t> backs;
  bool note = false;
  for (const widget_test::Call& t : canvas.Of("text")) {
    backs[t.text] = t.backColor;
    note = note || t.text == "※(红,蓝)两区效用互斥,同区域只能择一";
  }
  EXPECT_TRUE(note);
  // Rows 3-4 red, 6-8 blue, the others plain.
  const int32_t expected[11] = {0, 0, 0xF800, 0xF800, 0, 0x001F, 0x001F, 0x001F, 0, 0, 0};
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(backs[Form().Lines()[i]], expected[i]) << "row " << i + 1;
}

// The map number selects the region's name: 9350 and 9000 here. Columns have fixed widths: the
// name takes 12, with a Chinese character counting as two, and each coordinate takes 8. So X:5 is
// followed by five blanks and X:100 by three.
TEST_F(ChoiceListsTest, MemoryPointsOfARegionShowTheRegionsName) {
  ShowChoiceList(0, 9, B({3}) + W(9350) + W(5) + W(6) + W(9000) + W(100) + W(200));
  EXPECT_EQ(Form().Title(), "前往此记忆点");
  EXPECT_EQ(Form().Lines(), (std::vector<std::string>{"1.西伯利亚" + Blanks(4) + "X:5" + Blanks(5) + "Y:6" + Blanks(5),
                                                    "2.大漠" + Blanks(8) + "X:100" + Blanks(3) + "Y:200" + Blanks(3)}));
}

// A draw is locked once its uses reach the allowed count.
TEST_F(ChoiceListsTest, UsedUpTreasureDrawsAreLocked) {
  // The bytes are pairs of used and allowed: 3/5 and 1/2 stay open, while 5/5, 0/0 and 2/1 are
  // locked. The sixth row has no pair and no limit, so it is never locked here.
  ShowChoiceList(0, 1, B({3, 5, 5, 5, 0, 0, 2, 1, 1, 2}));
  ASSERT_EQ(Form().Lines().size(), 6u);
  EXPECT_EQ(Form().Lines()[0], "1.任督丹              3/5");
  EXPECT_EQ(Form().Lines()[5], "6.随机财富           不 限");
  EXPECT_TRUE(Form().RowMaskOn());
  const std::array<bool, 6> locked = {false, true, true, true, false, false};
  for (size_t i = 0; i < locked.size(); ++i) EXPECT_EQ(Form().RowMask()[i], locked[i]) << "row " << i + 1;
}

// A different kind must drop the rows, the title and the kept row texts of the list before it, or
// a press would act on data of the old list. The same kind keeps its rows and adds the new record,
// so two requests of one record give two rows.
TEST_F(ChoiceListsTest, ARequestForAnotherKindWhileShownStartsAnew) {
  ShowChoiceList(0, 17, "");
  ASSERT_TRUE(Form().Shown());
  ShowChoiceList(0, 12, "");
  EXPECT_EQ(Form().Title(), "更改外号及名称");
  EXPECT_EQ(Form().Lines(), (std::vector<std::string>{"1.更改外号", "2.更改名称(需扣除游戏点数100点)"}));
  EXPECT_TRUE(Form().RowTexts().empty());  // the island list's kept text is gone
  EXPECT_TRUE(Form().Shown());
  // The same kind again appends its records.
  NpcTalkView().FreeTextWindow();
  ShowChoiceList(0, 19, W(20) + B({1, 1}));
  ShowChoiceList(0, 19, W(20) + B({2, 2}));
  EXPECT_EQ(Form().Lines().size(), 2u);
}

// Row 2 sends at once, without a question; the select handler counts rows from 1.
TEST_F(ChoiceListsTest, TakingFromTheRawMaterialsBoxSendsItsRequest) {
  ShowChoiceList(0, 22, "");
  Form().OnSelect()(2);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 69"});
}

// The request names the skill by its number within its tier, then the tier, a zero byte and the
// book. Row 3 of kind 41 is skill 9 of tier 3, and book 28303 is 0x6E8F, sent as 8F 6E. Kinds 37
// to 39 list one tier each, 41 and 43 list all three with the tier in front of the name.
TEST_F(ChoiceListsTest, LifeSkillBooksListTheSkillsAndSendWhatTheBookAsks) {
  role.FWorkSkills[0].Level = 3;                       // 伐木, first tier
  role.FAdvancedSkills[0] = AdvancedSkillRec{0, 4, 7};  // 裁缝, second tier, group 0 shown as 日
  role.FWorkSkills2[9].Level = 2;                      // 捕鱼, third tier
  struct Case {
    int32_t kind;
    const char* book;
    std::vector<std::string> lines;
    int32_t row;
    std::string prompt, sent;
  };
  const Case cases[] = {
      {37, "28299", {"伐木 等级:3"}, 1, "确定选择「伐木」？", "31 A2 00 01 00 8B 6E"},
      {38, "28300", {"(日)裁缝 等级:7"}, 1, "确定选择「裁缝」？", "31 A2 04 02 00 8C 6E"},
      {39, "28301", {"捕鱼 等级:2"}, 1, "确定选择「捕鱼」？", "31 A2 09 03 00 8D 6E"},
      {41, "28303", {"一阶  伐木 等级:3", "二阶  (日)裁缝 等级:7", "三阶  捕鱼 等级:2"}, 3, "确定选择「捕鱼」？",
       "31 A2 09 03 00 8F 6E"},
      {43, "28305", {"一阶  伐木 等级:3", "二阶  (日)裁缝 等级:7", "三阶  捕鱼 等级:2"}, 2, "确定选择「裁缝」？",
       "31 A2 04 02 00 91 6E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case expects exactly one message, so the earlier ones are dropped.
    sent.clear();
    NpcTalkView().FreeTextWindow();
    ShowChoiceList(0, c.kind, c.book);
    EXPECT_EQ(Form().Title(), "请选择技能");
    EXPECT_EQ(Form().Lines(), c.lines);
    Form().OnSelect()(c.row);
    EXPECT_EQ(question.Prompt, c.prompt);
    // Choosing a row only asks; the book is used when the question is confirmed, and the rows are
    // emptied after that.
    EXPECT_TRUE(sent.empty());
    question.Confirm();
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.sent});
    EXPECT_TRUE(Form().Lines().empty());
  }
}

// Items of the given kind byte (which picks their container).
void AddItems(std::initializer_list<std::tuple<uint16_t, const char*, uint8_t>> items) {
  for (auto [id, name, kind] : items) {
    // An item needs both its record and its index entry, since the lists look names up by id.
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetName(name);
    gamedata::ItemRecords[position].SetKind(kind);
    gamedata::ItemIdIndex[id] = position;
  }
}

// Several pieces of one item make one row with a count, placed where the item first appears. The
// rope shares the container of the raw materials but is not one, and the tin lies among the
// crystals without being one, so neither is listed.
TEST_F(ChoiceListsTest, CarriedMaterialsAndCrystalsAreListedOncePerItem) {
  AddItems({{63601, "Herb", 20}, {30000, "Rope", 20}, {41100, "Tin", 34}, {44080, "Red", 34}, {44083, "Blue", 34},
            {41101, "Lead", 20}});
  // SetUp adds the ore without a kind; it needs this one before it is stored, because the kind
  // decides the container.
  gamedata::ItemRecords[gamedata::ItemIdIndex[41051]].SetKind(20);
  for (uint16_t id : {41051, 30000, 41051, 63601, 44083, 41100, 44080, 44083, 41101})
    ASSERT_TRUE(role.StoreListedItem(id, 0, 0));
  // The lead's only piece is not free (a slot state other than 0).
  for (int i = 0; i < role.UsedOf(3); ++i)
    if (role.Bags[2][static_cast<size_t>(i)].ItemId == 41101) role.Bags[2][static_cast<size_t>(i)].State = 1;
  struct Case {
    int32_t kind;
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Only the raw materials of the third container (not the tin, whose
      // kind puts it in the fourth), a material without a free piece too.
      {21,
       "",
       {"Ore" + Blanks(15) + "   X2", "Herb" + Blanks(14) + "   X1", "Lead" + Blanks(14) + "   X0"}},
      // The carried crystals in the order of the fourth container.
      {27, "7", {"Blue" + Blanks(14) + "   X2", "Red" + Blanks(15) + "   X1"}},
      {28, "7", {"Blue" + Blanks(14) + "   X2", "Red" + Blanks(15) + "   X1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    NpcTalkView().FreeTextWindow();
    ShowChoiceList(0, c.kind, c.text);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(Form().Lines(), c.lines);
    EXPECT_EQ(Form().Left, 280);
    EXPECT_EQ(Form().BackPictureName(), "child02");
  }
  // A hammer's slot that is not a number opens nothing.
  NpcTalkView().FreeTextWindow();
  // The text of this kind is the hammer's slot and has to be a number, so the carried crystals
  // alone do not open the list.
  ShowChoiceList(0, 27, "x");
  EXPECT_EQ(NpcTalkView().TextWindow(), nullptr);
}

// The first list offers carried crystals and sends just the chosen one: 44083 is 0xAC33, so 33 AC.
// The clear crystal is in the item table but not carried, so the blue one is row 1.
TEST_F(ChoiceListsTest, CrystalListsSendTheChosenCrystals) {
  AddItems({{44076, "Clear", 34}, {44083, "Blue", 34}});
  ASSERT_TRUE(role.StoreListedItem(44083, 0, 0));
  ShowChoiceList(0, 27, "3");
  Form().OnSelect()(1);
  EXPECT_EQ(question.Prompt, "确定选择「Blue」？");
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 7D 33 AC"});
  // The fusion's second list: every crystal; the context is the source
  // crystal's digits followed by the hammer's slot.
  sent.clear();
  NpcTalkView().FreeTextWindow();
  // The first five digits are the source crystal 44076 and the last is the slot, 7. The request
  // holds the source and then the target, 2C AC and 33 AC, without the slot.
  ShowChoiceList(0, 29, "440767");
  // Eleven rows although the role carries one crystal, which shows that this list does not depend
  // on the containers.
  ASSERT_EQ(Form().Lines().size(), 11u);
  EXPECT_EQ(Form().Title(), "请选择要敲打的水晶");
  Form().OnSelect()(8);
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 7E 2C AC 33 AC"});
}

// The rows follow the order of CardValues, each beside its own maximum: the first value reads
// 1/800 and the last has reached 250/250. There is a hover handler and no select handler, so a row
// explains itself but a press does nothing.
TEST_F(ChoiceListsTest, TrueMartialEffectsShowTheRolesValuesAndExplainTheHoveredRow) {
  role.CardValues = {1, 2, 3, 4, 5, 6, 250};
  ShowChoiceList(0, 45, "");
  EXPECT_EQ(Form().Title(), "真武系统");
  EXPECT_EQ(Form().Header(), "真武效果            现有值/最大值");
  ASSERT_EQ(Form().Lines().size(), 7u);
  EXPECT_EQ(Form().Lines()[0], "    破甲霹雳式" + Blanks(10) + "1/800");
  EXPECT_EQ(Form().Lines()[6], "    傲天属性诀" + Blanks(10) + "250/250");
  EXPECT_TRUE(static_cast<bool>(Form().OnHover()));
  EXPECT_FALSE(static_cast<bool>(Form().OnSelect()));
}

// The board is the letter s and 18 cells of four bytes: a 1, the prize's id low byte first, and
// another 1. That makes 1 + 18 * 4 = 73 bytes.
TEST_F(ChoiceListsTest, TheTreasureBoxBoardDealsEighteenCellsOfTheTenPrizes) {
  const std::array<uint16_t, 10> prizes = {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
  // The seeds include both ends of the 32-bit range, and the layout has to hold for each of them.
  for (uint32_t seed : {0u, 1u, 77u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    platform::DelphiRandom random(seed);
    const std::string text = choice_lists::TreasureBoxBoardText(random);
    ASSERT_EQ(text.size(), 73u);
    EXPECT_EQ(text[0], 's');
    std::array<int, 10> seen{};
    for (size_t cell = 0; cell < 18; ++cell) {
      const size_t at = 1 + cell * 4;
      EXPECT_EQ(text[at], 1);
      EXPECT_EQ(text[at + 3], 1);
      // The bytes are made unsigned before they are joined, because a char above 127 may be
      // negative and would spoil the id.
      const auto id = static_cast<uint16_t>(static_cast<uint8_t>(text[at + 1]) | static_cast<uint8_t>(text[at + 2]) << 8);
      const auto* p = std::find(prizes.begin(), prizes.end(), id);
      ASSERT_NE(p, prizes.end()) << id;
      ++seen[static_cast<size_t>(p - prizes.begin())];
    }
    // Every prize appears at least once, so ten cells are settled and the other eight hold
    // repeats.
    for (int n : seen) EXPECT_GE(n, 1);
  }
  // The list kind shows no window: it hands the board to the event handler.
  std::vector<std::string> dealt;
  // The handler is replaced for this test only and restored at its end. It writes to dealt by
  // reference, so dealt is declared before it and outlives it.
  test_support::ScopedGlobal deal(choice_lists::DealEventMessage,
                                  [&dealt](const std::string& text) { dealt.push_back(text); });
  ShowChoiceList(0, 44, "");
  EXPECT_EQ(NpcTalkView().TextWindow(), nullptr);
  ASSERT_EQ(dealt.size(), 1u);
  EXPECT_EQ(dealt[0].size(), 73u);
}

}  // namespace choice_lists_test
