// The internal-force window: which rows the learnt arts add, the cost of an
// action, each row's own check and request, the window closing after one
// action, and acupoint healing's target pick.
#include "features/skills/drel_useforce.h"

#include <functional>

#include "features/org/org_fixture.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/hex.h"
#include "support/views/skills_view.h"
#include "world/qm_horse.h"

namespace drel_useforce_test {

using test_support::Hex;

// Each test shapes the role first, then opens the window with OpenUseForce, presses a row through
// ClickRow and reads the outcome from the sent requests, the last notice and whether the window is
// still registered. Ready gives a state in which rows 0 to 6 pass their checks, so a case needs to
// spoil just one value.
class UseForceTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    Ready();
  }
  void TearDown() override {
    // The horse is a member of this fixture, so the own character must let go of its address
    // before the fixture is destroyed.
    men.OwnMan->Horse = nullptr;
    if (SkillsView().UseForce()) SkillsView().UseForce()->Close();
    Tick();
    OrgTest::TearDown();
  }
  // Internal force 500 of 1000 at factor 30 (cost 100), an internal force
  // equipped, the light skill at level 10; no learnt arts.
  void Ready() {
    // The cost is factor times maximum force over 300: 30 * 1000 / 300 = 100. The current force of
    // 500 covers it.
    role.FForce = 500;
    role.FMaxForce = 1000;
    role.FAttr175 = 30;
    role.FSpecialSkills = {};
    // Slot 5 holds the equipped internal force; with 0 there, healing (row 3) is refused.
    role.FSpecialSkills[5] = 2202;
    role.FSecondSkills[7].Level = 10;
    role.FSkills = {};
    // Learn appends at this count, so resetting it lets the next case fill the list from index 0
    // again.
    role.FSkillCount = 0;
  }
  // The order of calls fixes each art's index, and a test that later edits role.FSkills[1] relies
  // on that. There is no bounds check here.
  void Learn(uint16_t skill, uint16_t level) {
    RoleSkillRec& r = role.FSkills[role.FSkillCount++];
    r.SkillId = skill;
    r.Level = level;
  }
  // A press on row r of the open window.
  void ClickRow(int32_t r) {
    ASSERT_NE(SkillsView().UseForce(), nullptr);
    // The rectangle is copied before the press, because the press may close the window.
    const TRect own = SkillsView().UseForce()->ScreenRect();
    SkillsView().UseForce()->MouseDown(TShiftState{}, own.Left + TDrel_UseForce::kRowLeft + 4,
                                            own.Top + TDrel_UseForce::kRowsTop + TDrel_UseForce::kRowStep * r + 5);
  }
  std::string LastNote() const { return log->Notices.empty() ? "" : log->Notices.back().text; }
  // The code and sub-code of each request sent.
  std::vector<std::string> Heads() const {
    // Five characters of the spaced hex text are two bytes, as in "62 02".
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m).substr(0, 5));
    return out;
  }
  Tqm_Horse horse;
};

TEST_F(UseForceTest, LearntArtsAddTheHealingRows) {
  // A row number of 100 means the row is absent. Added rows follow row 7 without a gap, so the
  // acupoint row is 8 alone but 9 when the manual of art 1002 has reached level 50 and taken row
  // 8.
  const struct {
    const char* name;
    std::vector<std::pair<uint16_t, uint16_t>> arts;
    uint8_t lastRow, manualRow, acupointRow;
  } cases[] = {
      {"none", {}, 7, 100, 100},
      {"manual below 50, second acupoint manual at 12", {{1002, 45}, {3843, 12}}, 8, 100, 8},
      {"manual at 50", {{1002, 50}}, 8, 8, 100},
      {"manual and acupoint manual at 10", {{1002, 60}, {3803, 10}}, 9, 8, 9},
      {"acupoint manual at 9", {{3803, 9}}, 7, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ready();
    for (const auto& [skill, level] : c.arts) Learn(skill, level);
    TDrel_UseForce& w = OpenUseForce();
    EXPECT_EQ(w.LastRow, c.lastRow);
    EXPECT_EQ(w.NamedManualRow, c.manualRow);
    EXPECT_EQ(w.AcupointRow, c.acupointRow);
    EXPECT_EQ(handler.ModalRoot, &w);
    if (c.acupointRow != 100) {
      EXPECT_EQ(w.RowLabel(c.acupointRow), "点穴疗伤");
    }
    EXPECT_EQ(w.RowLabel(c.lastRow + 1), "");
    w.Close();
    Tick();
  }
}

TEST_F(UseForceTest, TheCostsOfForceAndOfTheManualsHealing) {
  EXPECT_EQ(TDrel_UseForce::ForceCost(role), 100);
  role.FAttr175 = 255;
  // The product is 510,000,000,000, too large for 32 bits, while the result, 1,700,000,000, still
  // fits.
  role.FMaxForce = 2000000000;  // no overflow of the product
  EXPECT_EQ(TDrel_UseForce::ForceCost(role), int64_t{255} * 2000000000 / 300);
  // The cost falls as the level rises, from 60 at level 50 to 10 at level 100. Levels 49 and 101
  // lie just outside the range and give 0.
  const std::pair<uint16_t, int32_t> levels[] = {{49, 0},  {50, 60}, {59, 60}, {60, 50},  {79, 40},
                                                 {89, 30}, {90, 20}, {99, 20}, {100, 10}, {101, 0}};
  for (const auto& [level, cost] : levels) EXPECT_EQ(TDrel_UseForce::ManualCost(level), cost) << level;
}

TEST_F(UseForceTest, EachRowChecksItsOwnRequirementThenCloses) {
  const struct {
    const char* name;
    std::function<void()> state;
    int32_t row;
    const char* note;
    std::vector<std::string> heads;
  } cases[] = {
      {"restore essence", {}, 0, "", {"62 02"}},
      {"restore qi without force", [this] { role.FForce = 0; }, 1, "", {"62 03"}},
      {"restore spirit", {}, 2, "", {"62 04"}},
      {"heal without an internal force", [this] { role.FSpecialSkills[5] = 0; }, 3,
       "请在武功灯笼先指定使用内功", {}},
      {"heal below the cost", [this] { role.FForce = 99; }, 3, "内力不足", {}},
      {"heal at the cost", [this] { role.FForce = 100; }, 3, "", {"62 06"}},
      {"light skill leading a horse", [this] { men.OwnMan->Horse = &horse; }, 4, "带马时无法使用",
       {}},
      {"light skill without force", [this] { role.FForce = 0; }, 4, "内力不足", {}},
      {"light skill below level 10", [this] { role.FSecondSkills[7].Level = 9; }, 4, "轻功等级不足",
       {}},
      {"light skill", {}, 4, "", {"62 05"}},
      {"light skill with the leap art", [this] { role.FSpecialSkills[7] = 1305; }, 4, "", {"99 2B"}},
      {"acupoints below the cost", [this] { role.FForce = 50; }, 5, "内力不足", {}},
      {"acupoints", {}, 5, "", {"62 07"}},
      {"poison below the cost", [this] { role.FForce = 50; }, 6, "内力不足", {}},
      {"poison", {}, 6, "", {"62 08"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ready();
    sent.clear();
    // Runs after Ready so that its change survives. A case written with {} holds an empty
    // std::function, and calling that would throw.
    if (c.state) c.state();
    OpenUseForce();
    ClickRow(c.row);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(Heads(), c.heads);
    // Holds for refused rows too: a press on a row closes the window whether or not a request went
    // out.
    EXPECT_EQ(SkillsView().UseForce(), nullptr);
    EXPECT_EQ(handler.ModalRoot, nullptr);
    // Ready does not touch the horse; left in place, it would make the later light skill cases
    // fail.
    men.OwnMan->Horse = nullptr;
    // LastNote reads the newest notice, so an old one would show up in a case that expects none.
    log->Notices.clear();
    Tick();
  }
}

TEST_F(UseForceTest, AClickBesideTheRowsDoesNothing) {
  TDrel_UseForce& w = OpenUseForce();
  const TRect own = w.ScreenRect();
  w.MouseDown(TShiftState{}, own.Left + TDrel_UseForce::kRowLeft - 1, own.Top + TDrel_UseForce::kRowsTop + 5);
  // Below the last row (7): row 8 is not shown.
  w.MouseDown(TShiftState{}, own.Left + 150, own.Top + TDrel_UseForce::kRowsTop + 8 * 20 + 5);
  EXPECT_EQ(SkillsView().UseForce(), &w);
  EXPECT_EQ(handler.ModalRoot, &w);
  EXPECT_TRUE(sent.empty());
}

TEST_F(UseForceTest, TheManualsHealingNeedsItEquippedAndPaysAtOnce) {
  Learn(1002, 100);
  // At level 100 the healing costs 10.
  role.FForce = 9;
  OpenUseForce();
  ClickRow(8);
  // Art 2202 is still equipped here, so both requirements fail; the notice shows that the force is
  // checked before the equipped art.
  EXPECT_EQ(LastNote(), "内力需要 10 以上");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(SkillsView().UseForce(), nullptr);
  Tick();
  // Another internal force equipped: refused, nothing paid.
  role.FForce = 10;
  OpenUseForce();
  ClickRow(8);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(role.FForce, 10);
  EXPECT_EQ(SkillsView().UseForce(), nullptr);
  Tick();
  role.FSpecialSkills[5] = 1002;
  OpenUseForce();
  ClickRow(8);
  EXPECT_EQ(Heads(), std::vector<std::string>{"62 0B"});
  EXPECT_EQ(sent[0].size(), 6u);  // no argument
  // The window takes the cost from the role itself, 10 - 10 = 0, with no server answer dispatched.
  EXPECT_EQ(role.FForce, 0);
  EXPECT_EQ(SkillsView().UseForce(), nullptr);
}

TEST_F(UseForceTest, AcupointHealingChecksItsArtsThenPicksTheTarget) {
  SkillsView skillsView;
  // Each state spoils one condition of a complete setup. The first adds manual 3803 at level 5,
  // which refuses the healing although 3843 is at 10. The passing case must stay last, since the
  // code after the loop uses the pick it leaves pending.
  const struct {
    const char* name;
    std::function<void()> state;
    bool refused;
  } cases[] = {
      {"acupoint manual learnt below 10", [this] { Learn(3803, 5); }, true},
      {"acupoint art below 10", [this] { role.FSkills[1].Level = 9; }, true},
      {"another internal force", [this] { role.FSpecialSkills[5] = 2202; }, true},
      {"acupoint art not equipped", [this] { role.FSpecialSkills[6] = 2709; }, true},
      {"all in place", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ready();
    sent.clear();
    cursor.Reset();
    Learn(3843, 10);
    Learn(2708, 10);
    role.FSpecialSkills[5] = 3843;
    role.FSpecialSkills[6] = 2708;
    if (c.state) c.state();
    OpenUseForce();
    ClickRow(8);
    EXPECT_TRUE(sent.empty());
    if (c.refused) {
      // A press on a missing row would leave the window open, so this also shows that row 8 was
      // there and refused.
      EXPECT_EQ(skillsView.UseForce(), nullptr);
      EXPECT_EQ(cursor.PickMode, 0);
    } else {
      // Hidden while the target is picked; still registered.
      ASSERT_NE(skillsView.UseForce(), nullptr);
      EXPECT_FALSE(skillsView.UseForce()->Visible);
      EXPECT_EQ(LastNote(), "选择需要医治内伤的人");
      EXPECT_EQ(cursor.CurrentCursor, 6);
      ASSERT_TRUE(cursor.PickHandler);
    }
    Tick();
  }
  // A known player under the mouse is healed; the window closes.
  Tqm_Man* pal = men.Items(men.AddMan(501));
  handler.Hover = pal;
  // The coordinates are all 0; the target comes from handler.Hover.
  cursor.PickHandler(1, 0, 0, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 5), "62 0A");
  // The last eleven characters are four bytes, the player's id in little-endian order: 501 is
  // 0x01F5, hence F5 01 00 00.
  EXPECT_EQ(Hex(sent[0]).substr(Hex(sent[0]).size() - 11), "F5 01 00 00");
  EXPECT_EQ(skillsView.UseForce(), nullptr);
  EXPECT_EQ(cursor.CurrentCursor, 0);
}

TEST_F(UseForceTest, APickOverNoCharacterSendsNothingButCloses) {
  // Uses manual 3803 where the test above uses 3843; either one opens the pick when it is learnt
  // to 10 and equipped.
  Learn(3803, 10);
  Learn(2708, 10);
  role.FSpecialSkills[5] = 3803;
  role.FSpecialSkills[6] = 2708;
  OpenUseForce();
  ClickRow(8);
  ASSERT_TRUE(cursor.PickHandler);
  // A window under the mouse, not a character.
  handler.Hover = &question;
  cursor.PickHandler(1, 0, 0, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(SkillsView().UseForce(), nullptr);
}

TEST_F(UseForceTest, TheTitleIsDrawnInTheLargeFont) {
  TDrel_UseForce& w = OpenUseForce();
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
  w.Draw(handler);
  // Restored before the local canvas goes out of scope, so that no later drawing reaches a dead
  // object.
  SetWidgetCanvas(was);
  int titles = 0;
  for (const widget_test::Call& c : canvas.Of("text")) {
    if (c.text != "施展内功") continue;
    ++titles;
    EXPECT_EQ(c.kind, 2);
    EXPECT_EQ(c.x, w.Left + 100);
    EXPECT_EQ(c.y, w.Top + 35);
  }
  // Without this count the test would pass even if the title were not drawn, as the checks in the
  // loop would be skipped.
  EXPECT_EQ(titles, 1);
}

}  // namespace drel_useforce_test
