// The command screen of the battle: the checks that refuse a command (by
// battle mode and the own fighter's state), the command run by kind, the
// bar and list clicks, the action and walk on the clicked cell, the
// ammunition of hidden weapons and the items used in battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <bit>
#include <unistd.h>

#include "base/qm_filelog.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight_tick.h"
#include "battle_fixture.h"
#include "features/competitions/zor_warkind19form.h"
#include "gamedata/const_records.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_cachepictures.h"
#include "graphics/wex_kfmanager.h"
#include "loopback/loopback_server.h"
#include "protocol/battle_keys.h"
#include "protocol/qm_gameset.h"
#include "scene/qo_diamondgrid.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "shell/skilldata_setup.h"
#include "shell/ui_wiring.h"
#include "support/file_bytes.h"
#include "support/views/competitions_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"

namespace command_screen_test {

class CommandScreenTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    globals.Keep(BattleRuleHooks);
    BattleRuleHooks = {};
    TQo_Fight& f = StartWolfBattle();
    f.Players[0].LeadValue = 43;
    f.Players[0].MoveRange = 4;
    f.RebuildAllFighters();
    // A role that may use every command: full jing and shen, internal power,
    // one entry in every list.
    role.FEssence = role.FMaxEssence = 100;
    role.FSpirit = role.FMaxSpirit = 100;
    role.FForce = role.FMaxForce = 100;
    for (int k = 1; k <= TQo_Fight::kButtonCount; ++k) {
      f.CommandTable[k].Enabled = 1;
      f.CommandTable[k].SkillCount = 1;
    }
  }
  TQo_Fight& F() { return *QoFight; }
  Human& Me() { return QoFight->Players[0]; }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  std::vector<uint8_t> Codes() const {
    std::vector<uint8_t> codes;
    for (const std::string& m : sent) codes.push_back(m.empty() ? 0 : static_cast<uint8_t>(m[0]));
    return codes;
  }
  bool Sent(uint8_t code) const {
    const std::vector<uint8_t> c = Codes();
    return std::find(c.begin(), c.end(), code) != c.end();
  }
  // The screen point at the centre of a cell.
  void CellPoint(int32_t row, int32_t col, int32_t& x, int32_t& y) {
    const TQo_Fight& f = F();
    DiamondGrid::DiamondCellCenter(x, y, row, col, f.ViewOriginX, f.ViewOriginY, f.FieldWidth, f.FieldHeight);
  }
  void ClickCell(int32_t row, int32_t col, uint8_t button = 0) {
    int32_t x = 0, y = 0;
    CellPoint(row, col, x, y);
    F().MouseMoveOnField(x, y);
    F().CommandAtCell(x, y, button);
    F().MouseUpOnField();
  }
  // The bar is shown with the button k at (left, top).
  void ShowBar(int32_t k, int32_t left, int32_t top) {
    F().CurCommand.Visible = 1;
    F().CurCommand.Stage = 1;
    F().CommandTable[k].Left = left;
    F().CommandTable[k].Top = top;
  }
};

// ---- the refusal matrix -------------------------------------------------------------------

struct RefusalCase {
  const char* what;
  uint8_t mode;
  uint8_t kind;
  std::function<void(TQo_Fight&, Tqm_Role&)> setUp;
  bool allowed;
  const char* note;  // the refusal's line; empty: none (allowed or silent)
};

int32_t MartialRoleOfType(uint8_t type) {
  for (size_t i = 0; i < gamedata::ZOR_NpcMartial.size(); ++i)
    if (gamedata::ZOR_NpcMartial[i].fighterType == type) return static_cast<int32_t>(i + 1);
  return 0;
}

// The role knows the school skill at the level, which is the last of the
// school-skill command's list.
void ArmSchoolSkill(TQo_Fight& f, Tqm_Role& r, uint16_t skill, uint16_t level) {
  r.FSkills[0].SkillId = skill;
  r.FSkills[0].Level = level;
  r.FSkillCount = 1;
  f.CommandTable[27].Skills[1].SkillId = skill;
}

const RefusalCase kRefusals[] = {
    {"an ordinary attack", 1, 2, nullptr, true, ""},
    {"a spectator", 1, 1, [](TQo_Fight& f, Tqm_Role&) { f.ViewMode = 6; }, false, "观战中无法使用"},
    {"the puppet blocks poison", 1, 5, [](TQo_Fight& f, Tqm_Role&) { f.PuppetItemId = 58605; }, false,
     "绝学泥偶效用仍在,不得使用此指令"},
    {"the puppet lets attacks", 1, 2, [](TQo_Fight& f, Tqm_Role&) { f.PuppetItemId = 58605; }, true, ""},
    {"a decided non-lethal battle", 1, 3,
     [](TQo_Fight& f, Tqm_Role&) {
       f.Setup.OutcomeRules[0].NonLethal = 1;
       f.ResultCode = 11;
       f.Players[0].Life = 1;
     },
     false, "胜败已定,无法使用此功能"},
    {"mode 19 lets a paralysed fighter", 19, 2, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[3] = 1; }, true,
     ""},
    {"mode 5's guardian passes an empty list", 5, 3,
     [](TQo_Fight& f, Tqm_Role&) {
       f.Players[0].SideRole = 1;
       f.CommandTable[3].SkillCount = 0;
     },
     true, ""},
    {"mode 10's duel stage keeps hidden weapons", 10, 4, [](TQo_Fight&, Tqm_Role&) { qm_SceneCtrl->MapId = 1706; },
     false, ""},
    {"mode 11: arts are for attack and defence types", 11, 3,
     [](TQo_Fight& f, Tqm_Role&) {
       f.Players[0].RoleType = static_cast<uint8_t>(MartialRoleOfType(4));
       f.Players[0].InternalPower = 5;
     },
     false, "只有攻击型,防御型角色可以使用"},
    {"mode 11: medicine is for healers", 11, 6,
     [](TQo_Fight& f, Tqm_Role&) {
       f.Players[0].RoleType = static_cast<uint8_t>(MartialRoleOfType(1));
       f.Players[0].InternalPower = 5;
     },
     false, "只有医疗型角色可以使用"},
    {"mode 13 wants ten internal power", 13, 3,
     [](TQo_Fight& f, Tqm_Role&) {
       f.Players[0].RoleType = 1;
       f.Players[0].InternalPower = 9;
     },
     false, "内力不足,无法使用"},
    {"mode 14's watch map", 14, 2, [](TQo_Fight& f, Tqm_Role&) { f.BattleMap = 211400; }, false, ""},
    {"mode 23 has no formation", 23, 16, nullptr, false, ""},
    {"a zone battle after the decision", 5, 2, [](TQo_Fight& f, Tqm_Role&) { f.OutcomeDecided = 1; }, false,
     "总坛攻防结束,胜败已定,无法使用此功能"},
    {"poison with jing 20 of 261", 1, 5,
     [](TQo_Fight&, Tqm_Role& r) {
       r.FEssence = 20;
       r.FMaxEssence = 261;
       r.FSpirit = r.FMaxSpirit = 30;
     },
     true, ""},
    {"poison with jing 19 of 261", 1, 5,
     [](TQo_Fight&, Tqm_Role& r) {
       r.FEssence = 19;
       r.FMaxEssence = 261;
       r.FSpirit = r.FMaxSpirit = 30;
     },
     false, "精或神不足,无法使用"},
    {"medicine below a sixth of shen", 1, 6, [](TQo_Fight&, Tqm_Role& r) { r.FSpirit = 15; }, false,
     "精或神不足,无法使用"},
    {"dodging with the tiger tally", 5, 8, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].GroupMarked = 1; }, false,
     "持有虎符无法闪躲"},
    {"rest while bleeding", 1, 9, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[8] = 1; }, false,
     "流血状态无法使用"},
    {"automatic fighting in mode 13", 13, 11, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].RoleType = 1; }, false,
     "无法于此战役中使用自动功能"},
    {"formation already placed", 1, 16,
     [](TQo_Fight& f, Tqm_Role&) {
       f.CommandTable[16].Skills[1].SkillId = 12;
       f.Players[0].PlacedArray = 1201;
     },
     false, "布阵己经完成"},
    {"mercenary orders without a mercenary", 1, 21, nullptr, false, "你没有携带佣兵"},
    {"no action", 1, 26, nullptr, false, ""},
    {"a pill effect still busy", 1, 30, [](TQo_Fight& f, Tqm_Role&) { f.EffectBusy[1] = 1; }, false,
     "功效尚未结束无法使用"},
    {"an art without internal power", 1, 3, [](TQo_Fight&, Tqm_Role& r) { r.FForce = 0; }, false,
     "内力不足,无法使用"},
    {"the lightness art wants five", 1, 18, [](TQo_Fight&, Tqm_Role& r) { r.FForce = 4; }, false,
     "内力不足,无法使用"},
    {"an empty art list in a school duel", 10, 3,
     [](TQo_Fight& f, Tqm_Role&) { f.CommandTable[3].SkillCount = 0; }, false,
     "尚未勾选武功或手上武器不符,门派比武须用限用武功"},
    {"an empty art list with a firearm", 1, 3,
     [](TQo_Fight& f, Tqm_Role&) {
       f.CommandTable[3].SkillCount = 0;
       f.Players[0].WeaponId = 14903;
     },
     true, ""},
    {"an empty formation list in a school duel", 10, 16,
     [](TQo_Fight& f, Tqm_Role&) { f.CommandTable[16].SkillCount = 0; }, false, "尚未学会或未勾选阵法"},
    {"a paralysed fighter's move", 1, 1, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[3] = 1; }, false,
     "麻痹状态下无法使用"},
    {"a stunned fighter's attack", 1, 2, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[9] = 1; }, false,
     "昏迷状态下无法使用"},
    {"a confused fighter's escape", 1, 10, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[10] = 1; }, false,
     "混乱状态下无法使用"},
    {"rest with an inner injury", 1, 9, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[2] = 1; }, false,
     "内伤状态无法使用"},
    {"an internal art in deviation", 1, 17, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[4] = 1; }, false,
     "走火入魔状态无法使用"},
    {"the lightness art while sealed", 1, 18, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[6] = 1; }, false,
     "封穴状态下无法使用"},
    {"a move while sealed", 1, 1, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[6] = 1; }, true, ""},
    {"an art with a fracture of 151", 1, 3, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[23] = 151; }, false,
     "骨折状态无法使用"},
    {"an art with a fracture of 150", 1, 3, [](TQo_Fight& f, Tqm_Role&) { f.Players[0].Status[23] = 150; }, true,
     ""},
    // A school skill's own refusal is a text of the checks: a school duel
    // adds its suffix, it stands before a state's, and a role without a
    // school skill is not held to it.
    {"a school skill below its level in a school duel", 10, 27,
     [](TQo_Fight& f, Tqm_Role& r) { ArmSchoolSkill(f, r, 5506, 300); }, false,
     "等级不符,门派比武须用限用武功"},
    {"a paralysed fighter's school skill below its level", 1, 27,
     [](TQo_Fight& f, Tqm_Role& r) {
       ArmSchoolSkill(f, r, 5506, 300);
       f.Players[0].Status[3] = 1;
     },
     false, "等级不符"},
    {"a school skill the role does not know", 1, 27,
     [](TQo_Fight& f, Tqm_Role& r) {
       ArmSchoolSkill(f, r, 5506, 300);
       r.FSkills[0].SkillId = 1101;
     },
     true, ""},
    {"the sealed text replaces the injury", 1, 9,
     [](TQo_Fight& f, Tqm_Role&) {
       f.Players[0].Status[2] = 1;
       f.Players[0].Status[6] = 1;
     },
     false, "封穴状态下无法使用"},
};

TEST_F(CommandScreenTest, RefusalsByModeAndState) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    f.CurCommand.Kind = c.kind;
    if (c.setUp) c.setUp(f, role);
    notes.Notices.clear();
    EXPECT_EQ(f.CheckCommand(), c.allowed);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(notes.Notices.size(), *c.note ? 1u : 0u);
  }
}

TEST_F(CommandScreenTest, TheArenaTogglesAndTheSettingOfMode26AreSilentRefusals) {
  TQo_Fight& f = F();
  scene.MapId = 1750;
  f.CurCommand.Kind = 28;
  EXPECT_FALSE(f.CheckCommand());
  EXPECT_EQ(f.PanelViewToggle, 1);
  f.CurCommand.Kind = 29;
  EXPECT_FALSE(f.CheckCommand());
  EXPECT_EQ(f.PanelViewToggle, 1);
  // Elsewhere the toggles are ordinary commands.
  scene.MapId = 1000;
  f.CurCommand.Kind = 28;
  EXPECT_TRUE(f.CheckCommand());
  // Mode 26's setting asks the server for the mode after the one it set on
  // the command panel; the panel keeps the server's mode.
  Tqm_CommandForm panel;
  test_support::ScopedGlobal panelGuard(qm_CommandForm, &panel);
  f.BattleMode = 26;
  f.CurCommand.Kind = 34;
  for (const auto& [set, asked] : {std::pair<uint8_t, uint8_t>{0, 1}, {1, 2}, {2, 0}, {2, 0}, {5, 0}}) {
    SCOPED_TRACE(static_cast<int>(set));
    panel.BattleModeByte = set;
    sent.clear();
    EXPECT_FALSE(f.CheckCommand());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::string("\x31\x97", 2) + static_cast<char>(asked));
    EXPECT_EQ(panel.BattleModeByte, set);
  }
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(CommandScreenTest, ARoleTypeOutsideTheTableAppliesNoRuleAndIsLoggedOnce) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("command_screen_roletype_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  TFileLog log;
  log.SetFileName((dir / "warn").string(), false, "log");
  log.Open();
  globals.Set(WarningLog, &log);
  TQo_Fight& f = F();
  for (const uint8_t mode : {11, 13}) {
    SCOPED_TRACE(int{mode});
    f.BattleMode = mode;
    f.RoleTypeWarned = 0;
    Me().RoleType = 0;  // nothing named the fighter
    Me().InternalPower = 50;
    for (const uint8_t kind : {3, 4, 6}) {
      f.CurCommand.Kind = kind;
      EXPECT_TRUE(f.CheckCommand()) << int{kind};
    }
    Me().RoleType = mode == 11 ? 37 : 24;  // one past the table
    f.CurCommand.Kind = 3;
    EXPECT_TRUE(f.CheckCommand());
  }
  EXPECT_TRUE(notes.Notices.empty());
  log.Close();
  const std::string text = test_support::FileText(log.FilePath());
  size_t lines = 0;
  for (size_t at = text.find("role type"); at != std::string::npos; at = text.find("role type", at + 1)) ++lines;
  EXPECT_EQ(lines, 2u);  // once per battle mode's battle
  std::filesystem::remove_all(dir);
}

// ---- running the command --------------------------------------------------------------------

TEST_F(CommandScreenTest, APlainAttackMarksTheReachAroundTheOwnFighter) {
  TQo_Fight& f = F();
  ShowBar(2, 100, 500);
  f.CurCommand.ChosenKind = 2;
  f.AttackCommand(0);
  EXPECT_EQ(f.CurCommand.Kind, 2);
  EXPECT_EQ(f.CurCommand.Visible, 0);
  EXPECT_EQ(Me().EffectId, 801201);  // no weapon
  EXPECT_EQ(Me().EffectSizeA, 2);
  // The eight neighbours of (5, 5) are in reach, two steps are not.
  EXPECT_EQ(f.CellAt(5, 6).AttackMark, 1);
  EXPECT_EQ(f.CellAt(6, 6).AttackMark, 1);
  EXPECT_EQ(f.CellAt(5, 7).AttackMark, 0);
  EXPECT_EQ(f.CellAt(7, 7).AttackMark, 0);
}

TEST_F(CommandScreenTest, AFirearmRefusesThePlainAttack) {
  TQo_Fight& f = F();
  Me().WeaponId = 14902;
  ShowBar(2, 100, 500);
  f.CurCommand.ChosenKind = 2;
  f.AttackCommand(0);
  EXPECT_EQ(LastNote(), "火枪,无法用于(一般攻击)");
  EXPECT_EQ(f.CurCommand.Visible, 1);
  EXPECT_EQ(f.CellAt(5, 6).AttackMark, 0);
}

TEST_F(CommandScreenTest, ARefusedCommandEndsTheContinuousActionAndTheQueue) {
  TQo_Fight& f = F();
  f.ContinuousAction = 1;
  f.CurCommand.QueuedCommand[3] = 1;
  Me().Status[8] = 1;  // bleeding: no rest
  f.CurCommand.ChosenKind = 9;
  f.AttackCommand(0);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(f.ContinuousAction, 0);
  EXPECT_EQ(f.CurCommand.QueuedCommand[3], 0);
}

TEST_F(CommandScreenTest, ActionsWithoutTargetGoOutAtOnceAndEndTheTurn) {
  struct Case {
    const char* what;
    uint8_t mode, kind;
    uint16_t essence;  // of 100
    uint8_t code;      // the 0xDE action code; 0: nothing sent
    const char* note;
  } cases[] = {
      {"defence", 1, 7, 100, 7, ""},
      {"rest", 1, 9, 100, 9, ""},
      {"rest with jing 19 of 100", 1, 9, 19, 0, "精或神不足无法休息"},
      {"rest in mode 11 always", 11, 9, 19, 9, ""},
      {"automatic fighting", 1, 11, 100, 11, "自动功能开启"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    Me().RoleType = 1;
    role.FEssence = c.essence;
    sent.clear();
    notes.Notices.clear();
    f.CurCommand.ChosenKind = c.kind;
    f.AttackCommand(0);
    EXPECT_EQ(Sent(0xDE), c.code != 0);
    // The turn ends without a repeat: the command ends, the gauge stays.
    EXPECT_EQ(Me().LeadValue, 43);
    if (c.code != 0) {
      EXPECT_EQ(Me().ActionCode, c.code);
      EXPECT_EQ(f.CurCommand.Kind, 0);
    }
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(CommandScreenTest, EscapeFromEscapePointsAndExits) {
  struct Case {
    const char* what;
    uint8_t mode;
    int32_t map;
    uint8_t row, col;
    bool escapeCell;
    const char* request;  // the bytes sent; empty: none
  } cases[] = {
      {"an escape point", 1, 0, 5, 5, true, "\xF9"},
      {"not an escape point", 1, 0, 5, 5, false, ""},
      {"an exit of mode 13", 13, 9604, 5, 5, false, ""},
      {"mode 13 on 9601 follows the escape points", 13, 9601, 5, 5, true, "\xF9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    f.BattleMap = c.map;
    Me().RoleType = 1;
    f.Grid(c.row, c.col).EscapeCell = c.escapeCell ? 1 : 0;
    sent.clear();
    notes.Notices.clear();
    f.CurCommand.ChosenKind = 10;
    f.AttackCommand(0);
    EXPECT_EQ(sent.empty() ? std::string() : sent[0].substr(0, 1), c.request);
    EXPECT_EQ(LastNote(), *c.request ? "" : "此处非逃离点");
    // The turn ends either way, without a repeat: the gauge stays.
    EXPECT_EQ(f.CurCommand.Kind, 0);
    EXPECT_EQ(Me().LeadValue, 43);
  }
}

TEST_F(CommandScreenTest, SchoolSkillsPlayAVariantByTheirLevelBand) {
  TQo_Fight& f = F();
  RoleSkillRec& skill = role.FSkills[0];
  skill.SkillId = 5508;
  skill.Level = 185;
  role.FSkillCount = 1;
  // Enough inner force and evil aura for the skill at that level.
  Me().InternalPower = 1000;
  role.FShaQi = 10000;
  f.CommandTable[27].Skills[1].SkillId = 5508;
  for (int i = 0; i < 20; ++i) {
    f.CurCommand.Visible = 1;
    f.CurCommand.ChosenKind = 27;
    f.AttackCommand(0);
    EXPECT_GE(Me().EffectId, 550807);
    EXPECT_LE(Me().EffectId, 550809);
  }
}

// A school skill is refused before it is armed when the level, the inner
// force or the evil aura falls short.
TEST_F(CommandScreenTest, SchoolSkillsNeedTheirLevelForceAndAura) {
  struct Case {
    uint16_t skill, level;
    int32_t force, aura;
    uint8_t highLevel;
    const char* refusal;  // "" armed
  } cases[] = {
      // Group A at level 200: 250 inner force, 6000 evil aura.
      {5500, 200, 250, 6000, 0, ""},
      {5500, 200, 249, 6000, 0, "内力不足"},
      {5500, 200, 250, 5999, 0, "煞气不足"},
      {5500, 200, 0, 0, 0, "煞气不足"},  // the aura's text replaces the force's
      // Level 1..150 counts as 150: group A needs 200 and 2000.
      {5500, 90, 200, 2000, 0, ""},
      // Group D (5508) from level 150 up; the other special skills (5506, 5511..5520) from 600, free.
      {5508, 160, 185, 3800, 0, ""},
      {5511, 600, 0, 0, 0, ""},
      {5506, 300, 100000, 100000, 0, "等级不符"},
      // Level 251 and up with the high-level flag: group A needs 100 and 10000.
      {5500, 300, 100, 10000, 1, ""},
      {5500, 300, 99, 10000, 1, "内力不足"},
      {5506, 300, 0, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill) + " level " + std::to_string(c.level));
    SetUp();
    TQo_Fight& f = F();
    RoleSkillRec& skill = role.FSkills[0];
    skill.SkillId = c.skill;
    skill.Level = c.level;
    role.FSkillCount = 1;
    role.FShaQi = c.aura;
    role.ThirdTransformMark = c.highLevel;
    Me().InternalPower = c.force;
    Me().EffectId = 0;
    f.CommandTable[27].Skills[1].SkillId = c.skill;
    notes.Notices.clear();
    f.CurCommand.Visible = 1;
    f.CurCommand.ChosenKind = 27;
    f.AttackCommand(0);
    EXPECT_EQ(LastNote(), c.refusal);
    EXPECT_EQ(Me().EffectId / 100 == c.skill, *c.refusal == 0);
    EXPECT_EQ(f.CurCommand.Kind, *c.refusal == 0 ? 27 : 0);
  }
}

// ---- the bar, the list and the field ------------------------------------------------------

TEST_F(CommandScreenTest, ButtonsAreHitStrictlyInside) {
  TQo_Fight& f = F();
  f.CommandTable[1].Left = 100;
  f.CommandTable[1].Top = 100;  // disc centre (124, 124), radius 24
  f.CommandTable[26].Left = 200;
  f.CommandTable[26].Top = 300;  // bar 302 x 26
  struct Case {
    int32_t kind, x, y;
    bool hit;
  } cases[] = {
      {1, 124, 124, true}, {1, 147, 124, true}, {1, 148, 124, false}, {1, 124, 100, false},
      {1, 140, 140, true},  // 16^2 + 16^2 < 24^2
      {1, 142, 142, false},
      {26, 201, 301, true}, {26, 200, 310, false}, {26, 501, 325, true}, {26, 502, 310, false},
      {26, 300, 326, false},
  };
  for (const Case& c : cases) {
    f.MouseX = c.x;
    f.MouseY = c.y;
    EXPECT_EQ(f.ButtonUnderCursor(c.kind), c.hit) << c.kind << " at " << c.x << "," << c.y;
  }
  // A button that this battle does not offer is not found.
  f.MouseX = f.MouseY = 124;
  EXPECT_EQ(f.ButtonAt(), 1);
  f.CommandTable[1].Enabled = 0;
  EXPECT_EQ(f.ButtonAt(), 0);
}

TEST_F(CommandScreenTest, TheBarTheListAndTheFieldFormOneStateMachine) {
  TQo_Fight& f = F();
  ShowBar(3, 100, 300);
  TableStructure& arts = f.CommandTable[3];
  arts.SkillCount = 2;
  arts.Skills[1].SkillId = 1000;
  arts.Skills[2].SkillId = 1101;
  // A click beside every button does nothing.
  f.CommandAtCell(600, 100, 0);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(f.CurCommand.Stage, 1);
  // The button of a list of two opens the list.
  f.MouseMoveOnField(124, 324);
  EXPECT_EQ(f.CurCommand.ChosenKind, 3);
  f.CommandAtCell(124, 324, 0);
  EXPECT_EQ(f.CurCommand.Kind, 3);
  EXPECT_EQ(f.CurCommand.Stage, 2);
  EXPECT_EQ(f.CurCommand.Visible, 1);
  // Beside the list: nothing.
  f.CommandAtCell(100 + 15, 300 + 20, 0);
  EXPECT_EQ(f.CurCommand.Stage, 2);
  EXPECT_EQ(f.CurCommand.Visible, 1);
  // Row 2 (y strictly between 335 and 355) chooses the second art.
  f.CommandAtCell(100 + 60, 300 + 15 + 30, 0);
  EXPECT_EQ(f.CurCommand.SubKind, 2);
  EXPECT_EQ(f.CurCommand.Visible, 0);
  EXPECT_EQ(Me().EffectId, 110101);
  // A right click drops the aimed command: the bar comes back next frame.
  f.CommandAtCell(400, 300, 1);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(f.CurCommand.Stage, 0);
  EXPECT_EQ(f.CommandDone, 1);
  Tqm_PlainPic screen(800, 600);
  qo.DrawBattlePanels(screen);
  EXPECT_EQ(f.CurCommand.Visible, 1);
  EXPECT_EQ(f.CurCommand.Stage, 1);
}

TEST_F(CommandScreenTest, AButtonOfOneEntryRunsAtOnceAndAShortGaugeOnlySelects) {
  TQo_Fight& f = F();
  ShowBar(2, 100, 300);
  Me().LeadValue = 42;
  f.CommandAtCell(124, 324, 0);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(f.CurCommand.Visible, 1);
  Me().LeadValue = 43;
  f.CommandAtCell(124, 324, 0);
  EXPECT_EQ(f.CurCommand.Kind, 2);
  EXPECT_EQ(f.CurCommand.Visible, 0);
}

TEST_F(CommandScreenTest, TheSelectedCellFollowsTheCursorOnlyBeyondFifteenPixels) {
  TQo_Fight& f = F();
  int32_t x = 0, y = 0;
  CellPoint(5, 7, x, y);
  f.MouseMoveOnField(x, y);
  ASSERT_EQ(f.ClickRow, 5);
  ASSERT_EQ(f.ClickCol, 7);
  // 15 pixels away (into the next cell): the selection stays.
  f.MouseMoveOnField(f.CursorMarkX + 15, f.CursorMarkY);
  EXPECT_EQ(f.ClickCol, 7);
  EXPECT_EQ(f.ClickRow, 5);
  // 16 pixels: the cell under the cursor is selected again.
  const int32_t markX = f.CursorMarkX, markY = f.CursorMarkY;
  f.MouseMoveOnField(markX + 16, markY + 40);
  int32_t row = 0, col = 0;
  DiamondGrid::DiamondCellOfPoint(row, col, markX + 16, markY + 40, f.ViewOriginX, f.ViewOriginY, f.FieldWidth,
                                  f.FieldHeight);
  EXPECT_EQ(f.ClickRow, row);
  EXPECT_EQ(f.ClickCol, col);
  EXPECT_FALSE(row == 5 && col == 7);
}

// ---- acting on the clicked cell -----------------------------------------------------------

TEST_F(CommandScreenTest, AClickOnAMarkedWolfSendsTheActionAndOnAMoveMarkTheWalk) {
  TQo_Fight& f = F();
  // The plain attack aimed from the bar: the wolf stands two cells away
  // once the own fighter has walked; first the walk.
  ShowBar(1, 100, 300);
  f.CommandAtCell(124, 324, 0);
  ASSERT_EQ(f.CurCommand.Kind, 1);
  ASSERT_EQ(f.CellAt(5, 7).MoveMark, 1);
  ClickCell(5, 7);
  ASSERT_EQ(Codes(), std::vector<uint8_t>{0xD3});
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 5);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), 7);
  EXPECT_EQ(Me().Row, 5);
  EXPECT_EQ(Me().Col, 7);
  EXPECT_EQ(Me().ActionKind, 1);
  // The walk ends the turn without a repeat: the gauge stays full.
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(Me().LeadValue, 43);
  // Arrived: the attack on the wolf on (5, 8), which empties the gauge.
  Me().ActionReady = 1;
  Me().ActionKind = 0;
  ShowBar(2, 200, 300);
  f.CommandAtCell(224, 324, 0);
  ASSERT_EQ(f.CurCommand.Kind, 2);
  ASSERT_EQ(f.CellAt(5, 8).AttackMark, 1);
  sent.clear();
  ClickCell(5, 8);
  ASSERT_EQ(Codes(), std::vector<uint8_t>{0xD7});
  EXPECT_EQ(Me().ActionKind, 2);
  EXPECT_EQ(Me().ActionLevel, 2);
  EXPECT_EQ(Me().TargetRow, 5);
  EXPECT_EQ(Me().TargetCol, 8);
  EXPECT_EQ(Me().Direction, TQo_Fight::DirectionTo(f.CellAt(5, 8).CellPixelX, f.CellAt(5, 8).CellPixelY,
                                                   f.CellAt(5, 7).CellPixelX, f.CellAt(5, 7).CellPixelY, 0));
  EXPECT_EQ(Me().LeadValue, 0);
}

TEST_F(CommandScreenTest, TheClickedCellByTheFightersState) {
  struct Case {
    const char* what;
    std::function<void(TQo_Fight&)> setUp;
    uint8_t row, col;
    std::vector<uint8_t> codes;
  } cases[] = {
      {"an attack mark", nullptr, 5, 6, {0xD7}},
      {"confused", [](TQo_Fight& f) { f.Players[0].Status[10] = 1; }, 5, 6, {}},
      {"a right click", [](TQo_Fight& f) { f.ClickButton = 1; }, 5, 6, {}},
      {"no attack mark", [](TQo_Fight& f) { f.CellAt(5, 6).AttackMark = 0; }, 5, 6, {}},
      {"acting already", [](TQo_Fight& f) { f.Players[0].ActionKind = 2; }, 5, 6, {}},
      {"a move mark", [](TQo_Fight& f) { f.CellAt(6, 6).MoveMark = 1; }, 6, 6, {0xD3}},
      {"the own cell's move mark", [](TQo_Fight& f) { f.CellAt(5, 5).MoveMark = 1; }, 5, 5, {}},
      {"off the field", [](TQo_Fight& f) { f.Grid(5, 6).Usable = 0; }, 5, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.CurCommand.Kind = 2;
    f.CellAt(5, 6).AttackMark = 1;
    f.Clicked = 1;
    f.ClickButton = 0;
    if (c.setUp) c.setUp(f);
    f.ClickRow = c.row;
    f.ClickCol = c.col;
    sent.clear();
    f.ActOnClickedCell();
    EXPECT_EQ(Codes(), c.codes);
  }
}

// The gate rows of battle mode 26 ask for the gate (0x31 0x98) or do
// nothing, whether or not the field uses the cell.
TEST_F(CommandScreenTest, TheGateRowsOfTheGateBattleAskForTheGate) {
  struct Case {
    const char* what;
    uint16_t map;
    uint8_t row, col;
    bool usable;
    std::vector<std::string> sent;
  } cases[] = {
      {"the gate row", 17334, 81, 40, true, {std::string("\x31\x98", 2)}},
      {"the gate row, a cell the field does not use", 17334, 81, 40, false, {std::string("\x31\x98", 2)}},
      {"the rows before the gate", 17334, 80, 40, true, {}},
      {"the second map's gate row", 17336, 20, 50, false, {std::string("\x31\x98", 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.BattleMode = 26;
    own.MapNo = c.map;
    MakeField(f, 100);
    f.FieldWidth = 4000;
    f.FieldHeight = 2000;
    f.ComputeCellPositions();
    f.Grid(c.row, c.col).Usable = c.usable ? 1 : 0;
    f.CellAt(c.row, c.col).MoveMark = 1;
    sent.clear();
    ClickCell(c.row, c.col);
    ASSERT_EQ(f.ClickRow, c.row);
    ASSERT_EQ(f.ClickCol, c.col);
    EXPECT_EQ(sent, c.sent);
  }
}

// The siege battle's server marks, in the own role's field grid (169/58),
// the cells the own fighter may not walk onto; other battles walk there.
TEST_F(CommandScreenTest, TheSiegeBattleWalksOnlyOntoCellsTheServerLeftOpen) {
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  struct Case {
    const char* what;
    uint8_t mode;
    uint8_t markRow, markCol;  // the marked cell
    bool walks;
  } cases[] = {
      {"siege, the clicked cell marked", 15, 6, 6, false},
      {"siege, another cell marked", 15, 6, 7, true},
      {"another battle, the clicked cell marked", 1, 6, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    stage.Dispatch(0xA9, std::string{58, static_cast<char>(c.markRow), static_cast<char>(c.markCol), 1});
    f.CellAt(6, 6).MoveMark = 1;
    sent.clear();
    ClickCell(6, 6);
    EXPECT_EQ(Codes(), c.walks ? std::vector<uint8_t>{0xD3} : std::vector<uint8_t>{});
  }
}

// The own walk of battle mode 19 goes out only while the team battle, when
// there is one, is in phase 0; the other phases choose an attack, watch or
// aim a skill.
TEST_F(CommandScreenTest, TheTeamBattleWalksOnlyInItsFirstPhase) {
  struct Case {
    const char* what;
    bool panel;
    uint8_t phase;
    bool walks;
  } cases[] = {
      {"no team battle", false, 0, true}, {"phase 0", true, 0, true}, {"phase 1", true, 1, false},
      {"phase 2", true, 2, false},        {"phase 3", true, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.BattleMode = 19;
    if (c.panel) {
      CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>()).CommandState = c.phase;
    } else {
      CompetitionsView().FreeWarkind19Form();
    }
    f.CellAt(6, 6).MoveMark = 1;
    f.Clicked = 1;
    f.ClickButton = 0;
    f.ClickRow = 6;
    f.ClickCol = 6;
    sent.clear();
    f.BeatCounter = 0;
    f.ActOnClickedCell();
    EXPECT_EQ(f.BeatCounter == 1, c.walks) << "the own move starts";
  }
}

// The check holds only while the own hero aims a chosen skill (phase 3):
// the plain attack after a skill was cast, or a watched hero's panel, is
// not refused by the skill's cool-down or by the own cell.
TEST_F(CommandScreenTest, AWarSkillOfTheLargeBattleRefusesTheOwnCellOrACoolingSlot) {
  Tzor_Warkind_19_Form& war = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  struct Case {
    const char* what;
    uint8_t phase;
    bool ownHero;  // the shown hero is the own one
    uint8_t slot;
    uint32_t usedAgo;  // ms since the slot's last use (a cool-down of 8 s)
    uint8_t row, col;
    bool acts;
    const char* note;
  } cases[] = {
      {"slot 2 on the own cell", 3, true, 2, 60000, 5, 5, false, "不能对自己施展"},
      {"slot 3 on the own cell", 3, true, 3, 60000, 5, 5, true, ""},
      {"slot 2 on the next cell", 3, true, 2, 60000, 5, 6, true, ""},
      {"a slot still cooling down", 3, true, 3, 7999, 5, 6, false, ""},
      {"the attack after the skill was cast", 1, true, 3, 100, 5, 6, true, ""},
      {"the attack armed after the skill was cast", 0, true, 3, 100, 5, 6, true, ""},
      {"the attack on the own cell after slot 2", 1, true, 2, 60000, 5, 5, true, ""},
      {"a watched hero's skill", 3, false, 3, 100, 5, 6, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.BattleMode = 19;
    war.ShownHero = 6;
    Warkind19TeamSlot& hero = CompetitionsView().ArrangeWarkind19SlotTable()[6];
    hero.Hero[1] = 1;
    hero.PlayerId = c.ownHero ? static_cast<int32_t>(own.Id) : static_cast<int32_t>(own.Id) + 1;
    war.CommandState = c.phase;
    war.ChosenSkill = c.slot;
    war.SkillSlots[c.slot].Kind = 2;
    war.SkillSlots[c.slot].Cooldown = 8;
    war.SkillSlots[c.slot].LastUse = qm_NowTime - c.usedAgo;
    f.CurCommand.Kind = 2;
    f.CellAt(c.row, c.col).AttackMark = 1;
    notes.Notices.clear();
    ClickCell(c.row, c.col);
    EXPECT_EQ(Me().ActionKind != 0, c.acts);
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(CommandScreenTest, TheContinuousActionIsNotedOnceAndInternalArtsActByRow) {
  TQo_Fight& f = F();
  f.ContinuousArm = 1;
  f.CurCommand.Kind = 17;
  f.CurCommand.SubKind = 4;
  f.CurCommand.Stage = 2;
  f.CellAt(5, 6).AttackMark = 1;
  f.Clicked = 1;
  f.ClickRow = 5;
  f.ClickCol = 6;
  f.ActOnClickedCell();
  EXPECT_EQ(Me().ActionKind, 174);
  EXPECT_EQ(f.ContinuousAction, 1);
  EXPECT_EQ(f.ContinuousLevel, 2);
  EXPECT_EQ(f.ContinuousPath[1], 17);
  EXPECT_EQ(f.ContinuousPath[2], 4);
  EXPECT_EQ(LastNote(), "连续动作开启");
  // The repetition acts again without a second note.
  Me().ActionKind = 0;
  f.CurCommand.Kind = 17;
  notes.Notices.clear();
  f.Clicked = 0;
  f.ActOnClickedCell();
  EXPECT_EQ(Me().ActionKind, 174);
  EXPECT_TRUE(notes.Notices.empty());
}

// The turn waits give the own firearm 5 s to get ready: the shot command
// pressed sooner is refused with a note, and taken once they have passed.
TEST_F(CommandScreenTest, TheFirearmIsReadyFiveSecondsAfterTheTurnWaits) {
  TQo_Fight& f = F();
  Me().WeaponId = 14910;
  ProcessBattleMessage(0xD5, std::string{1, 0} + std::string{static_cast<char>(own.Id & 0xFF),
                                                               static_cast<char>((own.Id >> 8) & 0xFF), 0, 0} +
                                 std::string{4, 3});
  ASSERT_NE(Me().ShotTimer, nullptr);
  const auto press = [&] {
    notes.Notices.clear();
    ShowBar(3, 100, 300);
    f.MouseMoveOnField(124, 324);
    f.CommandAtCell(124, 324, 0);
  };
  qm_NowTime += 4999;
  press();
  EXPECT_EQ(LastNote(), "火枪准备中");
  EXPECT_EQ(Me().ShotTimer->EffectOn, 0);
  qm_NowTime += 1;
  press();
  EXPECT_EQ(LastNote(), "");
  EXPECT_EQ(Me().ShotTimer->EffectOn, 1);
}

// The right button takes the marks off and aims again only for a firearm
// still reloading: the turn waits give every fighter of the own side a shot
// timer, and a player with another weapon (or with a clay figure in use)
// keeps the marks and the saved action.
struct RightPressCase {
  const char* what;
  uint16_t weapon;
  bool marksCleared;
};
const RightPressCase kRightPresses[] = {
    {"no firearm", 0, false},
    {"a sword", 10101, false},
    {"a reloading firearm", 14901, true},
    {"the last firearm", 14911, true},
};

TEST_F(CommandScreenTest, TheRightButtonAimsAgainOnlyWithAReloadingFirearm) {
  for (const RightPressCase& c : kRightPresses) {
    SCOPED_TRACE(c.what);
    TQo_Fight& f = F();
    Me().WeaponId = c.weapon;
    ProcessBattleMessage(0xD5, std::string{1, 0} + std::string{static_cast<char>(own.Id & 0xFF),
                                                                 static_cast<char>((own.Id >> 8) & 0xFF), 0, 0} +
                                   std::string{4, 3});
    ASSERT_NE(Me().ShotTimer, nullptr);
    ASSERT_EQ(Me().ShotTimer->EffectOn, 0);
    // A clay figure in use: its action stands in hand, the own art is saved.
    f.PuppetItemId = 58605;
    f.SavedEffectId = 100601;
    Me().EffectId = 550001;
    f.CellAt(5, 7).AttackMark = 1;
    f.CellAt(5, 8).AreaMark = 1;
    qo.BattleMouseDown(400, 300, 1);
    qo.BattleMouseUp(400, 300, 1);
    EXPECT_EQ(f.CellAt(5, 7).AttackMark == 0, c.marksCleared);
    EXPECT_EQ(f.CellAt(5, 8).AreaMark == 0, c.marksCleared);
    if (!c.marksCleared) {
      EXPECT_EQ(f.SavedEffectId, 100601);
      EXPECT_EQ(Me().EffectId, 550001);
    }
    f.PuppetItemId = 0;
  }
}

TEST_F(CommandScreenTest, AFirearmStillReloadingClearsEveryMark) {
  TQo_Fight& f = F();
  Me().WeaponId = 14901;
  Me().ShotTimer = std::make_shared<KTime>();
  Me().ShotTimer->EffectOn = 0;  // reloading
  f.CurCommand.Kind = 3;
  f.CellAt(5, 6).AttackMark = f.CellAt(5, 7).AttackMark = 1;
  f.Clicked = 1;
  f.ClickRow = 5;
  f.ClickCol = 6;
  f.ActOnClickedCell();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(f.CellAt(5, 6).AttackMark, 0);
  EXPECT_EQ(f.CellAt(5, 7).AttackMark, 0);
  f.ActOnClickedCell();
  EXPECT_TRUE(sent.empty());
}

TEST_F(CommandScreenTest, AWalkWithoutAReadyFighterLeavesTheGridAndALeapKeepsItsDistance) {
  TQo_Fight& f = F();
  Me().ActionReady = 0;
  Me().MoveX = Me().PixelX;
  Me().MoveY = Me().PixelY;
  f.SendMove(6, 6);
  EXPECT_EQ(Codes(), std::vector<uint8_t>{0xD3});
  EXPECT_EQ(Me().Row, 5);
  EXPECT_EQ(Me().Col, 5);
  EXPECT_EQ(Me().ActionKind, 1);
  EXPECT_EQ(Me().MoveDistance, 0);  // a walk
  const CellRecord& target = f.CellAt(7, 7);
  f.StartOwnMove(7, 7, 1);
  const double dx = target.CellPixelX - 81 - f.ViewOriginX - Me().MoveX;
  const double dy = target.CellPixelY - 91 - f.ViewOriginY - Me().MoveY;
  EXPECT_EQ(Me().MoveDistance, static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy))));
  EXPECT_EQ(Me().MoveExtra, 1);
}

// ---- lists ------------------------------------------------------------------------------------

// The little-endian bytes of a battle message's 32-bit field.
std::string LongBytes(int64_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

// The own mercenary (side-2 slot 3, order 3) enters beside the own fighter
// through the mercenary entry; an entry cell of camp 1 waits for it.
Human& EnterOwnMercenary(TQo_Fight& f, int32_t ownId) {
  f.Grid(0, 0).CampZone = 1;
  const int32_t id = 100000000 + 3 * 100000 + 40001;
  ProcessBattleMessage(0xEA, LongBytes(id) + std::string{2, 3} + LongBytes(ownId) + std::string{5, 0} +
                                 LongBytes(400) + std::string{3});
  EXPECT_EQ(f.Players[0].MercenarySlot, 3);
  return f.Npcs[3];
}

// Player control (the ninth order, pressed on the orders' list) takes the
// own mercenary out of the automatic fighting; the own substitute, which
// the roster brought in with the own character as its owner, goes on.
TEST_F(CommandScreenTest, PlayerControlMarksTheOwnMercenaryAlone) {
  TQo_Fight& f = F();
  const int32_t substituteId = 100000000 + 2 * 100000 + 38179;
  ProcessBattleMessage(0xDC, std::string{1, 0} + LongBytes(substituteId) + std::string{1, 6, 6, 2} + LongBytes(100) +
                                 std::string{0, 0, 0, 0} + LongBytes(own.Id));
  const Human& substitute = f.Npcs[2];
  ASSERT_EQ(substitute.Present, 1);
  ASSERT_EQ(substitute.OwnerId, Me().CharId);
  role.FMercenaryIndex = 1;  // the role carries its mercenary
  Human& merc = EnterOwnMercenary(f, Me().CharId);
  TableStructure& orders = f.CommandTable[21];
  orders.SkillCount = 10;  // nine orders and the cancel row
  ShowBar(21, 100, 100);
  f.CurCommand.Stage = 2;
  f.CurCommand.Kind = 21;
  f.MenuShiftX = f.MenuShiftY = 0;
  const int32_t x = 100 + 50, y = 100 + 15 + 20 * 8 + 10;  // the ninth row
  f.MouseMoveOnField(x, y);
  f.CommandAtCell(x, y, 0);
  EXPECT_EQ(merc.MercenaryMarked, 1);
  EXPECT_EQ(merc.MercenaryOrder, 3);
  EXPECT_EQ(substitute.MercenaryMarked, 0);
}

TEST_F(CommandScreenTest, MercenaryOrdersAndInternalArtRows) {
  TQo_Fight& f = F();
  role.FMercenaryIndex = 1;
  Human& merc = EnterOwnMercenary(f, Me().CharId);
  TableStructure& orders = f.CommandTable[21];
  orders.SkillCount = 10;  // nine orders and the cancel row
  f.CurCommand.Kind = 21;
  f.CurCommand.ChosenRow = 9;  // player control
  f.ChooseListEntry();
  EXPECT_EQ(merc.MercenaryMarked, 1);
  EXPECT_EQ(merc.MercenaryOrder, 3);
  // The order ends the turn without a repeat: the gauge stays.
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(Me().LeadValue, 43);
  f.CurCommand.Kind = 21;
  f.CurCommand.ChosenRow = 2;
  f.ChooseListEntry();
  EXPECT_EQ(merc.MercenaryOrder, 1);
  // The internal art's action 4 wants a maximum of 250 (the art's record
  // allows every use).
  Wex_KFManager kf;
  test_support::ScopedGlobal skills(KFManager, &kf);
  gamedata::SkillAttr art;
  art.Bytes[0] = 1000 & 0xFF;
  art.Bytes[1] = 1000 >> 8;
  art.Bytes[64] = 0xFF;
  kf.Attributes.push_back(art);
  TableStructure& inner = f.CommandTable[17];
  inner.SkillCount = 7;
  inner.Skills[1].SkillId = 1000;
  for (const int32_t force : {249, 250}) {
    SCOPED_TRACE(force);
    Me().LeadValue = 43;
    notes.Notices.clear();
    role.FMaxForce = force;
    f.CurCommand.Kind = 17;
    f.CurCommand.Visible = 1;
    f.CurCommand.ChosenRow = 4;
    f.ChooseListEntry();
    EXPECT_EQ(LastNote(), force < 250 ? "最大内力须大于250" : "");
    EXPECT_EQ(f.CurCommand.Visible, force < 250 ? 1 : 0);
  }
  // The cancel row chooses nothing: the bar comes back.
  f.CurCommand.Kind = 17;
  f.CurCommand.Stage = 2;
  f.CurCommand.ChosenRow = 7;
  f.ChooseListEntry();
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(f.CommandDone, 1);
}

// ---- ammunition and items ------------------------------------------------------------------

TEST_F(CommandScreenTest, AmmunitionOfHiddenWeaponArts) {
  TQo_Fight& f = F();
  role.FSkills[0] = RoleSkillRec{};
  role.FSkills[0].SkillId = 2000;
  role.FSkills[0].Level = 16;
  role.FSkillCount = 1;
  ASSERT_TRUE(role.AddItem(16003, 7, 2, 0));
  uint16_t item = 0, count = 0, word = 0;
  uint8_t state = 0;
  // An ordinary hidden weapon: count (0 + 16) div 10 + 1.
  EXPECT_EQ(f.PickAmmunition(2000, item, count, state, word), 0);
  EXPECT_EQ(item, 16003);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(word, 7);
  // An art with its own ammunition that is not carried.
  EXPECT_EQ(f.PickAmmunition(3607, item, count, state, word), 2);
  EXPECT_EQ(f.PickAmmunition(3941, item, count, state, word), 1);
  ASSERT_TRUE(role.AddItem(16050, 1, 0, 0));
  EXPECT_EQ(f.PickAmmunition(3941, item, count, state, word), 0);
  EXPECT_EQ(item, 16050);
  EXPECT_EQ(count, 1);
  // Nothing for an art of fixed ammunition: the note, no reservation.
  EXPECT_FALSE(f.PrepareAmmunition(2509));
  EXPECT_EQ(LastNote(), "暗器数量不足");
  EXPECT_EQ(Me().PendingItemId, 0);
  notes.Notices.clear();
  EXPECT_FALSE(f.PrepareAmmunition(3942));  // its own item missing: silent
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_TRUE(f.PrepareAmmunition(2000));
  EXPECT_EQ(Me().PendingItemId, 16003);
  EXPECT_EQ(Me().PendingItemCount, 2);
}

TEST_F(CommandScreenTest, HiddenWeaponsThatNeedAProficiencyAreNotThrown) {
  TQo_Fight& f = F();
  // Item id, the proficiency it needs (the role has none at first).
  const std::pair<uint16_t, uint16_t> needs[] = {{16003, 1}, {16004, 0}, {16016, 30}};
  uint16_t position = 0;
  for (const auto& [id, need] : needs) {
    gamedata::ItemRecords[++position].SetItemId(id);
    gamedata::ItemRecords[position].SetU16(170, need);
    gamedata::ItemIdIndex[id] = position;
  }
  ASSERT_TRUE(role.AddItem(16003, 1, 0, 0));
  uint16_t item = 0, count = 0, word = 0;
  uint8_t state = 0;
  // The first weapon in the bag needs some: none to throw, then the second.
  EXPECT_EQ(f.PickAmmunition(2000, item, count, state, word), 2);
  ASSERT_TRUE(role.AddItem(16004, 2, 0, 0));
  EXPECT_EQ(f.PickAmmunition(2000, item, count, state, word), 0);
  EXPECT_EQ(item, 16004);
  // An art's own ammunition obeys the same need.
  ASSERT_TRUE(role.AddItem(16016, 3, 0, 0));
  EXPECT_FALSE(f.PrepareAmmunition(2509));
  EXPECT_EQ(LastNote(), "暗器数量不足");
  // The proficiency is the level of the role's basic hidden-weapon art: at
  // 30 the first weapon goes, and the count grows with it.
  role.FSecondSkills[14].Level = 30;
  EXPECT_EQ(f.PickAmmunition(2000, item, count, state, word), 0);
  EXPECT_EQ(item, 16003);
  EXPECT_EQ(count, 4);  // (30 + 0) div 10 + 1
  EXPECT_TRUE(f.PrepareAmmunition(2509));
  EXPECT_EQ(Me().PendingItemId, 16016);
  for (const auto& [id, need] : needs) gamedata::ItemIdIndex[id] = 0;
  for (uint16_t p = 1; p <= position; ++p) gamedata::ItemRecords[p] = {};
}

TEST_F(CommandScreenTest, AReservedMedicineGoesBackToTheBagWhenTheCommandEnds) {
  TQo_Fight& f = F();
  const int32_t before = role.ItemTotal;
  Me().PendingItemId = 30001;
  Me().PendingItemWord = 3;
  Me().PendingItemKind = 19;
  Me().PendingItemCount = 2;
  f.CurCommand.Kind = 6;
  f.ReturnPendingItems();
  EXPECT_EQ(Me().PendingItemId, 0);
  EXPECT_EQ(Me().PendingItemCount, 0);
  EXPECT_EQ(f.CurCommand.Kind, 0);
  EXPECT_EQ(f.CommandDone, 1);
  EXPECT_EQ(role.ItemTotal, before + 2);
  // Hidden-weapon ammunition (kind 6) stays with the server.
  Me().PendingItemId = 16003;
  Me().PendingItemKind = 6;
  Me().PendingItemCount = 3;
  const int32_t now = role.ItemTotal;
  f.ReturnPendingItems();
  EXPECT_EQ(role.ItemTotal, now);
  EXPECT_EQ(Me().PendingItemId, 0);
  // Acting: nothing is given back.
  Me().PendingItemId = 30001;
  Me().PendingItemKind = 19;
  Me().ActionKind = 6;
  f.ReturnPendingItems();
  EXPECT_EQ(Me().PendingItemId, 30001);
}

// On the arena scenes 1750 and 1751 the panel's items come from the saved
// shortcut pages: a medicine aimed there and then dropped by the right
// button goes back into the first free saved entry, not into the bag.
TEST_F(CommandScreenTest, ADroppedMedicineGoesBackToTheShortcutPagesOnTheArenaScenes) {
  gamedata::ItemRecords[1].SetItemId(30001);
  gamedata::ItemRecords[1].SetKind(18);
  gamedata::ItemIdIndex[30001] = 1;
  Tqm_GameSet settings;
  globals.Set(qm_GameSet, &settings);
  for (const uint16_t map : {1750, 1751, 1000}) {
    SCOPED_TRACE(map);
    SetUp();
    TQo_Fight& f = F();
    scene.MapId = map;
    settings.ShortcutPages = {};
    settings.ShortcutPages[0][0].ItemId = 58031;  // the first entry is taken
    const int32_t carried = role.ItemTotal;
    f.CommandFromPanel(30001, 3, 2);
    ASSERT_EQ(Me().PendingItemId, 30001);
    f.CommandAtCell(400, 300, 1);
    EXPECT_EQ(Me().PendingItemId, 0);
    const ShortcutEntry& back = settings.ShortcutPages[0][1];
    if (map == 1000) {
      EXPECT_EQ(role.ItemTotal, carried + 1);
      EXPECT_EQ(back.ItemId, 0);
    } else {
      EXPECT_EQ(role.ItemTotal, carried);
      EXPECT_EQ(back.ItemId, 30001);
      EXPECT_EQ(back.Word, 3);
      EXPECT_EQ(back.ItemByte, 2);
      EXPECT_EQ(settings.ShortcutPages[0][2].ItemId, 0);
    }
  }
  gamedata::ItemIdIndex[30001] = 0;
  gamedata::ItemRecords[1] = {};
}

TEST_F(CommandScreenTest, ItemsAimedFromThePanel) {
  TQo_Fight& f = F();
  // Below a full gauge nothing happens.
  Me().LeadValue = 42;
  f.CommandFromPanel(58031, 1, 0);
  EXPECT_EQ(Me().PendingItemId, 0);
  Me().LeadValue = 43;
  // Items 58027..58031 are thrown as poison; the reach is at least 2.
  f.CommandFromPanel(58031, 1, 0);
  EXPECT_EQ(f.PendingItemUse, 58031);
  EXPECT_EQ(f.CurCommand.Kind, 5);
  EXPECT_EQ(Me().EffectId, 800901);
  EXPECT_GE(Me().EffectSizeA, 2);
  EXPECT_EQ(f.CellAt(5, 7).AttackMark, 1);
  // Thrown at the wolf: 0xD7 goes out, the reservation ends and the item
  // leaves the bag.
  ASSERT_TRUE(role.AddItem(58031, 1, 0, 0));
  const int32_t carried = role.ItemTotal;
  f.Clicked = 1;
  f.ClickRow = 5;
  f.ClickCol = 7;
  f.ActOnClickedCell();
  EXPECT_EQ(Codes(), std::vector<uint8_t>{0xD7});
  EXPECT_EQ(f.PendingItemUse, 0);
  EXPECT_EQ(Me().PendingItemId, 0);
  EXPECT_EQ(Me().SingleTargetItem, 58031);
  EXPECT_EQ(role.ItemTotal, carried - 1);
  // Items 58027..58030 go to the server with sub-code 45 and their cell.
  Me().LeadValue = 43;
  Me().ActionKind = 0;
  sent.clear();
  f.CommandFromPanel(58028, 0x0102, 3);
  f.ActOnClickedCell();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x97);
  EXPECT_NE(sent[0].find(std::string("\x2D", 1)), std::string::npos);
  EXPECT_NE(sent[0].find(std::string("\xAC\xE2\x02\x01\x03", 5)), std::string::npos);
  EXPECT_EQ(f.ItemAnswerPending, 1);
}

// A thrown poison, medicine or hidden weapon acts at the level of the
// role's basic art for it, which the action request carries.
TEST_F(CommandScreenTest, AThrownItemActsAtTheLevelOfItsBasicArt) {
  struct Case {
    const char* what;
    uint16_t item;
    uint8_t kind;
    int32_t effect;
    size_t basicArt;  // the role's basic art whose level it takes
  } cases[] = {
      {"a poison", 30501, 32, 800901, 8},
      {"a medicine", 30001, 18, 801001, 9},
      {"a hidden weapon", 16003, 6, 801401, 14},
  };
  uint16_t position = 0;
  for (const Case& c : cases) {
    gamedata::ItemRecords[++position].SetItemId(c.item);
    gamedata::ItemRecords[position].SetKind(c.kind);
    gamedata::ItemIdIndex[c.item] = position;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TQo_Fight& f = F();
    f.BattleKeyBase = BattleKeys::KeyBaseOf(4242);
    BattleAttackPace = TBattleAttackPace{};  // each throw the first of its pace
    for (RoleSecondSkillRec& art : role.FSecondSkills) art.Level = 3;
    role.FSecondSkills[c.basicArt].Level = 57;
    f.CommandFromPanel(c.item, 0, 0);
    ASSERT_EQ(Me().EffectId, c.effect);
    f.CellAt(5, 6).AttackMark = 1;
    sent.clear();
    ClickCell(5, 6);
    ASSERT_EQ(Codes(), std::vector<uint8_t>{0xD7});
    const auto action = loopback::LoopbackServer::DecodeBattleAction(sent[0].substr(1), 5000, 4242);
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->effectId, c.effect);
    EXPECT_EQ(action->effectLevel, 57);
  }
  for (const Case& c : cases) gamedata::ItemIdIndex[c.item] = 0;
  for (uint16_t p = 1; p <= position; ++p) gamedata::ItemRecords[p] = {};
}

TEST_F(CommandScreenTest, TheSummoningItems) {
  TQo_Fight& f = F();
  f.NoteSummonItem(48005);
  EXPECT_EQ(f.GuardSummoned, 1);
  EXPECT_TRUE(notes.Notices.empty());
  f.NoteSummonItem(48005);
  EXPECT_EQ(LastNote(), "贴身护卫己经被召唤");
  // 48007 starts its summoning; the frames it runs are counted by its
  // drawing (the status animation tests), never by the tick alone.
  f.NoteSummonItem(48007);
  for (int frame = 1; frame <= 8; ++frame) f.SummonEndStep();
  EXPECT_EQ(f.ResultCode, 0);
  EXPECT_EQ(f.ItemEndCounter, 1);
}

// A training pill taken from the quick-use bar in a battle of the training
// caves: its effect and its automatic use start with the action that eats
// it, not before (the pill tick takes no second pill meanwhile).
TEST_F(CommandScreenTest, ATrainingPillFromTheBarTurnsItsAutomaticUseOnWithTheAction) {
  struct Case {
    uint16_t pill;
    size_t timer;
    uint8_t Tqm_Role::*autoUse;
    std::vector<std::string> notes;
  } cases[] = {
      {28203, 0, &Tqm_Role::FAutoPill1, {"「练功丹」药效开始", "开始,自动使用「练功丹」"}},
      {28204, 1, &Tqm_Role::FAutoPill2, {"「内力练功丹」药效开始", "开始,自动使用「内力练功丹」"}},
  };
  constexpr int kEntry = 2;
  uint16_t position = 0;
  for (const Case& c : cases) {
    gamedata::ItemRecords[++position].SetItemId(c.pill);
    gamedata::ItemRecords[position].SetKind(18);
    gamedata::ItemIdIndex[c.pill] = position;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pill);
    SetUp();
    own.MapNo = 13000;
    TQo_Fight& f = F();
    f.BattleKeyBase = BattleKeys::KeyBaseOf(4242);
    BattleAttackPace = TBattleAttackPace{};
    f.CurCommand.Visible = 1;
    notes.Notices.clear();
    sent.clear();
    ASSERT_TRUE(role.AddItem(c.pill, 0, 0, 20));
    int container = 0, slot = 0;
    ASSERT_TRUE(role.FindShortcutItem(c.pill, 0, 0, container, slot));
    role.Shortcuts[kEntry] = {c.pill, 0, 0, 1, static_cast<uint16_t>(slot), 0, 1};
    // Alt and the bar entry's number, through the window manager.
    WireSharedWindows();
    WireGameInput();
    Tqm_MenuHandler handler;
    Tqm_StageCtrl stage;
    Tqm_ControlForm panel;
    panel.Visible = true;
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    test_support::ScopedGlobal handlerGuard(qm_MenuHandler, &handler);
    test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
    test_support::ScopedGlobal panelGuard(qm_ControlForm, &panel);
    uint16_t key = static_cast<uint16_t>('1' + kEntry);
    handler.KeyDown(key, platform::ssAlt);
    ASSERT_EQ(Me().PendingItemId, c.pill);
    EXPECT_TRUE(notes.Notices.empty());
    EXPECT_EQ(role.*c.autoUse, 0);
    role.PillTimersTick(own.MapNo);
    EXPECT_TRUE(sent.empty());
    f.CellAt(5, 5).AttackMark = 1;
    ClickCell(5, 5);
    EXPECT_EQ(Codes(), std::vector<uint8_t>{0xD7});
    std::vector<std::string> lines;
    for (const auto& n : notes.Notices) lines.push_back(n.text);
    EXPECT_EQ(lines, c.notes);
    EXPECT_EQ(role.*c.autoUse, 1);
    EXPECT_EQ(role.FTimers[c.timer].EffectOn, 1);
  }
  for (const Case& c : cases) gamedata::ItemIdIndex[c.pill] = 0;
  for (uint16_t p = 1; p <= position; ++p) gamedata::ItemRecords[p] = {};
}

// ---- the skill data behind the commands ------------------------------------------------------

// The program's skill data, made as at start-up: the manager reads the own
// role's skill levels.
class CommandSkillDataTest : public CommandScreenTest {
 protected:
  void SetUp() override {
    CommandScreenTest::SetUp();
    globals.Keep(RoleHooks);
    globals.Set(KFManager, nullptr);
    globals.Free(KFManager);
    globals.Set(CachePictures, nullptr);
    globals.Free(CachePictures);
    CreateSkillData(0);
  }
  void Learn(uint16_t skill, uint16_t level) {
    role.FSkillCount = 1;
    role.FSkills[0].SkillId = skill;
    role.FSkills[0].Level = level;
  }
  // An attribute record of the art whose curve factor is the given one.
  static void AddRecord(int32_t id, float factor) {
    gamedata::SkillAttr a;
    const auto idBytes = static_cast<uint32_t>(id);
    const auto factorBytes = std::bit_cast<uint32_t>(factor);
    for (int i = 0; i < 4; ++i) {
      a.Bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(idBytes >> (8 * i));
      a.Bytes[static_cast<size_t>(28 + i)] = static_cast<uint8_t>(factorBytes >> (8 * i));
    }
    KFManager->Attributes.push_back(a);
  }
};

TEST_F(CommandSkillDataTest, TheMenusNameTheirSkillsAndAnInternalArtOffersTheUsesItsRecordAllows) {
  TQo_Fight& f = F();
  KFManager->Names = {{1103, "太祖长拳"}};
  role.FSpecialSkills[8] = 1103;  // under button 5
  role.FSpecialSkills[5] = 2501;  // under button 17
  AddRecord(2501, 1.0f);
  KFManager->Attributes.back().Bytes[64] = 0x05;  // uses 1 and 3
  f.RebuildCommandTable();
  f.CurCommand.ChosenKind = 5;
  std::vector<TQo::MenuLine> lines = qo.CommandMenuLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text, "太祖长拳");
  f.CurCommand.ChosenKind = 17;
  lines = qo.CommandMenuLines();
  ASSERT_EQ(lines.size(), 7u);
  for (size_t j = 1; j <= 6; ++j) EXPECT_EQ(lines[j - 1].Selectable, j == 1 || j == 3) << j;
  EXPECT_TRUE(lines[6].Selectable);  // cancel
  // Choosing a use the art lacks does nothing; one it has is carried out.
  for (const uint8_t row : {2, 1}) {
    SCOPED_TRACE(static_cast<int>(row));
    f.CurCommand.Kind = 17;
    f.CurCommand.Stage = 2;
    f.CurCommand.Visible = 1;
    f.CurCommand.ChosenRow = row;
    Me().EffectId = 0;
    f.ChooseListEntry();
    EXPECT_EQ(f.CurCommand.Visible, row == 2 ? 1 : 0);
    EXPECT_EQ(Me().EffectId / 100, row == 2 ? 0 : 2501);
  }
}

TEST_F(CommandSkillDataTest, AChosenArtPlaysTheGradeOfTheRolesLevelInIt) {
  struct Case {
    uint16_t skill, level;
    int32_t effect;
  } cases[] = {
      {1511, 0, 151101},    // step 1
      {1511, 45, 151105},   // step 5
      {1511, 200, 151108},  // the grades of 1511 end at 8
      {2308, 200, 230807},  // those of 2308 at 7
      {1000, 200, 100001},  // a skill of one grade
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill * 1000 + c.level);
    TQo_Fight& f = F();
    Learn(c.skill, c.level);
    TableStructure& arts = f.CommandTable[3];
    arts.SkillCount = 1;
    arts.Skills[1].SkillId = c.skill;
    ShowBar(3, 100, 300);
    f.CurCommand.Stage = 2;
    f.CurCommand.Kind = 3;
    f.CurCommand.ChosenRow = 1;
    Me().EffectId = 0;
    f.ChooseListEntry();
    EXPECT_EQ(Me().EffectId, c.effect);
    EXPECT_EQ(Me().EffectLevel, c.level);
    f.ResetCommandMarks();
  }
}

TEST_F(CommandSkillDataTest, TheLightnessRangeFollowsTheArtsClassInItsRecord) {
  AddRecord(1200, 0.2f);  // class 0
  AddRecord(1201, 2.6f);  // class 3
  AddRecord(1202, 5.0f);  // class 5
  AddRecord(1203, 7.0f);  // no class of the table
  struct Case {
    uint16_t art, level;
    uint8_t range;
  } cases[] = {
      {1200, 45, 2}, {1200, 61, 3}, {1201, 60, 4},  {1201, 76, 5},  {1202, 81, 6}, {1202, 100, 8},
      {1203, 100, 0}, {1204, 100, 0},  // no record
      {10001, 30, 2},                  // arts from 9999 on are class 1
      {1202, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art * 1000 + c.level);
    TQo_Fight& f = F();
    Learn(c.art, c.level);
    role.BattleSkillSlots[8] = c.art;
    Me().LightRange = 99;
    f.CurCommand.ChosenKind = 18;
    f.AttackCommand(0);
    EXPECT_EQ(Me().LightRange, c.range);
    f.ResetCommandMarks();
  }
}

}  // namespace command_screen_test
