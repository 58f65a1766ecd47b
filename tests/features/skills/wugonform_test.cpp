// The martial-skill panel: how the role's skills are sorted into categories,
// which rows are marked, how the column and rows scroll, and the exact bytes
// of the skill-select requests its clicks send.
#include "base/qm_textutil.h"
#include "features/skills/qm_wugonform.h"

#include <initializer_list>
#include <map>

#include "base/qm_bytes.h"
#include "features/org/org_fixture.h"
#include "gamedata/const_texts.h"
#include "graphics/wex_kfmanager.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"

namespace wugonform_test {

using test_support::Hex;

// What a test states about one skill. A class of 0 means none, and the last two fields may be left
// out for an ordinary skill.
struct SkillDef {
  uint16_t id;
  std::array<uint8_t, 3> classes;
  uint8_t kind = 0;
  uint8_t uniqueFlag = 0;
};

// The usual order in a test is Define for the skill tables, Hold for the role's skills, then
// Panel, which builds the rows from both. A later change to the role shows only after another
// Refresh.
class WugonFormTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    kf = std::make_unique<Wex_KFManager>();
    globals.Set(KFManager, kf.get());
  }
  // Hover may still point at one of the form's buttons, so it is cleared before the form goes. The
  // form in turn goes before the skill tables it reads.
  void TearDown() override {
    handler.Hover = nullptr;
    form.reset();
    kf.reset();
    OrgTest::TearDown();
  }
  void Define(std::initializer_list<SkillDef> defs) {
    for (const SkillDef& d : defs) {
      // The record is filled by byte position: the id from byte 0, the three classes at 7 to 9,
      // the kind at 72 and the unique flag at 76. Bytes not set here keep the record's defaults.
      gamedata::SkillAttr a;
      const std::string id = PackLong(d.id);
      std::copy(id.begin(), id.end(), a.Bytes.begin());
      a.Bytes[7] = d.classes[0], a.Bytes[8] = d.classes[1], a.Bytes[9] = d.classes[2];
      a.Bytes[72] = d.kind;
      a.Bytes[76] = d.uniqueFlag;
      kf->Attributes.push_back(a);
      kf->Names.push_back({d.id, JoinText({"K", std::to_string(d.id)})});
    }
  }
  // Replaces the held list by restarting the count; entries beyond the new count keep their old
  // contents. Levels run from 1 to 7 by id, so 1001, a multiple of 7, gets level 1 and 1002 level
  // 2.
  void Hold(std::initializer_list<uint16_t> ids) {
    role.FSkillCount = 0;
    for (uint16_t id : ids) {
      RoleSkillRec& s = role.FSkills[role.FSkillCount++];
      s.SkillId = id;
      s.Level = static_cast<uint16_t>(id % 7 + 1);
    }
  }
  // The form is made on the first call and kept, so selection and scrolling survive later calls,
  // while the refresh takes in the role's current skills each time.
  Tqm_WugonForm& Panel() {
    if (!form) form = std::make_unique<Tqm_WugonForm>();
    form->Refresh();
    return *form;
  }
  // Reads the category's full row count, so rows scrolled out of sight are included, unlike in
  // Marks.
  std::vector<uint16_t> RowsOf(const Tqm_WugonForm& f, int c) {
    std::vector<uint16_t> out;
    for (int r = 0; r < f.RowCounts[static_cast<size_t>(c)]; ++r) out.push_back(f.SkillAt(c, r));
    return out;
  }
  // Clicks take a position in the column, not a category number. Empty categories have no
  // position, so the two differ; -1 means the category is not in the column.
  int PositionOf(const Tqm_WugonForm& f, int c) {
    for (int p = 0; p < f.PositionCount; ++p)
      if (f.PositionList[static_cast<size_t>(p)] == c) return p;
    return -1;
  }
  // Hidden labels are skipped, so the length of the result also checks how many rows are shown.
  std::vector<bool> Marks(const Tqm_WugonForm& f) {
    std::vector<bool> out;
    for (const Tqm_WugonLabel* l : f.SkillLabels)
      if (l->Visible) out.push_back(l->Marked);
    return out;
  }
  static void ExpectOnlyCloseShown(const Tqm_WugonForm& f) {
    for (int32_t i = 0; i < f.Children.Count(); ++i) {
      const Tqm_GrBasic* c = f.Child(i);
      EXPECT_EQ(c->Visible, c == f.CloseButton) << "child " << i;
    }
  }
  // Empties the record of sent messages, so each call returns just the requests made since the one
  // before.
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }

  std::unique_ptr<Wex_KFManager> kf;
  std::unique_ptr<Tqm_WugonForm> form;
};

TEST_F(WugonFormTest, SkillsAreSortedIntoTheirCategoriesInTheRolesOrder) {
  // A class k normally leads to category k - 1, so 1001 with classes 1 and 12 appears in 0 and 11.
  // The exceptions are the point: 1002 names class 2 twice and gets two rows, class 16 of 1003
  // adds no row, and 3001 differs from 3002 only by kind 3, which moves it from category 5 to 15.
  Define({{1001, {1, 12, 0}}, {2203, {6, 0, 0}}, {3001, {6, 0, 0}, 3}, {3002, {6, 0, 0}},
          {5507, {1, 0, 0}, 1, 1}, {1002, {2, 2, 0}}, {1003, {1, 16, 0}}, {4251, {3, 0, 0}}});
  kf->MadeSkills.push_back(gamedata::MadeSkillRec{12345, 2, 0, {}, 0, "Made"});
  // 9999 is in neither table and must drop out. 12345 is held before 4251, so it comes first in
  // category 2 although its id is larger.
  Hold({1001, 9999, 2203, 12345, 5507, 3001, 3002, 1002, 1003, 4251});
  Tqm_WugonForm& f = Panel();
  const std::map<int, std::vector<uint16_t>> expected{
      {0, {1001, 1003}}, {1, {1002, 1002}}, {2, {12345, 4251}}, {5, {3002}}, {11, {1001}},
      {13, {12345}},     {15, {2203, 5507, 3001, 4251}},        {16, {5507}},
  };
  for (int c = 0; c < Tqm_WugonForm::kCategories; ++c) {
    const auto it = expected.find(c);
    EXPECT_EQ(RowsOf(f, c), it == expected.end() ? std::vector<uint16_t>{} : it->second) << "category " << c;
  }
  EXPECT_EQ(f.PositionCount, 8);
  // Category 0 has two rows, so row 2 is just past its end. Such a place gives skill 0 rather than
  // a stale id.
  EXPECT_EQ(f.SkillAt(0, 2), 0);
  EXPECT_EQ(f.SkillAt(17, 0), 0);
}

TEST_F(WugonFormTest, ACategoryStopsAtFiftyRows) {
  // Each skill names class 1 three times, which would make 150 rows. With three rows per skill,
  // row 49 belongs to skill 49 / 3 = 16, that is 1116.
  for (uint16_t i = 0; i < 50; ++i) Define({{static_cast<uint16_t>(1100 + i), {1, 1, 1}}});
  role.FSkillCount = 50;
  for (size_t i = 0; i < 50; ++i) role.FSkills[i].SkillId = static_cast<uint16_t>(1100 + i);
  Tqm_WugonForm& f = Panel();
  EXPECT_EQ(f.RowCounts[0], 50);
  EXPECT_EQ(f.SkillAt(0, 49), 1116);  // each skill three times, cut at 50
  // The rows beyond fifty are dropped and must not spill into the next category.
  EXPECT_EQ(f.RowCounts[1], 0);
}

TEST_F(WugonFormTest, WithoutSkillsOnlyTheBackgroundAndCloseButtonShow) {
  Tqm_WugonForm& f = Panel();
  f.SetVisible(true);
  f.Refresh();
  EXPECT_EQ(f.Picture, WidgetCanvas().FindPicture("frm002"));
  EXPECT_EQ(f.PositionCount, 0);
  ExpectOnlyCloseShown(f);
  f.SkillClick(0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(WugonFormTest, SkillsNotInTheTablesLeaveNoPositionToReach) {
  // The role holds skills but none is defined, so a test of the skill count alone would not notice
  // that the column is empty. Selected stays 0 while no category stands behind it, and each click
  // and scroll below has to cope with that.
  Hold({1500, 1501});
  Tqm_WugonForm& f = Panel();
  f.SetVisible(true);
  f.Refresh();
  EXPECT_EQ(f.PositionCount, 0);
  EXPECT_EQ(f.SelectedCategory(), -1);
  ExpectOnlyCloseShown(f);
  f.SkillClick(0);
  f.NextCategory();
  f.RowDown();
  f.CategoryClick(3);
  f.ScrollCategoriesDown();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(f.Selected, 0);
}

TEST_F(WugonFormTest, RowTextsAndMarks) {
  Define({{1001, {1, 0, 0}}, {1002, {1, 0, 0}}, {1003, {1, 0, 0}}, {2203, {6, 0, 0}}});
  Hold({1001, 1002, 1003, 2203});
  role.FSpecialSkills[0] = 1002;
  Tqm_WugonForm& f = Panel();
  EXPECT_EQ(f.SkillLabels[0]->Caption, JoinText({"K1001 ", std::to_string(1001 % 7 + 1), "级"}));
  EXPECT_EQ(Marks(f), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(f.SkillLabels[1]->TextColor, 0xF800);
  EXPECT_EQ(f.SkillLabels[0]->TextColor, 0x0841);
  f.NextCategory();
  // Only categories 0 and 15 have rows, so one step goes straight from the first to the second.
  // The row in 15 is marked though no slot names 2203, and a click on it sends nothing.
  EXPECT_EQ(f.SelectedCategory(), 15);
  EXPECT_EQ(Marks(f), (std::vector<bool>{true}));
  f.SkillClick(0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(WugonFormTest, SkillClicksSendTheSlotAndMarkTheRowAtOnce) {
  Define({{1001, {1, 0, 0}}, {1002, {1, 0, 0}}, {1003, {1, 0, 0}}});
  Hold({1001, 1002, 1003});
  role.FSpecialSkills[0] = 1002;
  Tqm_WugonForm& f = Panel();
  f.SkillClick(1);  // the chosen row: clears the slot
  // The request is 61, the slot, then the skill id with its low byte first. Id 0 clears the slot;
  // below, 1003 = 0x03EB goes out as EB 03.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"61 00 00 00"});
  // The role's slot still holds 1002 at this point. The marks follow the click without waiting for
  // the answer.
  EXPECT_EQ(Marks(f), (std::vector<bool>{false, false, false}));
  f.SkillClick(2);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"61 00 EB 03"});
  EXPECT_EQ(Marks(f), (std::vector<bool>{false, false, true}));
  // Chosen rows are kept counted from 1, so row 2 is stored as 3.
  EXPECT_EQ(f.ChosenRows[0], 3);
  // The server's answer is stored in the role and the panel rebuilt.
  role.FSpecialSkills[0] = 1001;
  // The rebuild takes the marks from the role again, so the row marked by the click gives way to
  // 1001 in row 0.
  f.Refresh();
  EXPECT_EQ(Marks(f), (std::vector<bool>{true, false, false}));
}

TEST_F(WugonFormTest, UniqueArtsAreMarkedByTheirSlotsAndClearedThroughThem) {
  Define({{5507, {1, 0, 0}, 0, 1}, {5506, {1, 0, 0}, 0, 1}, {1001, {1, 0, 0}}});
  Hold({1001, 5507, 5506});
  role.FSpecialSkills[0] = 5507;
  Tqm_WugonForm& f = Panel();
  // Slot 0 holds a unique art, which is listed in category 16 and not among the rows of category
  // 0. The category must therefore count as having no chosen skill.
  EXPECT_EQ(f.ChosenSkills[0], 0);
  EXPECT_EQ(RowsOf(f, 0), std::vector<uint16_t>{1001});
  f.CategoryClick(PositionOf(f, 16));
  EXPECT_EQ(Marks(f), (std::vector<bool>{true, false}));
  f.SkillClick(0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"61 00 00 00"});
  f.SkillClick(1);  // 5506 has no slot of its own
  const std::vector<std::string> chosen = SentHex();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].substr(0, 2), "61");
  // The id 5506 = 0x1582 goes out as 82 15. The byte between is left unchecked because this art
  // has no slot.
  EXPECT_EQ(chosen[0].substr(6), "82 15");
  EXPECT_EQ(Marks(f), (std::vector<bool>{false, true}));
  f.SkillClick(1);  // marked only by the click: flag 0, nothing to clear
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Marks(f), (std::vector<bool>{false, false}));
}

TEST_F(WugonFormTest, UniqueArtSlots) {
  // 5500 and 5532 are the outermost ids with a slot here, and 5499 and 5533 lie just beyond them.
  // 5506 shows that an id within that range can lack a slot too.
  const std::pair<int32_t, int> cases[] = {{5507, 0}, {5517, 0}, {5522, 1}, {5501, 2}, {5526, 2}, {5509, 3},
                                           {5528, 3}, {5510, 4}, {5521, 4}, {5500, 11}, {5532, 11}, {5506, -1},
                                           {5499, -1}, {5533, -1}, {0, -1}};
  for (const auto& [id, slot] : cases) EXPECT_EQ(Tqm_WugonForm::UniqueArtSlot(id), slot) << id;
  const std::pair<int32_t, int32_t> weapons[] = {{0, 11}, {11, 0}, {12, 2}, {13, 4}, {14, 1}, {15, 3}};
  for (const auto& [kind, category] : weapons) EXPECT_EQ(Tqm_WugonForm::WeaponCategory(kind), category);
}

TEST_F(WugonFormTest, TheCategoryColumnFollowsTheSelection) {
  std::vector<uint16_t> ids;
  for (uint8_t k = 1; k <= 12; ++k) {
    const auto id = static_cast<uint16_t>(1000 + k);
    Define({{id, {k, 0, 0}}});
    ids.push_back(id);
  }
  // Filled by hand because Hold takes a braced list and not a vector.
  role.FSkillCount = 0;
  for (uint16_t id : ids) role.FSkills[role.FSkillCount++].SkillId = id;
  Tqm_WugonForm& f = Panel();
  f.SetVisible(true);
  f.Refresh();
  EXPECT_EQ(f.PositionCount, 12);
  EXPECT_FALSE(f.CategoriesUpButton->Visible);
  EXPECT_TRUE(f.CategoriesDownButton->Visible);
  EXPECT_FALSE(f.PrevCategoryButton->Visible);
  for (int i = 0; i < 11; ++i) f.NextCategory();
  EXPECT_EQ(f.Selected, 11);
  // Moving the selection does not scroll the column by itself; the next refresh does.
  EXPECT_EQ(f.Top, 0);
  EXPECT_FALSE(f.NextCategoryButton->Visible);
  f.Refresh();
  // Ten buttons show twelve positions, so the last one comes into view at top 12 - 10 = 2. The
  // first button then stands for position 2, whose hint is checked below.
  EXPECT_EQ(f.Top, 2);
  EXPECT_TRUE(f.CategoriesUpButton->Visible);
  EXPECT_FALSE(f.CategoriesDownButton->Visible);
  EXPECT_EQ(f.CategoryButtons[0]->Hint, std::string(gamedata::WugonClassNames[2]));
  // Categories disappear while the column is scrolled down: the column
  // comes back so that no button shows a missing position.
  role.FSkillCount = 5;
  // Five skills leave positions 0 to 4, so the selection is moved from 11 to one that still exists
  // before the refresh.
  f.Selected = 3;
  f.Refresh();
  EXPECT_EQ(f.Top, 0);
  EXPECT_FALSE(f.CategoriesUpButton->Visible);
  EXPECT_FALSE(f.CategoriesDownButton->Visible);
  for (int i = 0; i < Tqm_WugonForm::kButtons; ++i) EXPECT_EQ(f.CategoryButtons[static_cast<size_t>(i)]->Visible, i < 5);
  f.ScrollCategoriesDown();
  EXPECT_EQ(f.Top, 0);
}

TEST_F(WugonFormTest, RowsScrollOneAtATimeAndAShrunkCategoryStartsAgain) {
  std::vector<uint16_t> ids;
  for (uint16_t i = 0; i < 7; ++i) ids.push_back(static_cast<uint16_t>(1001 + i));
  for (uint16_t id : ids) Define({{id, {2, 0, 0}}});
  role.FSkillCount = 0;
  for (uint16_t id : ids) role.FSkills[role.FSkillCount++].SkillId = id;
  Tqm_WugonForm& f = Panel();
  f.SetVisible(true);
  f.Refresh();
  EXPECT_FALSE(f.RowUpButton->Visible);
  EXPECT_TRUE(f.RowDownButton->Visible);
  f.RowDown();
  f.RowDown();
  // Five rows show at once, so seven rows allow a first row of at most 7 - 5 = 2, and a further
  // step down changes nothing.
  EXPECT_EQ(f.FirstRows[0], 2);
  EXPECT_TRUE(f.RowUpButton->Visible);
  EXPECT_FALSE(f.RowDownButton->Visible);
  f.RowDown();
  EXPECT_EQ(f.FirstRows[0], 2);
  EXPECT_EQ(f.SkillLabels[0]->Caption.substr(0, 5), "K1003");
  role.FSkillCount = 6;
  f.Refresh();
  // With six rows a first row of 2 would leave the last label empty. The list goes back to its
  // start, not to 1, the last first row that would fit.
  EXPECT_EQ(f.FirstRows[0], 0);
  EXPECT_EQ(f.SkillLabels[0]->Caption.substr(0, 5), "K1001");
}

// A left press on a category button, as the window manager routes it to
// the button under the mouse, selects that category: its background and
// its rows show.
TEST_F(WugonFormTest, APressOnACategoryButtonSelectsThatCategory) {
  WireGameInput();
  Tqm_StageCtrl stage;
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  Define({{1001, {1, 0, 0}}, {1002, {2, 0, 0}}});  // categories 0 and 1
  Hold({1001, 1002});
  // The two categories' backgrounds and buttons (either script's).
  int32_t next = 40;
  // Each name gets a number of its own, so the background check at the end can tell the second
  // category's picture from the first's.
  for (const char* name : {"wug001", "wug002", "wug021", "wug022", "wug021s", "wug022s"}) canvas.names[name] = next++;
  Tqm_WugonForm& f = Panel();
  f.SetVisible(true);
  handler.AddForm(&f);
  f.Refresh();
  ASSERT_EQ(f.SelectedCategory(), 0);
  // The second button lies at (92, 157) in the window at (150, 30).
  const int32_t x = 150 + 92 + 5, y = 30 + 157 + 5;
  handler.SetMousePos(x, y);
  // The drawing pass finds the button under the mouse, so it has to come after the mouse is placed
  // and before the press.
  handler.DrawAll();
  ASSERT_EQ(handler.Hover, f.CategoryButtons[1]);
  handler.MouseDown(platform::mbLeft, 0, x, y);
  handler.MouseUp(platform::mbLeft, 0, x, y);
  EXPECT_EQ(f.SelectedCategory(), 1);
  EXPECT_EQ(f.Picture, f.Pictures[1][0]);
  EXPECT_EQ(f.SkillLabels[0]->Caption.substr(0, 5), "K1002");
  // The handler must let go of the form before TearDown frees it.
  handler.Forget(&f);
}

}  // namespace wugonform_test
