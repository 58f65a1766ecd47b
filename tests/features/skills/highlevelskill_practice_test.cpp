// The practice of the advanced and work skills: which attempts are
// accepted (book bands, work-skill levels, skill-item bands, energy) and
// what they send, and the running practice that repeats at the interval of
// its kind and ends at its first refusal.
#include <gtest/gtest.h>

#include <functional>

#include "base/qm_frameclock.h"
#include "features/org/org_fixture.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_cursor.h"
#include "support/hex.h"
#include "world/qm_role.h"

namespace highlevelskill_practice_test {

using test_support::Hex;

class PracticeTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(qm_NowTime);
    qm_NowTime = 100000;
    role.FEssence = 100;
  }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  // The item-use start of a practice: the pending item and the time.
  void Begin(uint16_t item) {
    commands.UseItemId = item;
    skill.PracticeAt = qm_NowTime;
  }
  void Frames(uint32_t ms) {
    qm_NowTime += ms;
    skill.Process();
  }
};

TEST_F(PracticeTest, PracticeBooksFitTheirSkillsPointsBand) {
  struct Case {
    uint16_t book;
    uint8_t group, kind;  // the role's entry
    uint16_t points;
    uint16_t essence;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {58801, 0, 10, 1, 40, nullptr},   // level 1 of fishing
      {58801, 0, 10, 10, 40, nullptr},
      {58801, 0, 10, 0, 40, "修练书的等级不符"},
      {58801, 0, 10, 11, 40, "修练书的等级不符"},
      {58810, 0, 10, 100, 40, nullptr},  // level 10 of fishing
      {58811, 1, 6, 5, 40, nullptr},     // level 1 of mining, group 1
      {58811, 2, 6, 5, 40, "你尚无此进阶技能"},
      {58679, 1, 7, 35, 40, nullptr},    // level 4 of smithing, group 1
      {58801, 0, 10, 5, 39, "精不足 无法修炼"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.book << " points " << c.points << " essence " << c.essence);
    role.FAdvancedSkills = {};
    role.FAdvancedSkills[3] = AdvancedSkillRec{c.group, c.kind, c.points, 0};
    role.FEssence = c.essence;
    role.FWorkSelect = 0;
    cursor.ChangeCursor(0);
    Begin(c.book);
    sent.clear();
    const bool accepted = skill.UsePracticeBook(c.book);
    EXPECT_EQ(accepted, c.refusal == nullptr);
    if (c.refusal) {
      EXPECT_EQ(Notes().back(), c.refusal);
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(skill.PracticeAt, 0u);
      continue;
    }
    uint8_t kind = 0, group = 0, level = 0;
    ASSERT_TRUE(TPelk_HighLevelSkill::PracticeBookOf(c.book, kind, group, level));
    EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 06 " + Hex(std::string{char(group), char(kind)})});
    EXPECT_EQ(skill.BookEntry, 4);
    EXPECT_EQ(cursor.CurrentCursor, 88);
    EXPECT_EQ(role.FWorkSelect, 2);
  }
}

TEST_F(PracticeTest, WorkSkillItemsFitTheSkillsLevel) {
  struct Case {
    uint16_t item;
    uint8_t level;
    uint8_t total;  // levels of the other ten work skills, each
    uint16_t essence;
    const char* refusal;
    const char* request;
  };
  const Case cases[] = {
      {58905, 70, 0, 40, nullptr, "9E 31 04 00"},
      {58905, 30, 0, 40, nullptr, "9E 31 04 00"},
      {58905, 29, 0, 40, "修练技能等级不符", nullptr},
      {58905, 71, 0, 40, "修练技能等级不符", nullptr},
      {58916, 71, 0, 40, nullptr, "9E 31 04 01"},
      {58916, 100, 0, 40, nullptr, "9E 31 04 01"},
      {58916, 70, 0, 40, "修练技能等级不符", nullptr},
      {58905, 50, 35, 40, "已超过技能修练等级", nullptr},  // 50 + 10 x 35 = 400
      {58905, 50, 34, 40, nullptr, "9E 31 04 00"},
      {58905, 50, 0, 39, "精不足 无法修炼", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " level " << int(c.level));
    for (RoleWorkSkillRec& w : role.FWorkSkills) w.Level = c.total;
    role.FWorkSkills[4].Level = c.level;
    role.FEssence = c.essence;
    Begin(c.item);
    sent.clear();
    EXPECT_EQ(skill.UseWorkPracticeItem(c.item), c.refusal == nullptr);
    if (c.refusal) {
      EXPECT_EQ(Notes().back(), c.refusal);
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(skill.PracticeAt, 0u);
    } else {
      EXPECT_EQ(SentHex(), std::vector<std::string>{c.request});
      EXPECT_EQ(skill.PracticeMode, 2);
      EXPECT_EQ(skill.PracticeItem, 0);
    }
  }
}

TEST_F(PracticeTest, SkillItemsTrainTheirEntryInTheirLevelBand) {
  struct Case {
    uint16_t item;
    size_t entry;  // of the second work-skill table
    uint8_t level;
    bool fits;
  };
  const Case cases[] = {
      {63191, 5, 90, true},  {63191, 5, 99, true},  {63191, 5, 89, false}, {63182, 5, 0, true},
      {63182, 5, 9, true},   {63182, 5, 10, false}, {63190, 5, 89, true},  {63190, 5, 79, false},
      {63192, 6, 0, true},   {63281, 1, 95, true},   {63292, 5, 0, true},   {63511, 10, 95, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " level " << int(c.level));
    role.FWorkSkills2 = {};
    role.FWorkSkills2[c.entry].Level = c.level;
    Begin(c.item);
    sent.clear();
    EXPECT_EQ(skill.CanUseSkillPracticeItem(c.item), c.fits);
    EXPECT_TRUE(sent.empty()) << "the test alone sends nothing";
    Begin(c.item);
    EXPECT_EQ(skill.UseWorkPracticeItem(c.item), c.fits);
    if (c.fits) {
      EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 59 " + Hex(std::string{char(c.item & 0xFF), char(c.item >> 8)})});
      EXPECT_EQ(skill.PracticeItem, c.item);
    } else {
      EXPECT_EQ(Notes().back(), "修练书的等级不符");
      EXPECT_EQ(skill.PracticeAt, 0u);
    }
  }
  // Energy 30 is enough for skill items (25) but not for books (40).
  role.FEssence = 30;
  role.FWorkSkills2[5].Level = 0;
  EXPECT_TRUE(skill.UseSkillPracticeItem(63182));
  role.FAdvancedSkills[0] = AdvancedSkillRec{0, 10, 5, 0};
  EXPECT_FALSE(skill.UsePracticeBook(58801));
  role.FEssence = 24;
  EXPECT_FALSE(skill.CanUseSkillPracticeItem(63182));
  EXPECT_EQ(Notes().back(), "精不足 无法修炼");
  EXPECT_EQ(skill.PracticeItem, 0);
}

TEST_F(PracticeTest, SkillItemStepsRepeatAtTheirBlocksIntervalUntilRefused) {
  struct Case {
    uint16_t item;
    uint32_t interval;
  };
  for (const Case& c : {Case{63182, 20000}, Case{63292, 15000}, Case{63402, 5000}}) {
    SCOPED_TRACE(c.item);
    role.FWorkSkills2[5].Level = 0;
    Begin(c.item);
    ASSERT_TRUE(skill.UseWorkPracticeItem(c.item));
    sent.clear();
    Frames(c.interval);
    EXPECT_TRUE(sent.empty());
    Frames(1);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 58 " + Hex(std::string{char(c.item & 0xFF)})});
    Frames(c.interval);
    EXPECT_TRUE(sent.empty());
    // The skill grew out of the item's band: the next step is refused and
    // the practice ends; the cursor and the role's work state go back.
    role.FWorkSkills2[5].Level = 10;
    Frames(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(skill.PracticeAt, 0u);
    Frames(c.interval * 3);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(cursor.CurrentCursor, 0);
    EXPECT_EQ(role.FWorkSelect, 0);
  }
}

TEST_F(PracticeTest, BookCommandAndWorkItemStepsEveryEightSecondsAndARefusalEndsThem) {
  role.FAdvancedSkills[0] = AdvancedSkillRec{0, 10, 5, 0};
  role.FWorkSkills[2].Level = 40;
  struct Case {
    const char* what;
    std::function<bool()> start;
    const char* step;
  };
  const Case cases[] = {
      {"book", [&] { Begin(58801); skill.PracticeMode = 0; return skill.UsePracticeBook(58801); }, "A0 06 00 0A"},
      {"command", [&] { return skill.PracticeByCommand(); }, "A0 1C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.FEssence = 100;
    ASSERT_TRUE(c.start());
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.step});
    Frames(8000);
    EXPECT_TRUE(sent.empty());
    Frames(1);
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.step});
    // Out of energy: the step is refused once and the practice ends.
    role.FEssence = 39;
    const size_t notes = Notes().size();
    Frames(8001);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Notes().size(), notes + 1);
    EXPECT_EQ(Notes().back(), "精不足 无法修炼");
    EXPECT_EQ(skill.PracticeAt, 0u);
    Frames(8001 * 3);
    EXPECT_EQ(Notes().size(), notes + 1);
    EXPECT_EQ(cursor.CurrentCursor, 0);
  }
  // A work-skill item steps with its work skill until the server stops it.
  role.FEssence = 100;
  Begin(58903);
  ASSERT_TRUE(skill.UseWorkPracticeItem(58903));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 31 02 00"});
  Frames(8001);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 30 02"});
  Frames(8001);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9E 30 02"});
  // A book used after it steps as a book.
  Begin(58801);
  ASSERT_TRUE(skill.UsePracticeBook(58801));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 06 00 0A"});
  Frames(8001);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A0 06 00 0A"});
}

}  // namespace highlevelskill_practice_test
