// The advanced life skills' checks and timed effects: the grade of an entry
// from its points, which skill entry each advanced tool needs, which tools
// fit which zone and reach how far, and when each timed effect slot ends
// and what it sends and shows.
#include <gtest/gtest.h>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/org/org_fixture.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "platform/clock.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "world/mapview_hooks.h"
#include "world/qm_role.h"

namespace highlevelskill_test {

using test_support::Hex;

class HighLevelSkillTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(qm_NowTime);
    qm_NowTime = 100000;
  }
  void Entry(size_t index, uint8_t group, uint8_t kind, uint16_t points) {
    role.FAdvancedSkills[index] = AdvancedSkillRec{};
    role.FAdvancedSkills[index].Group = group;
    role.FAdvancedSkills[index].Kind = kind;
    role.FAdvancedSkills[index].Points = points;
  }
};

// With the bread's (the water's) effect on, the recovery tick leaves the
// satiety (the water) as it is; the other still falls, and once the effect
// has run out both fall again.
TEST_F(HighLevelSkillTest, TheBreadAndTheWaterKeepTheirValueThroughTheRecoveryTick) {
  globals.Keep(RoleHooks, MapViewHooks, SceneHooks);
  SkillsModule::Get().WireItemNpcs();
  role.FCombatExp = 1000;
  const struct {
    bool bread, water;
    uint8_t satiety, waterLeft;
  } cases[] = {{true, false, 80, 76}, {false, true, 76, 80}, {true, true, 80, 80}, {false, false, 76, 76}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bread " << c.bread << ", water " << c.water);
    role.FSatiety = role.FWater = 80;
    SkillsModule::Get().SetBreadEffect(c.bread);
    SkillsModule::Get().SetWaterEffect(c.water);
    role.RecoverTick();
    EXPECT_EQ(role.FSatiety, c.satiety);
    EXPECT_EQ(role.FWater, c.waterLeft);
  }
}

TEST_F(HighLevelSkillTest, GradeFollowsThePoints) {
  struct Case {
    uint16_t points;
    int grade;  // 0: no grade at all
  };
  const Case cases[] = {{0, 0},   {1, 1},   {4, 1},   {5, 2},   {29, 6},  {30, 7},  {32, 7},
                        {33, 8},  {95, 28}, {96, 29}, {99, 29}, {100, 30}};
  for (const Case& c : cases) {
    Entry(0, 2, 6, c.points);
    SCOPED_TRACE(c.points);
    EXPECT_EQ(TPelk_HighLevelSkill::HasSkillGrade(c.grade, 6, 2), c.grade != 0);
    EXPECT_FALSE(TPelk_HighLevelSkill::HasSkillGrade(static_cast<uint16_t>(c.grade + 1), 6, 2));
  }
  // The first entry of (group, kind) counts: a later one with points does not.
  Entry(0, 1, 1, 0);
  Entry(1, 1, 1, 100);
  EXPECT_FALSE(TPelk_HighLevelSkill::HasSkillGrade(1, 1, 1));
  EXPECT_FALSE(TPelk_HighLevelSkill::HasSkillGrade(1, 1, 3));  // no such entry
}

TEST_F(HighLevelSkillTest, EachAdvancedToolNeedsItsSkillEntry) {
  struct Case {
    uint16_t tool;
    uint8_t kind, group;  // the entry that lets the role use it
    uint8_t wrongGroup;   // an entry of another group that does not (0: any group serves)
  };
  const Case cases[] = {
      {45201, 6, 1, 2}, {45253, 6, 3, 1}, {45356, 6, 3, 2}, {45204, 6, 2, 0}, {45207, 1, 2, 3},
      {45358, 1, 3, 1}, {45354, 1, 1, 0}, {45213, 10, 0, 1}, {45269, 9, 3, 0}, {45222, 9, 2, 1},
      {45216, 5, 0, 1}, {45241, 3, 3, 1}, {45296, 3, 3, 2}, {45225, 7, 2, 3}, {45287, 4, 3, 1},
      {45238, 8, 3, 2}, {45244, 2, 1, 0}, {45300, 2, 2, 3}, {45350, 11, 0, 1}, {45228, 3, 1, 0},
      {45228, 7, 2, 0}, {45234, 2, 3, 0}, {45234, 8, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " kind " << int(c.kind) << " group " << int(c.group));
    role.FAdvancedSkills = {};
    // An entry of another kind alone does not serve.
    Entry(0, c.group, static_cast<uint8_t>(c.kind == 6 ? 1 : 6), 50);
    EXPECT_FALSE(TPelk_HighLevelSkill::CanUseAdvancedTool(c.tool));
    if (c.wrongGroup != 0) {
      Entry(0, c.wrongGroup, c.kind, 50);
      EXPECT_FALSE(TPelk_HighLevelSkill::CanUseAdvancedTool(c.tool));
    }
    Entry(0, c.group, c.kind, 0);  // the points do not matter
    EXPECT_TRUE(TPelk_HighLevelSkill::CanUseAdvancedTool(c.tool));
  }
  // Another id needs an empty entry (kind 0, group 0).
  role.FAdvancedSkills = {};
  EXPECT_TRUE(TPelk_HighLevelSkill::CanUseAdvancedTool(1));
  for (AdvancedSkillRec& e : role.FAdvancedSkills) e.Kind = 1, e.Group = 1;
  EXPECT_FALSE(TPelk_HighLevelSkill::CanUseAdvancedTool(1));
}

TEST_F(HighLevelSkillTest, ToolsFitTheirZonesAndReachAsFarAsTheyMay) {
  for (uint16_t t : {45204, 45259, 45311}) EXPECT_TRUE(TPelk_HighLevelSkill::ToolFitsSpot(t, 3));
  for (uint16_t t : {45211, 45266, 45318}) EXPECT_TRUE(TPelk_HighLevelSkill::ToolFitsSpot(t, 2));
  for (uint16_t t : {45251, 45302, 45354}) EXPECT_TRUE(TPelk_HighLevelSkill::ToolFitsSpot(t, 1));
  EXPECT_FALSE(TPelk_HighLevelSkill::ToolFitsSpot(45204, 1));
  EXPECT_FALSE(TPelk_HighLevelSkill::ToolFitsSpot(45211, 4));
  // The own man stands at (500, 500); no map view: the screen is the map.
  struct Case {
    uint32_t tool;
    int32_t dx, dy;
    bool reach;
  };
  const Case cases[] = {
      {0, 5000, 5000, true},                        // no tool: always
      {45211, 180, 0, true}, {45211, 180, 1, false},  // a rod: 32,400
      {45204, 80, 80, true}, {45204, 80, 81, false},  // a pick: 12,800
      {45354, 113, 0, true}, {45354, 114, 0, false},  // an axe
      {12345, 181, 6, true}, {12345, 181, 7, false},  // another tool: 32,800
  };
  for (const Case& c : cases) {
    role.FWorkToolId = c.tool;
    EXPECT_EQ(skill.SpotInReach(500 + c.dx, 500 + c.dy), c.reach) << c.tool << " " << c.dx << "," << c.dy;
  }
  // Energy: 30 less an eighth of arm strength and constitution.
  role.FArmStrength = 40, role.FConstitution = 23;  // 63 / 8 = 7
  role.FEssence = 23;
  EXPECT_TRUE(skill.HasWorkEnergy());
  role.FEssence = 22;
  EXPECT_FALSE(skill.HasWorkEnergy());
}

TEST_F(HighLevelSkillTest, PracticeBooksNameTheirSkillAndLevel) {
  struct Case {
    uint16_t id;
    uint8_t kind, group, level;
  };
  const Case cases[] = {
      {58679, 7, 1, 4},  {58685, 7, 1, 10}, {58686, 7, 2, 4},  {58699, 7, 3, 10}, {58700, 8, 1, 4},
      {58720, 8, 3, 10}, {58721, 2, 1, 4},  {58734, 2, 2, 10}, {58742, 3, 1, 4},  {58762, 3, 3, 10},
      {58763, 4, 1, 4},  {58783, 4, 3, 10}, {58784, 11, 0, 1}, {58793, 11, 0, 10}, {58794, 5, 0, 4},
      {58800, 5, 0, 10}, {58801, 10, 0, 1}, {58810, 10, 0, 10}, {58811, 6, 1, 1},  {58845, 1, 1, 5},
      {58900, 9, 3, 10},
  };
  for (const Case& c : cases) {
    uint8_t kind = 0, group = 0, level = 0;
    ASSERT_TRUE(TPelk_HighLevelSkill::PracticeBookOf(c.id, kind, group, level)) << c.id;
    EXPECT_EQ(kind, c.kind) << c.id;
    EXPECT_EQ(group, c.group) << c.id;
    EXPECT_EQ(level, c.level) << c.id;
  }
  uint8_t kind = 0, group = 0, level = 0;
  EXPECT_FALSE(TPelk_HighLevelSkill::PracticeBookOf(58678, kind, group, level));
  EXPECT_FALSE(TPelk_HighLevelSkill::PracticeBookOf(58901, kind, group, level));
  // A level-3 book trains points 21..30.
  EXPECT_FALSE(TPelk_HighLevelSkill::BookFitsPoints(3, 20));
  EXPECT_TRUE(TPelk_HighLevelSkill::BookFitsPoints(3, 21));
  EXPECT_TRUE(TPelk_HighLevelSkill::BookFitsPoints(3, 30));
  EXPECT_FALSE(TPelk_HighLevelSkill::BookFitsPoints(3, 31));
}

TEST_F(HighLevelSkillTest, EffectSlotsEndAfterTheirDuration) {
  struct Case {
    size_t slot;
    uint32_t duration;
    bool sends;
    const char* text;
  };
  const Case cases[] = {
      {0, 7200000, true, "自修加倍丹药效结束"},   {1, 600000, true, "海洋之心药效结束"},
      {4, 600000, true, "涌泉之心药效结束"},       {5, 180000, true, "正露丸药效结束"},
      {6, 1800000, true, "战斗狼烟药效结束"},     {7, 1800000, true, "朝阳无极丹药效结束"},
      {8, 900000, true, "烈阳乾坤丹药效结束"},     {9, 300000, true, "炽阳扭转丹药效结束"},
      {10, 7200000, true, "幸运之星药效结束"},     {11, 43200000, true, "无敌幸运之星药效结束"},
      {13, 600000, false, nullptr},                {14, 600000, false, nullptr},
      {15, 1200000, false, nullptr},               {16, 1200000, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    sent.clear();
    const size_t notes = Notes().size();
    skill.TimedPills[c.slot] = {0x1234, 0x0506, 7, qm_NowTime};
    qm_NowTime += c.duration - 1;
    skill.Process();
    EXPECT_NE(skill.TimedPills[c.slot].Start, 0u);
    qm_NowTime += 1;
    skill.Process();
    EXPECT_EQ(skill.TimedPills[c.slot].Start, 0u);
    EXPECT_EQ(skill.TimedPills[c.slot].Value1, 0);
    if (c.sends) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(Hex(sent[0]), "9E 50 " + Hex(std::string{static_cast<char>(c.slot + 1)}) + " 02 34 12 06 05 07");
    } else {
      EXPECT_TRUE(sent.empty());
    }
    if (c.text) {
      EXPECT_EQ(Notes().back(), c.text);
    } else {
      EXPECT_EQ(Notes().size(), notes);
    }
  }
}

TEST_F(HighLevelSkillTest, TheLargeStudyPillEndsByTheCalendarOnly) {
  skill.TimedPills[12].Start = qm_NowTime;
  skill.StudyPillExpiry = platform::NowAsDateTime() + 1.0;  // tomorrow
  qm_NowTime += 100000000;
  skill.Process();
  EXPECT_NE(skill.TimedPills[12].Start, 0u);
  skill.StudyPillExpiry = platform::NowAsDateTime() - 1.0;
  skill.Process();
  EXPECT_EQ(skill.TimedPills[12].Start, 0u);
  EXPECT_EQ(skill.StudyPillExpiry, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Notes().back(), "自修加倍丹(大)药效结束");
}

TEST_F(HighLevelSkillTest, PotionTimersAskForTheirEndOnceEveryFiveSecondsUntilAnswered) {
  skill.DefencePillStart[2] = qm_NowTime;
  qm_NowTime += 1199999;
  skill.Process();
  EXPECT_TRUE(sent.empty());
  const std::string ask("\x9E\x4A\x03\x02", 4);
  // Frame after frame: one request, then one per 5,000 ms.
  for (int frame = 0; frame < 300; ++frame) {
    qm_NowTime += 20;
    skill.Process();
  }
  EXPECT_EQ(sent, (std::vector<std::string>(2, ask)));
  // The answer clears the timer: nothing more is asked.
  skill.DefencePillStart[2] = 0;
  qm_NowTime += 10000;
  skill.Process();
  EXPECT_EQ(sent.size(), 2u);
}

// An accepted practice repeats its request once its interval has passed;
// a repeat the role no longer qualifies for ends the practice and the
// practice cursor goes back to the arrow.
TEST_F(HighLevelSkillTest, APracticeRepeatsAtItsIntervalUntilARepeatIsRefused) {
  Entry(4, 2, 8, 65);  // book 58710: kind 8, group 2, level 7 (points 61..70)
  role.FEssence = 40;
  commands.UseItemId = 58710;
  skill.PracticeAt = qm_NowTime;
  ASSERT_TRUE(skill.UsePracticeBook(58710));
  EXPECT_EQ(cursor.CurrentCursor, 88);
  EXPECT_EQ(role.FWorkSelect, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "A0 06 02 08");
  qm_NowTime += 8000;
  skill.Process();
  EXPECT_EQ(sent.size(), 1u);
  qm_NowTime += 1;
  skill.Process();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[1]), "A0 06 02 08");
  EXPECT_EQ(skill.PracticeAt, qm_NowTime);
  // The points left the book's band: the next repeat is refused.
  role.FAdvancedSkills[4].Points = 71;
  qm_NowTime += 8001;
  skill.Process();
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(Notes().back(), "修练书的等级不符");
  EXPECT_EQ(skill.PracticeAt, 0u);
  // The next frame finds no practice and gives the cursor back.
  skill.Process();
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(role.FWorkSelect, 0);
}

TEST_F(HighLevelSkillTest, SkillPracticeItemsRepeatByTheirBlockAndNeedTheirLevelBand) {
  struct Case {
    uint16_t item;
    size_t entry;  // of the second work-skill table
    uint8_t level;
    uint32_t interval;
    const char* start;
    const char* step;
  };
  const Case cases[] = {
      {63182, 5, 0, 20000, "9E 59 CE F6", "9E 58 CE"},    // run 0, levels 0..9
      {63191, 5, 95, 20000, "9E 59 D7 F6", "9E 58 D7"},   // last of the run: 90..99
      {63303, 6, 10, 15000, "9E 59 47 F7", "9E 58 47"},   // second block, run 1, 10..19
      {63511, 10, 99, 5000, "9E 59 17 F8", "9E 58 17"},   // third block, last run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    sent.clear();
    role.FWorkSkills2 = {};
    role.FWorkSkills2[c.entry].Level = c.level;
    role.FEssence = 25;
    skill.PracticeAt = qm_NowTime;
    ASSERT_TRUE(skill.UseWorkPracticeItem(c.item));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0]), c.start);
    qm_NowTime += c.interval;
    skill.Process();
    EXPECT_EQ(sent.size(), 1u);
    qm_NowTime += 1;
    skill.Process();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Hex(sent[1]), c.step);
    // One level above the band: the repeat stops without a line of its own.
    const size_t notes = Notes().size();
    role.FWorkSkills2[c.entry].Level = static_cast<uint8_t>(c.level == 99 ? 100 : c.level + 10);
    qm_NowTime += c.interval + 1;
    skill.Process();
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(Notes().size(), notes);
    EXPECT_EQ(skill.PracticeAt, 0u);
    EXPECT_EQ(skill.PracticeItem, 0);
  }
  // Too little energy for the next repeat is said.
  role.FWorkSkills2 = {};
  role.FEssence = 25;
  skill.PracticeAt = qm_NowTime;
  ASSERT_TRUE(skill.UseSkillPracticeItem(63182));
  role.FEssence = 24;
  qm_NowTime += 20001;
  skill.Process();
  EXPECT_EQ(Notes().back(), "精不足 无法修炼");
  EXPECT_EQ(skill.PracticeAt, 0u);
}

TEST_F(HighLevelSkillTest, WorkPracticeItemsRepeatTheirSkillEveryEightSeconds) {
  role.FWorkSkills[4].Level = 70;
  role.FEssence = 40;
  skill.PracticeAt = qm_NowTime;
  ASSERT_TRUE(skill.UseWorkPracticeItem(58905));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "9E 31 04 00");
  qm_NowTime += 8001;
  skill.Process();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[1]), "9E 30 04");
  // Level 70 is the top of the first tier; the second tier starts at 71.
  EXPECT_FALSE(skill.UseWorkPracticeItem(58916));
  EXPECT_EQ(Notes().back(), "修练技能等级不符");
  EXPECT_EQ(skill.PracticeAt, 0u);
}

}  // namespace highlevelskill_test
