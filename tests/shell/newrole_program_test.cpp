// The real program, headless, against the loopback game server on the
// role-creation path: the login with the role-creation account leads into
// the role-choice stage; the player picks a start place, types a name and a
// nickname, asks for new base values, spends the pool, picks a figure and a
// birthday with the mouse and the keyboard; the name check; the role record
// as the server receives it; and the enter-game message.
#include <time.h>

#include "gamedata/gb_big5.h"
#include "graphics/qm_editor.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_comm.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_datepop.h"
#include "ui/qm_monthpop.h"
#include "ui/qm_newroleform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class NewRoleProgramTest : public ProgramLoopbackTest {
 protected:
  // One frame with the server's turn.
  void Frame() {
    program->RunTicks(1);
    server.Poll();
  }
  // A left click at a screen point: the mouse moves there (the next frame
  // finds the widget under it), then the button goes down and up.
  void Click(int x, int y) {
    program->Input().InjectMouseMove(x, y);
    Frame();
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
    Frame();
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, x, y);
    Frame();
  }
  // The centre of a child widget of the role-creation window, on the screen.
  static void Centre(const Tqm_GrBasic* w, int& x, int& y) {
    const TRect r = w->ScreenRect();
    x = (r.Left + r.Right) / 2;
    y = (r.Top + r.Bottom) / 2;
  }
  void ClickWidget(const Tqm_GrBasic* w) {
    int x = 0, y = 0;
    Centre(w, x, y);
    Click(x, y);
  }
  // Typed text reaches the platform's input as UTF-8.
  void Type(const char8_t* utf8) {
    program->Input().InjectText(reinterpret_cast<const char*>(utf8));
    Frame();
  }
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    program->Input().InjectKey(key, false);
    Frame();
  }
  std::vector<int> ServerCodes() const {
    std::vector<int> codes;
    for (const auto& m : server.Received) codes.push_back(m.code);
    return codes;
  }

};

TEST_F(NewRoleProgramTest, CreatesARoleByInputAndTheServerReceivesItsRecord) {
  server.ServeLogin({});
  server.TakenNames = {"Hero"};
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  st->GatewayHost = GatewayAddress;
  st->GatewayPort = GatewayPortNumber;
  st->Login(std::string(loopback::LoopbackServer::kNewRoleAccount), "secret");
  ASSERT_TRUE(RunUntil([&] { return qm_NewRoleForm && qm_NewRoleForm->BaseAttr[0] == 5; }));
  ASSERT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageRoles);
  Tqm_NewRoleForm& f = *qm_NewRoleForm;
  EXPECT_EQ(f.CurAttr, (std::array<int32_t, 7>{5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(f.PoolLeft, 12);  // the server's mode 1

  // The start place: the third circle of the map.
  Click(742, 87);
  EXPECT_EQ(f.ChoosingPlace, 0);
  EXPECT_EQ(f.StartPlace, 2802);

  // New base values, then the pool spent; one point taken back and put elsewhere.
  ClickWidget(f.RerollButton);
  ASSERT_TRUE(RunUntil([&] { return f.BaseAttr[0] == 9; }));
  EXPECT_EQ(server.Rerolls, 1);
  const int plus[] = {0, 0, 0, 1, 1, 2, 2, 3, 4, 6, 6, 6};
  for (int i : plus) ClickWidget(f.PlusButtons[static_cast<size_t>(i)]);
  EXPECT_EQ(f.PoolLeft, 0);
  ClickWidget(f.MinusButtons[6]);
  ClickWidget(f.PlusButtons[5]);
  EXPECT_EQ(f.CurAttr, (std::array<int32_t, 7>{12, 10, 9, 7, 6, 5, 5}));
  EXPECT_EQ(f.PoolLeft, 0);

  // The figure: group 2, one step of A, B dragged to its end.
  ClickWidget(f.Group2Button);
  ClickWidget(f.NextA);
  int x = 0, y = 0;
  Centre(f.SliderB, x, y);
  program->Input().InjectMouseMove(x, y);
  Frame();
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
  Frame();
  program->Input().InjectMouseMove(x + 80, y);
  Frame();
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, x + 80, y);
  Frame();
  EXPECT_EQ(f.AppearanceA, 0x81);
  EXPECT_EQ(f.AppearanceB, 0x86);

  // The birthday: month 7 and day 23 from the pickers.
  ClickWidget(f.MonthButton);
  ASSERT_TRUE(qm_MonthPop->Visible);
  Click(qm_MonthPop->Left + 20, qm_MonthPop->Top + 4 + 6 * 18 + 7);
  EXPECT_FALSE(qm_MonthPop->Visible);
  ClickWidget(f.DayButton);
  Click(qm_DatePop->Left + 15 + 40 + 8, qm_DatePop->Top + 17 + 80 + 6);
  EXPECT_EQ(qm_MonthPop->Value, 7);
  EXPECT_EQ(qm_DatePop->Value, 23);

  // A name the server knows: the player is told and tries another.
  ClickWidget(f.NameEdit);
  Type(u8"Hero");
  Key(SDLK_TAB);
  Type(u8"Sword");
  ClickWidget(f.CreateButton);
  ASSERT_TRUE(RunUntil([&] { return f.Creating == 0; }));
  EXPECT_EQ(ConfirmGameBox(), "此名字已有人使用");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  ClickWidget(f.NameEdit);
  for (int i = 0; i < 4; ++i) Key(SDLK_BACKSPACE);
  Type(u8"李白");
  EXPECT_EQ(f.NameEdit->Text, "李白");
  EXPECT_EQ(f.NickEdit->Text, "Sword");
  // The button takes a new press once its pressed look has ended.
  ASSERT_TRUE(RunUntil([&] { return f.CreateButton->Pressed == 0; }));
  ClickWidget(f.CreateButton);
  ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame; }));
  EXPECT_EQ(qm_NewRoleForm, nullptr);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());

  const std::string name = GbToBig5("李白", true);
  EXPECT_EQ(server.NameChecks, (std::vector<std::string>{"Hero", name}));
  ASSERT_EQ(server.RoleRecords.size(), 1u);
  std::string expected = {static_cast<char>(0xF2), 0x0A, static_cast<char>(name.size())};
  expected += name;
  expected += '\x05';
  expected += "Sword";
  for (int v : {12, 10, 9, 7, 6, 5, 5, 0x81, 0x86, 7, 23}) expected.push_back(static_cast<char>(v));
  EXPECT_EQ(server.RoleRecords[0], expected);
  // The login, the reroll, two name checks, then the client state and login
  // step 1 (the game stage's own requests follow).
  const std::vector<int> codes = ServerCodes();
  ASSERT_GE(codes.size(), 6u);
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 6), (std::vector<int>{0x01, 0x76, 0x20, 0x20, 0x18, 0x19}));
  EXPECT_FALSE(program->Ended());

  // The game: the new role stands at the demo place of the start place it
  // chose (the town's east road), under the name it was given; the crowd,
  // the greetings and the porter's potions come as after any login.
  using loopback::LoopbackServer;
  ASSERT_TRUE(RunUntil([] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait && OwnMan();
  }));
  const LoopbackServer::StartPlace place = LoopbackServer::DemoStartOf(2802);
  EXPECT_EQ(OwnMan()->GetX(), place.x);
  EXPECT_EQ(OwnMan()->GetY(), place.y);
  EXPECT_EQ(OwnMan()->GetDisplayName(), "李白");
  ASSERT_TRUE(RunUntil([] { return ManManager && ManManager->GetCount() > 10; }, 600));
  ASSERT_TRUE(RunUntil([] { return qm_Role1 && qm_Role1->CountItem(LoopbackServer::kDemoPotion) > 0; }, 300));
}

}  // namespace
}  // namespace shelltest
