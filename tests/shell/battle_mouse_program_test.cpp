// The demo battle fought with the mouse: the real program, headless, against
// the loopback server. The bar opens with a full gauge; a click on the move
// button and one on a marked cell walk the own fighter (0xD3); a click on
// the attack button and one on a wolf where it is drawn send the action
// (0xD7) and its hit list (0xD8 or 0xDF), which names the wolf. The server
// answers with the wolves' life; when both have fallen, the top band counts
// the seconds down, the client reports the win with its check word and is
// back on the map. A click on the middle of a wolf's figure beside the own
// fighter aims at the wolf's cell on every side.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_fight.h"
#include "battle_steps.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "scene/qo_diamondgrid.h"
#include "support/global_guard.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace battle_mouse_program_test {

using loopback::LoopbackServer;

class BattleMouseTest : public ProgramLoopbackTest {
 protected:
  // The bar is open for the own fighter's command, which stands on its cell.
  static bool OwnTurn() {
    if (!QoFight || !qm_Qo || qm_Qo->FieldPending) return false;
    const TQo_Fight& f = *QoFight;
    const Human& own = f.Players[0];
    return own.Placed && own.ActionReady && own.ActionKind == 0 && f.CurCommand.Visible == 1 &&
           f.CurCommand.Stage == 1 && f.IsLeadValueAtLeast43();
  }
  // The screen point of a cell's centre, when it lies on the field's open
  // part of the screen (not under the bar nor at a scrolling edge).
  static bool CellOnScreen(int32_t row, int32_t col, TPoint& p) { return battle_steps::CellOnScreen(row, col, p); }
  // Presses a command button of the bar.
  void PressButton(uint8_t kind) {
    const TableStructure& b = QoFight->CommandTable[kind];
    Click(TPoint{b.Left + 24, b.Top + 24});
  }
  // The standing wolf nearest to the own fighter (-1 none).
  static int32_t NearestWolf() { return battle_steps::NearestWolf(); }
  // One turn: the attack on the nearest wolf when the attack marks reach
  // it, else a walk to the marked cell nearest to it. Answers what was done
  // ('a' attack, 'w' walk, 0 nothing possible).
  char PlayTurn() {
    const int32_t wolf = NearestWolf();
    if (wolf < 0) return 0;
    PressButton(2);
    TQo_Fight& f = *QoFight;
    const Human& target = f.Npcs[wolf];
    TPoint p{};
    if (f.CurCommand.Kind == 2 && f.CellAt(target.Row, target.Col).AttackMark && CellOnScreen(target.Row, target.Col, p)) {
      // The click goes where the wolf is drawn: the foot point of its
      // figure (a wolf's figure stands 120 pixels below its record's point,
      // 130 to the right).
      p = TPoint{target.PixelX + f.ViewOriginX + 130, target.PixelY + f.ViewOriginY + 120};
      aimedWolf = target.CharId;
      Click(p);
      return 'a';
    }
    // Not in reach: back to the bar, and the walk.
    program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, 400, 300);
    Step();
    program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, 400, 300);
    if (!RunUntil(OwnTurn, 50)) return 0;
    PressButton(1);
    if (f.CurCommand.Kind != 1) return 0;
    int32_t bestRow = -1, bestCol = -1;
    if (!battle_steps::NearestWalkCell(f, target, bestRow, bestCol)) return 0;
    CellOnScreen(bestRow, bestCol, p);
    Click(p);
    return 'w';
  }
  int32_t aimedWolf = 0;  // the wolf the last attack was aimed at
  test_support::ScopedGlobal<TBattleHooks> hooksGuard{BattleHooks};
  test_support::ScopedGlobal<TBattleAttackPace> paceGuard{BattleAttackPace, TBattleAttackPace{}};
};

TEST_F(BattleMouseTest, TheDemoBattleIsWonWithTheMouse) {
  server.DemoBlows = false;
  server.DemoDrivesNpcs = false;  // the wolves stand still: only the own clicks act
  server.DemoTurnMs = 0;
  ASSERT_TRUE(EnterTown());
  // Bare-handed, as the equipment window takes the weapon off: the plain
  // attack is the bare hand's short blow, whose action is over before the
  // gauge is full again (a school weapon's blow moves longer).
  qm_Role1->Unequip(6);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(OwnTurn));
  // The bar opened with the gauge full: the own fighter's energy is 43 or more.
  EXPECT_GE(QoFight->Players[0].LeadValue, 43);
  // Every battle start switches on the elimination win.
  EXPECT_EQ(QoFight->Setup.OutcomeRules[1].EliminationOn, 1);
  bool walked = false, attacked = false;
  for (int turn = 0; turn < 40 && NearestWolf() >= 0; ++turn) {
    SCOPED_TRACE(turn);
    const size_t walks = server.OwnWalks.size(), actions = server.BattleActions.size(),
                 hits = server.BattleHits.size();
    const char done = PlayTurn();
    ASSERT_NE(done, 0);
    if (done == 'w') {
      // The walk went to the server at once.
      ASSERT_TRUE(RunUntil([&] { return server.OwnWalks.size() > walks; }, 20));
      EXPECT_EQ(server.OwnWalks.back().code, 0xD3);
      walked = true;
    } else {
      // The action first, then its hit list naming the wolf.
      ASSERT_TRUE(RunUntil([&] { return server.BattleHits.size() > hits; }, 200));
      ASSERT_GT(server.BattleActions.size(), actions);
      EXPECT_EQ(server.BattleActions.back().fighterId, OwnMan()->Id);
      const std::vector<int32_t>& named = server.BattleHits.back().targets;
      EXPECT_NE(std::find(named.begin(), named.end(), aimedWolf), named.end());
      attacked = true;
    }
    // The bar opens again only once the gauge is full (43).
    bool openedEarly = false, wasOpen = true;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!QoFight) return false;
          const TQo_Fight& f = *QoFight;
          // What the bar's drawing asks for.
          const bool open = f.CurCommand.Visible == 1 && f.CurCommand.Stage == 1 && !f.ContinuousAction &&
                            !f.CurCommand.QueuedCommand[3] && f.Players[0].Status[10] == 0;
          if (open && !wasOpen && f.Players[0].LeadValue < 43) openedEarly = true;
          wasOpen = open;
          return OwnTurn() || f.ResultCode != 0;
        },
        500));
    EXPECT_FALSE(openedEarly);
    if (QoFight && QoFight->ResultCode != 0) break;
  }
  EXPECT_TRUE(walked);
  EXPECT_TRUE(attacked);
  // Both wolves fell to the player's blows: the win is reported after the
  // prompt's wait, and the town comes back.
  ASSERT_TRUE(QoFight);
  EXPECT_TRUE(QoFight->Npcs[0].Fallen && QoFight->Npcs[1].Fallen);
  EXPECT_EQ(QoFight->ResultCode, 22);
  // The top band counts the seconds left down from 13 to 0 (the prompt of
  // the mouse away from the band), and then the win goes to the server.
  std::vector<int> counted;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!server.BattleReports.empty()) return true;
        if (!QoFight || !qm_Qo) return false;
        for (const TQo::InfoText& t : qm_Qo->ComposeBattleInfo().Texts) {
          const std::string prompt = "按键盘任何键离开战场 ";
          if (t.Y != 5 || t.Text.rfind(prompt, 0) != 0) continue;
          const int s = std::atoi(t.Text.c_str() + prompt.size());
          if (counted.empty() || counted.back() != s) counted.push_back(s);
        }
        return false;
      },
      2000));
  std::vector<int> expected;
  for (int s = 13; s >= 0; --s) expected.push_back(s);
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(server.BattleReports[0].code, 0xE5);
  EXPECT_EQ(server.BattleReports[0].result, 1);    // won
  EXPECT_EQ(server.BattleReports[0].outcome, 22);  // with the check word of the win
  ASSERT_TRUE(RunUntil([] {
    return !QoFight && qm_SceneCtrl->SceneKind != 2 && qm_SceneCtrl->MapId == LoopbackServer::kTownMap &&
           !qm_SceneCtrl->SceneWait;
  }));
}

// A flagged-scene battle (the server flags the battles to come, code 50
// sub-code 10): the command bar opens and the own fighter's command goes
// out only in the turn the server grants (0xC6), which also puts the gauge
// at its fastest; the command uses the turn up and the server's wait comes
// back.
TEST_F(BattleMouseTest, InAFlaggedSceneBattleTheOwnCommandWaitsForTheServersTurn) {
  server.DemoBlows = false;
  server.DemoDrivesNpcs = false;  // the wolves stand still: only the own clicks act
  server.DemoTurnMs = 0;
  ASSERT_TRUE(EnterTown());
  server.SendShort(0x32, std::string(1, '\x0A'));
  ASSERT_TRUE(RunUntil([] { return qm_Role1->SceneFlagHold == 1; }, 50));
  server.StartDemoBattle();
  // The own fighter stands on its cell and its gauge fills, but before the
  // server's turn the bar does not show and the command phase stays shut:
  // a press where the walk and the attack buttons stand takes no command
  // and nothing goes out.
  ASSERT_TRUE(RunUntil([] {
    return QoFight && qm_Qo && !qm_Qo->FieldPending && QoFight->Players[0].Placed && QoFight->IsLeadValueAtLeast43();
  }));
  Step(20);
  ASSERT_TRUE(IsFlaggedSceneBattle());
  const Human& own = QoFight->Players[0];
  EXPECT_EQ(own.TurnGranted, 0);
  EXPECT_EQ(QoFight->CurCommand.Visible, 0);
  EXPECT_FALSE(OwnTurn());
  size_t walks = server.OwnWalks.size(), actions = server.BattleActions.size();
  for (uint8_t command : {uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(command);
    PressButton(command);
    EXPECT_EQ(QoFight->CurCommand.Kind, 0);
    EXPECT_FALSE(OwnTurn());
  }
  Step(10);
  EXPECT_EQ(server.OwnWalks.size(), walks);
  EXPECT_EQ(server.BattleActions.size(), actions);
  // The server's turn.
  server.SendShort(0xC6, std::string());
  ASSERT_TRUE(RunUntil([] { return QoFight && QoFight->Players[0].TurnGranted == 1; }, 50));
  EXPECT_EQ(QoFight->Players[0].Wait, 1);
  ASSERT_TRUE(RunUntil(OwnTurn, 500));
  walks = server.OwnWalks.size();
  actions = server.BattleActions.size();
  ASSERT_NE(PlayTurn(), 0);
  ASSERT_TRUE(RunUntil([&] { return server.OwnWalks.size() > walks || server.BattleActions.size() > actions; }, 50));
  const Human& after = QoFight->Players[0];
  EXPECT_EQ(after.TurnGranted, 0);
  EXPECT_EQ(after.Wait, 20);  // the server's wait of 0xD5 again
}

// A wolf next to the own fighter, on whichever side: the attack armed and a
// click on the middle of the wolf's figure aim at the wolf's own cell, and
// the action the server receives names that cell.
class BattleMouseSideTest : public BattleMouseTest, public ::testing::WithParamInterface<std::array<int, 2>> {};

TEST_P(BattleMouseSideTest, AClickOnTheMiddleOfAWolfBesideTheFighterAimsAtItsCell) {
  const auto [dr, dc] = GetParam();
  server.DemoBlows = false;
  server.DemoDrivesNpcs = false;
  server.DemoTurnMs = 0;
  ASSERT_TRUE(EnterTown());
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(OwnTurn));
  // The server walks the first wolf to the cell on that side of the own
  // fighter.
  const Human& own = QoFight->Players[0];
  const int32_t row = own.Row + dr, col = own.Col + dc;
  server.SendShort(0xD4, LoopbackServer::BattleWalkPayload(LoopbackServer::MonsterId(0), static_cast<uint8_t>(row),
                                                            static_cast<uint8_t>(col)));
  ASSERT_TRUE(RunUntil(
      [&] {
        const Human& wolf = QoFight->Npcs[0];
        return wolf.Row == row && wolf.Col == col && wolf.ActionKind == 0 && OwnTurn();
      },
      500))
      << "the wolf at " << int(QoFight->Npcs[0].Row) << "," << int(QoFight->Npcs[0].Col) << " action "
      << int(QoFight->Npcs[0].ActionKind) << ", own at " << int(own.Row) << "," << int(own.Col) << ", turn " << OwnTurn();
  const battle_steps::Frame frame{program.get(), &server};
  // The middle of the wolf's figure: as seen with nothing armed; where the
  // own fighter's figure covers part of it, 13 pixels above its foot point,
  // the middle of its standing frames.
  battle_steps::PointAtOwnCell(frame);
  const TPoint foot = battle_steps::WolfFootOnScreen(QoFight->Npcs[0]);
  TPoint middle{foot.X, foot.Y - 13};
  battle_steps::WolfFigureMiddle(QoFight->Npcs[0], middle);
  const size_t actions = server.BattleActions.size();
  battle_steps::PressCommand(frame, 2);
  ASSERT_EQ(QoFight->CurCommand.Kind, 2);
  int32_t aimedRow = -1, aimedCol = -1;
  ASSERT_TRUE(battle_steps::ClickWolfFigure(frame, 0, middle, foot, aimedRow, aimedCol));
  EXPECT_EQ(aimedRow, row);
  EXPECT_EQ(aimedCol, col);
  ASSERT_TRUE(RunUntil([&] { return server.BattleActions.size() > actions; }, 50));
  EXPECT_EQ(server.BattleActions.back().aimRow, row);
  EXPECT_EQ(server.BattleActions.back().aimCol, col);
}

INSTANTIATE_TEST_SUITE_P(EverySide, BattleMouseSideTest,
                         ::testing::Values(std::array<int, 2>{-1, -1}, std::array<int, 2>{-1, 0},
                                           std::array<int, 2>{-1, 1}, std::array<int, 2>{0, -1},
                                           std::array<int, 2>{0, 1}, std::array<int, 2>{1, -1},
                                           std::array<int, 2>{1, 0}, std::array<int, 2>{1, 1}),
                         [](const ::testing::TestParamInfo<std::array<int, 2>>& info) {
                           const auto name = [](int d) { return d < 0 ? std::string("Up") : d > 0 ? "Down" : "Level"; };
                           const auto across = [](int d) { return d < 0 ? std::string("Left") : d > 0 ? "Right" : "Centre"; };
                           return name(info.param[0]) + across(info.param[1]);
                         });

}  // namespace battle_mouse_program_test
}  // namespace shelltest
