// The drop-down list of the self-made art windows: it drops down under the
// button of each window, a press on a shown row hands the row (scrolled
// rows counted) to the creation window or the light bar, and the reference
// arts are listed with their levels.
#include "features/org/org_fixture.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/drel_wugonpop.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/wex_kfmanager.h"
#include "scene/qm_scenectrl.h"
#include "support/views/skills_view.h"

namespace wugonpop_test {

class WugonPopTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(KFManager, &kf);
  }
  void TearDown() override {
    if (SkillsView().LightForm()) SkillsView().LightForm()->Close();
    SkillsView().FreeMainWugon();
    Tick();
    OrgTest::TearDown();
  }
  TDrel_MainWugon& Open(uint8_t mode, int32_t value) {
    SkillsView().PlaceMainWugon(std::make_unique<TDrel_MainWugon>(mode, value));
    handler.AddForm(SkillsView().MainWugon());
    SkillsView().MainWugon()->Open();
    return *SkillsView().MainWugon();
  }
  // A press on shown row i of a list (inside its hit box).
  static void PressRow(TDrel_WugonPop& pop, int32_t i) { pop.MouseDown(0, pop.Left + 10, pop.Top + 22 + 20 * i + 8); }

  Tqm_SceneCtrl scene;
  Wex_KFManager kf;
};

TEST_F(WugonPopTest, TheCreationListDropsDownUnderItsButtonAndHandsOverTheRow) {
  TDrel_MainWugon& w = Open(1, 0);
  ASSERT_NE(w.Pop, nullptr);
  TDrel_WugonPop& pop = *w.Pop;
  EXPECT_EQ(pop.Rows, (std::vector<std::string>{"一般武学", "合体技武学"}));
  EXPECT_EQ(pop.Width, 184);
  EXPECT_EQ(pop.Height, 120);
  ASSERT_NE(w.DropDownButton, nullptr);
  w.DropDownButton->OnMouseDown();
  EXPECT_EQ(handler.Popup2, &pop);
  EXPECT_EQ(pop.Left, w.Left + 44);
  EXPECT_EQ(pop.Top, w.Top + 105);
  PressRow(pop, 1);
  EXPECT_EQ(w.Choice, 1);
  EXPECT_EQ(w.ChosenText, "合体技武学");
  // Beside the rows, between two rows and under the last row: nothing.
  const struct {
    int32_t dx, dy;
  } misses[] = {{4, 22}, {132, 22}, {10, 38}, {10, 62}};
  w.ChosenText.clear();
  for (const auto& m : misses) {
    SCOPED_TRACE(std::to_string(m.dx) + "," + std::to_string(m.dy));
    pop.MouseDown(0, pop.Left + m.dx, pop.Top + m.dy);
    EXPECT_EQ(w.ChosenText, "");
  }
  EXPECT_EQ(pop.RowAt(pop.Left + 5, pop.Top + 22), 0);
  EXPECT_EQ(pop.RowAt(pop.Left + 131, pop.Top + 57), 1);
}

TEST_F(WugonPopTest, AScrolledListHandsOverTheRowShownNotTheRowNumber) {
  TDrel_MainWugon& w = Open(2, 1);
  TDrel_WugonPop& pop = *w.Pop;
  ASSERT_EQ(pop.Count, 6);
  EXPECT_EQ(pop.ShownRows, 4);
  pop.LineDown();
  pop.LineDown();
  pop.LineDown();  // stops at the last full page
  EXPECT_EQ(pop.TopIndex, 2);
  PressRow(pop, 0);
  EXPECT_EQ(w.Choice, 4);  // row 2: 匆, kind 4
  PressRow(pop, 3);
  EXPECT_EQ(w.Choice, 1);  // row 5: 枪, kind 1
}

TEST_F(WugonPopTest, ReferenceArtsAreListedWithTheirLevels) {
  gamedata::SkillAttr a, b;
  a.Bytes[0] = 1500 & 0xFF, a.Bytes[1] = 1500 >> 8, a.Bytes[7] = 3;
  b.Bytes[0] = 1600 & 0xFF, b.Bytes[1] = 1600 >> 8, b.Bytes[7] = 3;
  kf.Attributes = {a, b};
  kf.Names = {{1500, "青锋剑"}, {1600, "柳叶剑"}};
  role.FSkills[0] = RoleSkillRec{0, 120, 0, 1500};
  role.FSkills[1] = RoleSkillRec{0, 59, 0, 1600};
  TDrel_MainWugon& w = Open(3, 2);
  TDrel_WugonPop& pop = *w.Pop;
  EXPECT_EQ(pop.Levels, (std::vector<uint16_t>{120, 59}));
  w.DropDownClick();
  EXPECT_EQ(pop.Left, w.Left + 55);
  EXPECT_EQ(pop.Top, w.Top + 145);
  pop.SetVisible(true);
  handler.MouseX = pop.Left + 10;
  handler.MouseY = pop.Top + 25;  // over the first row
  canvas.calls.clear();
  pop.Draw(handler);
  std::vector<std::tuple<std::string, int32_t, int32_t, int32_t>> texts;
  for (const widget_test::Call& c : canvas.Of("text")) texts.emplace_back(c.text, c.x - pop.Left, c.textColor, c.backColor);
  EXPECT_EQ(texts, (std::vector<std::tuple<std::string, int32_t, int32_t, int32_t>>{
                       {"青锋剑", 5, 0x07E0, 0xF800},
                       {"120", 141, 0x001F, 0},
                       {"柳叶剑", 5, 0x001F, 0},
                       {"59", 141, 0xF800, 0}}));
  // The level-59 art is listed but refused in an ordinary art.
  PressRow(pop, 1);
  EXPECT_EQ(Notes().back(), "参考武学等级必须60级以上");
  EXPECT_EQ(w.ReferenceId, 0);
  PressRow(pop, 0);
  EXPECT_EQ(w.ReferenceId, 1500);
}

TEST_F(WugonPopTest, TheJointListsDropDownOnTheirSideUntilConfirmed) {
  const struct {
    int32_t side, dx, dy;
  } sides[] = {{1, 45, 184}, {2, 289, 184}};
  for (const auto& s : sides) {
    SCOPED_TRACE(s.side);
    SkillsView().FreeMainWugon();
    handler.Popup2 = nullptr;
    TDrel_MainWugon& w = Open(4, s.side);
    w.DropDownClick();
    EXPECT_EQ(handler.Popup2, w.Pop);
    EXPECT_EQ(w.Pop->Left, w.Left + s.dx);
    EXPECT_EQ(w.Pop->Top, w.Top + s.dy);
    handler.Popup2 = nullptr;
    w.Confirmed = 1;
    w.DropDownClick();
    EXPECT_EQ(handler.Popup2, nullptr);
  }
}

TEST_F(WugonPopTest, TheSoundListOffersTheBarsSoundsAndPicksOne) {
  OpenLightChoice(1201, 10, 60, "Art", 2, 1, 0);
  ASSERT_NE(SkillsView().LightForm(), nullptr);
  TDrel_LightForm& bar = *SkillsView().LightForm();
  ASSERT_NE(bar.SoundList, nullptr);
  TDrel_WugonPop& pop = *bar.SoundList;
  EXPECT_EQ(pop.Height, 180);
  ASSERT_EQ(pop.Rows.size(), bar.SoundNumbers.size());
  EXPECT_EQ(pop.Rows[3], bar.SoundRowText(3));
  EXPECT_EQ(pop.ShownRows, 7);
  bar.SoundButton->OnMouseDown();
  EXPECT_EQ(handler.Popup2, &pop);
  EXPECT_EQ(pop.Left, bar.Left + 164);
  EXPECT_EQ(pop.Top, bar.Top + 37);
  pop.LineDown();
  PressRow(pop, 2);
  EXPECT_EQ(bar.ChosenSound, bar.SoundRowText(3));
  EXPECT_EQ(bar.SoundNumber, std::stoi(bar.SoundNumbers[3]));
  // The bar's list goes with the bar.
  bar.Close();
  Tick();
  EXPECT_EQ(SkillsView().LightForm(), nullptr);
}

}  // namespace wugonpop_test
