// The automatic practice choice of third-turn roles: which arts each kind
// lists (by level, and not the barred ones for a self-castrated role),
// choosing and un-choosing a row, the caps, the request and the stored
// choice, and the practice window that closing opens.
#include "features/skills/zor_threeturnrolewugon.h"

#include "base/qm_frameclock.h"
#include "features/org/org_fixture.h"
#include "features/skills/drel_drillwugon.h"
#include "support/hex.h"
#include "support/views/skills_view.h"

namespace zor_threeturnrolewugon_test {

using test_support::Hex;

class ThreeTurnTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(DrillWugon, qm_NowTime);
    qm_NowTime = 123456;
  }
  void TearDown() override {
    if (SkillsView().ThreeTurnRoleWugon()) SkillsView().ThreeTurnRoleWugon()->Close();
    Tick();
    FreeManagedForm(DrillWugon);
    OrgTest::TearDown();
  }
  void Learn(std::initializer_list<std::pair<uint16_t, uint16_t>> arts) {
    role.FSkills = {};
    size_t i = 0;
    for (const auto& [id, level] : arts) {
      role.FSkills[i].SkillId = id;
      role.FSkills[i++].Level = level;
    }
    role.FSkillCount = static_cast<uint8_t>(i);
  }
  // A press on row r of kind k.
  void Press(int32_t k, int32_t r) {
    TZor_ThreeTurnRoleWugon& w = *SkillsView().ThreeTurnRoleWugon();
    static constexpr int32_t kColumns[] = {20, 208, 396};
    w.MouseDown(TShiftState{}, w.Left + kColumns[k] + 5,
                w.Top + TZor_ThreeTurnRoleWugon::kRowsTop + TZor_ThreeTurnRoleWugon::kRowStep * r + 3);
  }
  std::vector<uint16_t> Ids(int32_t k) const {
    return SkillsView().ThreeTurnRoleWugon()->Lists[static_cast<size_t>(k)].Ids;
  }
};

TEST_F(ThreeTurnTest, EachKindListsItsArtsFromTheirLevel) {
  Learn({{5500, 341}, {5501, 342}, {5509, 349}, {5503, 350}, {3843, 137}, {2202, 138}, {3827, 270}, {4010, 269},
         {1001, 500}});
  OpenThreeTurnRoleWugon();
  ASSERT_NE(SkillsView().ThreeTurnRoleWugon(), nullptr);
  EXPECT_EQ(Ids(0), (std::vector<uint16_t>{5501, 5503}));
  EXPECT_EQ(Ids(1), (std::vector<uint16_t>{2202}));
  EXPECT_EQ(Ids(2), (std::vector<uint16_t>{3827}));
  EXPECT_EQ(handler.ModalRoot, SkillsView().ThreeTurnRoleWugon());
}

TEST_F(ThreeTurnTest, ASelfCastratedRoleDoesNotListTheBarredArts) {
  Learn({{4023, 200}, {4031, 200}, {3843, 200}, {3827, 300}, {4018, 300}, {4247, 300}});
  role.FGelded = 1;
  OpenThreeTurnRoleWugon();
  EXPECT_EQ(Ids(1), (std::vector<uint16_t>{3843}));
  EXPECT_EQ(Ids(2), (std::vector<uint16_t>{4247}));
  SkillsView().ThreeTurnRoleWugon()->Close();
  Tick();
  role.FGelded = 0;
  OpenThreeTurnRoleWugon();
  EXPECT_EQ(Ids(1), (std::vector<uint16_t>{4023, 4031, 3843}));
  EXPECT_EQ(Ids(2), (std::vector<uint16_t>{3827, 4018, 4247}));
}

TEST_F(ThreeTurnTest, AnArtAtItsKindsCapCannotBeChosen) {
  const struct {
    int32_t kind;
    uint16_t id, level;
    bool chosen;
  } cases[] = {
      {0, 5500, 500, false}, {0, 5500, 499, true}, {1, 4024, 250, false},
      {1, 4024, 249, true},  {2, 4010, 400, false}, {2, 4010, 399, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level));
    Learn({{c.id, c.level}});
    log->Notices.clear();
    OpenThreeTurnRoleWugon();
    Press(c.kind, 0);
    EXPECT_EQ(SkillsView().ThreeTurnRoleWugon()->Selections[static_cast<size_t>(c.kind)], c.chosen ? 0 : 250);
    EXPECT_EQ(log->Notices.empty() ? "" : log->Notices.back().text, c.chosen ? "" : "该武功等级已达上限..");
    SkillsView().ThreeTurnRoleWugon()->Close();
    Tick();
  }
}

TEST_F(ThreeTurnTest, ConfirmingSendsAndStoresTheChoiceThenThePracticeWindowOpens) {
  Learn({{5501, 400}, {5503, 360}, {4025, 200}, {3827, 300}});
  OpenThreeTurnRoleWugon();
  Press(0, 1);
  Press(0, 0);  // another row of the same kind replaces the choice
  Press(1, 0);
  Press(2, 0);
  Press(2, 0);  // the chosen row again: no choice
  Press(2, 5);  // no such row
  SkillsView().ThreeTurnRoleWugon()->ConfirmClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "31 5B 7D 15 B9 0F 00 00");
  EXPECT_EQ(commands.PracticeSkills, (std::array<uint16_t, 3>{5501, 4025, 0}));
  EXPECT_EQ(SkillsView().ThreeTurnRoleWugon(), nullptr);
  ASSERT_NE(DrillWugon, nullptr);
  Tick();
  // The practice window that opens draws the chosen arts' names (rows 0 and
  // 2) once more in red.
  canvas.calls.clear();
  DrillWugon->Paint();
  std::vector<int32_t> marked;
  for (const widget_test::Call& c : canvas.Of("text"))
    if (c.x == DrillWugon->Left + TDrel_DrillWugon::kRowLeft && c.textColor == 0xF800) marked.push_back(c.y - DrillWugon->Top);
  EXPECT_EQ(marked, (std::vector<int32_t>{TDrel_DrillWugon::kRowsTop, TDrel_DrillWugon::kRowsTop + 2 * TDrel_DrillWugon::kRowStep}));
  // Opened again: the stored choices are selected.
  OpenThreeTurnRoleWugon();
  EXPECT_EQ(SkillsView().ThreeTurnRoleWugon()->Selections, (std::array<uint8_t, 3>{0, 0, 250}));
}

TEST_F(ThreeTurnTest, ConfirmingNothingSendsAndStoresZeros) {
  Learn({{5501, 400}});
  OpenThreeTurnRoleWugon();
  SkillsView().ThreeTurnRoleWugon()->ConfirmClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "31 5B 00 00 00 00 00 00");
  EXPECT_EQ(commands.PracticeSkills, (std::array<uint16_t, 3>{0, 0, 0}));
}

TEST_F(ThreeTurnTest, TheTitleIsDrawnInTheLargeFontCentredOnItsPlace) {
  OpenThreeTurnRoleWugon();
  TZor_ThreeTurnRoleWugon& w = *SkillsView().ThreeTurnRoleWugon();
  canvas.calls.clear();
  w.Draw(handler);
  int titles = 0;
  for (const widget_test::Call& c : canvas.Of("text")) {
    if (c.text != "领悟武功设定") continue;
    ++titles;
    EXPECT_EQ(c.kind, 2);
    // Six characters of the 24-pixel font, 144 pixels, centred on x 230.
    EXPECT_EQ(c.x, w.Left + 230 - 72);
    EXPECT_EQ(c.y, w.Top + 12);
  }
  EXPECT_EQ(titles, 1);
}

}  // namespace zor_threeturnrolewugon_test
