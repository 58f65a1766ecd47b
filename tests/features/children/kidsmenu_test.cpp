// The children menu: which commands a busy or travelling child allows, what
// each command opens or sends, the rename and the pick of the spouse.
#include "base/game_events.h"
#include "features/children/children_fixture.h"
#include "features/children/children_module.h"
#include "features/children/drel_kidsmenu.h"
#include "gamedata/dirty_word.h"
#include "shell/qm_stagectrl.h"
#include "support/views/children_view.h"
#include "world/qm_manmanager.h"

namespace kidsmenu_test {

using children_test::ChildrenTest;

class KidsMenuTest : public ChildrenTest {
 protected:
  void SetUp() override {
    ChildrenTest::SetUp();
    child.Id = 30001234;
    children.OwnChild = &child;
  }
  void TearDown() override {
    if (ChildrenView().ChildrenMenu()) ChildrenView().ChildrenMenu()->CloseClick();
    ChildrenTest::TearDown();
  }
  TDrel_KidsMenu& OpenMenu() {
    EXPECT_TRUE(TDrel_KidsMenu::Open());
    return *ChildrenView().ChildrenMenu();
  }
  TDrel_ChildMan child;
};

// The game ends with the menu open: the menu goes with it, so that the
// next game's child opens a menu of its own.
TEST_F(KidsMenuTest, AMenuLeftOpenGoesWithTheGame) {
  ChildrenModule::Get();
  OpenMenu();
  GameEvent<GameLeaving>::Raise({});
  EXPECT_EQ(ChildrenView().ChildrenMenu(), nullptr);
  EXPECT_TRUE(TDrel_KidsMenu::Open());
}

TEST_F(KidsMenuTest, CommandsByTheChildsState) {
  ChildrenView childrenView;
  struct Case {
    const char* name;
    int32_t command;
    uint8_t state;
    int32_t cart;
    uint16_t map;
    const char* note;   // the refusal, or null
    uint8_t mode;       // the care window page opened, 0 none
    const char* sent;   // the request sent, or null
  } cases[] = {
      {"condition", 1, 0, 0, 500, nullptr, 1, nullptr},
      {"equip", 2, 0, 0, 500, nullptr, 3, nullptr},
      {"equip while busy", 2, 3, 0, 500, "目前状态，无法使用此指令", 0, nullptr},
      {"skills while working a skill", 7, 7, 0, 1802, "请先停止小孩做技能状态", 0, nullptr},
      {"skill list", 7, 0, 0, 500, nullptr, 0, "A4 0D"},
      {"equip on scene 1802", 2, 0, 0, 1802, nullptr, 3, nullptr},
      {"sell on scene 1802", 3, 0, 0, 1802, "目前状态，无法使用此指令", 0, nullptr},
      {"store in a cart", 5, 0, 7, 500, "目前状态，无法使用此指令", 0, nullptr},
      {"store", 5, 2, 0, 500, nullptr, 5, nullptr},  // storing does not need a free child
      {"take out", 11, 0, 0, 500, nullptr, 6, nullptr},
      {"kept resources", 10, 0, 0, 500, nullptr, 7, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    child.State = c.state;
    child.CartId = c.cart;
    OwnMan()->MapNo = c.map;
    const size_t notes = Notes().size();
    OpenMenu().RunCommand(c.command);
    EXPECT_EQ(childrenView.ChildrenMenu(), nullptr);
    if (c.note) {
      EXPECT_EQ(LastNote(), c.note);
    } else {
      EXPECT_EQ(Notes().size(), notes);
    }
    EXPECT_EQ(childrenView.CareWindow() ? childrenView.CareWindow()->Mode : 0, c.mode);
    EXPECT_EQ(SentHex(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    if (childrenView.CareWindow()) childrenView.CareWindow()->CloseClick();
    Tick();
  }
}

TEST_F(KidsMenuTest, ClickingTheButtons) {
  TDrel_KidsMenu& menu = OpenMenu();
  EXPECT_EQ(menu.Labels.size(), 12u);
  EXPECT_EQ(menu.Labels[11], "更换保姆");
  EXPECT_EQ(menu.CommandAt(280 + 45, 65 + 80), 1);
  EXPECT_EQ(menu.CommandAt(280 + 268, 65 + 122 + 250), 12);
  EXPECT_EQ(menu.CommandAt(280 + 150, 65 + 100), 0);
  // A working child: the menu opens with its warning; a second one does not.
  menu.CloseClick();
  Tick();
  child.State = 7;
  EXPECT_TRUE(TDrel_KidsMenu::Open());
  EXPECT_EQ(LastNote(), "请先停止小孩做技能状态");
  EXPECT_FALSE(TDrel_KidsMenu::Open());
}

// A name goes out only when it passes the whole test of a typed name: the
// reserved name, a character the role names refuse and a banned word are
// refused like a space.
TEST_F(KidsMenuTest, Rename) {
  std::unique_ptr<gamedata::NJL_DirtyWord> kept = std::move(gamedata::BannedWordList);
  gamedata::BannedWordList = std::make_unique<gamedata::NJL_DirtyWord>();
  gamedata::BannedWordList->Add("bad");
  // The stage controller's banned-word test (a server group of class 0).
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  struct Case {
    const char* name;
    bool confirmed;
    std::string text;
    std::vector<std::string> sent;
    const char* note;
  } cases[] = {
      {"a good name", true, "Bao", {"A4 0C 42 61 6F"}, nullptr},
      {"empty", true, "", {}, nullptr},
      {"cancelled", false, "Bao", {}, nullptr},
      {"a space", true, "B o", {}, "请输入适当的文字"},
      {"the reserved name", true, "系统", {}, "请输入适当的文字"},
      {"a refused character", true, "B#o", {}, "请输入适当的文字"},
      {"a banned word", true, "Xbadx", {}, "请输入适当的文字"},
      {"a name in double-byte characters", true, "小明", {"A4 0C D0 A1 C3 F7"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    const size_t notes = Notes().size();
    TDrel_KidsMenu& menu = OpenMenu();
    menu.RunCommand(6);
    EXPECT_FALSE(menu.Visible);
    EXPECT_EQ(question.Prompt, "请输入小孩的名字");
    question.Text = c.text;
    question.Answer(c.confirmed);
    EXPECT_EQ(ChildrenView().ChildrenMenu(), nullptr);
    EXPECT_EQ(SentHex(), c.sent);
    if (c.note) {
      EXPECT_EQ(LastNote(), c.note);
    } else {
      EXPECT_EQ(Notes().size(), notes);
    }
    Tick();
  }
  gamedata::BannedWordList = std::move(kept);
}

TEST_F(KidsMenuTest, TheNannyMustBeTheSpouseNearby) {
  role.FSpouse = 501;
  struct Case {
    const char* name;
    int32_t id, dx;
    const char* note;
  } cases[] = {
      {"spouse at 150", 501, 150, nullptr},
      {"spouse at 151", 501, 151, "距离太远"},
      {"someone else", 777, 10, "对方不是你的配偶"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    Tqm_Man* other = men.Items(men.AddMan(c.id));
    other->X = OwnMan()->X + c.dx;
    other->Y = OwnMan()->Y;
    OpenMenu().RunCommand(12);
    EXPECT_EQ(ChildrenView().ChildrenMenu(), nullptr);
    handler.Hover = other;
    TDrel_KidsMenu::PickNanny();
    if (c.note) {
      EXPECT_EQ(LastNote(), c.note);
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(SentHex(), std::vector<std::string>{"A4 16 F5 01 00 00"});
    }
    handler.Hover = nullptr;
    Tick();
  }
}

}  // namespace kidsmenu_test
