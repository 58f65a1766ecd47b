// The children's menus of the shared list window: what each row checks of
// the role, the child and the group, what it sends, writes or opens, and
// the answers of the questions the rows ask.
#include <stdexcept>

#include "features/items/qm_iteminfoform.h"
#include "features/lists/list_pages.h"
#include "features/skills/pelk_highlevelskill.h"
#include "list_answers_fixture.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"
#include "world/drel_childmanager.h"
#include "world/role_sex.h"

namespace child_pages_test {

using list_answers_test::ListAnswersTest;

// Each case arranges the role, the group and the child, opens a page with ShowReceivedList(255,
// page, payload), presses a row with Choose and answers what the row asks with Answer or Type. It
// then compares the bytes sent, the last note and the window left open. The pages work on the
// fixture's child manager, child and skill dialog, which carry state from one case to the next
// within a test. Arrange therefore comes before the list is opened, and whatever it does not reset
// is written by the case itself.
constexpr int32_t kSpouse = 31, kStranger = 40;

// Adds to the list fixture what the children's pages read: the child manager, one child, the skill
// dialog and two men who can join the role's group.
class ChildPagesTest : public ListAnswersTest {
 protected:
  // The base fixture goes first because the globals and the people used here belong to it. Both
  // men must be registered before a case runs, since Arrange dereferences what FindMan returns for
  // them.
  void SetUp() override {
    ListAnswersTest::SetUp();
    globals.Set(ChildManager, &children);
    SkillsView().SetHighLevelSkill(&skills);
    men.AddMan(kSpouse);
    men.AddMan(kStranger);
    ResetAnswers();
  }

  // The role as a case wants it: sex (0 man, 1 woman), pregnant or not,
  // money, the group (none, with the spouse, the spouse and one more, a
  // stranger) and the child (none, with its guardian, with another guardian).
  enum class Company { None, Spouse, Crowd, Stranger };
  // Guarded and OtherGuardian both put the child with the role and differ only in the guardian's
  // number.
  enum class Child { None, Guarded, OtherGuardian };
  // Clears the recorded messages and notices along with the answers, so what a case compares comes
  // from its own row. It leaves the child's State, the strong box, the chosen skill and the
  // child's containers as they were; a test that depends on one of these sets it after this call.
  void Arrange(uint8_t sex, bool pregnant, uint32_t money, Company company, Child child) {
    ResetAnswers();
    sent.clear();
    log.Notices.clear();
    role.FSex = sex == 1 ? kRoleFemale : kRoleMale;
    // Zero means not pregnant; the nonzero time only has to differ from it.
    role.PregnantSince = pregnant ? 46000.5 : 0;
    role.FMoney = money;
    role.FSpouse = kSpouse;
    if (company != Company::None) {
      groups.AddGroup(7, "");
      // Crowd passes both this test and the next one, so both men join. Spouse skips the second
      // and Stranger skips the first, which leaves one man beside the role.
      if (company != Company::Stranger) groups.AddMemberToGroup(7, *men.FindMan(kSpouse));
      if (company != Company::Spouse) groups.AddMemberToGroup(7, *men.FindMan(kStranger));
    }
    children.OwnChild = child == Child::None ? nullptr : &kid;
    // Guardian 7 passes the guardian check and 99 fails it. Child::None also gets 99, so the note
    // about a missing child in that case shows that the child's presence is checked before its
    // guardian.
    children.GuardianId = child == Child::Guarded ? 7 : 99;
  }

  // Registered as the global manager in SetUp, so the pages read and change this very object.
  TDrel_ChildManager children;
  // OwnChild points here in the cases with a child along.
  TDrel_ChildMan kid;
  // Its StrongBoxOwned decides whether the third row of page 120 may send.
  TPelk_HighLevelSkill skills;
};

// The delivery cases each spoil one condition and keep the others right, so the note tells which
// check stopped the row. A refused row sends nothing and opens nothing. The nursery and giving the
// child away are open to a man too, while cancelling and the due date need neither money nor a
// group.
TEST_F(ChildPagesTest, MidwifeRowsCheckTheRoleThenSendOrAsk) {
  struct Case {
    const char* what;
    uint8_t sex;
    bool pregnant;
    uint32_t money;
    Company company;
    Child child;
    int32_t row;
    std::vector<std::string> sent;
    std::string note, opened;
  };
  // Exactly the fee: with 500000 the delivery is sent, with 499999 it is refused.
  const uint32_t rich = 500000;
  const Case cases[] = {
      {"a man is delivered of nothing", 0, true, rich, Company::Spouse, Child::None, 1, {}, "别闹了！", ""},
      {"a man cannot cancel", 0, true, rich, Company::Spouse, Child::None, 3, {}, "别闹了！", ""},
      {"a man has no due date", 0, true, rich, Company::Spouse, Child::None, 4, {}, "别闹了！", ""},
      {"not pregnant", 1, false, rich, Company::Spouse, Child::None, 1, {}, "目前没有怀孕", ""},
      {"short of the fee", 1, true, rich - 1, Company::Spouse, Child::None, 1, {}, "生育教养费用不足", ""},
      {"alone", 1, true, rich, Company::None, Child::None, 1, {}, "必须跟老公一起组队陪产", ""},
      {"three in the group", 1, true, rich, Company::Crowd, Child::None, 1, {}, "太多人陪产", ""},
      {"with a stranger", 1, true, rich, Company::Stranger, Child::None, 1, {}, "必须跟老公一起组队陪产", ""},
      {"delivery", 1, true, rich, Company::Spouse, Child::None, 1, {"A4 01"}, "", ""},
      {"the nursery", 0, false, 0, Company::None, Child::None, 2, {}, "", "list:育婴中心"},
      {"cancel asks", 1, true, 0, Company::None, Child::None, 3, {}, "", "yesno:确定取消怀孕状态？"},
      {"due date", 1, true, 0, Company::None, Child::None, 4, {"A4 03"}, "", ""},
      {"no child along", 1, false, 0, Company::None, Child::None, 5, {}, "小孩必须带在身边", ""},
      {"not the guardian", 1, false, 0, Company::None, Child::OtherGuardian, 5, {}, "你不是监护人", ""},
      {"give away asks", 0, false, 0, Company::None, Child::Guarded, 5, {}, "",
       "yesno:把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(c.sex, c.pregnant, c.money, c.company, c.child);
    ShowReceivedList(255, 110, "");
    // The window is dereferenced from here on, so a missing one has to end the test.
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "产婆功能");
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
              (std::vector<std::string>{"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"}));
    Choose(c.row);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(WindowOpened(), c.opened);
  }
}

// Yes on row 3 sends the cancellation at once. Yes on row 5 sends nothing yet and opens a further
// confirmation, so the child is not given away by this answer alone.
TEST_F(ChildPagesTest, TheMidwifesQuestionsActOnlyOnYes) {
  struct Case {
    int32_t row;
    uint8_t answer;
    std::vector<std::string> sent;
    std::string opened;
  };
  const Case cases[] = {
      {3, 1, {"A4 02"}, ""},
      {3, 0, {}, ""},
      {5, 1, {}, "confirm:7"},  // the password confirms the gift
      {5, 0, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " answer " + std::to_string(c.answer));
    // One arrangement serves both rows: the pregnancy lets row 3 ask, and the guarded child lets
    // row 5 ask.
    Arrange(1, true, 0, Company::None, Child::Guarded);
    ShowReceivedList(255, 110, "");
    Choose(c.row);
    Answer(c.answer);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(WindowOpened(), c.opened);
  }
}

// Covers three pages in one table. Page 116 is the nursery, where taking a child back needs none
// along and leaving one needs the opposite. Page 120 sends its row counted from 0, so row 3 ends
// in 02. Page 117 builds its rows from the payload.
TEST_F(ChildPagesTest, NurseryResourceAndTakeBackRows) {
  struct Case {
    const char* what;
    uint8_t page;
    std::string payload;
    Child child;
    bool strongBox;
    int32_t row;
    std::vector<std::string> sent;
    std::string note;
  };
  // Two rows of three fields each: a taken-back flag, a number and a name. The first child has
  // flag 1 and is refused. The second has flag 0 and number 513, which is 0x0201 and goes out low
  // byte first as 01 02.
  const std::string back = std::string("@#@") + "1@#@2@#@阿大@#@0@#@513@#@阿二";
  const Case cases[] = {
      {"visit", 116, "", Child::Guarded, false, 1, {"A4 06"}, ""},
      {"one child at a time", 116, "", Child::Guarded, false, 2, {}, "一次只能带一个"},
      {"take back", 116, "", Child::None, false, 2, {"A4 06"}, ""},
      {"leave the child", 116, "", Child::Guarded, false, 3, {"A4 18"}, ""},
      {"nothing to leave", 116, "", Child::None, false, 3, {}, "小孩必须带在身边"},
      {"on the child", 120, "", Child::None, false, 1, {"A4 1E 00"}, ""},
      {"the bank", 120, "", Child::None, false, 2, {"A4 1E 01"}, ""},
      {"no strong box", 120, "", Child::None, false, 3, {}, "你没有保险箱"},
      {"the strong box", 120, "", Child::None, true, 3, {"A4 1E 02"}, ""},
      {"taken back already", 117, back, Child::None, false, 1, {}, "阿大已被接回"},
      {"take this one", 117, back, Child::None, false, 2, {"A4 07 01 02"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(1, false, 0, Company::None, c.child);
    // Written in each case because Arrange leaves it alone; otherwise the box of an earlier case
    // would still count.
    skills.StrongBoxOwned = c.strongBox ? 1 : 0;
    ShowReceivedList(255, c.page, c.payload);
    Choose(c.row);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
  }
  // Arrange is not called again: the last case left no child along, and row 2 needs that to get
  // past its check.
  ResetAnswers();
  ShowReceivedList(255, 116, "");
  Choose(2);
  EXPECT_EQ(NpcTalkView().TextWindow()->UserValue(), 2);  // the answer's window takes a child back
}

// The skill numbers do not follow the rows: rows 1 to 4 choose 1, 3, 4 and 2. Choosing a skill
// sends nothing by itself, and stopping the work sends its request without choosing a skill.
TEST_F(ChildPagesTest, TheWorkRowsPickASkillForTheChildOrStopItsWork) {
  struct Case {
    int32_t row;
    uint8_t childState;
    uint8_t skill;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {1, 0, 1, {}}, {2, 0, 3, {}}, {3, 0, 4, {}}, {4, 0, 2, {}},
      {2, 4, 0, {}},  // a busy child picks nothing
      {5, 0, 0, {"A4 11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " state " + std::to_string(c.childState));
    Arrange(0, false, 0, Company::None, Child::Guarded);
    kid.State = c.childState;
    // Zero means nothing chosen, so the skill of the previous case cannot pass for this one's.
    children.ChosenSkill = 0;
    ShowReceivedList(255, 112, "");
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "选择技能");
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
              (std::vector<std::string>{"伐木", "采矿", "农夫", "捕鱼", "停止工作"}));
    Choose(c.row);
    EXPECT_EQ(children.ChosenSkill, c.skill);
    EXPECT_EQ(SentHex(), c.sent);
  }
  kid.State = 0;
}

// The first payload has a flag that is no number. The second has 70000, above the 65535 that fits
// the two bytes of the take-back request. Either one throws instead of showing the rows that could
// be read.
TEST_F(ChildPagesTest, ATakeBackListWithABadNumberIsRefusedWhole) {
  for (const std::string& payload : {std::string("@#@x@#@2@#@A"), std::string("@#@0@#@70000@#@A")}) {
    SCOPED_TRACE(payload);
    EXPECT_THROW(ShowReceivedList(255, 117, payload), std::exception);
  }
  ShowReceivedList(255, 117, "@#@0@#@2");  // a row without its text is no row
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_TRUE(NpcTalkView().TextWindow()->Lines().empty());
}

// Amounts from 1 to the role's FMaxForce are sent and kept. 301 and -3 bring the note, while 0 and
// a cancelled prompt end without one; all four keep the old value. The amount travels as four
// bytes, low byte first: 300 is 0x012C and becomes 2C 01 00 00.
TEST_F(ChildPagesTest, TheInnerForceMinimumIsBoundByTheRolesMaximum) {
  struct Case {
    bool ok;
    int32_t number;
    std::vector<std::string> sent;
    std::string note;
    uint32_t kept;
  };
  const Case cases[] = {
      {true, 300, {"A4 15 2C 01 00 00"}, "", 300},
      {true, 1, {"A4 15 01 00 00 00"}, "", 1},
      {true, 301, {}, "数量过多", 5},
      {true, -3, {}, "数量过多", 5},
      {true, 0, {}, "", 5},
      {false, -1, {}, "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Arrange(1, false, 0, Company::None, Child::Guarded);
    role.FMaxForce = 300;
    // No case types 5, so finding it afterwards proves that the minimum was not touched.
    children.InnerThreshold = 5;
    ShowReceivedList(255, 113, "");
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
              (std::vector<std::string>{"设定捡取物品", "设定补气值", "设定补内力值"}));
    Choose(3);
    EXPECT_EQ(WindowOpened(), "ask:设定补内力的最低值");
    Type(c.ok, c.number);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(children.InnerThreshold, c.kept);
  }
  // The last case was cancelled and sent nothing, so an empty list of messages still speaks for
  // the press below.
  ShowReceivedList(255, 113, "");
  Choose(2);  // the breath value has no action
  EXPECT_EQ(WindowOpened(), "");
  EXPECT_TRUE(sent.empty());
}

// The purchase list offers 铁矿 (weight 2) and 金创药 (weight 0).
class ChildPurchaseTest : public ChildPagesTest {
 protected:
  void SetUp() override {
    ChildPagesTest::SetUp();
    // The order here is the order of the rows: row 1 is the ore and row 2 the medicine.
    settings.ChildShopItemIds = {34001, 1001};
  }
  // The list opened for a child with these load items (id, byte) in its
  // containers; row 2 already holds `otherRow` pieces when above 0.
  void Open(std::vector<std::pair<uint16_t, uint8_t>> carried, int32_t otherRow = 0) {
    Arrange(0, false, 0, Company::None, Child::Guarded);
    // Arrange does not empty the containers, so the load items of an earlier case would go on
    // raising the limit.
    children.ClearItems();
    for (size_t i = 0; i < carried.size(); ++i) children.Containers[3][i] = {carried[i].first, 1, carried[i].second, 0};
    ShowReceivedList(255, 111, "");
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    // The other row is filled through the same prompt a player uses, so its quantity passes the
    // same checks.
    if (otherRow > 0) Enter(2, true, otherRow);
    // A note raised while the list was being prepared must not be taken for the tested row's note.
    log.Notices.clear();
  }
  // The press comes first because it opens the prompt that Type answers. With ok false the prompt
  // is cancelled.
  void Enter(int32_t row, bool ok, int32_t n) {
    Choose(row);
    Type(ok, n);
  }
  // The quantity column of a row (bytes 21 to 30).
  std::string Quantity(int32_t row) const {
    return NpcTalkView().TextWindow()->Lines()[static_cast<size_t>(row - 1)].substr(20);
  }
};

TEST_F(ChildPurchaseTest, TheListShowsTheOfferWithNothingToBuy) {
  // The row key's byte is the one a new entry of the item is stored with,
  // not a byte of its description.
  gamedata::ItemDataRec& iron = gamedata::ItemRecords[gamedata::ItemIndexOfId(34001)];
  // The item table is shared by the tests, so the record is saved before its bytes change and
  // comes back when the test ends.
  test_support::ScopedGlobal keptIron(iron);
  iron.SetU8(173, 7);
  iron.SetU8(346, 99);
  Open({{40788, 0}});  // one used place of weight 0
  // The key ends in 7, the value at byte 173; reading byte 346 would have given 99.
  EXPECT_EQ(NpcTalkView().TextWindow()->RowTexts().at(0), "34001@0@7");
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "购买物品");
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 2u);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[0].size(), 30u);
  EXPECT_EQ(Quantity(1), "         0");
  EXPECT_EQ(NpcTalkView().TextWindow()->RowValues(), (std::vector<int32_t>{34001, 1001}));
  // The list has to stay open, since a press only asks for a quantity and several rows can be
  // filled before buying.
  EXPECT_FALSE(NpcTalkView().TextWindow()->CloseOnSelect());
  EXPECT_EQ(NpcTalkView().TextWindow()->UserValue3(), 1);
  Choose(1);
  EXPECT_EQ(WindowOpened(), "ask:请输入购买「铁矿」物品的数量");
  // The highlight is off while the prompt waits and returns once it is answered, even by
  // cancelling, which leaves the quantity at 0.
  EXPECT_FALSE(NpcTalkView().TextWindow()->HoverHighlight());
  Type(false, -1);
  EXPECT_TRUE(NpcTalkView().TextWindow()->HoverHighlight());
  EXPECT_EQ(Quantity(1), "         0");
}

// The mouse on a row describes that row's item, and keeps it while it rests.
TEST_F(ChildPurchaseTest, ARowUnderTheMouseDescribesItsItem) {
  Tqm_ItemInfoForm& info = ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  Open({});
  TDrel_Form& f = *NpcTalkView().TextWindow();
  for (const auto& [row, item] : {std::pair<int32_t, uint16_t>{0, 34001}, {1, 1001}}) {
    SCOPED_TRACE(item);
    // Drawn rows count from 0, unlike the rows given to Choose.
    const TRect r = f.DrawnRowRect(row);
    handler.SetMousePos(r.Left + 4, (r.Top + r.Bottom) / 2);
    f.Draw(handler);
    EXPECT_EQ(handler.Popup, &info);
    EXPECT_EQ(info.ItemId, item);
    // A second draw with the mouse unmoved must not drop the description.
    f.Draw(handler);
    EXPECT_EQ(handler.Popup, &info);
  }
}

// A quantity above the child's limit brings one note; a quantity within it that lacks places or
// carrying weight brings the other. Zero is accepted and a negative number counts as too many. A
// refused quantity leaves the row at 0.
TEST_F(ChildPurchaseTest, AQuantityIsCheckedAgainstTheChildsLimitLoadAndRoom) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint16_t, uint8_t>> carried;
    int32_t otherRow;  // pieces already wanted on row 2 (weight 0)
    int32_t row, n;
    std::string note, quantity;
  };
  // Without a load item the limit is 50. With 58413 of byte 200 it is 300, but that item takes a
  // place itself, so 299 fits and 300 does not. Ore weighs 2: 25 pieces make 50 and fit, 26 make
  // 52 and do not. Beside 30 weightless pieces, 20 ore fill the 50 places; 21 weigh only 42 but
  // need a 51st place.
  const Case cases[] = {
      {"nothing", {}, 0, 2, 0, "", "         0"},
      {"fifty without a load item", {}, 0, 2, 50, "", "        50"},
      {"fifty-one without a load item", {}, 0, 2, 51, "数量过多", "         0"},
      {"a negative number", {}, 0, 2, -2, "数量过多", "         0"},
      {"58413 of byte 200 carries 300", {{58413, 200}}, 0, 2, 299, "", "       299"},
      {"and counts as a used place", {{58413, 200}}, 0, 2, 300, "空间或负重不足", "         0"},
      {"58413 of another byte", {{58413, 0}}, 0, 2, 51, "数量过多", "         0"},
      {"58415 of byte 200 carries 200", {{58415, 200}}, 0, 2, 201, "数量过多", "         0"},
      {"the weight of 25 ore", {}, 0, 1, 25, "", "        25"},
      {"the weight of 26 ore", {}, 0, 1, 26, "空间或负重不足", "         0"},
      {"room left beside another row", {}, 30, 1, 20, "", "        20"},
      {"no room beside another row", {}, 30, 1, 21, "空间或负重不足", "         0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.carried, c.otherRow);
    Enter(c.row, true, c.n);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(Quantity(c.row), c.quantity);
    EXPECT_TRUE(NpcTalkView().TextWindow()->HoverHighlight());
  }
}

// The request holds the map, the number of rows and, for each wanted row, the item and its
// quantity, with two-byte numbers low byte first. 58 1B is 7000, and D1 84 03 00 is three of item
// 34001. A row at 0 is left out, and with no row wanted nothing is sent, though the window still
// closes.
TEST_F(ChildPurchaseTest, BuySendsTheWantedRowsAndClearEmptiesThem) {
  struct Case {
    const char* what;
    uint16_t homeMap;
    int32_t first, second;
    std::vector<std::string> sent;
    uint16_t route;  // the first route line of the town's market trip
  };
  const Case cases[] = {
      {"nothing wanted", 9804, 0, 0, {}, 0},
      {"two rows, map 9804 goes as 7000", 9804, 3, 4, {"A4 0E 58 1B 02 D1 84 03 00 E9 03 04 00"}, 731},
      {"one row, the town map set first", 0, 0, 5, {"A4 0E A0 0F 01 E9 03 05 00"}, 421},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({});
    children.ChildHomeMap = c.homeMap;
    // Cleared so that a route of 0 shows that no trip was planned in this case.
    children.RouteKeys = {};
    if (c.first) Enter(1, true, c.first);
    if (c.second) Enter(2, true, c.second);
    sent.clear();
    NpcTalkView().TextWindow()->ExtraButton1()->OnMouseDown();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_FALSE(NpcTalkView().TextWindow()->Shown());
    EXPECT_EQ(children.RouteKeys[0], c.route);
    // Map 9804 is replaced only in the message and stays in ChildHomeMap, while an unset map is
    // really written as 4000.
    EXPECT_EQ(children.ChildHomeMap, c.homeMap ? c.homeMap : 4000);
  }
  // Clearing, unlike buying, leaves the list open with both rows back at 0.
  Open({});
  Enter(1, true, 3);
  Enter(2, true, 4);
  NpcTalkView().TextWindow()->ExtraButton2()->OnMouseDown();
  EXPECT_EQ(Quantity(1), "         0");
  EXPECT_EQ(Quantity(2), "         0");
  EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());
}

// States 0 and 7 let the child take up work, states 1 and 6 do not, and stopping works in state 3
// as well. An accepted row turns the cursor to 64 and installs a pick handler for the spot; a
// refused or stopping row does neither.
TEST_F(ChildPagesTest, WorkRowsPickASpotUnlessTheChildIsBusy) {
  struct Case {
    const char* what;
    uint8_t state;
    int32_t row;
    uint8_t skill;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"logging", 0, 1, 1, {}},        {"mining", 0, 2, 3, {}},         {"farming", 0, 3, 4, {}},
      {"fishing", 7, 4, 2, {}},        {"a busy child (1)", 1, 1, 0, {}}, {"a busy child (6)", 6, 4, 0, {}},
      {"stop, also when busy", 3, 5, 0, {"A4 11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(0, false, 0, Company::None, Child::Guarded);
    kid.State = c.state;
    children.ChosenSkill = 0;
    ShowReceivedList(255, 112, "");
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
              (std::vector<std::string>{"伐木", "采矿", "农夫", "捕鱼", "停止工作"}));
    Choose(c.row);
    EXPECT_EQ(children.ChosenSkill, c.skill);
    EXPECT_EQ(cursor.CurrentCursor, c.skill ? 64 : 0);
    EXPECT_EQ(static_cast<bool>(cursor.PickHandler), c.skill != 0);
    EXPECT_EQ(SentHex(), c.sent);
  }
}

}  // namespace child_pages_test
