// The point-allocation window: the offered maximum near a skill's cap, the
// refusals of a row click, re-booking a row, a wrong amount, and sending the
// distribution with or without budget left and in a battle.
#include "features/skills/zor_drillwugon.h"

#include <algorithm>
#include <vector>

#include "base/qm_bytes.h"
#include "battle/qo_fight.h"
#include "features/org/org_fixture.h"
#include "support/hex.h"
#include "support/views/skills_view.h"

namespace zor_drillwugon_test {

using test_support::Hex;

// Returns a list of one entry, so a test that needs caps for two skills joins two calls by their
// [0] elements.
std::vector<Tzor_DrillWugon::CapEntry> CapRecord(uint16_t skill, uint16_t levelCap, uint32_t proficiencyCap) {
  Tzor_DrillWugon::CapEntry e;
  e.SkillId = skill;
  e.LevelCap = levelCap;
  e.ProficiencyCap = proficiencyCap;
  return {e};
}

// Each test fills the role's skill slots with Hold, opens the window with Open, gives it caps and
// then clicks rows. TearDown closes a window a test left open and runs a tick before the base
// fixture goes down.
class PointAllocationTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // The battle case points QoFight at this fixture's own fight member, so the global must not
    // keep that pointer after the test.
    globals.Keep(QoFight);
  }
  void TearDown() override {
    if (SkillsView().DrillWugon()) SkillsView().DrillWugon()->Close();
    Tick();
    OrgTest::TearDown();
  }
  // Raises the skill count to cover the slot but does not lower it. Holding slot 2 gives a count
  // of at least 3, so the slots below it count as held too.
  void Hold(size_t slot, uint16_t id, uint16_t level, uint32_t proficiency) {
    RoleSkillRec& s = role.FSkills[slot];
    s.SkillId = id;
    s.Level = level;
    s.Exp = proficiency;
    role.FSkillCount = std::max<uint8_t>(role.FSkillCount, static_cast<uint8_t>(slot + 1));
  }
  Tzor_DrillWugon& Open(uint8_t kind) {
    Tzor_DrillWugon* w = OpenPointAllocation(kind);
    // Drops whatever opening the window sent, so a test sees just the messages that follow.
    sent.clear();
    return *w;
  }
  void ClickRow(Tzor_DrillWugon& w, int32_t row) {
    w.MouseDown({}, w.Left + 20, w.Top + Tzor_DrillWugon::kRowsTop + Tzor_DrillWugon::kRowStep * row + 5);
  }
  std::string LastNote() const { return log->Notices.empty() ? "(none)" : log->Notices.back().text; }

  TQo_Fight fight;
};

TEST_F(PointAllocationTest, TheOfferNearTheCapStopsAtTheCapsProficiency) {
  // In the first case the gap is 1000000 - 999990 = 10 and the offer is 11, one more than the gap.
  // In the second, kind 0 turns a gap of 1000 into the same 11, so its points are not counted one
  // to one with proficiency. Where the cap is not near, the offer is the whole budget of the kind.
  const struct {
    const char* what;
    uint8_t kind;
    uint16_t level, levelCap;
    uint32_t proficiency, proficiencyCap;
    int32_t offered;
  } cases[] = {
      {"proficiency, last level", 2, 195, 196, 999990, 1000000, 11},
      {"skill value, last level", 0, 195, 196, 49000, 50000, 11},
      {"a level before the last", 2, 195, 197, 999990, 1000000, 400000},
      {"below level 190", 2, 150, 151, 999990, 1000000, 400000},
      {"the listed kinds keep the budget", 9, 195, 196, 999990, 1000000, 2000000},
      {"beyond the cap: nothing", 3, 195, 196, 1000001, 1000000, 0},
  };
  for (const auto& c : cases) {
    Hold(0, 1040, c.level, c.proficiency);
    Tzor_DrillWugon& w = Open(c.kind);
    // The caps go in before the click, because the click works out the offer from them.
    w.SetCaps(CapRecord(1040, c.levelCap, c.proficiencyCap));
    ClickRow(w, 0);
    EXPECT_EQ(w.Selected, 0) << c.what;
    EXPECT_EQ(w.OfferedMaximum, c.offered) << c.what;
    EXPECT_TRUE(question.Asking()) << c.what;
    question.Cancel();
    w.Close();
    Tick();
  }
}

TEST_F(PointAllocationTest, ASkillWithoutRoomTakesNoPoints) {
  Hold(0, 1101, 50, 0);
  Hold(1, 1102, 80, 0);
  Tzor_DrillWugon& w = Open(1);
  EXPECT_EQ(w.Remaining, 2500000);
  // Only 1102 gets a cap entry. Row 0 is refused because its skill has none, row 1 because its
  // level 80 equals the cap.
  w.SetCaps(CapRecord(1102, 80, 5000));
  for (int32_t row : {0, 1}) {
    ClickRow(w, row);
    EXPECT_EQ(LastNote(), "该武功等级已达上限..") << row;
    EXPECT_FALSE(question.Asking()) << row;
  }
  EXPECT_EQ(w.Remaining, 2500000);
}

// The castration mark of the role record, kept from an earlier session,
// bars the skills a castrated role may not practise.
TEST_F(PointAllocationTest, ACastratedRoleBooksNoPointsOnABarredSkill) {
  Hold(0, 1001, 50, 0);  // barred once castrated
  Hold(1, 1003, 50, 0);  // not barred
  const struct {
    uint8_t gelded;
    int32_t row;
    bool refused;
  } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gelded * 10 + c.row);
    role.FGelded = c.gelded;
    // Without this the refusal of the first case would still be the last note in the cases that
    // expect "(none)".
    log->Notices.clear();
    Tzor_DrillWugon& w = Open(3);
    // Level 50 under a cap of 100 leaves room in both skills, so the cap cannot be the reason for
    // a refusal.
    std::vector<Tzor_DrillWugon::CapEntry> caps = CapRecord(1001, 100, 0);
    caps.push_back(CapRecord(1003, 100, 0)[0]);
    w.SetCaps(caps);
    ClickRow(w, c.row);
    EXPECT_EQ(LastNote(), c.refused ? "自宫者不能再自修此武功" : "(none)");
    // The amount is asked for only when the row is not refused.
    EXPECT_EQ(question.Asking(), !c.refused);
    if (question.Asking()) question.Cancel();
    w.Close();
    Tick();
  }
}

TEST_F(PointAllocationTest, ReBookingARowGivesItsPointsBackFirst) {
  Hold(0, 1101, 50, 0);
  Tzor_DrillWugon& w = Open(3);
  w.SetCaps(CapRecord(1101, 100, 0));
  ClickRow(w, 0);
  EXPECT_FALSE(w.Visible);
  // Called directly in place of an answer to the question: 50000 - 30000 leaves 20000.
  w.PointsEntered(true, 30000);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Remaining, 20000);
  EXPECT_EQ(w.Allocations[0].Points, 30000);
  ClickRow(w, 0);
  // The click alone returns the 30000 to the budget, so the new offer is the full 50000 and not
  // 20000.
  EXPECT_EQ(w.Remaining, 50000);
  EXPECT_EQ(w.OfferedMaximum, 50000);
  // A wrong amount books nothing.
  for (int32_t amount : {0, -1, 50001}) {
    // No click comes between these calls, so the row stays selected after a wrong amount and the
    // valid 50000 below can still be booked.
    w.PointsEntered(true, amount);
    EXPECT_EQ(LastNote(), "请输入正确数量") << amount;
    EXPECT_EQ(w.Allocations[0].Points, 0) << amount;
    EXPECT_EQ(w.Remaining, 50000) << amount;
  }
  w.PointsEntered(true, 50000);
  EXPECT_EQ(w.Remaining, 0);
}

TEST_F(PointAllocationTest, TheWholeBudgetGoesAtOnce) {
  Hold(0, 1101, 50, 0);
  Hold(1, 1102, 50, 0);
  Tzor_DrillWugon& w = Open(0);
  w.SetCaps({CapRecord(1101, 100, 0)[0], CapRecord(1102, 100, 0)[0]});
  // Row 1 is booked before row 0, to show that the message follows the rows and not the order of
  // booking.
  ClickRow(w, 1);
  w.PointsEntered(true, 4000);
  ClickRow(w, 0);
  w.PointsEntered(true, 6000);
  // 4000 + 6000 uses up the 10000 points of kind 0, so nothing is asked and the message goes out
  // at once.
  w.Finish();
  ASSERT_EQ(sent.size(), 1u);
  // Low byte first, each skill id is followed by a two-byte amount: 4D 04 is 1101, 70 17 is 6000,
  // 4E 04 is 1102 and A0 0F is 4000.
  EXPECT_EQ(Hex(sent[0]), "31 0E 4D 04 70 17 4E 04 A0 0F");
  EXPECT_EQ(LastNote(), "使用「武技天书(满)」");
  EXPECT_EQ(SkillsView().DrillWugon(), nullptr);
}

TEST_F(PointAllocationTest, BudgetLeftIsAskedAboutAndABattleDropsTheDistribution) {
  Hold(0, 1101, 50, 0);
  for (bool battle : {false, true}) {
    Tzor_DrillWugon& w = Open(1);
    w.SetCaps(CapRecord(1101, 100, 0));
    ClickRow(w, 0);
    w.PointsEntered(true, 1000);
    w.Finish();
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(yesNo.Asking());
    EXPECT_EQ(yesNo.Prompt, "确定要放弃剩余熟练度？");
    // The battle begins after the question is up, so the refusal has to come from a check made on
    // confirming, not on opening or finishing.
    QoFight = battle ? &fight : nullptr;
    yesNo.Confirm();
    QoFight = nullptr;
    EXPECT_EQ(SkillsView().DrillWugon(), nullptr);
    if (battle) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(LastNote(), "战斗中不能使用");
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // Kind 1 sends its amount in four bytes, E8 03 00 00 for 1000, where kind 0 uses two.
      EXPECT_EQ(Hex(sent[0]), "31 5C 4D 04 E8 03 00 00");
      EXPECT_EQ(LastNote(), "使用「武学全书(满)」");
    }
    Tick();
  }
}

TEST_F(PointAllocationTest, KindsNineAndTenListOnlyTheirSkills) {
  Hold(0, 1040, 10, 0);
  Hold(1, 1001, 10, 0);
  Hold(2, 2202, 10, 0);
  // Skill 2202 is listed by both kinds, 1040 by kind 9 and 1001 by kind 10. Kind 4 shows the
  // unfiltered list, in slot order.
  const struct {
    uint8_t kind;
    std::vector<uint16_t> listed;
  } cases[] = {{9, {1040, 2202}}, {10, {1001, 2202}}, {4, {1040, 1001, 2202}}};
  for (const auto& c : cases) {
    Tzor_DrillWugon& w = Open(c.kind);
    std::vector<uint16_t> ids;
    for (const PracticeSkillRecord& r : w.Skills) ids.push_back(r.Id);
    EXPECT_EQ(ids, c.listed) << int(c.kind);
    w.Close();
    Tick();
  }
}

TEST_F(PointAllocationTest, TheItemKindsTitleIsDrawnInTheLargeFont) {
  Tzor_DrillWugon& w = Open(0);
  canvas.calls.clear();
  w.Draw(handler);
  int titles = 0;
  for (const widget_test::Call& c : canvas.Of("text")) {
    if (c.text != "武技天书") continue;
    ++titles;
    EXPECT_EQ(c.kind, 2);
    EXPECT_EQ(c.x, w.Left + 95);
    EXPECT_EQ(c.y, w.Top + 15);
  }
  // The checks in the loop run only on a matching text, so this count is what fails when the title
  // is missing or drawn twice.
  EXPECT_EQ(titles, 1);
}

}  // namespace zor_drillwugon_test
