// The right press on the storing lists' rows: the amount asked, checked
// against the row's count, the store question and the fee money, and the
// request of each list with the row's item key.
#include "features/lists/store_lists.h"
#include "features/npctalk/npctalk_module.h"

#include "features/skills/pelk_highlevelskill.h"
#include "list_answers_fixture.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"

namespace store_lists_test {

using list_answers_test::ListAnswersTest;

class StoreListsTest : public ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    SkillsView().SetHighLevelSkill(&skills);
    // An empty entry first (the lists show none), then 5 ore of word 2 and
    // a helmet of storage class 9.
    skills.PutList = {{1001, 0, 0}, {34001, 2, 5}, {13001, 0, 1}};
    skills.PutNames = {"金创药", "铁矿", "铁盔"};
    skills.OtherList = skills.PutList;
    skills.OtherOwnerId = 77;
    gamedata::ItemRecords[gamedata::ItemIdIndex[13001]].SetU8(176, 9);
  }
  void TearDown() override {
    gamedata::ItemRecords[gamedata::ItemIdIndex[13001]].SetU8(176, 0);
    ListAnswersTest::TearDown();
  }
  // The list with its two rows, the right press wired as the list's opener does.
  void Open(bool listA) {
    ResetAnswers();
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    f.SetBounds(280, 85, 324, 382);
    f.SetTitle(listA ? "请选择欲存放物品" : "请选择欲提领物品");
    f.AddLine("铁矿 x 5");
    f.AddLine("铁盔 x 1");
    f.SetCloseOnClick(false);
    f.SetOnClick([&f, listA](int32_t row) { listA ? StoreListAskAmountA(f, row) : StoreListAskAmountB(f, row); });
    f.ShowMode(TDrel_Form::kChoiceList);
  }

  TPelk_HighLevelSkill skills;
};

TEST_F(StoreListsTest, AStoreIsAskedCheckedAndSent) {
  struct Case {
    const char* what;
    bool listA;
    int32_t row;
    bool typedOk;
    int32_t typed;
    uint8_t yes;
    uint32_t money;
    std::string note;
    std::vector<std::string> sent;
    bool highlight;  // the list's highlight at the end
  };
  const Case cases[] = {
      {"list A", true, 1, true, 3, 1, 10000, "", {"9E 29 D1 84 02 00 03 00"}, true},
      {"list B", false, 1, true, 5, 1, 10000, "", {"9E 2E 4D 00 00 00 D1 84 02 00 05 00"}, true},
      {"short of the fee", true, 1, true, 3, 1, 9999, "金钱不够 交易失败", {}, true},
      {"no to the question", true, 1, true, 3, 0, 10000, "", {}, true},
      {"more than the row holds", true, 1, true, 6, 1, 10000, "您没有那么多 铁矿 请重新输入", {}, true},
      {"an amount of 0", true, 1, true, 0, 1, 10000, "", {}, true},
      {"a cancel on list A", true, 1, false, 3, 1, 10000, "", {}, false},
      {"a cancel on list B", false, 1, false, 3, 1, 10000, "", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.listA);
    role.FMoney = c.money;
    RightClick(c.row);
    EXPECT_EQ(WindowOpened(), "ask:您将存入铁矿  请输入数量 1..5");
    EXPECT_FALSE(NpcTalkView().TextWindow()->HoverHighlight());
    Type(c.typedOk, c.typed);
    if (yesno.IntAnswer) {
      EXPECT_EQ(yesno.Prompt, "铁矿请问您愿意储存吗");
      Answer(c.yes);
    }
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(NpcTalkView().TextWindow()->HoverHighlight(), c.highlight);
  }
}

TEST_F(StoreListsTest, StorageClassesNineAndTwelveStayOutOfListA) {
  struct Case {
    bool listA;
    uint8_t storageClass;
    std::string note, opened;
  };
  const Case cases[] = {
      {true, 9, "此物品不能放入物流中心", "list:请选择欲存放物品"},
      {true, 12, "此物品不能放入物流中心", "list:请选择欲存放物品"},
      {true, 8, "", "ask:您将存入铁盔  请输入数量 1..1"},
      {false, 9, "", "ask:您将存入铁盔  请输入数量 1..1"},  // list B has no such test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.storageClass) + (c.listA ? " on list A" : " on list B"));
    Open(c.listA);
    gamedata::ItemRecords[gamedata::ItemIdIndex[13001]].SetU8(176, c.storageClass);
    RightClick(2);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(WindowOpened(), c.opened);
  }
}

}  // namespace store_lists_test
