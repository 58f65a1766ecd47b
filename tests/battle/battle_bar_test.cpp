// The battle's command bar and command menu: the command phase opening
// when the gauge is full, which icon each command shows, the hint's wait,
// the menu's entries and the entry under the mouse, and a headless frame of
// the bar over the sample pictures compared with its stored checksum.
// FALRENNE_RENDER_DUMP=<folder> keeps the frame as a BMP picture for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle_fixture.h"
#include "gamedata/gb_big5.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/wex_kfmanager.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "support/generated_tree.h"
#include "support/global_guard.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

namespace battle_bar_test {

class BattleBarTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = 1;
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = 5000;
    f.PlayerCount = 1;
    // A row of buttons along the foot of the screen.
    for (int i = 1; i <= TQo_Fight::kButtonCount; ++i) {
      TableStructure& b = f.CommandTable[i];
      b.Enabled = 1;
      b.Left = 10 + 52 * ((i - 1) % 15);
      b.Top = 440 + 56 * ((i - 1) / 15);
      b.Caption = "cmd" + std::to_string(i);
    }
  }
  TQo_Fight& F() { return *QoFight; }
  // The gauge is full and the frame's follow-up ran: the panels step opens
  // the command phase.
  void OpenPhase() {
    F().Players[0].LeadValue = 43;
    F().OpenTurnWhenGaugeFull();
    Tqm_PlainPic screen(800, 600);
    qo.DrawBattlePanels(screen);
  }
};

TEST_F(BattleBarTest, TheCommandPhaseOpensOnlyWithAFullGauge) {
  TQo_Fight& f = F();
  f.CtrlHeld = 1;
  f.Players[0].LeadValue = 42;
  f.OpenTurnWhenGaugeFull();
  EXPECT_EQ(f.CommandDone, 0);
  OpenPhase();
  EXPECT_EQ(f.CurCommand.Visible, 1);
  EXPECT_EQ(f.CurCommand.Stage, 1);
  EXPECT_EQ(f.CommandDone, 0);
  EXPECT_EQ(f.CtrlHeld, 0);
  // A spectator's gauge opens nothing; neither does a command that runs.
  f.CurCommand = TableStructure{};
  f.ViewMode = 6;
  f.OpenTurnWhenGaugeFull();
  EXPECT_EQ(f.CommandDone, 0);
  f.ViewMode = 0;
  f.CurCommand.Kind = 3;
  f.OpenTurnWhenGaugeFull();
  EXPECT_EQ(f.CommandDone, 0);
}

TEST_F(BattleBarTest, EachCommandShowsItsFrameOfItsStrip) {
  qo.Pictures.Table2 = std::make_unique<TMyImage>("Table2", std::vector<Tqm_MrgFile*>{}, nullptr);
  qo.Pictures.Table4 = std::make_unique<TMyImage>("Table4", std::vector<Tqm_MrgFile*>{}, nullptr);
  qo.Pictures.Table30s = std::make_unique<TMyImage>("Table30s", std::vector<Tqm_MrgFile*>{}, nullptr);
  qo.Pictures.M9_004 = std::make_unique<TMyImage>("m9_004", std::vector<Tqm_MrgFile*>{}, nullptr);
  qo.Pictures.Table10 = std::make_unique<TMyImage>("Table10", std::vector<Tqm_MrgFile*>{}, nullptr);
  struct Case {
    int command;
    bool pointed, simplified;
    TMyImage* picture;
    int32_t left, top, width, height;
  };
  TBattlePictures& p = qo.Pictures;
  const Case cases[] = {
      {1, false, false, p.Table2.get(), 0, 48, 50, 48},
      {26, true, false, p.Table2.get(), 1200, 96, 50, 48},
      {6, false, false, p.Table2.get(), 240, 48, 50, 48},
      {6, true, true, p.Table2.get(), 720, 96, 50, 48},
      {8, false, true, p.Table2.get(), 672, 48, 50, 48},
      {16, true, false, p.Table4.get(), 96, 97, 50, 48},
      {16, true, true, p.Table4.get(), 144, 97, 50, 48},
      {27, false, false, nullptr, 0, 0, 0, 0},  // the unique skill is not known
      {31, false, false, nullptr, 0, 0, 0, 0},  // no extra command
      {34, true, false, p.M9_004.get(), 82, 0, 82, 33},
      {22, false, false, nullptr, 0, 0, 0, 0},
      {28, true, false, nullptr, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const TQo::BarIcon icon = qo.CommandIcon(c.command, c.pointed, c.simplified);
    EXPECT_EQ(icon.Picture, c.picture);
    if (!c.picture) continue;
    EXPECT_EQ(icon.Left, c.left);
    EXPECT_EQ(icon.Top, c.top);
    EXPECT_EQ(icon.Width, c.width);
    EXPECT_EQ(icon.Height, c.height);
  }
  // Command 34's row is the command panel's three-way setting.
  Tqm_CommandForm panel;
  test_support::ScopedGlobal<Tqm_CommandForm*> panelGuard(qm_CommandForm, &panel);
  for (const auto& [setting, top] : {std::pair{0, 0}, {1, 33}, {2, 66}, {3, 0}}) {
    SCOPED_TRACE(setting);
    panel.BattleModeByte = static_cast<uint8_t>(setting);
    const TQo::BarIcon normal = qo.CommandIcon(34, false, false), pointed = qo.CommandIcon(34, true, false);
    EXPECT_EQ(normal.Top, top);
    EXPECT_EQ(normal.Left, 0);
    EXPECT_EQ(pointed.Top, top);
    EXPECT_EQ(pointed.Left, 82);
  }
}

TEST_F(BattleBarTest, TheHintWaitsHalfASecondOnTheSameButton) {
  TQo_Fight& f = F();
  OpenPhase();
  Tqm_PlainPic screen(800, 600);
  qo.BattleMouseMove(20, 450);  // button 1
  EXPECT_EQ(f.CurCommand.ChosenKind, 1);
  qo.DrawBattlePanels(screen);
  EXPECT_EQ(f.HintRunning[1], 1);
  const uint32_t started = f.CommandTable[1].Timer.StartTime;
  qm_NowTime += 300;
  qo.DrawBattlePanels(screen);
  EXPECT_EQ(f.CommandTable[1].Timer.StartTime, started);
  // Away and back: the wait starts again.
  qo.BattleMouseMove(72, 450);  // button 2
  qo.DrawBattlePanels(screen);
  EXPECT_EQ(f.HintRunning[1], 0);
  EXPECT_EQ(f.HintRunning[2], 1);
  qm_NowTime += 300;
  qo.BattleMouseMove(20, 450);
  qo.DrawBattlePanels(screen);
  EXPECT_EQ(f.CommandTable[1].Timer.StartTime, qm_NowTime);
}

TEST_F(BattleBarTest, TheMenuOpensBesideItsButtonAndTracksTheEntryUnderTheMouse) {
  TQo_Fight& f = F();
  OpenPhase();
  TableStructure& b = f.CommandTable[3];
  b.Left = 700;  // within 170 of the right edge: 150 to the left
  b.Top = 300;   // within 220 of y 480: 200 higher
  b.SkillCount = 3;
  // The entries show the skill data's names of their skills.
  Wex_KFManager kf;
  test_support::ScopedGlobal skills(KFManager, &kf);
  for (int j = 1; j <= 3; ++j) {
    b.Skills[static_cast<size_t>(j)].SkillId = 1100 + j;
    kf.Names.push_back({1100 + j, "skill" + std::to_string(j)});
  }
  role.FForce = 100;  // arts need internal power
  qo.BattleMouseMove(710, 310);
  qo.BattleMouseDown(710, 310, 0);
  ASSERT_EQ(f.CurCommand.Stage, 2);
  Tqm_PlainPic screen(800, 600);
  qo.DrawBattlePanels(screen);
  EXPECT_EQ(f.MenuShiftX, -150);
  EXPECT_EQ(f.MenuShiftY, -200);
  // Entry j lies strictly between y 100 + 15 + 20(j-1) and 100 + 15 + 20j.
  struct Case {
    int32_t x, y;
    uint8_t entry;
  };
  for (const Case& c : {Case{600, 125, 1}, Case{600, 156, 3}, Case{600, 155, 0}, Case{600, 135, 0}, Case{565, 125, 0},
                        Case{700, 125, 0}, Case{699, 125, 1}, Case{600, 175, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    qo.BattleMouseMove(c.x, c.y);
    qo.DrawBattlePanels(screen);
    EXPECT_EQ(f.CurCommand.ChosenRow, c.entry);
  }
  const std::vector<TQo::MenuLine> lines = qo.CommandMenuLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].Text, "skill3");
  EXPECT_TRUE(lines[2].Selectable);
}

TEST_F(BattleBarTest, TheFixedMenusOfInnerPowerAndTactics) {
  TQo_Fight& f = F();
  f.CurCommand.ChosenKind = 21;
  f.CommandTable[21].SkillCount = 12;
  Wex_KFManager kf;
  test_support::ScopedGlobal skills(KFManager, &kf);
  kf.Names.push_back({1111, "eleventh"});
  f.CommandTable[21].Skills[11].SkillId = 1111;
  std::vector<TQo::MenuLine> lines = qo.CommandMenuLines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0].Text, "   主动攻击   ");
  EXPECT_EQ(lines[9].Text, "     取消     ");
  EXPECT_EQ(lines[10].Text, "eleventh");

  // The internal-power menu without the skill's use mask: every entry but
  // the last (cancel) is blue and cannot be chosen.
  f.CurCommand.ChosenKind = 17;
  f.CommandTable[17].SkillCount = 7;
  f.CommandTable[17].Skills[1].SkillId = 12000;
  lines = qo.CommandMenuLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3].Text, "   内力攻击   ");
  EXPECT_FALSE(lines[3].Selectable);
  EXPECT_EQ(lines[3].Normal, 0x001F);
  EXPECT_EQ(lines[6].Text, "     取消     ");
  EXPECT_TRUE(lines[6].Selectable);
  EXPECT_EQ(lines[6].Normal, 0xFFE0);
  // A skill below 9999 shows the entries as its mask allows them, the mask
  // that choosing an entry obeys; sealed acupoints turn entries 1 and 3 to 6
  // blue without taking them away.
  f.CommandTable[17].Skills[1].SkillId = 2001;
  const uint16_t mask = f.InternalArtMask(2001);
  for (const bool sealed : {false, true}) {
    SCOPED_TRACE(sealed);
    f.Players[0].Status[6] = sealed ? 1 : 0;
    lines = qo.CommandMenuLines();
    for (int j = 1; j <= 6; ++j) {
      SCOPED_TRACE(j);
      const bool allowed = TQo_Fight::InternalActionAllowed(static_cast<uint8_t>(j), mask);
      EXPECT_EQ(lines[j - 1].Selectable, allowed);
      const bool blue = !allowed || (sealed && j != 2);
      EXPECT_EQ(lines[j - 1].Normal, blue ? 0x001F : 0xFFE0);
    }
  }
  f.Players[0].Status[6] = 0;
  // Character 1069's menu has two entries more before cancel.
  own.Id = 1069;
  f.Players[0].CharId = 1069;
  f.CommandTable[17].SkillCount = 9;
  lines = qo.CommandMenuLines();
  EXPECT_EQ(lines[6].Text, "   菩提结界   ");
  EXPECT_EQ(lines[8].Text, "     取消     ");
  // A test character has the ordinary menu.
  own.Id = static_cast<uint32_t>(kTestCharacterIds[0]);
  f.Players[0].CharId = kTestCharacterIds[0];
  f.CommandTable[17].SkillCount = 7;
  lines = qo.CommandMenuLines();
  EXPECT_EQ(lines[6].Text, "     取消     ");
}

TEST_F(BattleBarTest, NoBarWhileConfusedOrInWarModeOrWithAChainRunning) {
  TQo_Fight& f = F();
  qo.Pictures.Table2 = std::make_unique<TMyImage>("Table2", std::vector<Tqm_MrgFile*>{}, nullptr);
  OpenPhase();
  struct Case {
    const char* what;
    void (*set)(TQo_Fight&);
  };
  const Case cases[] = {
      {"confused", [](TQo_Fight& x) { x.Players[0].Status[10] = 1; }},
      {"war mode", [](TQo_Fight& x) { x.BattleMode = 19; }},
      {"chain", [](TQo_Fight& x) { x.ContinuousAction = 1; }},
      {"a remembered command waits", [](TQo_Fight& x) { x.CurCommand.QueuedCommand[3] = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(f);
    qo.BattleMouseMove(20, 450);
    f.HintRunning[1] = 0;
    Tqm_PlainPic screen(800, 600);
    qo.DrawBattlePanels(screen);
    EXPECT_EQ(f.HintRunning[1], 0);
    f.Players[0].Status[10] = 0;
    f.BattleMode = 1;
    f.ContinuousAction = 0;
    f.CurCommand.QueuedCommand[3] = 0;
  }
  // An item aimed from the bag or the quick-use bar hides the bar for its
  // aim only: a later turn's bar is drawn.
  f.CommandFromPanel(58031, 1, 0);
  EXPECT_EQ(f.CurCommand.Visible, 0);
  f.CurCommand.Visible = 1;
  f.CurCommand.Stage = 1;
  Tqm_PlainPic screen(800, 600);
  qo.DrawBattlePanels(screen);
  EXPECT_EQ(f.HintRunning[1], 1);
}

// The bar over the sample pictures: the offered buttons of a mode-1 battle
// with the second one pointed.
class BattleBarFrameTest : public BattleBarTest {
 protected:
  void SetUp() override {
    BattleBarTest::SetUp();
    root_ = (std::filesystem::temp_directory_path() / ("falrenne_battle_bar_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(root_);
    test_support::LinkAllFamilies(root_);
    globals.Set(ShareFolder, root_ + "/");
    qo.LoadBattlePictures();
  }
  void TearDown() override {
    qo.FreeBattlePictures();
    BattleBarTest::TearDown();
    std::filesystem::remove_all(root_);
  }
  // The texts over the bar are drawn with the game's font.
  void UseTheGameFont() {
    globals.Keep(FontSet, ChineseFont);
    globals.Set(qm_GameSet, &settings_);
    ResetConversionTables();
    FontSet = 0;
    LoadFontData();
    SetupGlyphCaches(2);
    ChineseFont = &font_;
  }
  std::string root_;
  Tqm_GameSet settings_;
  Tqm_Chinese font_;
};

TEST_F(BattleBarFrameTest, TheBarOfAModeOneBattle) {
  TQo_Fight& f = F();
  for (int i : {8, 11, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}) f.CommandTable[i].Enabled = 0;
  OpenPhase();
  qo.BattleMouseMove(72, 450);
  Tqm_PlainPic screen(800, 600);
  for (int32_t y = 0; y < screen.Height; ++y)
    for (int32_t x = 0; x < screen.Width; ++x) screen.Pixels[static_cast<size_t>(y) * (screen.Pitch / 2) + x] = 0x2104;
  qo.DrawBattlePanels(screen);
  DumpSurface(screen, "battle_bar");
  EXPECT_EQ(SurfaceChecksum(screen), 0xab2d86f03f121a39ull) << std::hex << "sum 0x" << SurfaceChecksum(screen);
}

// The arena maps' kill list (command 28 shows it) over the bar: its two
// headings and the spoils of the battle, "战利金:" + the role's spoils + "金".
TEST_F(BattleBarFrameTest, TheArenasKillListShowsItsHeadingsAndTheSpoils) {
  UseTheGameFont();
  role.SpoilsBalance = 345;
  TQo_Fight& f = F();
  OpenPhase();
  const auto count = [](const Tqm_PlainPic& s, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        uint16_t colour) {
    int32_t n = 0;
    for (int32_t y = top; y < bottom; ++y)
      for (int32_t x = left; x < right; ++x) n += s.Pixels[static_cast<size_t>(y) * (s.Pitch / 2) + x] == colour;
    return n;
  };
  struct Case {
    const char* what;
    int32_t map;
    uint8_t shown;
    bool drawn;
  } cases[] = {{"arena, shown", 1750, 1, true}, {"second arena, shown", 1751, 1, true},
               {"arena, hidden", 1750, 0, false}, {"elsewhere", 1000, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.MapId = c.map;
    f.PanelViewToggle = c.shown;
    Tqm_PlainPic screen(800, 600);
    qo.DrawBattlePanels(screen);
    EXPECT_EQ(count(screen, 50, 30, 130, 46, 0xFC00) > 0, c.drawn);   // 玩家名称:
    EXPECT_EQ(count(screen, 140, 30, 190, 46, 0xFC00) > 0, c.drawn);  // 人斩:
    EXPECT_EQ(count(screen, 40, 236, 200, 252, 0xF800) > 0, c.drawn);
  }
  // The spoils' digits: another balance draws another line.
  scene.MapId = 1750;
  f.PanelViewToggle = 1;
  Tqm_PlainPic before(800, 600), after(800, 600);
  qo.DrawBattlePanels(before);
  role.SpoilsBalance = 9;
  qo.DrawBattlePanels(after);
  EXPECT_NE(count(before, 40, 236, 200, 252, 0xF800), count(after, 40, 236, 200, 252, 0xF800));
  ChineseFont = nullptr;
}

// A button being dragged to a new place (a right press while the buttons
// may be dragged) shows no hint however long the mouse rests on it; let go,
// the hint is back.
TEST_F(BattleBarFrameTest, NoHintWhileAButtonIsDragged) {
  UseTheGameFont();
  TQo_Fight& f = F();
  OpenPhase();
  const auto hintCells = [&] {
    Tqm_PlainPic screen(800, 600);
    qo.DrawBattlePanels(screen);
    int32_t n = 0;
    for (int32_t y = 0; y < screen.Height; ++y)
      for (int32_t x = 0; x < screen.Width; ++x) n += screen.Pixels[static_cast<size_t>(y) * (screen.Pitch / 2) + x] == 0xFFE0;
    return n;
  };
  qo.BattleMouseMove(20, 450);  // button 1
  hintCells();
  qm_NowTime += 600;
  EXPECT_GT(hintCells(), 0);
  // The buttons may be dragged (nothing in a running game sets this yet):
  // a right press on button 1 takes it along with the mouse.
  f.CurCommand.ButtonDraggable = 1;
  qo.BattleMouseDown(20, 450, 1);
  ASSERT_EQ(f.CurCommand.ButtonDragging, 1);
  qo.BattleMouseMove(30, 440);
  EXPECT_EQ(f.CurCommand.ChosenKind, 1);
  qm_NowTime += 600;
  EXPECT_EQ(hintCells(), 0);
  qo.BattleMouseUp(30, 440, 1);
  qm_NowTime += 600;
  EXPECT_GT(hintCells(), 0);
  ChineseFont = nullptr;
}

}  // namespace battle_bar_test
