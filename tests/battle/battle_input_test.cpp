// The battle's keyboard and mouse: Ctrl letters choosing commands under the
// battle's rules, the watched fighter's id entry, the keys that end a
// battle, the test keys, the arrow keys and the mouse at the screen's edge
// scrolling the view, the double click on the own mercenary.
#include <gtest/gtest.h>

#include "battle/qo_battlelink.h"
#include "battle_fixture.h"
#include "features/pets/rf_mercenaryform.h"
#include "graphics/qm_editor.h"
#include "platform/input.h"
#include "protocol/battle_keys.h"
#include "support/views/pets_view.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace battle_input_test {

class BattleInputTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    TQo_Fight& f = StartOwnBattle(30);
    f.Players[0].LeadValue = 43;
    for (int i = 1; i <= TQo_Fight::kButtonCount; ++i) f.CommandTable[i].Enabled = 1;
    // The command phase of a full gauge: choosing on the bar.
    f.CurCommand.Visible = 1;
    f.CurCommand.Stage = 1;
  }
  TQo_Fight& F() { return *QoFight; }
  Human& Me() { return QoFight->Players[0]; }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // Ctrl held (when asked) and the key pressed and released.
  void Press(uint16_t key, bool ctrl) {
    if (ctrl) qo.BattleKeyDown(platform::VK_CONTROL, 0);
    qo.BattleKeyDown(key, 0);
    qo.BattleKeyUp(key);
  }
};

// What the battle is like when the key comes.
struct HotkeyCase {
  const char* what;
  uint16_t key;
  bool ctrl;
  uint8_t mode = 1;
  uint16_t map = 1000;
  uint8_t energy = 43;
  uint8_t lock = 0;
  uint16_t specialState = 0;
  uint8_t current = 0;
  uint8_t viewMode = 0;
  uint8_t pose = 0;
  uint8_t command;  // the command carried out (0: none)
  const char* note = "";
};

const HotkeyCase kHotkeys[] = {
    {.what = "Ctrl+A attacks", .key = 'A', .ctrl = true, .command = 2},
    {.what = "A alone", .key = 'A', .ctrl = false, .command = 0},
    {.what = "gauge not full", .key = 'A', .ctrl = true, .energy = 42, .command = 0},
    {.what = "B has no command", .key = 'B', .ctrl = true, .command = 0},
    {.what = "Ctrl+L", .key = 'L', .ctrl = true, .command = 34},
    {.what = "Ctrl+J", .key = 'J', .ctrl = true, .command = 18},
    {.what = "a digit", .key = '1', .ctrl = true, .command = 0},
    {.what = "map 2807 refuses T", .key = 'T', .ctrl = true, .map = 2807, .command = 0},
    {.what = "map 2807 refuses E", .key = 'E', .ctrl = true, .map = 2807, .command = 0},
    {.what = "map 2807 lets W", .key = 'W', .ctrl = true, .map = 2807, .command = 1},
    {.what = "mode 15 refuses M", .key = 'M', .ctrl = true, .mode = 15, .command = 0},
    {.what = "mode 15 lets E", .key = 'E', .ctrl = true, .mode = 15, .command = 10, .note = "此处非逃离点"},
    {.what = "mode 19 A goes to the war window", .key = 'A', .ctrl = true, .mode = 19, .command = 0},
    {.what = "mode 19 refuses T", .key = 'T', .ctrl = true, .mode = 19, .command = 0},
    {.what = "lock refuses A", .key = 'A', .ctrl = true, .lock = 1, .command = 0},
    {.what = "lock lets S", .key = 'S', .ctrl = true, .lock = 2, .command = 3},
    {.what = "lock lets E", .key = 'E', .ctrl = true, .lock = 1, .command = 10},
    {.what = "special state", .key = 'W', .ctrl = true, .specialState = 7, .command = 0, .note = "此状态下无法使用热键"},
    {.what = "unique skill unknown", .key = 'F', .ctrl = true, .command = 0},
    {.what = "extra command unavailable", .key = 'Z', .ctrl = true, .command = 0},
    {.what = "aiming at a target", .key = 'A', .ctrl = true, .current = 13, .command = 13},
    {.what = "spectator", .key = 'A', .ctrl = true, .viewMode = 6, .command = 0},
    {.what = "fighter moving", .key = 'A', .ctrl = true, .pose = 1, .command = 0},
};

TEST_F(BattleInputTest, CtrlLettersChooseCommandsUnderTheBattlesRules) {
  // The chosen commands may run: internal power for the arts, one art in
  // the lists of commands 3 and 18, and an escape point under the own
  // fighter.
  role.FForce = 100;
  F().CommandTable[3].SkillCount = 1;
  F().CommandTable[18].SkillCount = 1;
  F().Grid(Me().Row, Me().Col).EscapeCell = 1;
  for (const HotkeyCase& c : kHotkeys) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    scene.MapId = c.map;
    Me().LeadValue = c.energy;
    Me().SideRole = c.lock;
    Me().ActionKind = c.pose;
    Me().SpecialStateId = c.specialState;
    f.ViewMode = c.viewMode;
    f.CurCommand.Kind = c.current;
    f.CurCommand.ChosenKind = 0;
    f.CurCommand.Stage = 1;
    f.CurCommand.Visible = 1;
    notes.Notices.clear();
    Press(c.key, c.ctrl);
    qo.BattleKeyUp(platform::VK_CONTROL);
    // A chosen command is the pressed button's; without one the current
    // command stays.
    EXPECT_EQ(c.command == c.current ? f.CurCommand.Kind : f.CurCommand.ChosenKind, c.command);
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(BattleInputTest, AHotkeyCommandWithAListOpensItsMenu) {
  F().CommandTable[3].SkillCount = 4;
  role.FForce = 100;
  Press('S', true);
  EXPECT_EQ(F().CurCommand.Kind, 3);
  EXPECT_EQ(F().CurCommand.Stage, 2);
  // Another letter while the menu is open chooses nothing.
  Press('A', true);
  EXPECT_EQ(F().CurCommand.Kind, 3);
}

TEST_F(BattleInputTest, CtrlAndArrowsKeepTheirStateUntilReleased) {
  TQo_Fight& f = F();
  f.CellAt(f.MouseRow, f.MouseCol).AttackMark = 1;
  qo.BattleKeyDown(platform::VK_CONTROL, 0);
  EXPECT_EQ(f.CtrlHeld, 1);
  EXPECT_EQ(f.ContinuousArm, 1);
  for (uint16_t k : {platform::VK_LEFT, platform::VK_UP, platform::VK_RIGHT, platform::VK_DOWN}) qo.BattleKeyDown(k, 0);
  EXPECT_EQ(f.ScrollLeftKey + f.ScrollUpKey + f.ScrollRightKey + f.ScrollDownKey, 4);
  qo.BattleKeyUp(platform::VK_UP);
  EXPECT_EQ(f.ScrollUpKey, 0);
  EXPECT_EQ(f.ScrollLeftKey, 1);
  qo.BattleKeyUp(platform::VK_CONTROL);
  EXPECT_EQ(f.CtrlHeld, 0);
  EXPECT_EQ(f.ContinuousArm, 0);
}

TEST_F(BattleInputTest, CtrlWithAnIdleFirearmClearsTheMarks) {
  TQo_Fight& f = F();
  Me().WeaponId = 14905;
  Me().ShotTimer = std::make_shared<KTime>();
  f.CellAt(f.MouseRow, f.MouseCol).AttackMark = 1;
  f.CellAt(5, 6).AreaMark = 1;
  qo.BattleKeyDown(platform::VK_CONTROL, 0);
  EXPECT_EQ(f.ContinuousArm, 0);
  EXPECT_EQ(f.CellAt(f.MouseRow, f.MouseCol).AttackMark, 0);
  EXPECT_EQ(f.CellAt(5, 6).AreaMark, 0);
}

// The id typed into the dialog, read one key press at a time.
struct IdEntry {
  const char* typed;
  int32_t afterFirst, afterSecond;
  const char* note;  // after the first press
};
const IdEntry kIdEntries[] = {
    {"a123", 123, 123, ""},
    {"ab12", 1, 12, "输入ID不正确"},
    {"12a", 1, 1, "输入ID不正确"},
    {"", 1, 1, "输入ID不正确"},
};

TEST_F(BattleInputTest, APrivilegedViewerTypesTheWatchedFightersId) {
  own.Id = static_cast<uint32_t>(kTestCharacterIds[0]);
  Me().CharId = Me().KindId = kTestCharacterIds[0];
  Tqm_TextInputForm form;
  globals.Set(TextInputForm, &form);
  for (const IdEntry& e : kIdEntries) {
    SCOPED_TRACE(e.typed);
    F().WatchedFighterId = 1;
    form.Editor->SetText(e.typed);
    notes.Notices.clear();
    Press('B', false);
    EXPECT_EQ(F().WatchedFighterId, e.afterFirst);
    EXPECT_EQ(LastNote(), e.note);
    Press('B', false);
    EXPECT_EQ(F().WatchedFighterId, e.afterSecond);
  }
}

// The fighter whose id a privileged spectator types is the one its view
// centres on.
TEST_F(BattleInputTest, ASpectatorsViewCentresOnTheFighterWhoseIdItTypes) {
  own.Id = static_cast<uint32_t>(kTestCharacterIds[0]);
  Me().CharId = Me().KindId = kTestCharacterIds[0];
  Tqm_TextInputForm form;
  globals.Set(TextInputForm, &form);
  TQo_Fight& f = F();
  f.FieldWidth = 9600;
  f.ComputeCellPositions();
  f.BattleMode = 1;
  f.ViewMode = 6;
  Human& watched = f.Players[4];
  watched.Present = 1;
  watched.CharId = 123;
  watched.Row = 10;
  watched.Col = 12;
  watched.PixelX = 333;
  qo.BattleKeyDown(platform::VK_CONTROL, 0);
  qo.BattleKeyDown('Z', 0);
  ASSERT_EQ(f.WatchedFighterId, 1);
  form.Editor->SetText("123");
  Press('B', false);
  ASSERT_EQ(f.WatchedFighterId, 123);
  f.CenterViewOnOwnFighter(1, 1);
  EXPECT_EQ(f.MouseX, 333);
  EXPECT_EQ(f.ShiftSubX, f.CellAt(10, 12).CellPixelX - 400);
}

TEST_F(BattleInputTest, CtrlZAsksForTheIdOnlyOfAPrivilegedViewer) {
  qo.BattleKeyDown(platform::VK_CONTROL, 0);
  qo.BattleKeyDown('Z', 0);
  EXPECT_EQ(F().WatchedFighterId, 0);
  // A character next to the test characters is none of them.
  Me().CharId = kTestCharacterIds[3] + 1;
  qo.BattleKeyDown('Z', 0);
  EXPECT_EQ(F().WatchedFighterId, 0);
  Me().CharId = kTestCharacterIds[3];
  qo.BattleKeyDown('Z', 0);
  EXPECT_EQ(F().WatchedFighterId, 1);
  EXPECT_EQ(F().CtrlHeld, 0);
}

TEST_F(BattleInputTest, F11EndsWatchingWithTheCheckWordAndAnyKeyAnswersAnOutcome) {
  TQo_Fight& f = F();
  // Both camps stand: the outcome rules keep what the keys decide.
  Human& wolf = f.Npcs[0];
  wolf.Present = 1;
  wolf.CharId = 100040001;
  wolf.Camp = 2;
  wolf.Life = 100;
  f.RecountSides();
  f.RebuildAllFighters();
  qo.BattleKeyDown(platform::VK_F11, 0);
  EXPECT_EQ(f.ResultCode, 0);  // not watching
  f.ViewMode = 6;
  qo.BattleKeyDown(platform::VK_F11, 0);
  EXPECT_EQ(f.ResultCode, 1033);  // the leave is reported at once
  EXPECT_EQ(f.OutcomeCheckWord, BattleKeys::CheckWord(5000, f.BattleKeyBase, 33));
  EXPECT_EQ(f.OutcomeCheckWord, f.CheckWordOf(33));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xE6);

  // A won battle ten seconds in: a key shortens the wait to a second; in
  // battle mode 14 it does not.
  f.ViewMode = 0;
  qm_NowTime += 10000;
  for (uint8_t mode : {14, 1}) {
    SCOPED_TRACE(int{mode});
    f.BattleMode = mode;
    f.ResultCode = 22;
    f.FastReportFlag = 0;
    f.WaitTimer.Start();
    qm_NowTime += 1500;
    sent.clear();
    qo.BattleKeyDown('Q', 0);
    EXPECT_EQ(f.ResultCode, mode == 14 ? 22 : 1222);
    EXPECT_EQ(sent.size(), mode == 14 ? 0u : 1u);
  }
}

TEST_F(BattleInputTest, TestKeysWorkOnlyForTestAndDeveloperCharacters) {
  TQo_Fight& f = F();
  qo.BattleKeyDown(platform::VK_PAUSE, 0);
  qo.BattleKeyDown(platform::VK_INSERT, 0);
  EXPECT_EQ(f.DebugSwitch, 0);
  own.Id = static_cast<uint32_t>(kTestCharacterIds[1]);
  f.Players[0].CharId = f.Players[0].KindId = kTestCharacterIds[1];
  qo.BattleKeyDown(platform::VK_PAUSE, 0);
  EXPECT_EQ(f.DebugSwitch, 1);
  qo.BattleKeyDown(platform::VK_PAUSE, 0);
  EXPECT_EQ(f.DebugSwitch, 0);
}

TEST_F(BattleInputTest, AClickWaitsWhileAHotkeySkillIsInHand) {
  TQo_Fight& f = F();
  f.CommandTable[2].Left = 100;
  f.CommandTable[2].Top = 500;
  f.CommandTable[2].SkillCount = 3;
  qo.BattleMouseMove(120, 520);
  EXPECT_EQ(f.CurCommand.ChosenKind, 2);
  f.BoostFlagA = 1;
  qo.BattleMouseDown(120, 520, 0);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  f.BoostFlagA = 0;
  qo.BattleMouseDown(120, 520, 0);
  EXPECT_EQ(f.CurCommand.Kind, 2);
  EXPECT_EQ(f.CurCommand.Stage, 2);
}

// A double click on the own mercenary's cell shows the mercenary window's
// actions and asks for the mercenary list; elsewhere, or while the
// mercenary window is not open, it does neither.
TEST_F(BattleInputTest, ADoubleClickOnTheOwnMercenaryShowsItsActions) {
  role.FMercenaryIndex = 1;
  role.FMercenaries[0].Mode = 3;
  TQo_Fight& f = F();
  Me().MercenarySlot = 2;
  Human& mercenary = f.Npcs[2];
  mercenary.Present = 1;
  mercenary.Row = 4;
  mercenary.Col = 5;
  f.MouseRow = 4;
  f.MouseCol = 5;
  sent.clear();
  qo.BattleDblClick();  // no mercenary window
  EXPECT_TRUE(sent.empty());
  ASSERT_TRUE(Trf_MercenaryForm::OpenCurrentMercenary(true));
  Trf_ListForm& actions = *PetsView().MercenaryListForm();
  actions.SetVisible(false);
  f.MouseCol = 6;
  qo.BattleDblClick();
  EXPECT_FALSE(actions.Visible);
  EXPECT_TRUE(sent.empty());
  f.MouseCol = 5;
  qo.BattleDblClick();
  EXPECT_TRUE(actions.Visible);
  EXPECT_EQ(actions.CurrentMode, 3);
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x97\x1A", 2)});
}

// The chooser comes with the mercenary window however it was opened: a
// window first opened out of battle, whose mode chooser was never pressed,
// still offers the actions at a double click in battle.
TEST_F(BattleInputTest, ADoubleClickOffersTheActionsOfAWindowOpenedOutOfBattle) {
  role.FMercenaryIndex = 1;
  TQo_Fight& f = F();
  Me().MercenarySlot = 2;
  Human& mercenary = f.Npcs[2];
  mercenary.Present = 1;
  mercenary.Row = 4;
  mercenary.Col = 5;
  f.MouseRow = 4;
  f.MouseCol = 5;
  ASSERT_TRUE(Trf_MercenaryForm::OpenCurrentMercenary(false));
  PetsView().MercenaryForm()->HideWindow();
  sent.clear();
  qo.BattleDblClick();
  Trf_ListForm* actions = PetsView().MercenaryListForm();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->Visible);
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x97\x1A", 2)});
}

// The move marks the last walk left around the own fighter do not outlive
// a command the keys choose: a command letter with Ctrl, or the skill a
// function key put in hand once the command table is rebuilt for it.
TEST_F(BattleInputTest, AHotkeyCommandStartsWithoutTheLastCommandsMarks) {
  role.FForce = 100;
  role.FSpecialSkills[11] = 2001;  // bare-handed: the one art of command 3
  for (const bool letter : {true, false}) {
    SCOPED_TRACE(letter ? "Ctrl+A" : "skill in hand");
    TQo_Fight& f = F();
    Me().MoveRange = 2;
    f.CurCommand.Kind = 0;
    f.CurCommand.Stage = 1;
    f.CurCommand.Visible = 1;
    CellRecord& stale = f.CellAt(Me().Row, Me().Col + 1);
    stale.MoveMark = 1;
    if (letter) {
      Press('A', true);
      qo.BattleKeyUp(platform::VK_CONTROL);
    } else {
      f.BoostFlagA = 1;
      f.RebuildCommandTable();
      EXPECT_EQ(f.BoostFlagA, 0);
    }
    EXPECT_EQ(f.CurCommand.Kind, letter ? 2 : 3);
    EXPECT_EQ(stale.MoveMark, 0);
  }
}

// The skill a hot key put in hand is carried out at the table's rebuild
// with the own fighter's tally and mode-28 marks, its score and fading step
// and the special item in use cleared first.
TEST_F(BattleInputTest, AHotkeySkillResumesWithTheSpecialStateCleared) {
  role.FForce = 100;
  role.FSpecialSkills[11] = 2001;
  struct Case {
    const char* what;
    bool unique;
    uint8_t command;
  };
  for (const Case& c : {Case{"special attack", false, 3}, Case{"unique skill", true, 27}}) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = F();
    Human& me = Me();
    me.GroupMarked = 1;
    me.Highlighted = 1;
    me.Score = 40;
    me.DeathStep = 3;
    f.PendingItemUse = 58031;
    (c.unique ? f.BoostFlagB : f.BoostFlagA) = 1;
    f.RebuildCommandTable();
    EXPECT_EQ(f.CurCommand.ChosenKind, c.command);
    EXPECT_EQ(f.BoostFlagA + f.BoostFlagB, 0);
    EXPECT_EQ(me.GroupMarked, 0);
    EXPECT_EQ(me.Highlighted, 0);
    EXPECT_EQ(me.Score, 0);
    EXPECT_EQ(me.DeathStep, 0);
    EXPECT_EQ(f.PendingItemUse, 0);
  }
}

// The view of a field larger than the screen follows the arrows and the
// mouse at the screen's edges, within the field (the battle tick scrolls
// once a frame).
TEST_F(BattleInputTest, ArrowsAndTheMouseAtTheEdgeScrollTheView) {
  TQo_Fight& f = F();
  f.FieldWidth = 1400;
  f.FieldHeight = 900;
  f.ViewOriginX = -300;
  f.ViewOriginY = -200;
  qo.BattleMouseMove(400, 300);
  f.ScrollView();
  EXPECT_EQ(f.ViewOriginX, -300);
  qo.BattleMouseMove(0, 300);
  f.ScrollView();
  EXPECT_EQ(f.ViewOriginX, -270);
  qo.BattleMouseMove(799, 599);
  f.ScrollView();
  EXPECT_EQ(f.ViewOriginX, -300);
  EXPECT_EQ(f.ViewOriginY, -230);
  qo.BattleMouseMove(400, 300);
  qo.BattleKeyDown(platform::VK_LEFT, 0);
  f.ScrollView();
  EXPECT_EQ(f.ViewOriginX, -240);
  for (int i = 0; i < 10; ++i) f.ScrollView();
  EXPECT_EQ(f.ViewOriginX, 0);  // the field's left edge
  qo.BattleKeyUp(platform::VK_LEFT);
  f.ScrollView();
  EXPECT_EQ(f.ViewOriginX, 0);
}

}  // namespace battle_input_test
