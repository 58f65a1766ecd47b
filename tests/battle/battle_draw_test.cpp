// The battle screen's frame: headless frames of the sample arena (ground,
// cell marks, cursor, fighters in depth order) compared with their stored
// checksums, the battle tick's action effects and their reports, the depth
// sort, the fighter rules and the drawing's limits on outside values.
// FALRENNE_RENDER_DUMP=<folder> keeps the frames as BMP pictures for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <tuple>

#include "arena_draw_fixture.h"
#include "battle/qo_diffunit.h"
#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "features/competitions/zor_warkind19form.h"
#include "gamedata/npc_table.h"
#include "gendata/battle_fields.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "scene/wex_scenehandle.h"
#include "shell/qm_stagectrl.h"
#include "support/views/competitions_view.h"
#include "ui/qm_controlform.h"
#include "world/mainrole.h"

namespace battle_draw_test {

// The own fighter and the meadow's two wolves on the sample arena, the view
// on the own fighter; the pictures and data from the sample generator.
class BattleDrawTest : public ArenaDrawTest {
 protected:
  void SetUp() override { SetUpArena("falrenne_battle_draw_"); }
  void TearDown() override { TearDownArena(); }

  // The arena of battle mode 1, the own fighter at (24, 19), the wolves
  // facing it at (21, 23) and (22, 24).
  TQo_Fight& Arena() { return NewArena(); }

  // The cell under the mouse: its box's centre.
  void PointAt(TQo_Fight& f, int32_t row, int32_t col) {
    f.MouseX = f.CellAt(row, col).CellFieldX + f.ViewOriginX + 48;
    f.MouseY = f.CellAt(row, col).CellFieldY + f.ViewOriginY + 16;
  }

};

TEST_F(BattleDrawTest, ArenaFrameShowsGroundReachMarksCursorAndFighters) {
  TQo_Fight& f = Arena();
  for (int r = 22; r <= 26; ++r)
    for (int c = 17; c <= 21; ++c) f.CellAt(r, c).MoveMark = 1;
  f.CellAt(23, 21).FormationCount[2] = 1;
  f.CellAt(25, 17).ArrayMember = 1;  // a battle array's cell
  PointAt(f, 21, 22);
  qm_NowTime = 200000;
  Tqm_PlainPic screen(800, 600);
  qo.DrawFrame(screen);
  EXPECT_EQ(f.MouseRow, 21);
  EXPECT_EQ(f.MouseCol, 22);
  DumpSurface(screen, "battle_arena");
  EXPECT_EQ(SurfaceChecksum(screen), 0x31d814a1cbc8d350ull) << std::hex << "sum 0x" << SurfaceChecksum(screen);
}

TEST_F(BattleDrawTest, CtrlOutlineTargetMarksAndFightersInDepthOrder) {
  TQo_Fight& f = Arena();
  f.CtrlHeld = 1;
  f.CurCommand.Kind = 2;
  for (int c = 19; c <= 25; ++c) f.CellAt(22, c).AttackMark = 1;
  f.CellAt(22, 24).AreaMark = 1;
  // A wolf steps in front of the own fighter: one row lower, one column on.
  Human& wolf = f.Npcs[1];
  f.PlaceOnCell(wolf, 25, 20);
  wolf.PixelX -= f.ViewOriginX;  // a field point
  wolf.PixelY -= f.ViewOriginY;
  f.RebuildAllFighters();
  PointAt(f, 22, 24);
  qm_NowTime = 200500;
  Tqm_PlainPic screen(800, 600);
  qo.DrawFrame(screen);
  // The fighters' entries follow the scene's elements; the own fighter
  // (display 0) is drawn before the wolves, which stand lower, and the wolf
  // in front of it (display 2) last.
  const auto& order = f.DepthOrder;
  const auto at = [&](int32_t key) {
    for (size_t i = 0; i < order.size(); ++i)
      if (f.DepthList[order[i]].DepthKey == key) return static_cast<int32_t>(i);
    return -1;
  };
  EXPECT_LT(at(0), at(1));
  EXPECT_LT(at(1), at(2));
  DumpSurface(screen, "battle_ctrl");
  EXPECT_EQ(SurfaceChecksum(screen), 0xa828c2d12d39fe3aull) << std::hex << "sum 0x" << SurfaceChecksum(screen);
}

// The marks the command sets on the cells (the ones a click and the hit
// list read) are the ones the frame shows: the move reach and the attack
// reach each change the picture on their cells.
TEST_F(BattleDrawTest, TheCommandsMarksAreTheOnesDrawn) {
  struct Case {
    const char* what;
    uint8_t command;
    int32_t reachMode;
    uint8_t CellRecord::*mark;
  } cases[] = {{"move reach", 1, 1, &CellRecord::MoveMark}, {"attack reach", 2, 2, &CellRecord::AttackMark}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = Arena();
    Human& me = f.Players[0];
    me.ActionReady = 1;
    me.MoveRange = 2;
    me.EffectSizeA = 1;
    PointAt(f, 10, 30);  // the cursor away from the own fighter
    qm_NowTime = 201000;
    Tqm_PlainPic plain(800, 600);
    qo.DrawFrame(plain);
    f.CurCommand.Kind = c.command;
    f.CurCommand.Visible = 0;
    Qo_DiffUnit::MarkReach(f, c.reachMode, 0);
    qm_NowTime = 201000;
    Tqm_PlainPic marked(800, 600);
    qo.DrawFrame(marked);
    DumpSurface(marked, std::string("battle_marks_") + std::to_string(c.command));
    // Every marked cell but the own one shows its mark.
    int32_t markedCells = 0;
    for (int32_t r = 0; r <= f.GridSize; ++r)
      for (int32_t col = 0; col <= f.GridSize; ++col) {
        const CellRecord& cell = f.CellAt(r, col);
        if (!(cell.*c.mark) || (r == me.Row && col == me.Col)) continue;
        ++markedCells;
        int32_t changed = 0;
        for (int32_t y = std::max(0, cell.CellPixelY); y < std::min(600, cell.CellPixelY + 33); ++y)
          for (int32_t x = std::max(0, cell.CellPixelX); x < std::min(800, cell.CellPixelX + 96); ++x)
            changed += plain.Pixels[static_cast<size_t>(y) * (plain.Pitch / 2) + x] !=
                       marked.Pixels[static_cast<size_t>(y) * (marked.Pitch / 2) + x];
        EXPECT_GT(changed, 0) << "cell " << r << "," << col;
      }
    EXPECT_GT(markedCells, 0);
    delete QoFight;
    QoFight = nullptr;
  }
}

// Values from the server that choose a picture (titles, NPC records) draw
// nothing when they lie outside their tables.
TEST_F(BattleDrawTest, OutOfRangeServerIndicesDrawNothing) {
  TQo_Fight& f = Arena();
  struct Case {
    const char* what;
    uint8_t battleMode;
    int32_t display;
    int32_t drawMode;
    uint8_t title;
    int32_t npcIndex;
    bool draws;
  } cases[] = {
      {"mode 11, title 36", 11, 0, 0, 36, 0, true},   {"mode 11, title 37", 11, 0, 0, 37, 0, false},
      {"mode 11, title 255", 11, 0, 0, 255, 0, false}, {"mode 13, title 23", 13, 0, 0, 23, 0, true},
      {"mode 13, title 24", 13, 0, 0, 24, 0, false},  {"NPC record 7", 1, 1, 1, 0, kWolfRecord, true},
      {"NPC record 10001", 1, 1, 1, 0, 10001, false},  {"NPC record -5", 1, 1, 1, 0, -5, false},
      {"NPC record 0", 1, 1, 1, 0, 0, false},
  };
  gamedata::NpcTable[kWolfRecord].SetFigure(10001);
  for (const Case& c : cases) {
    f.BattleMode = c.battleMode;
    f.RebuildAllFighters();
    Human& h = f.AllFighters[c.display];
    h.RoleType = c.title;
    h.NpcTableIndex = c.npcIndex;
    h.Figure = 10001;
    Tqm_PlainPic screen(800, 600);
    for (int32_t i = 0; i < 800 * 600; ++i) screen.Pixels[i] = 0x1234;
    const uint64_t blank = SurfaceChecksum(screen);
    qo.DrawMergedFighter(c.drawMode, c.display, 400, 300, 0, 4, screen);
    EXPECT_EQ(SurfaceChecksum(screen) != blank, c.draws) << c.what;
  }
}

// The weapon the drawing last drew stays in the record the display entry was
// made from (a side-2 fighter does not write into the side-1 record of its
// index), and a change asks once for the command table to be rebuilt; the
// body effects' rows belong to the display slot, display indexes 250..499
// included.
TEST_F(BattleDrawTest, SlotStateBelongsToTheDisplaySlot) {
  TQo_Fight& f = Arena();
  own.SetWornItem(6, 14001, 0, 0);
  f.Players[1].WeaponId = 77;
  for (const auto& [display, side, slot] : {std::tuple{1, 2, 3}, std::tuple{300, 2, 7}, std::tuple{0, 1, 0}}) {
    Human& h = f.AllFighters[display];
    h = f.Players[0];  // the own player, as side 2 (display 1), far down the list and as itself
    h.Side = static_cast<uint8_t>(side);
    h.SideSlot = static_cast<uint8_t>(slot);
    f.CommandTableChanged = 0;
    Tqm_PlainPic screen(800, 600);
    qo.DrawMergedFighter(0, display, 400, 300, 0, 4, screen);
    const Human& record = side == 1 ? f.Players[slot] : f.Npcs[slot];
    EXPECT_EQ(record.WeaponId, 14001) << display;
    EXPECT_EQ(f.CommandTableChanged, 1) << display;
    f.CommandTableChanged = 0;
    qo.DrawMergedFighter(0, display, 400, 300, 0, 4, screen);
    EXPECT_EQ(f.CommandTableChanged, 0) << display;  // once per change
  }
  EXPECT_EQ(f.Players[1].WeaponId, 77);
  // The body effects' rows step per display slot as well.
  f.DisplaySlots[300].AnimAOn = 1;
  f.DisplaySlots[300].AnimA = 30;
  f.SideCapacity = 500;
  f.AllFighters[300].Present = 0;
  f.DepthList[5].DepthKey = 300;
  qm_NowTime += 101;
  Tqm_PlainPic screen(800, 600);
  qo.DrawSortedFighter(5, screen);
  EXPECT_EQ(f.DisplaySlots[300].AnimA, 20);
}

// The pixels of a cell's box that differ between two frames.
int32_t ChangedInCell(const Tqm_PlainPic& a, const Tqm_PlainPic& b, const CellRecord& cell) {
  int32_t changed = 0;
  for (int32_t y = std::max(0, cell.CellPixelY); y < std::min(600, cell.CellPixelY + 33); ++y)
    for (int32_t x = std::max(0, cell.CellPixelX); x < std::min(800, cell.CellPixelX + 96); ++x)
      changed += a.Pixels[static_cast<size_t>(y) * (a.Pitch / 2) + x] != b.Pixels[static_cast<size_t>(y) * (b.Pitch / 2) + x];
  return changed;
}

// The cell marks that depend on the battle: in a flagged-scene battle the
// move reach's own frame shows only while the own fighter holds its turn;
// on the event map 1739700 of battle mode 14 a cell of the second entry
// list shows the mark of its entry's value, on other maps it shows none.
TEST_F(BattleDrawTest, CellMarksFollowTheBattlesRules) {
  struct Case {
    const char* what;
    uint8_t sceneFlag, turn;  // the role's scene-battle flag, the own turn
    uint8_t mode;
    int32_t map;
    int32_t entryValue;  // list 2's entry on the cell, 0 none
    bool drawn;          // the cell differs from the frame without the mark
  } cases[] = {
      {"reach, plain battle", 0, 0, 1, 0, 0, true},
      {"reach, flagged scene, own turn", 1, 1, 1, 0, 0, true},
      {"event list, map 1739700", 0, 0, 14, 1739700, 3, true},
      {"event list, value 7", 0, 0, 14, 1739700, 7, false},
      {"event list, another map", 0, 0, 14, 1739600, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = Arena();
    if (c.map != 0) f.BattleMap = c.map;
    f.BattleMode = c.mode;
    role.SceneBattleFlag = c.sceneFlag;
    f.Players[0].TurnGranted = c.turn;
    PointAt(f, 10, 30);
    const uint8_t row = 23, col = 20;
    qm_NowTime = 202000;
    Tqm_PlainPic plain(800, 600);
    qo.DrawFrame(plain);
    if (c.entryValue != 0) f.EditEntryList(col, row, false, static_cast<uint16_t>(c.entryValue), 2);
    else f.CellAt(row, col).MoveMark = 1;
    qm_NowTime = 202000;
    Tqm_PlainPic marked(800, 600);
    qo.DrawFrame(marked);
    EXPECT_EQ(ChangedInCell(plain, marked, f.CellAt(row, col)) > 0, c.drawn);
    role.SceneBattleFlag = 0;
  }
  // Without its turn a flagged-scene battle leaves out the reach's frame
  // that a plain battle draws over the highlight.
  auto reachFrame = [&](uint8_t sceneFlag) {
    TQo_Fight& f = Arena();
    role.SceneBattleFlag = sceneFlag;
    f.Players[0].TurnGranted = 0;
    PointAt(f, 10, 30);
    f.CellAt(23, 20).MoveMark = 1;
    qm_NowTime = 202000;
    auto screen = std::make_unique<Tqm_PlainPic>(800, 600);
    qo.DrawFrame(*screen);
    role.SceneBattleFlag = 0;
    return screen;
  };
  const auto plainBattle = reachFrame(0);
  const auto flagged = reachFrame(1);
  EXPECT_GT(ChangedInCell(*plainBattle, *flagged, QoFight->CellAt(23, 20)), 0);
}

// The command range's frame is left out while a continuous action runs; the
// action only armed (Ctrl pressed on a marked cell) keeps it.
TEST_F(BattleDrawTest, TheCommandRangeHidesWhileAContinuousActionRuns) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "running" : "armed");
    TQo_Fight& f = Arena();
    PointAt(f, 10, 30);
    f.ContinuousArm = 1;
    f.ContinuousAction = running ? 1 : 0;
    qm_NowTime = 202000;
    Tqm_PlainPic plain(800, 600);
    qo.DrawFrame(plain);
    f.CellAt(23, 20).AttackMark = 1;
    qm_NowTime = 202000;
    Tqm_PlainPic marked(800, 600);
    qo.DrawFrame(marked);
    EXPECT_EQ(ChangedInCell(plain, marked, f.CellAt(23, 20)) > 0, !running);
  }
}

// Battle mode 14 on three event maps: a cell that the control panel's pair
// tables mark (the pair messages of code 169) shows the formation mark, in
// the first look or, once the finishing table was filled by sub-code 137,
// the fifth. On map 211400 the phrase game's table replaces the first, and
// shows twelve seconds from its countdown's start, or while no countdown runs.
TEST_F(BattleDrawTest, TheControlPanelsPairTablesMarkTheirCellsInModeFourteen) {
  Tqm_StageCtrl stage{&sender};
  globals.Set(qm_StageCtrl, &stage);
  globals.Keep(qm_ControlForm);
  const uint8_t row = 23, col = 20;
  const auto msg = [](int sub, std::string rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; };
  const std::string pair{static_cast<char>(col), static_cast<char>(row)};
  struct Case {
    const char* what;
    int32_t map;
    std::vector<std::string> messages;
    uint32_t ago;  // ms between the messages and the frame
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"211400, first table", 211400, {msg(125, pair)}, 0, true},
      {"211400, another cell", 211400, {msg(125, std::string{static_cast<char>(col), 17})}, 0, false},
      {"211400, the third table", 211400, {msg(128, pair)}, 0, false},
      {"211200, third table", 211200, {msg(128, pair)}, 0, true},
      {"1713300, finishing table", 1713300, {msg(134, pair)}, 0, true},
      {"1713300, finishing table of 137", 1713300, {msg(137, pair)}, 0, true},
      {"211400, phrase game without countdown", 211400, {msg(124, "\x01"), msg(127, pair)}, 60000, true},
      {"211400, phrase 11.999 s into the countdown", 211400, {msg(124, "\x01"), msg(129), msg(127, pair)}, 11999,
       true},
      {"211400, phrase 12 s into the countdown", 211400, {msg(124, "\x01"), msg(129), msg(127, pair)}, 12000, false},
      {"211400, phrase game, first table", 211400, {msg(124, "\x01"), msg(125, pair)}, 0, false},
      {"another map", 211300, {msg(125, pair)}, 0, false},
  };
  std::vector<std::unique_ptr<Tqm_PlainPic>> finishing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto panel = std::make_unique<Tqm_ControlForm>();
    qm_ControlForm = panel.get();
    TQo_Fight& f = Arena();
    f.BattleMode = 14;
    f.BattleMap = c.map;
    PointAt(f, 10, 30);
    qm_NowTime = 202000;
    Tqm_PlainPic plain(800, 600);
    qo.DrawFrame(plain);
    qm_NowTime = 202000 - c.ago;
    for (const std::string& m : c.messages) stage.Dispatch(0xA9, m);
    qm_NowTime = 202000;
    auto marked = std::make_unique<Tqm_PlainPic>(800, 600);
    qo.DrawFrame(*marked);
    EXPECT_EQ(ChangedInCell(plain, *marked, f.CellAt(row, col)) > 0, c.drawn);
    if (c.map == 1713300) finishing.push_back(std::move(marked));
    qm_ControlForm = nullptr;
  }
  // The two finishing tables draw their cells in two looks.
  ASSERT_EQ(finishing.size(), 2u);
  EXPECT_GT(ChangedInCell(*finishing[0], *finishing[1], QoFight->CellAt(row, col)), 0);
}

// While a command button is dragged (a right press on it while the buttons
// may be dragged) across the field, the cell under the mouse shows no
// cursor frame; once it is let go the cursor is back.
TEST_F(BattleDrawTest, NoCellCursorWhileACommandButtonIsDragged) {
  const uint8_t row = 23, col = 20;
  auto frame = [&](bool draggable, bool letGo) {
    TQo_Fight& f = Arena();
    TableStructure& button = f.CommandTable[1];
    button.Enabled = 1;
    button.Left = 10;
    button.Top = 540;
    f.Players[0].LeadValue = 43;
    f.OpenTurnWhenGaugeFull();
    Tqm_PlainPic bar(800, 600);
    qo.DrawBattlePanels(bar);
    f.CurCommand.ButtonDraggable = draggable ? 1 : 0;  // nothing in a running game sets it yet
    qo.BattleMouseMove(20, 550);
    qo.BattleMouseDown(20, 550, 1);
    EXPECT_EQ(f.CurCommand.ButtonDragging, draggable ? 1 : 0);
    const CellRecord& cell = f.CellAt(row, col);
    const int32_t x = cell.CellFieldX + f.ViewOriginX + 48, y = cell.CellFieldY + f.ViewOriginY + 16;
    qo.BattleMouseMove(x, y);
    if (letGo) qo.BattleMouseUp(x, y, 1);
    qm_NowTime = 203000;
    auto screen = std::make_unique<Tqm_PlainPic>(800, 600);
    qo.DrawFrame(*screen);
    EXPECT_EQ(f.MouseRow, row);
    EXPECT_EQ(f.MouseCol, col);
    return screen;
  };
  const auto pointing = frame(false, false);
  const auto dragging = frame(true, false);
  const auto letGo = frame(true, true);
  EXPECT_GT(ChangedInCell(*pointing, *dragging, QoFight->CellAt(row, col)), 0);
  EXPECT_EQ(ChangedInCell(*pointing, *letGo, QoFight->CellAt(row, col)), 0);
}

// In battle mode 19 the walk's reach frame shows, with the own turn, only
// while the war panel is not in the middle of a choice (attack 1, stop 2,
// skill 3).
TEST_F(BattleDrawTest, TheWarPanelsChoiceHoldsBackTheWalksReachFrame) {
  CompetitionsView();  // the competitions answer the battle's questions
  auto frame = [&](uint8_t panelState) {
    TQo_Fight& f = Arena();
    f.BattleMode = 19;
    role.SceneBattleFlag = 1;
    f.Players[0].TurnGranted = 1;
    Tzor_Warkind_19_Form& panel = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
    panel.CommandState = panelState;
    PointAt(f, 10, 30);
    f.CellAt(23, 20).MoveMark = 1;
    qm_NowTime = 202000;
    auto screen = std::make_unique<Tqm_PlainPic>(800, 600);
    qo.DrawFrame(*screen);
    role.SceneBattleFlag = 0;
    return screen;
  };
  const auto walking = frame(0);
  for (const uint8_t state : {1, 2, 3}) {
    SCOPED_TRACE(int{state});
    const auto choosing = frame(state);
    EXPECT_GT(ChangedInCell(*walking, *choosing, QoFight->CellAt(23, 20)), 0);
  }
  const auto walkingAgain = frame(0);
  EXPECT_EQ(ChangedInCell(*walking, *walkingAgain, QoFight->CellAt(23, 20)), 0);
}

}  // namespace battle_draw_test
