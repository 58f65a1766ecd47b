// The medicine chest's menu and contents in the shared list window: the
// rows the chest gives, what a press or an amount takes and sends, and how
// the list keeps the expected remainder.
#include "features/items/drel_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "features/lists/list_pages.h"
#include "list_answers_fixture.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"

namespace chest_pages_test {

using list_answers_test::ListAnswersTest;

class ChestPagesTest : public ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
  }
  void TearDown() override {
    ItemsView().FreeItemWindow();
    ListAnswersTest::TearDown();
  }
  // The chest holds 3 medicines (1001), 1 feed (40788) and an item the
  // table does not know (999), kept out of order.
  void FillChest() {
    role.ChestClear();
    role.FChest[4] = {40788, 1};
    role.FChest[9] = {1001, 3};
    role.FChest[20] = {999, 2};
  }
  static std::string Row(const std::string& name, const std::string& rest) {
    return name + std::string(12 - name.size(), ' ') + rest;
  }
};

TEST_F(ChestPagesTest, TheMenuStoresOrShowsTheChestsRowsInItemOrder) {
  role.ChestClear();
  ShowReceivedList(255, 102, "");
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "使用药箱");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"1.存放药材", "2.提领药材"}));
  Choose(2);
  EXPECT_EQ(LastNote(), "药箱是空的");
  EXPECT_EQ(WindowOpened(), "");
  Choose(1);
  ASSERT_NE(ItemsView().ItemWindow(), nullptr);
  EXPECT_EQ(ItemsView().ItemWindow()->Mode, 3);
  FillChest();
  ShowReceivedList(255, 102, "");
  Choose(2);
  EXPECT_EQ(WindowOpened(), "list:按右键可输入数量");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
            (std::vector<std::string>{Row("", "x 2"), Row("金创药", "x 3"), Row("饲料", "x 1")}));
  EXPECT_EQ(NpcTalkView().TextWindow()->RowValues(), (std::vector<int32_t>{999, 1001, 40788}));
}

TEST_F(ChestPagesTest, TakingShowsWhatStaysAndSendsTheAmount) {
  struct Case {
    const char* what;
    bool typed;  // the amount prompt, else one piece
    int32_t row;
    bool ok;
    int32_t number;
    std::vector<std::string> lines;
    std::vector<std::string> sent;
  };
  const std::string unknown = Row("", "x 2"), medicine = Row("金创药", "x 3"), feed = Row("饲料", "x 1");
  const Case cases[] = {
      {"one piece", false, 2, true, 0, {unknown, Row("金创药", "x 2"), feed}, {"98 99 E9 03 01 00"}},
      {"the last piece takes the row", false, 3, true, 0, {unknown, medicine}, {"98 99 54 9F 01 00"}},
      {"an unknown item is taken too", false, 1, true, 0, {Row("", "x 1"), medicine, feed}, {"98 99 E7 03 01 00"}},
      {"an amount", true, 2, true, 2, {unknown, Row("金创药", "X1"), feed}, {"98 99 E9 03 02 00"}},
      {"more than the chest holds takes all", true, 2, true, 9, {unknown, feed}, {"98 99 E9 03 03 00"}},
      {"zero", true, 2, true, 0, {unknown, medicine, feed}, {}},
      {"cancelled", true, 2, false, -1, {unknown, medicine, feed}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    sent.clear();
    FillChest();
    ShowReceivedList(255, 103, "");
    if (c.typed) {
      RightClick(c.row);
      EXPECT_EQ(WindowOpened(), "ask:请输入要提领「金创药」的数量(1..3)");
      EXPECT_FALSE(NpcTalkView().TextWindow()->HoverHighlight());
      Type(c.ok, c.number);
      EXPECT_TRUE(NpcTalkView().TextWindow()->HoverHighlight());
    } else {
      Choose(c.row);
    }
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), c.lines);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());  // the list stays open for the next choice
  }
  // An item the table does not know is not asked for.
  ResetAnswers();
  FillChest();
  ShowReceivedList(255, 103, "");
  RightClick(1);
  EXPECT_EQ(WindowOpened(), "list:按右键可输入数量");
}

// The mouse on a row describes its item; an item the table does not know
// has no description.
TEST_F(ChestPagesTest, ARowUnderTheMouseDescribesItsItem) {
  Tqm_ItemInfoForm& info = ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  FillChest();
  ShowReceivedList(255, 103, "");
  TDrel_Form& f = *NpcTalkView().TextWindow();
  const auto rest = [&](int32_t line) {
    const TRect r = f.DrawnRowRect(line);
    handler.SetMousePos(r.Left + 4, (r.Top + r.Bottom) / 2);
    f.Draw(handler);
  };
  rest(0);  // 999
  EXPECT_EQ(handler.Popup, nullptr);
  for (const auto& [line, item] : {std::pair<int32_t, uint16_t>{1, 1001}, {2, 40788}}) {
    SCOPED_TRACE(item);
    rest(line);
    EXPECT_EQ(handler.Popup, &info);
    EXPECT_EQ(info.ItemId, item);
  }
}

TEST_F(ChestPagesTest, TakingTheLastRowKeepsTheScrollInsideTheList) {
  role.ChestClear();
  for (uint16_t i = 0; i < 30; ++i) role.FChest[i] = {static_cast<uint16_t>(2000 + i), 1};
  ShowReceivedList(255, 103, "");
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 30u);
  NpcTalkView().TextWindow()->ScrollBar()->Position = 3;
  Choose(30);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 29u);
  EXPECT_EQ(NpcTalkView().TextWindow()->ScrollBar()->Position, 2);
}

}  // namespace chest_pages_test
