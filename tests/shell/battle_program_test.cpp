// The real program, headless, against the loopback game server: in the game
// the server starts a small battle (the battle start and the roster of the
// own fighter against two wolves) and the client enters the battle state
// with the fighters recorded, and goes on running frames in it.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <functional>
#include <tuple>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "features/items/qm_itemform.h"
#include "gamedata/npc_table.h"
#include "gamedata/qm_displaytext.h"
#include "gendata/battle_fields.h"
#include "gendata/figures_wolf.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_cursor.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/move.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_game.h"
#include "support/global_guard.h"
#include "support/views/items_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_sysform.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class BattleProgramTest : public ProgramLoopbackTest {
 protected:
  // The battle runs with its roster recorded.
  static bool InBattle() {
    return QoFight && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2 && QoFight->Npcs[1].Present &&
           QoFight->Players[0].Present;
  }
  test_support::ScopedGlobal<TBattleHooks> hooksGuard{BattleHooks};
};

TEST_F(BattleProgramTest, TheServersBattleStartEntersTheBattleWithItsFighters) {
  ASSERT_NE(EnterTown(), nullptr);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(InBattle));
  const TQo_Fight& f = *QoFight;
  EXPECT_EQ(qm_Qo->BattleNumber, LoopbackServer::kBattleNumber);
  EXPECT_EQ(f.BattleMode, 1);
  EXPECT_EQ(f.BattleMap, gendata::kArenaBattleMap);
  EXPECT_EQ(f.Players[0].CharId, OwnMan()->Id);
  EXPECT_EQ(f.Players[0].Camp, 1);
  // The field is prepared: the own fighter's life is the own role's.
  ASSERT_TRUE(RunUntil([] { return qm_Qo->FieldPending == 0 && QoFight && QoFight->Players[0].Placed; }));
  EXPECT_EQ(f.Players[0].Life, qm_Role1->FQi);
  for (int slot : {0, 1}) {
    EXPECT_EQ(f.Npcs[slot].CharId, LoopbackServer::MonsterId(slot));
    EXPECT_EQ(f.Npcs[slot].KindId, LoopbackServer::kBattleMonsterKind);
    EXPECT_EQ(f.Npcs[slot].Camp, 2);
  }
  EXPECT_EQ(f.PlayerCount, 1);
  EXPECT_EQ(f.NpcCount, 2);
  EXPECT_EQ(f.SideCapacity, 3);
  EXPECT_EQ(f.IndexOfAllFighters(LoopbackServer::MonsterId(1)), 2);
  // The client goes on running frames in the battle.
  program->RunTicks(30);
  EXPECT_FALSE(program->Ended());
  EXPECT_TRUE(InBattle());
}

// A log shown with its panel (its mode button pressed once) takes the
// panel away when a battle starts; its mode stays.
TEST_F(BattleProgramTest, TheBattleStartTakesTheLogsPanelAway) {
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_NE(qm_NoteForm, nullptr);
  Tqm_NoteForm& log = *qm_NoteForm;
  ASSERT_EQ(log.DisplayMode, 1);
  Click(Centre(log.ModeButton));
  ASSERT_EQ(log.DisplayMode, 2);
  ASSERT_EQ(log.PanelShown, 1);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(InBattle));
  EXPECT_EQ(log.PanelShown, 0);
  EXPECT_EQ(log.DisplayMode, 2);
}

TEST_F(BattleProgramTest, TheCountrysWolfStartsTheBattleAfterItsChase) {
  ASSERT_NE(EnterTown(), nullptr);
  server.MoveOwnTo(LoopbackServer::kCountryMap, 400, 1464, 6);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == LoopbackServer::kCountryMap && !qm_SceneCtrl->SceneWait; }));
  // The wolf asks leave to chase and, having touched the own character,
  // lets it go.
  const uint16_t wolf[1] = {3};
  SendHunterChase(*qm_MsgSender, wolf);
  SendHunterGiveUp(*qm_MsgSender, wolf);
  ASSERT_TRUE(RunUntil(InBattle));
  EXPECT_EQ(server.BattlesStarted, 1);
  // Another monster giving up starts nothing more.
  const uint16_t other[1] = {4};
  SendHunterGiveUp(*qm_MsgSender, other);
  program->RunTicks(20);
  server.Poll();
  EXPECT_EQ(server.BattlesStarted, 1);
  // Once the battle is over the player is back on the country map, and the
  // wolves rest: a chase right away starts no new battle.
  server.EndDemoBattle();
  ASSERT_TRUE(RunUntil([] {
    return !QoFight && qm_SceneCtrl->SceneKind != 2 && qm_SceneCtrl->MapId == LoopbackServer::kCountryMap &&
           !qm_SceneCtrl->SceneWait;
  }));
  SendHunterChase(*qm_MsgSender, wolf);
  SendHunterGiveUp(*qm_MsgSender, wolf);
  program->RunTicks(20);
  server.Poll();
  EXPECT_EQ(server.BattlesStarted, 1);
  EXPECT_FALSE(QoFight);
}

// With the PK command's attack cursor a click on a wolf of the country map
// touches it: the wolf is the object under the mouse over its figure, and
// its map object's events start the battle.
TEST_F(BattleProgramTest, TheAttackCursorsClickOnAWolfTouchesIt) {
  ASSERT_NE(EnterTown(), nullptr);
  server.MoveOwnTo(LoopbackServer::kCountryMap, 400, 1464, 6);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == LoopbackServer::kCountryMap && !qm_SceneCtrl->SceneWait; }));
  ASSERT_NE(HunterManager, nullptr);
  Tqm_Hunter* wolf = nullptr;
  for (int32_t i = 0; i < HunterManager->HighWater && !wolf; ++i)
    if (Tqm_Hunter* h = HunterManager->Items(i); h && h->Visible && h->State != Tqm_Hunter::Vanished) wolf = h;
  ASSERT_NE(wolf, nullptr);
  qm_CommandForm->RunCommand(2000);
  ASSERT_EQ(qm_Cursor->CurrentCursor, 10);
  std::optional<TPoint> over;
  for (int32_t dy = 0; dy >= -80 && !over; dy -= 4)
    for (int32_t dx : {0, -4, 4, -8, 8}) {
      const int32_t x = wolf->X - qm_MapCtrl->OriginX + dx, y = wolf->Y - qm_MapCtrl->OriginY + dy;
      program->Input().InjectMouseMove(x, y);
      Step(2);
      if (qm_MenuHandler->Hover == wolf) {
        over = TPoint{x, y};
        break;
      }
    }
  ASSERT_TRUE(over.has_value()) << "the wolf is under the mouse somewhere over its figure";
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, over->X, over->Y);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, over->X, over->Y);
  Step();
  EXPECT_EQ(HunterManager->LastTouchedId, wolf->Id);
  EXPECT_NE(qm_Cursor->CurrentCursor, 10);
  ASSERT_TRUE(RunUntil(InBattle));
}

// The server's scripted battle: the start (0xD1), this client drives the
// computer fighters (0xEB), the roster (0xDC), the turn waits (0xD5), the
// party mate's walk (0xD3), life after a round of blows (0xD8) and a wolf
// leaving (0xE6). The battle object holds every fighter as the messages
// left it, and the frames consume the change flags.
TEST_F(BattleProgramTest, TheServersBattleMessagesFillTheFighterRecords) {
  ASSERT_NE(EnterTown(), nullptr);
  server.PlayBattleScript();
  const int32_t wolf0 = LoopbackServer::MonsterId(0), wolf1 = LoopbackServer::MonsterId(1);
  ASSERT_TRUE(RunUntil([&] {
    return QoFight && QoFight->Players[1].Present && QoFight->Npcs[0].Life == 70 && !QoFight->Npcs[1].Present &&
           qm_Qo->FieldPending == 0;
  }));
  program->RunTicks(3);
  const TQo_Fight& f = *QoFight;
  EXPECT_EQ(f.DrivesNpcs, 1);
  // The own fighter: its turn wait and move range, its life the role's.
  const Human& own = f.Players[0];
  EXPECT_EQ(own.CharId, OwnMan()->Id);
  EXPECT_EQ(own.Camp, 1);
  EXPECT_EQ(own.Wait, 20);
  EXPECT_EQ(own.WaitSaved, 20);
  EXPECT_EQ(own.MoveRange, 4);
  EXPECT_TRUE(own.ShotTimer && own.KeepTimer);
  EXPECT_EQ(qm_Role1->FQi, 280);
  EXPECT_EQ(own.Life, 280);
  // The party mate is not on the map: it enters with life 0 and walks.
  const Human& mate = f.Players[1];
  EXPECT_EQ(mate.CharId, LoopbackServer::kBattleMateId);
  EXPECT_EQ(mate.Camp, 1);
  EXPECT_EQ(mate.Life, 0);
  EXPECT_EQ(mate.Wait, 22);
  EXPECT_EQ(mate.MoveRange, 3);
  EXPECT_EQ(mate.Row, 12);
  EXPECT_EQ(mate.Col, 8);
  // The frames walk it: acting (1) while it walks, free once it arrived.
  EXPECT_EQ(mate.ActionKind, mate.ActionReady ? 0 : 1);
  // The first wolf was hit; the second left the battle.
  const Human& wolf = f.Npcs[0];
  EXPECT_EQ(wolf.CharId, wolf0);
  EXPECT_EQ(wolf.KindId, LoopbackServer::kBattleMonsterKind);
  EXPECT_EQ(wolf.Camp, 2);
  EXPECT_EQ(wolf.Wait, 30);
  EXPECT_EQ(wolf.MoveRange, 5);
  // The frames moved the life change into the fighter's history (one
  // place further on each frame).
  EXPECT_EQ(std::count(wolf.LifeDeltaHistory.begin(), wolf.LifeDeltaHistory.end(), 50), 1);
  EXPECT_EQ(wolf.LifeDelta, 0);
  EXPECT_EQ(wolf.LifeDropBlink, 1);
  EXPECT_EQ(f.Npcs[1].CharId, wolf1);
  EXPECT_EQ(f.PlayerCount, 2);
  EXPECT_EQ(f.NpcCount, 1);
  EXPECT_EQ(f.IndexOfAllFighters(wolf1), -1);
  EXPECT_GE(f.IndexOfAllFighters(wolf0), 0);
  // The frames consumed the change flags the messages raised.
  EXPECT_EQ(f.OutcomeCheck, 0);
  EXPECT_EQ(f.FightersChanged, 0);
  EXPECT_EQ(f.PlayersMoved, 0);
  program->RunTicks(10);
  EXPECT_FALSE(program->Ended());
}

// An action of the own fighter goes to the server and comes back: the
// server reads the aimed cell through the battle's keys and answers with
// the action the client plays; the hit list names the wolf, and the server
// answers with the wolf's life.
TEST_F(BattleProgramTest, TheOwnActionAndItsHitListMakeTheRoundTrip) {
  test_support::ScopedGlobal pace(BattleAttackPace, TBattleAttackPace{});
  server.DemoBlows = false;  // only the client's own hit changes the wolf's life
  ASSERT_NE(EnterTown(), nullptr);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return InBattle() && qm_Qo->FieldPending == 0 && QoFight->Players[0].Placed; }));
  TQo_Fight& f = *QoFight;
  Human& own = f.Players[0];
  const Human& wolf = f.Npcs[0];
  const int32_t life = wolf.Life;
  own.ActionKind = 2;
  own.EffectId = 100601;
  own.TargetRow = wolf.Row;
  own.TargetCol = wolf.Col;
  own.AreaRow = own.AreaCol = 0;
  f.ClickRow = wolf.Row;
  f.ClickCol = wolf.Col;
  SendBattleCommand(0xD7, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return own.AreaRow == wolf.Row && own.AreaCol == wolf.Col; }));
  ASSERT_EQ(server.BattleActions.size(), 1u);
  const LoopbackServer::BattleActionRequest& a = server.BattleActions[0];
  EXPECT_EQ(a.fighterId, OwnMan()->Id);
  EXPECT_EQ(a.effectId, 100601);
  EXPECT_EQ(a.aimRow, wolf.Row);
  EXPECT_EQ(a.aimCol, wolf.Col);
  EXPECT_EQ(own.ActionKind, 2);
  // The action lands on the marked cell of the wolf.
  f.CellAt(wolf.Row, wolf.Col).AttackMark = 1;
  f.RebuildAllFighters();
  SendBattleCommand(0xD8, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return wolf.Life != life; }));
  ASSERT_EQ(server.BattleHits.size(), 1u);
  EXPECT_EQ(server.BattleHits[0].actorId, OwnMan()->Id);
  EXPECT_EQ(server.BattleHits[0].count, 1);
  EXPECT_EQ(server.BattleHits[0].targets, std::vector<int32_t>{LoopbackServer::MonsterId(0)});
  EXPECT_EQ(wolf.Life, LoopbackServer::kWolfLife - LoopbackServer::kOwnBlowDamage);
}

// The demo battle to its end: the server's blows fell both wolves; with
// the elimination switch on, the lone own fighter has won, and its client
// reports the win (0xE5, keyed) once, 15 s after the last wolf fell. The
// server then takes the own fighter out of the battle, the battle object
// is freed and the scene is the town again, with the own character where
// it stood.
TEST_F(BattleProgramTest, TheDemoBattleEndsWithTheWinReportAndTheTownComesBack) {
  ASSERT_NE(EnterTown(), nullptr);
  const Tqm_Man* own = OwnMan();
  const int32_t x = own->GetX(), y = own->GetY();
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return QoFight && qm_Qo->FieldPending == 0 && QoFight->Players[0].Placed; }));
  // Every battle start switches on the elimination win.
  EXPECT_EQ(QoFight->Setup.OutcomeRules[1].EliminationOn, 1);
  ASSERT_TRUE(RunUntil([] { return QoFight && QoFight->Npcs[0].Fallen && QoFight->Npcs[1].Fallen; }, 2000));
  // The win is decided in the frame the last wolf fell.
  const uint32_t fell = qm_NowTime;
  EXPECT_EQ(QoFight->ResultCode, 22);
  ASSERT_TRUE(RunUntil([&] { return !server.BattleReports.empty(); }, 2000));
  const uint32_t waited = qm_NowTime - fell;
  EXPECT_GT(waited, 15000u);
  EXPECT_LT(waited, 15200u);
  ASSERT_EQ(server.BattleReports.size(), 1u);
  EXPECT_EQ(server.BattleReports[0].code, 0xE5);
  EXPECT_EQ(server.BattleReports[0].result, 1);    // won
  EXPECT_EQ(server.BattleReports[0].outcome, 22);  // the check word of the win
  ASSERT_TRUE(RunUntil([] {
    return !QoFight && qm_SceneCtrl->SceneKind != 2 && qm_SceneCtrl->MapId == LoopbackServer::kTownMap &&
           !qm_SceneCtrl->SceneWait;
  }));
  EXPECT_FALSE(server.BattleRunning);
  EXPECT_EQ(OwnMan()->MapNo, LoopbackServer::kTownMap);
  EXPECT_EQ(OwnMan()->GetX(), x);
  EXPECT_EQ(OwnMan()->GetY(), y);
  // The world goes on: no second report, no battle.
  program->RunTicks(50);
  server.Poll();
  EXPECT_EQ(server.BattleReports.size(), 1u);
  EXPECT_FALSE(program->Ended());
}

// Without the elimination switch an ordinary battle decides no win for the
// client: the server ends it itself a while after the last wolf fell.
TEST_F(BattleProgramTest, TheServerEndsTheDemoBattleWhenNoReportComes) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlowMs = 500;
  server.DemoEndMs = 2000;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return QoFight && QoFight->Npcs[0].Fallen && QoFight->Npcs[1].Fallen; }, 2000));
  ASSERT_TRUE(RunUntil([] { return !QoFight && qm_SceneCtrl->SceneKind != 2; }, 500));
  EXPECT_TRUE(server.BattleReports.empty());
  EXPECT_EQ(qm_SceneCtrl->MapId, LoopbackServer::kTownMap);
}

// A tester's battle frame carries, in red, the battle's cell under the mouse
// ("CJ:" row " ,CI:" column at (20, 60)) and, while this client drives the
// battle's NPCs, "战斗:思考人" at (20, 80): every pixel of those lines as the
// font draws them is red on the shown frame.
TEST_F(BattleProgramTest, ATestersBattleFrameShowsTheCellUnderTheMouseAndTheNpcDriver) {
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_NE(ChineseFont, nullptr);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return QoFight && qm_Qo->FieldPending == 0 && QoFight->Players[0].Placed; }));
  TesterFlag = 1;
  program->Input().InjectMouseMove(401, 300);
  Step(3);
  const TQo_Fight& f = *QoFight;
  ASSERT_GT(f.SideCapacity, 0);
  Tqm_MemSur expected;
  expected.SetSize(800, 100);
  ChineseFont->DrawSmallText(20, 60, 0, 0xF800, 0, 800, 16,
                             "CJ:" + std::to_string(f.MouseRow) + " ,CI:" + std::to_string(f.MouseCol), expected, true);
  if (f.DrivesNpcs) ChineseFont->DrawSmallText(20, 80, 0, 0xF800, 0, 800, 16, ToDisplayText("战斗:思考人"), expected, true);
  int inked = 0, red = 0;
  for (int32_t y = 60; y < 100; ++y)
    for (int32_t x = 0; x < 400; ++x) {
      if (expected.Pixel(x, y) != 0xF800) continue;
      ++inked;
      red += DXDraw->Surface.Pixel(x, y) == 0xF800;
    }
  TesterFlag = 0;
  ASSERT_GT(inked, 30);
  EXPECT_EQ(red, inked);
}

// The demo battle's screen: the wolves stand on the east start line, about
// 500 pixels east of the own fighter, beyond the right edge of a view on
// the own fighter. The pointer resting at the right edge scrolls the view
// over the wider field to its edge, where both wolves stand inside the
// 800 x 565 view above the control panel; the left edge scrolls back,
// a pointer mid-screen holds the view, and an arrow key scrolls too.
TEST_F(BattleProgramTest, ThePointerAtTheEdgeScrollsTheDemoBattleUntilBothSidesShow) {
  ASSERT_NE(EnterTown(), nullptr);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return QoFight != nullptr; }));
  program->Input().InjectMouseMove(401, 300);  // the pointer rests mid-screen
  ASSERT_TRUE(RunUntil([] {
    return QoFight && qm_Qo->FieldPending == 0 && QoFight->Players[0].Placed && QoFight->RepositionStep == 0;
  }));
  Step(3);
  const TQo_Fight& f = *QoFight;
  ASSERT_GT(f.FieldWidth, 800);
  const auto inView = [&f](const Human& h) {
    const bool wolf = h.CharId > 100000000 && h.KindId / 1000 == 40;
    const int32_t x = h.PixelX + f.ViewOriginX + 130, y = h.PixelY + f.ViewOriginY + (wolf ? 120 : 100);
    return x >= 40 && x < 760 && y >= 80 && y < 565;
  };
  EXPECT_TRUE(inView(f.Players[0]));
  const int32_t start = f.ViewOriginX;
  program->Input().InjectMouseMove(799, 300);
  Step(20);
  EXPECT_LT(f.ViewOriginX, start);
  EXPECT_EQ(f.ViewOriginX, 800 - f.FieldWidth);  // the field's right edge
  for (int slot : {0, 1}) EXPECT_TRUE(inView(f.Npcs[slot])) << slot;
  const int32_t right = f.ViewOriginX;
  program->Input().InjectMouseMove(0, 300);
  Step(4);
  EXPECT_GT(f.ViewOriginX, right);
  program->Input().InjectMouseMove(400, 300);
  Step(1);
  const int32_t still = f.ViewOriginX;
  Step(3);
  EXPECT_EQ(f.ViewOriginX, still);
  program->Input().InjectKey(SDLK_RIGHT, true);
  Step(2);
  program->Input().InjectKey(SDLK_RIGHT, false);
  Step(1);
  EXPECT_LT(f.ViewOriginX, still);
}

// The demo battle on each sample field: the field is prepared once, both
// sides stand on their start cells facing each other, the server hears the
// own position (0xE3) and, as this client drives the computer fighters, the
// loading reports 0xD9 0xD2 0xDA 0xDB in this order. The battle's end
// leaves nothing behind.
struct SampleField {
  const char* name;
  uint8_t mode;
  int32_t map;
};

class BattleFieldProgramTest : public BattleProgramTest, public ::testing::WithParamInterface<SampleField> {};

TEST_P(BattleFieldProgramTest, TheSampleFieldIsPreparedOnceAndTheSidesStandOnTheirStartCells) {
  const SampleField& field = GetParam();
  server.DemoBattleMode = field.mode;
  server.DemoBattleMap = field.map;
  ASSERT_NE(EnterTown(), nullptr);
  server.Received.clear();
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return QoFight && qm_Qo->FieldPending == 0 && QoFight->Players[0].Placed; }));
  program->RunTicks(5);
  server.Poll();
  const TQo_Fight& f = *QoFight;
  EXPECT_EQ(f.BattleMode, field.mode);
  EXPECT_GT(f.GridSize, 20);
  EXPECT_EQ(qm_Qo->FieldLayer, 0);
  // Both wolves and the own fighter stand on usable cells of their camps' side.
  const Human& own = f.Players[0];
  ASSERT_TRUE(f.Grid(own.Row, own.Col).Usable);
  EXPECT_EQ(f.Grid(own.Row, own.Col).CampZone, 1);
  for (int slot : {0, 1}) {
    const Human& wolf = f.Npcs[slot];
    ASSERT_TRUE(wolf.Present) << slot;
    EXPECT_TRUE(wolf.Placed) << slot;
    EXPECT_TRUE(f.Grid(wolf.Row, wolf.Col).Usable) << slot;
    // East of the own fighter on the screen, and facing west (left, up-left
    // or down-left) toward it; the own fighter faces east.
    EXPECT_GT(f.CellAt(wolf.Row, wolf.Col).CellFieldX, f.CellAt(own.Row, own.Col).CellFieldX) << slot;
    EXPECT_TRUE(wolf.Direction >= 1 && wolf.Direction <= 3) << slot << " faces " << int(wolf.Direction);
    EXPECT_EQ(wolf.DestRow, wolf.Row ^ f.CellKey());
    EXPECT_EQ(wolf.DestCol, wolf.Col ^ f.CellKey());
  }
  EXPECT_TRUE(own.Direction >= 5 && own.Direction <= 7) << int(own.Direction);
  // On the screen the own fighter's cell lies right of the message log,
  // whose lines the log's first mode draws straight over the field's left.
  // The wolves' cells lie inside the screen's right edge.
  ASSERT_NE(qm_NoteForm, nullptr);
  EXPECT_GE(f.CellAt(own.Row, own.Col).CellPixelX, qm_NoteForm->Left + qm_NoteForm->Width);
  for (int slot : {0, 1})
    EXPECT_LE(f.CellAt(f.Npcs[slot].Row, f.Npcs[slot].Col).CellPixelX + 96, 800) << slot;
  // The own fighter looks from the last zone-1 start cell toward the last
  // zone-2 one. In battle mode 3 it stands on the first cell of its camp's
  // zone in scan order; otherwise its entry order spreads the camp over the
  // start line: it takes the zone-1 start cell k (in scan order) where
  // k = its entry order mod the cells per zone (the smaller zone's count),
  // else the first from k = cells - 1 on.
  std::pair<int32_t, int32_t> zone1{-100, -100}, zone2{-100, -100};
  std::vector<std::pair<int32_t, int32_t>> line1;
  int32_t cells2 = 0, firstRow = -1, firstCol = -1;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable) continue;
      if (firstRow < 0 && g.CampZone == 1) firstRow = r, firstCol = c;
      if (!Qo_ChipUnit::IsEntryCell(f, static_cast<uint8_t>(r), static_cast<uint8_t>(c))) continue;
      const CellRecord& cell = f.CellAt(r, c);
      if (g.CampZone == 1) zone1 = {cell.CellFieldX, cell.CellFieldY}, line1.emplace_back(r, c);
      if (g.CampZone == 2) zone2 = {cell.CellFieldX, cell.CellFieldY}, ++cells2;
    }
  if (field.mode != 3) {
    const int32_t cells = std::max<int32_t>(1, std::min<int32_t>(static_cast<int32_t>(line1.size()), cells2));
    for (int32_t k = 0; k < static_cast<int32_t>(line1.size()); ++k) {
      const int32_t passed = std::min(k, cells);
      if (own.EntryOrder % cells == passed || passed >= cells - 1) {
        std::tie(firstRow, firstCol) = line1[static_cast<size_t>(k)];
        break;
      }
    }
  }
  EXPECT_EQ(own.Row, firstRow);
  EXPECT_EQ(own.Col, firstCol);
  EXPECT_EQ(own.Direction, TQo_Fight::DirectionTo(zone2.first, zone2.second, zone1.first, zone1.second, 0));
  if (field.mode == 3) {
    for (size_t i = 0; i < gendata::kMeadowWolfCells.size(); ++i) {
      EXPECT_EQ(f.Npcs[static_cast<std::ptrdiff_t>(i)].Row, gendata::kMeadowWolfCells[i].first);
      EXPECT_EQ(f.Npcs[static_cast<std::ptrdiff_t>(i)].Col, gendata::kMeadowWolfCells[i].second);
    }
  }
  // The server heard the own position once and the loading reports in order.
  std::vector<int> battleCodes;
  const loopback::Message* position = nullptr;
  for (const auto& m : server.Received) {
    if (m.code >= 0xD2 && m.code <= 0xEE) battleCodes.push_back(m.code);
    if (m.code == 0xE3) position = &m;
  }
  EXPECT_EQ(battleCodes, (std::vector<int>{0xE3, 0xD9, 0xD2, 0xDA, 0xDB}));
  ASSERT_NE(position, nullptr);
  ASSERT_EQ(position->payload.size(), 7u);
  EXPECT_EQ(static_cast<uint8_t>(position->payload[4]), own.Row);
  EXPECT_EQ(static_cast<uint8_t>(position->payload[5]), own.Col);
  EXPECT_EQ(static_cast<uint8_t>(position->payload[6]), own.Direction);
  // More frames prepare nothing again.
  program->RunTicks(20);
  server.Poll();
  int reports = 0;
  for (const auto& m : server.Received) reports += m.code == 0xD2;
  EXPECT_EQ(reports, 1);
  // The battle's end frees the battle object; the scene goes back to the map.
  qm_Qo->EndBattle();
  EXPECT_EQ(QoFight, nullptr);
  program->RunTicks(5);
  EXPECT_FALSE(program->Ended());
}

INSTANTIATE_TEST_SUITE_P(SampleFields, BattleFieldProgramTest,
                         ::testing::Values(SampleField{"Arena", 1, gendata::kArenaBattleMap},
                                           SampleField{"Meadow", 3, gendata::kMeadowFieldId}),
                         [](const ::testing::TestParamInfo<SampleField>& info) { return std::string(info.param.name); });

}  // namespace

// The demo battle's first turn: once the client has loaded the field and
// said so (0xDB), the server fills the own fighter's gauge (0xDF) and the
// command bar opens for the first command.
TEST_F(BattleProgramTest, TheCommandBarOpensOnceTheFieldIsLoaded) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] {
    return InBattle() && QoFight->CurCommand.Visible == 1 && QoFight->CurCommand.Stage == 1;
  }));
  EXPECT_GE(QoFight->Players[0].LeadValue, 43);
}

// The bar's 装备 packs the bag and presses the panel's inventory button: the
// inventory opens over the battle.
TEST_F(BattleProgramTest, TheBarsEquipmentCommandOpensTheInventory) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(
      RunUntil([] { return InBattle() && QoFight->CurCommand.Visible == 1 && QoFight->CurCommand.Stage == 1; }));
  const TableStructure& b = QoFight->CommandTable[12];
  ASSERT_EQ(QoFight->ButtonCaption(12), std::string("装备"));
  ASSERT_NE(ItemsView().Inventory(), nullptr);
  EXPECT_FALSE(ItemsView().Inventory()->Visible);
  program->Input().InjectMouseMove(b.Left + 24, b.Top + 24);
  Step(2);
  Click(TPoint{b.Left + 24, b.Top + 24});
  EXPECT_TRUE(RunUntil([] { return ItemsView().Inventory()->Visible; }, 20));
  EXPECT_EQ(QoFight->CurCommand.PanelOpened, 1);
}

// The bar's 装备 locks the battle's items: with the inventory it opened
// closed and the command bar back, a press on a shortcut slot does nothing
// (without the lock the potion on the bar is aimed as the battle's
// medicine command).
TEST_F(BattleProgramTest, TheEquipmentCommandLocksTheShortcutBar) {
  constexpr uint16_t kPotion = LoopbackServer::kDemoPotion;
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  ASSERT_TRUE(RunUntil([] { return qm_Role1->Shortcuts[0].ItemId == kPotion; }, 200));
  server.StartDemoBattle();
  auto barOpen = [] { return InBattle() && QoFight->CurCommand.Visible == 1 && QoFight->CurCommand.Stage == 1; };
  ASSERT_TRUE(RunUntil(barOpen));
  const TableStructure& b = QoFight->CommandTable[12];
  ASSERT_EQ(QoFight->ButtonCaption(12), std::string("装备"));
  Click(TPoint{b.Left + 24, b.Top + 24});
  ASSERT_TRUE(RunUntil([] { return ItemsView().Inventory()->Visible; }, 20));
  Click(Centre(ItemsView().Inventory()->CloseButton));
  ASSERT_TRUE(RunUntil([] { return !ItemsView().Inventory()->Visible; }, 20));
  ASSERT_TRUE(RunUntil(barOpen));
  const int32_t onBar = qm_Role1->CountShortcutItems(kPotion);
  const size_t received = server.Received.size();
  AltKey(SDLK_1);
  Step(2);
  EXPECT_EQ(QoFight->Players[0].PendingItemId, 0);
  EXPECT_EQ(QoFight->CurCommand.Visible, 1);
  EXPECT_EQ(qm_Role1->Shortcuts[0].ItemId, kPotion);
  EXPECT_EQ(qm_Role1->CountShortcutItems(kPotion), onBar);
  EXPECT_EQ(UseRequestsOf(kPotion, received), 0);
}

// The battle field is drawn whole every frame under the windows: with the
// inventory opened from the bar over the middle of the screen (the wolves
// stand under it), the frame the program shows still holds their fur where
// the window lets the field show through.
TEST_F(BattleProgramTest, TheWolvesStayOnTheFieldUnderTheInventoryOpenedFromTheBar) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(
      RunUntil([] { return InBattle() && QoFight->CurCommand.Visible == 1 && QoFight->CurCommand.Stage == 1; }));
  program->Input().InjectMouseMove(799, 300);
  Step(20);
  program->Input().InjectMouseMove(400, 200);
  Step(2);
  // Wolf fur in the frame of the program's next step, drawn over a back
  // buffer wiped first: fur left from earlier frames does not count.
  const auto furInNextFrame = [this] {
    DXDraw->Surface.Fill(0xF81F);
    Step(1);
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += DXDraw->Surface.Pixel(x, y) == gendata::kWolfFur;
    return n;
  };
  const int32_t before = furInNextFrame();
  ASSERT_GT(before, 200);
  Tqm_ItemForm* inventory = ItemsView().Inventory();
  ASSERT_NE(inventory, nullptr);
  const TableStructure& b = QoFight->CommandTable[12];
  program->Input().InjectMouseMove(b.Left + 24, b.Top + 24);
  Step(2);
  Click(TPoint{b.Left + 24, b.Top + 24});
  ASSERT_TRUE(RunUntil([inventory] { return inventory->Visible; }, 20));
  program->Input().InjectMouseMove(400, 200);
  Step(3);
  ASSERT_TRUE(inventory->Visible);
  // (The window covers most of the small wolves; a field left undrawn
  // under it shows none of their fur.)
  EXPECT_GT(furInNextFrame(), 100);
}

// The system menu left open into a battle: its close button ends the
// command being chosen (the bar goes back to its first stage).
TEST_F(BattleProgramTest, TheSystemMenusCloseButtonEndsTheCommandBeingChosen) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  CtrlKey(SDLK_5);
  ASSERT_TRUE(RunUntil([] { return qm_SysForm->Visible; }, 20));
  server.StartDemoBattle();
  ASSERT_TRUE(
      RunUntil([] { return InBattle() && QoFight->CurCommand.Visible == 1 && QoFight->CurCommand.Stage == 1; }));
  ASSERT_TRUE(qm_SysForm->Visible);
  QoFight->CurCommand.Kind = 3;
  QoFight->CurCommand.Stage = 2;
  Click(Centre(qm_SysForm->CloseButton));
  EXPECT_EQ(QoFight->CurCommand.Kind, 0);
  EXPECT_LE(QoFight->CurCommand.Stage, 1);
}

// In a battle the role's equipment is bound by the battle's effects: a
// running attribute-weapon effect, the clay figure used, and in the battle
// of a martial art being made, a weapon of another kind than the art's.
TEST_F(BattleProgramTest, TheBattlesEffectsBindTheEquipment) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return InBattle() && QoFight->CurCommand.Visible == 1; }));
  int bagSlot = -1;
  for (int i = 0; i < qm_Role1->UsedOf(1); ++i)
    if (qm_Role1->Bags[0][static_cast<size_t>(i)].ItemId == 11001) bagSlot = i;
  ASSERT_GE(bagSlot, 0) << "the demo role carries a saber";
  struct Case {
    const char* name;
    std::function<void()> state;
    std::string note;
  };
  const Case cases[] = {
      {"an attribute weapon's effect runs", [] { QoFight->EffectBusy[2] = 1; }, "属性武器效果尚未结束,无法卸下此装备"},
      {"the clay figure is used", [] { QoFight->PuppetItemId = 58603; }, "绝学泥偶效用仍在,不得使用此指令"},
      {"a spear's art is being made",
       [] {
         QoFight->BattleMode = 9;
         SkillsView().SetMadeArtTier(14);
       },
       "自创武功时只能换同性质武器"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t mode = QoFight->BattleMode;
    c.state();
    Step(30);  // past the equip throttle
    const size_t sent = server.Received.size();
    qm_Role1->EquipItem(6, 1, bagSlot);
    EXPECT_EQ(qm_NoteForm->Notices.empty() ? std::string() : qm_NoteForm->Notices.back().text, c.note);
    EXPECT_EQ(qm_Role1->Bags[0][static_cast<size_t>(bagSlot)].ItemId, 11001);
    Step(2);
    for (size_t i = sent; i < server.Received.size(); ++i) EXPECT_NE(server.Received[i].code, 0x15);
    QoFight->EffectBusy[2] = 0;
    QoFight->PuppetItemId = 0;
    QoFight->BattleMode = mode;
    SkillsView().SetMadeArtTier(0);
  }
}

// The own role's state shapes the own fighter's turn wait and move range
// (0xD5): item 27173 worn in the third slot (0x17) halves the move range,
// and taking it off (0x18) gives the kept range back; the automatic school
// charge of the battle (code 50 sub-code 7) keeps the server's wait with
// the role and fills the gauge at its fastest.
TEST_F(BattleProgramTest, TheChargeAndTheSlowItemShapeTheOwnWaitAndMoveRange) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  const uint32_t ownId = OwnMan()->Id;
  qm_Role1->Equip[2] = RoleEquipRec{27173, 0, 0, 0};  // as the role's record has it
  server.SendShort(0x17,
                   PackLong(ownId) + std::string(1, '\x03') + PackWord(27173) + PackWord(0) + std::string(1, '\0'));
  ASSERT_TRUE(RunUntil([] { return qm_StageCtrl->Records.SlowMove == 1; }, 50));
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return InBattle() && QoFight->Players[0].ShotTimer; }));
  const Human& own = QoFight->Players[0];
  EXPECT_EQ(own.Wait, 20);
  EXPECT_EQ(own.MoveRange, 2);
  EXPECT_EQ(qm_StageCtrl->Records.SlowMoveSavedRange, 4);
  server.SendShort(0x32, std::string(1, '\x07'));
  ASSERT_TRUE(RunUntil([] { return qm_Role1->AutoCharge == 1; }, 50));
  server.SendShort(0xD5, LoopbackServer::BattleWaitsPayload({{static_cast<int32_t>(ownId), 20, 4}}));
  ASSERT_TRUE(RunUntil([&] { return own.Wait == 1; }, 50));
  EXPECT_EQ(own.WaitSaved, 20);
  EXPECT_EQ(qm_Role1->SavedChargePace, 20);
  EXPECT_EQ(own.MoveRange, 2);
  server.SendShort(0x18, PackLong(ownId) + std::string(1, '\x03'));
  ASSERT_TRUE(RunUntil([] { return qm_StageCtrl->Records.SlowMove == 0; }, 50));
  EXPECT_EQ(own.MoveRange, 4);
  // Put on again, then taken off by the player before the server's answer:
  // the answer still ends the slow effect.
  qm_Role1->Equip[2] = RoleEquipRec{27173, 0, 0, 0};
  server.SendShort(0x17,
                   PackLong(ownId) + std::string(1, '\x03') + PackWord(27173) + PackWord(0) + std::string(1, '\0'));
  ASSERT_TRUE(RunUntil([] { return qm_StageCtrl->Records.SlowMove == 1; }, 50));
  EXPECT_EQ(own.MoveRange, 2);
  qm_Role1->Unequip(3);
  server.SendShort(0x18, PackLong(ownId) + std::string(1, '\x03'));
  ASSERT_TRUE(RunUntil([] { return qm_StageCtrl->Records.SlowMove == 0; }, 50));
  EXPECT_EQ(own.MoveRange, 4);
}

// A martial art switched in the battle (0x6E) goes into the command bar's
// menus at once.
TEST_F(BattleProgramTest, AnArtSwitchedInTheBattleJoinsItsCommands) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return InBattle() && QoFight->CurCommand.Visible == 1; }));
  const auto listed = [] {
    const TableStructure& b = QoFight->CommandTable[6];  // the menu of art slot 9
    for (int32_t k = 1; k <= b.SkillCount && k < static_cast<int32_t>(b.Skills.size()); ++k)
      if (b.Skills[static_cast<size_t>(k)].SkillId == 1906) return true;
    return false;
  };
  ASSERT_FALSE(listed());
  server.SendShort(0x6E, std::string(1, '\x09') + PackWord(1906));
  ASSERT_TRUE(RunUntil([] { return qm_Role1->FSpecialSkills[9] == 1906; }, 50));
  EXPECT_TRUE(listed());
}

namespace {

// The own fighter made a spectator (0xE6 with a further byte): in the
// contest battles (mode 10 among them) the player watches from the map
// scene again; in other battles the battle screen stays.
class SpectatorProgramTest : public BattleProgramTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(SpectatorProgramTest, TheMapSceneComesBackOnlyInTheContestBattles) {
  const uint8_t mode = GetParam();
  server.DemoBlows = false;
  server.DemoBattleMode = mode;
  ASSERT_NE(EnterTown(), nullptr);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return InBattle() && qm_Qo->FieldPending == 0 && QoFight->Players[0].Placed; }));
  // A wolf leaving leaves the scene as it is.
  server.SendShort(0xE6, PackLong(static_cast<uint32_t>(LoopbackServer::MonsterId(1))));
  ASSERT_TRUE(RunUntil([] { return !QoFight->Npcs[1].Present; }, 50));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 2);
  server.SendShort(0xE6, PackLong(OwnMan()->Id) + std::string(1, '\x01'));
  ASSERT_TRUE(RunUntil([] { return QoFight && QoFight->ViewMode == 6; }, 50));
  const bool backOnMap = mode == 10;
  EXPECT_EQ(qm_SceneCtrl->SceneKind != 2, backOnMap);
  EXPECT_EQ(qm_SceneCtrl->MapId, LoopbackServer::kTownMap);
}

INSTANTIATE_TEST_SUITE_P(Modes, SpectatorProgramTest, ::testing::Values(uint8_t{10}, uint8_t{1}));

}  // namespace

// A weapon taken off in the battle rebuilds the battle's command table.
TEST_F(BattleProgramTest, AWeaponTakenOffInTheBattleRebuildsItsCommands) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return InBattle() && QoFight->CurCommand.Visible == 1; }));
  qm_Role1->Equip[5] = RoleEquipRec{11001, 0, 100, 0};
  QoFight->CommandTable[21].SkillCount = 0;
  QoFight->CommandTableChanged = 0;
  qm_Role1->Unequip(6);
  EXPECT_EQ(qm_Role1->Equip[5].ItemId, 0);
  EXPECT_EQ(QoFight->CommandTableChanged, 1);
  EXPECT_EQ(QoFight->CommandTable[21].SkillCount, 10);
}

// A weapon the server wears out in the battle (0x93, new life 0) leaves its
// slot and the battle's command table is built again without it.
TEST_F(BattleProgramTest, AWeaponWornOutInTheBattleRebuildsItsCommands) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return InBattle() && QoFight->CurCommand.Visible == 1; }));
  qm_Role1->Equip[5] = RoleEquipRec{11001, 0, 2, 0};
  QoFight->CommandTable[21].SkillCount = 0;
  // Worn down to 1 it stays, and the commands are left alone.
  server.SendShort(0x93, PackWord(11001) + PackWord(0) + std::string{'\x02', '\x01'});
  ASSERT_TRUE(RunUntil([] { return qm_Role1->Equip[5].ItemByte == 1; }, 50));
  EXPECT_EQ(QoFight->CommandTable[21].SkillCount, 0);
  server.SendShort(0x93, PackWord(11001) + PackWord(0) + std::string{'\x01', '\x00'});
  ASSERT_TRUE(RunUntil([] { return qm_Role1->Equip[5].ItemId == 0; }, 50));
  EXPECT_EQ(QoFight->CommandTable[21].SkillCount, 10);
}

// The demo battle's wolves are the wolves of the NPC table (野狼, the
// wolf's figure) and show as such once the view is on them; the command
// bar's icons stand in rows above the control panel, none over another or
// over the hint under another.
TEST_F(BattleProgramTest, TheWolvesShowAsWolvesAndTheCommandBarStandsAboveThePanel) {
  ASSERT_NE(EnterTown(), nullptr);
  server.DemoBlows = false;
  server.StartDemoBattle();
  ASSERT_TRUE(
      RunUntil([] { return InBattle() && QoFight->CurCommand.Visible == 1 && QoFight->CurCommand.Stage == 1; }));
  const TQo_Fight& f = *QoFight;
  for (int slot : {0, 1}) {
    EXPECT_EQ(f.Npcs[slot].Name, "野狼") << slot;
    const gamedata::NpcRecord& wolf = gamedata::NpcTable[gamedata::NpcIndex[f.Npcs[slot].KindId]];
    EXPECT_EQ(wolf.Figure(), gendata::kWolfFigure) << slot;
  }
  const auto furOnScreen = [] {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += DXDraw->Surface.Pixel(x, y) == gendata::kWolfFur;
    return n;
  };
  program->Input().InjectMouseMove(799, 300);
  Step(20);
  program->Input().InjectMouseMove(400, 200);
  Step(2);
  EXPECT_GT(furOnScreen(), 200);

  ASSERT_NE(qm_ControlForm, nullptr);
  const int32_t panelTop = qm_ControlForm->Top - qm_ControlForm->Height;
  std::vector<const TableStructure*> icons;
  for (int32_t i = 1; i <= 34; ++i) {
    const TableStructure& e = f.CommandTable[i];
    const bool noIcon = (i >= 22 && i <= 25) || i == 28 || i == 29;
    if (!e.Enabled || noIcon) continue;
    EXPECT_GE(e.Top, 0) << i;
    EXPECT_LE(e.Top + 48, panelTop) << i;
    for (const TableStructure* other : icons)
      EXPECT_TRUE(e.Left >= other->Left + 48 || other->Left >= e.Left + 48 || e.Top >= other->Top + 48 ||
                  other->Top >= e.Top + 48)
          << i;
    icons.push_back(&e);
  }
  EXPECT_GE(icons.size(), 10u);
  // The hint under an icon (one line of 15 pixels) is not covered by the
  // icons drawn after it.
  for (size_t a = 0; a < icons.size(); ++a)
    for (size_t b = a + 1; b < icons.size(); ++b) {
      const TableStructure& e = *icons[a];
      const TableStructure& later = *icons[b];
      const bool besides = later.Left >= e.Left + 48 || e.Left >= later.Left + 48;
      EXPECT_TRUE(besides || later.Top >= e.Top + 48 + 15 || later.Top + 48 <= e.Top + 48) << a << " " << b;
    }
}

// A blow that lands on a wolf shows the life it cost over the wolf, rising:
// a new account draws it with the digit pictures, the options window's
// "损益效果 字" in red in the font, and "损血显示" off not at all.
struct BattleNumbersCase {
  const char* name;
  std::vector<int32_t> options;  // switched in the options window
  bool font, pictures;           // drawn in the red font, with the pictures
};

class BattleNumbersProgramTest : public BattleProgramTest,
                                 public ::testing::WithParamInterface<BattleNumbersCase> {};

TEST_P(BattleNumbersProgramTest, ABlowOnAWolfShowsItsDamageOverIt) {
  const BattleNumbersCase& c = GetParam();
  server.DemoBlows = false;
  ASSERT_NE(EnterTown(), nullptr);
  for (int32_t option : c.options) ASSERT_TRUE(SwitchOptions({option})) << option;
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return InBattle() && qm_Qo->FieldPending == 0 && QoFight->Players[0].Placed; }));
  program->Input().InjectMouseMove(799, 300);
  Step(20);
  program->Input().InjectMouseMove(400, 200);
  Step(2);
  // The colours of the digit pictures (from the sample archive) that are not
  // the font's colours of numbers and texts, and that the screen does not
  // show before the blow.
  ManManager->LoadDigitPictures();
  std::set<uint16_t> pictureColours;
  for (const Tqm_Mem8bit& strip : ManManager->DigitPics)
    if (strip.Pixels)
      for (int32_t y = 0; y < strip.Height; ++y)
        for (int32_t x = 0; x < strip.Width; ++x) pictureColours.insert(strip.Pixel(x, y));
  for (uint16_t font : {uint16_t{0}, uint16_t{0x07E0}, uint16_t{0xF800}, uint16_t{0xFFE0}, uint16_t{0x001F}, uint16_t{0xFFFF}})
    pictureColours.erase(font);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) pictureColours.erase(DXDraw->Surface.Pixel(x, y));
  ASSERT_FALSE(pictureColours.empty());
  const Human& wolf = QoFight->Npcs[0];
  struct Counts {
    int32_t red = 0, pictures = 0;
  };
  const auto overWolf = [&wolf, &pictureColours] {
    const TQo_Fight& f = *QoFight;
    const int32_t x = wolf.PixelX + f.ViewOriginX, y = wolf.PixelY + f.ViewOriginY;
    Counts n;
    for (int32_t py = std::max(0, y - 100); py < std::min(600, y + 250); ++py)
      for (int32_t px = std::max(0, x - 100); px < std::min(800, x + 300); ++px) {
        const uint16_t p = DXDraw->Surface.Pixel(px, py);
        n.red += p == 0xF800;
        n.pictures += pictureColours.count(p) != 0;
      }
    return n;
  };
  const Counts before = overWolf();
  constexpr int32_t kLeft = LoopbackServer::kWolfLife - 30;  // a blow of 30
  server.SendShort(0xD8, LoopbackServer::BattleLifePayload({{LoopbackServer::MonsterId(0), kLeft}}));
  ASSERT_TRUE(RunUntil([&wolf] { return wolf.Life == kLeft; }));
  Counts most;
  for (int k = 0; k < 10; ++k) {
    Step(1);
    const Counts now = overWolf();
    most.red = std::max(most.red, now.red - before.red);
    most.pictures = std::max(most.pictures, now.pictures - before.pictures);
  }
  if (c.font) {
    EXPECT_GT(most.red, 20);
  } else {
    EXPECT_EQ(most.red, 0);
  }
  if (c.pictures) {
    EXPECT_GT(most.pictures, 20);
  } else {
    EXPECT_EQ(most.pictures, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(NumbersShown, BattleNumbersProgramTest,
                         ::testing::Values(BattleNumbersCase{"Pictures", {}, false, true},
                                           BattleNumbersCase{"Font", {31}, true, false},
                                           BattleNumbersCase{"Off", {29}, false, false}),
                         [](const ::testing::TestParamInfo<BattleNumbersCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace shelltest
