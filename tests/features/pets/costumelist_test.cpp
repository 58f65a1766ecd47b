// The costume list: which list an item opens, the rows' hit boxes, the
// click that chooses a row, and what OK sends and uses up for the own
// character or a child.
#include <functional>
#include <string>
#include <vector>

#include "features/org/org_fixture.h"
#include "features/pets/pelk_cutbbinfoform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "support/hex.h"
#include "support/views/pets_view.h"
#include "world/drel_childmanager.h"

namespace costumelist_test {

// Fixture for the costume window: the tests open a list with OpenCostumeList, reach the form
// through PetsView() and compare what was put into sent.
class CostumeListTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // The global gets the address of this fixture's own children, so entries a test stores there
    // are the ones that OK works on.
    globals.Set(ChildManager, &children);
  }
  void TearDown() override {
    // A failed ASSERT can leave the window open, so it is closed here while the base fixture's
    // objects still exist.
    if (PetsView().CutBBInfoForm()) PetsView().CutBBInfoForm()->CloseForm();
    OrgTest::TearDown();
  }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    return out;
  }
  // Clicks the middle of a row's hit box.
  void ClickRow(int32_t row) {
    // RowRect is relative to the form, so the form's Left and Top are added to reach the position
    // MouseDown expects. The row is looked up in the list that is open, so the same row number can
    // lie elsewhere for another Kind.
    TPelk_CutBBInfoForm& f = *PetsView().CutBBInfoForm();
    const TRect r = TPelk_CutBBInfoForm::RowRect(f.Kind, row);
    f.MouseDown(0, f.Left + (r.Left + r.Right) / 2, f.Top + (r.Top + r.Bottom) / 2);
  }

  TDrel_ChildManager children;
};

TEST_F(CostumeListTest, OkSendsTheChoiceAndUsesUpTheItem) {
  struct Case {
    const char* name;
    uint16_t item;
    uint8_t sex;
    uint8_t target;
    int32_t row;      // 0: no row clicked
    int8_t barEntry;  // the quick-use bar entry the item came from (-1 none)
    std::string bytes;
    bool itemLeft;  // the own item (byte 200) is still in the bag
  };
  // The third byte is the list number plus one for the 580xx items (58016 opens list 5 and sends
  // 06), while both lists of 48018 send 07. The fourth is the row, 0 without a click. For sex 1 it
  // is raised by 7: row 3 gives 10, sent as 0A, and no row gives 07. The closing 32 is the 50 set
  // in UseItemByte. 48018 stays in the bag unless it came from a bar entry.
  const Case cases[] = {
      {"famous figures, row 2", 58012, 0, 0, 2, -1, "98 96 02 02 32", false},
      {"the fifth list, row 9", 58016, 0, 0, 9, -1, "98 96 06 09 32", false},
      {"the female figures follow the seven male ones", 48018, 1, 0, 3, -1, "98 96 07 0A 32", true},
      {"the male figures", 48018, 2, 0, 7, -1, "98 96 07 07 32", true},
      {"OK without a row", 58013, 0, 0, 0, -1, "98 96 03 00 32", false},
      {"OK without a row on the female list", 48018, 1, 0, 0, -1, "98 96 07 07 32", true},
      {"from the quick-use bar", 48018, 2, 0, 1, 3, "98 96 07 01 32", false},
      {"for a child", 58014, 0, 10, 1, -1, "98 B0 04 01 32", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    // The bag is emptied for each case because some cases leave their item behind: a second 48018
    // would make the count 2 and break the check for exactly one.
    role.Bags = {};
    role.ItemCounts = {};
    role.UsedSlots = {};
    role.ItemTotal = 0;
    ASSERT_TRUE(role.AddItem(c.item, 0, 200, 0));
    // The sex must be set before the list is opened, since it decides which of its two lists 48018
    // shows.
    role.FSex = c.sex;
    commands.UseItemByte = 50;
    cursor.ShortcutSlot = c.barEntry;
    OpenCostumeList(c.item, c.target);
    ASSERT_NE(PetsView().CutBBInfoForm(), nullptr);
    if (c.row != 0) ClickRow(c.row);
    PetsView().CutBBInfoForm()->Confirm();
    EXPECT_EQ(PetsView().CutBBInfoForm(), nullptr);
    // Comparing the whole vector also proves that OK sent exactly one message.
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.bytes});
    EXPECT_EQ(role.CountItem(c.item) == 1, c.itemLeft);
  }
}

TEST_F(CostumeListTest, ItemsOpenTheirListsAndAChildsCostumeIsUsedUp) {
  struct Case {
    uint16_t item;
    uint8_t sex;
    uint8_t kind;
    size_t rows;
    std::string first;
  };
  // 48018 appears twice because the role's sex picks the list: 1 gives list 7 with six rows, 2
  // gives list 6 with seven. An empty first name means that the name is not checked.
  for (const Case& c : {Case{58012, 0, 1, 6, ""}, Case{58013, 0, 2, 12, ""}, Case{58016, 0, 5, 9, ""},
                        Case{48018, 1, 7, 6, "女主角1"}, Case{48018, 2, 6, 7, "男主角1"}}) {
    SCOPED_TRACE(c.item);
    role.FSex = c.sex;
    OpenCostumeList(c.item, 0);
    ASSERT_NE(PetsView().CutBBInfoForm(), nullptr);
    EXPECT_EQ(PetsView().CutBBInfoForm()->Kind, c.kind);
    EXPECT_EQ(PetsView().CutBBInfoForm()->Row, 0);
    EXPECT_EQ(TPelk_CutBBInfoForm::RowNames(c.kind).size(), c.rows);
    // Names and figures are parallel lists: row n uses entry n - 1 of both, so their sizes must
    // agree.
    EXPECT_EQ(TPelk_CutBBInfoForm::RowFigures(c.kind).size(), c.rows);
    if (!c.first.empty()) {
      EXPECT_EQ(TPelk_CutBBInfoForm::RowNames(c.kind)[0], c.first);
    }
    PetsView().CutBBInfoForm()->CloseForm();
  }
  OpenCostumeList(58015, 0);
  EXPECT_EQ(PetsView().CutBBInfoForm()->Kind, 4);
  PetsView().CutBBInfoForm()->CloseForm();
  // An item with no list opens no window. The form of 58015 has to be closed first, or the null
  // check could meet that one.
  OpenCostumeList(58017, 0);
  EXPECT_EQ(PetsView().CutBBInfoForm(), nullptr);

  // OK on a child's costume uses the item up in the children's storage:
  // the entry of that item with value 200 and byte 0 leaves, other entries
  // stay and nothing new is stored.
  gamedata::ItemDataRec& rec = gamedata::ItemRecords[1];
  // The item tables are global, so the test enters 58012 as record 1 by hand and clears the
  // record, index and count again at the end.
  rec.SetItemId(58012);
  rec.SetKind(20);
  gamedata::ItemIdIndex[58012] = 1;
  gamedata::ItemCount = 1;
  // Two entries of the same item differ in value and byte. Only the one with 200 and 0 may go,
  // which the two counts below tell apart by the byte.
  children.PutItem(58012, 1, 9);
  children.PutItem(58012, 200, 0);
  OpenCostumeList(58012, TPelk_CutBBInfoForm::kChildTarget);
  ASSERT_NE(PetsView().CutBBInfoForm(), nullptr);
  PetsView().CutBBInfoForm()->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(PetsView().CutBBInfoForm(), nullptr);
  EXPECT_EQ(children.CountItem(58012, 0), 0);
  EXPECT_EQ(children.CountItem(58012, 9), 1);
  rec = {};
  gamedata::ItemIdIndex[58012] = 0;
  gamedata::ItemCount = 0;
}

TEST_F(CostumeListTest, RowsSitInColumnsAndAClickChoosesTheRowUnderIt) {
  struct Case {
    uint8_t kind;
    int32_t row;
    int32_t left, top;
    int32_t bytesWidth;  // pixels per byte of the name
  };
  // Rows are 25 pixels apart: row 6 of list 1 has its top at 120 + 5 * 25 = 245. Lists 2, 3 and 4
  // start a second column at row 9, so row 13 of list 3 is the fifth there, at 120 + 4 * 25 = 220.
  // List 5 starts at 105 and keeps its nine rows in one column.
  const Case cases[] = {
      {1, 1, 80, 120, 12},  {1, 6, 80, 245, 12},  {2, 8, 80, 295, 12}, {2, 9, 190, 120, 12},
      {3, 13, 190, 220, 12}, {4, 1, 80, 120, 9},  {4, 9, 225, 120, 12}, {5, 1, 80, 105, 12},
      {5, 9, 80, 305, 12},  {7, 6, 80, 245, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.row));
    const TRect r = TPelk_CutBBInfoForm::RowRect(c.kind, c.row);
    // Rows count from 1 and the names from 0. size() gives bytes, not characters, so a name with
    // multi-byte characters gets a wider box.
    const auto len = static_cast<int32_t>(TPelk_CutBBInfoForm::RowNames(c.kind)[static_cast<size_t>(c.row - 1)].size());
    EXPECT_EQ(r.Left, c.left);
    EXPECT_EQ(r.Top, c.top);
    EXPECT_EQ(r.Right, c.left + c.bytesWidth * len);
    EXPECT_EQ(r.Bottom, c.top + 16);
  }
  // List 1 has six rows; a row past the end gives a rectangle with no right edge, not an error.
  EXPECT_EQ(TPelk_CutBBInfoForm::RowRect(1, 7).Right, 0);

  OpenCostumeList(58013, 0);
  TPelk_CutBBInfoForm& f = *PetsView().CutBBInfoForm();
  // Row 9 of list 2 has the same top as row 1, so this click only works if the column is taken
  // into account.
  ClickRow(9);
  EXPECT_EQ(f.Row, 9);
  f.MouseDown(0, f.Left + 500, f.Top + 20);  // outside every row: the choice stays
  EXPECT_EQ(f.Row, 9);
  ClickRow(2);
  EXPECT_EQ(f.Row, 2);
}

}  // namespace costumelist_test
