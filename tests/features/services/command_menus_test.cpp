// The porter's storage menu (from the porter command) and the menu of a
// player who authorised the own player: what each row checks, keeps, sends
// and opens.
#include "features/lists/command_menus.h"
#include "features/npctalk/npctalk_module.h"

#include "features/bank/pelk_storagewindows.h"
#include "features/skills/pelk_highlevelskill.h"
#include "list_answers_fixture.h"
#include "support/views/bank_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"

namespace command_menus_test {

using list_answers_test::ListAnswersTest;

// Opens each menu through the code under test, picks rows as a player would, and compares the
// notes, packets and windows that follow. The fixture hands its own skills object to the skills
// view, so each test sets up what the menus read and the first one also reads back what they
// store. Each case resets the recorded answers first, so no case sees the packets or window of the
// one before.
class CommandMenusTest : public ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    SkillsView().SetHighLevelSkill(&skills);
  }
  void TearDown() override {
    // The storage window belongs to the bank side and stays open after a successful choice, so it
    // is freed here before the base fixture is torn down.
    BankView().FreePelkSaveStuffForm();
    ListAnswersTest::TearDown();
  }

  TPelk_HighLevelSkill skills;
};

TEST_F(CommandMenusTest, ThePortersMenuKeepsTheDestinationAndOpensThePortersChoice) {
  struct Case {
    const char* what;
    bool strongBox;
    int32_t row;
    std::string note;
    uint8_t destination;
    bool opened;
  };
  // Row 2 is refused only while StrongBoxOwned is 0: the note appears, PorterKind stays 0 and no
  // window opens.
  const Case cases[] = {
      {"the bank", false, 1, "", 1, true},
      {"the strong box without one", false, 2, "你没有保险箱", 0, false},
      {"the strong box", true, 2, "", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    BankView().FreePelkSaveStuffForm();
    // The bank case leaves 1 here; without the reset the refused case could not show that its row
    // stores nothing.
    skills.PorterKind = 0;
    skills.PorterKind = 0;
    skills.StrongBoxOwned = c.strongBox ? 1 : 0;
    Run(2024);  // the porter command: asks the server, then the menu
    EXPECT_EQ(SentHex(), (std::vector<std::string>{"9E 25"}));
    ASSERT_EQ(WindowOpened(), "list:请选择要存放的方式");
    Choose(c.row);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(skills.PorterKind, c.destination);
    ASSERT_EQ(BankView().PelkSaveStuffForm() != nullptr, c.opened);
    if (c.opened) {
      EXPECT_TRUE(BankView().PelkSaveStuffForm()->Visible);
      EXPECT_EQ(BankView().PelkSaveStuffForm()->Mode, 1);
      EXPECT_TRUE(BankView().PelkSaveStuffForm()->PorterChoice());
    }
  }
}

TEST_F(CommandMenusTest, TheAuthorisersMenuSendsTheKeptPlayersName) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    int32_t listRow, menuRow;
    std::vector<std::string> sent;
  };
  // The first pick selects the name, the second the action: list row 2 is "Bo", so taking goods
  // sends 9E 2D and then 42 6F. A row beyond the names or an empty name still opens the menu, but
  // sends nothing.
  const Case cases[] = {
      {"take the goods", {"Lin", "Bo"}, 2, 1, {"9E 2D 42 6F"}},
      {"delete the authorisation", {"Lin", "Bo"}, 1, 2, {"9E 49 4C 69 6E"}},
      {"a row beyond the names", {"Lin"}, 2, 1, {}},
      {"a free place", {""}, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    skills.GrantorNames = c.names;
    TDrel_Form& list = NpcTalkModule::Get().TextWindow();
    list.SetBounds(280, 140, 326, 295);
    list.SetTitle("玩家名单");
    for (const std::string& name : c.names) list.AddLine(name);
    list.SetOnSelect([&list](int32_t row) { ShowAuthoriserMenu(list, row); });
    list.ShowMode(TDrel_Form::kChoiceList);
    Choose(c.listRow);
    ASSERT_EQ(WindowOpened(), "list:请选择");
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"领取物品", "删除授权人"}));
    // The picked row, counted from 1, is kept in UserCount; the second menu needs it to find the
    // name.
    EXPECT_EQ(NpcTalkView().TextWindow()->UserCount(), c.listRow);
    Choose(c.menuRow);
    EXPECT_EQ(SentHex(), c.sent);
  }
}

}  // namespace command_menus_test
