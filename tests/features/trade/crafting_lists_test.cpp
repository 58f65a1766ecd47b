// The recipe window's rows for every opener over the generated recipe table
// and item table: what each family lists for the role's tool, skills and
// the cycle value, with the work cursor it chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_compos.h"
#include "features/crafting/mib_listboxes.h"
#include "features/items/inventory_fixture.h"
#include "gamedata/data_folder.h"
#include "gamedata/item_table.h"
#include "shell/qm_stagectrl.h"
#include "support/generated_tree.h"
#include "support/global_guard.h"
#include "support/views/crafting_view.h"
#include "ui/qm_controlform.h"

namespace crafting_lists_test {

// Opens a fresh recipe window for each opener and compares its rows, cursor file and work kind
// with the values written in the case table. Two further tests use the same window: one moves a
// practice skill across its points threshold, the other overfills the recipe table. The fixture
// links the generated data, loads the items and then builds the recipe table, in that order,
// because the table reads its file while it is constructed. The role, the control panel and the
// crafting module are shared state, so a case sets the fields it depends on before it opens the
// window.
struct ListCase {
  // Openers that share a row must give identical results; each is run as a case of its own.
  std::vector<uint16_t> Openers;
  // Decides the rows for some openers: 23 lists 23550 and 23047 with tool 45245, and nothing with
  // 0.
  uint32_t Tool;    // the role's tool item id
  // Travels as a single byte, so it has to fit in one. Opener 41265 lists 41063 at 3 and nothing
  // at 1.
  int32_t Cycle;    // the control panel's cycle value
  // Compared in order, not as a set: opener 23 must put 23550 before 23047. An empty list demands
  // that the window shows no rows.
  std::vector<uint16_t> Products;
  const char* Cursor;
  // A row has to state this value: left out, it becomes 0, and the case would then demand that
  // opening the window sets the work kind to 0.
  uint8_t WorkKind = 0;  // 255: unchanged
};

// The ids are not one unbroken run: 44162 to 44167 and 44169 are absent, and the exact comparison
// fails if the window lists one of them.
const std::vector<uint16_t> kCharcoal = {44157, 44158, 44159, 44160, 44161, 44168, 44170};

// Every opener of the recipe window, by family.
const ListCase kListCases[] = {
    // Fixed rows.
    {{42003}, 0, 0, {44008, 44009, 44010, 44011, 44012, 44013, 44014, 44024}, "cursor\\cur09_02.ani", 6},
    {{42001}, 0, 0, kCharcoal, "cursor\\cur03_02.ani", 1},
    {{42002},
     0,
     0,
     {44317, 44318, 44319, 44320, 44321, 44322, 44323, 44324, 44325, 44326, 44327, 44328, 44333},
     "cursor\\cur03_02.ani",
     5},
    {{41003, 41006, 41027}, 0, 0, {44314, 44315, 44316, 44334, 49510, 49511}, "cursor\\cur04_02.ani", 3},
    {{41011}, 0, 0, {44329, 44330, 44331, 44335}, "cursor\\cur04_02.ani", 3},
    // Item-id ranges: only the ids the item table knows.
    {{42115}, 0, 0, {59001, 59002, 59003, 59004, 59005, 59006, 59007}, "cursor\\cur09_02.ani", 6},
    {{42116}, 0, 0, {59301}, "cursor\\cur03_02.ani", 1},
    // Tool windows.
    {{45205, 45260, 45312}, 0, 0, {59101}, "cursor\\cur09_02.ani", 255},
    {{45252, 45303, 45355}, 0, 0, {59134}, "cursor\\cur09_02.ani", 255},
    {{45253, 45304, 45356}, 0, 0, {59167}, "cursor\\cur09_02.ani", 255},
    {{45209, 45264, 45316}, 0, 0, {59401}, "cursor\\cur03_02.ani", 255},
    {{45254, 45305, 45357}, 0, 0, {59434}, "cursor\\cur03_02.ani", 255},
    {{45255, 45306, 45358}, 0, 0, {59467}, "cursor\\cur03_02.ani", 255},
    {{45213, 45268, 45320}, 0, 0, {59534}, "cursor\\cur02_02.ani", 255},
    {{45212, 45267, 45319}, 0, 0, {59567}, "cursor\\cur02_02.ani", 255},
    {{45224, 45279, 45331}, 0, 0, {59201}, "cursor\\cur10_02.ani", 255},
    {{45225, 45280, 45332}, 0, 0, {59234}, "cursor\\cur10_02.ani", 255},
    {{45226, 45281, 45333}, 0, 0, {59267}, "cursor\\cur10_02.ani", 255},
    {{45239, 45294, 45346}, 0, 0, {59801}, "cursor\\cur04_02.ani", 255},
    {{45240, 45295, 45347}, 0, 0, {59834}, "cursor\\cur04_02.ani", 255},
    {{45241, 45296, 45348}, 0, 0, {59867}, "cursor\\cur04_02.ani", 255},
    {{45218, 45273, 45325}, 0, 0, {59901}, "cursor\\cur04_02.ani", 255},
    {{45219, 45274, 45326}, 0, 0, {59934}, "cursor\\cur04_02.ani", 255},
    {{45220, 45275, 45327}, 0, 0, {59967}, "cursor\\cur04_02.ani", 255},
    {{45216, 45271, 45323}, 0, 0, {61134}, "cursor\\cur02_02.ani", 255},
    {{45215, 45270, 45322}, 0, 0, {61167}, "cursor\\cur02_02.ani", 255},
    {{45217, 45272, 45324}, 0, 0, {61231}, "cursor\\cur02_02.ani", 255},
    {{45243, 45298, 45350}, 0, 0, {31501, 31950}, "cursor\\cur15_02.ani", 255},
    {{45242, 45297, 45349}, 0, 0, {31601, 31950}, "cursor\\cur15_02.ani", 255},
    {{45244}, 0, 0, {45201, 58214}, "cursor\\cur10_02.ani", 255},
    // Equipment kinds: the basic recipes for any tool, the tiers for theirs.
    {{11}, 0, 0, {11101, 11201}, "cursor\\cur11_02.ani", 255},
    {{12}, 0, 0, {12101, 12201}, "cursor\\cur11_02.ani", 255},
    {{13}, 0, 0, {13101, 13201}, "cursor\\cur11_02.ani", 255},
    {{14}, 0, 0, {14101, 14201}, "cursor\\cur11_02.ani", 255},
    {{15}, 0, 0, {15101, 15201}, "cursor\\cur11_02.ani", 255},
    {{18}, 0, 0, {18101, 18201}, "cursor\\cur11_02.ani", 255},
    {{20}, 0, 0, {20101, 20201, 20533}, "cursor\\cur04_02.ani", 255},
    {{22}, 0, 0, {22101, 22201}, "cursor\\cur04_02.ani", 255},
    {{25}, 0, 0, {25101, 25201}, "cursor\\cur04_02.ani", 255},
    {{26}, 0, 0, {26101, 26201}, "cursor\\cur04_02.ani", 255},
    {{27}, 0, 0, {27101, 27201}, "cursor\\cur04_02.ani", 255},
    {{25}, 45230, 0, {25550, 25850}, "cursor\\cur04_02.ani", 255},
    {{25}, 45337, 0, {25550, 25850}, "cursor\\cur04_02.ani", 255},
    {{11}, 45236, 0, {11550, 11850}, "cursor\\cur11_02.ani", 255},
    {{11}, 45291, 0, {11550, 11850}, "cursor\\cur11_02.ani", 255},
    // Jewellery: only the jewellery tools.
    {{23}, 45245, 0, {23550, 23047}, "cursor\\cur11_02.ani", 255},
    {{24}, 45299, 0, {24550}, "cursor\\cur11_02.ani", 255},
    {{23, 24}, 0, 0, {}, "cursor\\cur11_02.ani", 255},
    // Second-level equipment.
    {{101}, 0, 0, {34101, 34361}, "cursor\\cur11_02.ani", 255},
    {{102}, 0, 0, {34121}, "cursor\\cur11_02.ani", 255},
    {{103}, 0, 0, {34141}, "cursor\\cur11_02.ani", 255},
    {{104}, 0, 0, {34161}, "cursor\\cur11_02.ani", 255},
    {{105}, 0, 0, {34181}, "cursor\\cur11_02.ani", 255},
    {{106}, 0, 0, {34201}, "cursor\\cur11_02.ani", 255},
    {{107}, 0, 0, {34301, 34721}, "cursor\\cur04_02.ani", 255},
    {{108}, 0, 0, {34341}, "cursor\\cur04_02.ani", 255},
    {{109}, 0, 0, {34221, 34481}, "cursor\\cur04_02.ani", 255},
    {{110}, 0, 0, {34241}, "cursor\\cur04_02.ani", 255},
    {{111}, 0, 0, {34321}, "cursor\\cur04_02.ani", 255},
    {{112}, 0, 0, {34261}, "cursor\\cur04_02.ani", 255},
    {{113}, 0, 0, {34281}, "cursor\\cur04_02.ani", 255},
    // Headquarters scans.
    {{41037}, 0, 0, {49100, 49200}, "cursor\\cur10_02.ani", 255},
    {{99}, 0, 0, {49055, 49058}, "", 255},
    // Filtered scans.
    {{41001}, 0, 0, {61134, 61167, 61231, 41501}, "cursor\\cur10_02.ani", 255},
    {{45011, 45024}, 0, 0, {23101}, "cursor\\cur02_02.ani", 255},
    // Blocks 31 and 32, the cursor by the tool.
    {{41010, 41055}, 45004, 0, {31100, 31701, 32100}, "cursor\\cur16_02.ani", 255},
    {{41010}, 45012, 0, {31100, 31701, 32100}, "cursor\\cur02_02.ani", 255},
    // Product sets.
    {{45017}, 0, 0, {28063}, "cursor\\cur51_02.ani", 255},
    {{58098}, 0, 0, {28005, 58032}, "cursor\\cur51_02.ani", 255},
    {{40145}, 0, 0, {28045, 42001, 43001}, "cursor\\cur51_02.ani", 255},
    {{45031}, 0, 0, {58027}, "cursor\\cur51_02.ani", 255},
    // Paired tools.
    {{45402, 45422}, 0, 0, {16171}, "cursor\\cur09_02.ani", 255},
    {{45404, 45424}, 0, 0, {16111}, "cursor\\cur03_02.ani", 255},
    {{45406, 45426}, 0, 0, {16221}, "cursor\\cur02_02.ani", 255},
    {{45407, 45427}, 0, 0, {16211}, "cursor\\cur02_02.ani", 255},
    {{45409, 45429}, 0, 0, {16261}, "cursor\\cur02_02.ani", 255},
    {{45410, 45430}, 0, 0, {16241}, "cursor\\cur02_02.ani", 255},
    {{45411, 45431}, 0, 0, {16271}, "cursor\\cur03_02.ani", 5},
    {{45412, 45432}, 0, 0, {16151}, "cursor\\cur04_02.ani", 255},
    {{45413, 45433}, 0, 0, {16141}, "cursor\\cur04_02.ani", 255},
    {{45414, 45434}, 0, 0, {16181}, "cursor\\cur10_02.ani", 255},
    {{45418, 45438}, 0, 0, {31701}, "cursor\\cur15_02.ani", 255},
    {{45419, 45439}, 0, 0, {45401}, "cursor\\cur10_02.ani", 255},
    // Organisation buildings.
    {{201}, 0, 0, {49701}, "", 255},
    {{93}, 0, 0, {49702}, "", 255},
    {{97}, 0, 0, {49706}, "", 255},
    {{160}, 0, 0, {49707}, "", 255},
    {{162}, 0, 0, {49709}, "", 255},
    // Cycle-bound lists, and a value without an entry.
    {{41262}, 0, 2, {63860}, "", 255},
    {{41263}, 0, 1, {63757}, "", 255},
    {{41264}, 0, 1, {63735}, "", 255},
    {{41265}, 0, 3, {41063}, "", 255},
    {{41266}, 0, 1, {63761}, "", 255},
    {{41267}, 0, 1, {63714}, "", 255},
    {{41265}, 0, 1, {}, "", 255},
    // No family.
    {{100}, 0, 0, {}, "", 255},
};

class CraftingLists : public inventorytest::InventoryTest {
 protected:
  // The base fixture comes first because the role and the guarded globals come from it. The item
  // id index is filled from the loaded item records, so it follows LoadItemTable.
  void SetUp() override {
    InventoryTest::SetUp();
    test_support::LinkAllFamilies(dir.Root());
    gamedata::LoadItemTable();
    gamedata::FillItemIdIndex();
    CraftingView().PlaceRecipeTable(std::make_unique<TMib_ComPos>());
    table = CraftingView().RecipeTable();
    // The hooks are put under the guard here, so a test may replace one without passing it on to
    // the next.
    globals.Keep(CraftHooks);
    // Every advanced life skill at 60 points (group 1).
    for (uint8_t k = 1; k <= 11; ++k) role->FAdvancedSkills[k - 1] = {1, k, 60};
  }
  // Holds the files that SetUp reads, so it is a member and lasts as long as the fixture object.
  gamedata_test::DataFolder dir;
  // The module's recipe table, which the module frees.
  TMib_ComPos* table = nullptr;
};

// The tool, work kind and cycle value are set again for each opener, because the role and the
// panel outlive the window and would otherwise carry one case into the next.
TEST_F(CraftingLists, EveryOpenerListsItsRecipes) {
  // Stops the test at once if the generated table was not read in full; otherwise nearly all cases
  // below would fail with no hint of the common cause.
  ASSERT_GT(table->Count(), 1063);
  // The cycle-bound lists follow the control panel's byte of 169/117.
  Tqm_ControlForm panel;
  // Declared after the panel, so the guard is destroyed first and the global never points at a
  // dead object.
  test_support::ScopedGlobal panelGuard(qm_ControlForm, &panel);
  Tqm_StageCtrl stage;
  for (const ListCase& c : kListCases) {
    for (uint16_t opener : c.Openers) {
      SCOPED_TRACE(opener);
      role->FWorkToolId = c.Tool;
      role->WorkKind = 255;
      // 0xA9 is message 169 and its first byte, 117, selects the cycle value. It is sent for cycle
      // 0 too, which clears the value an earlier case left in the panel.
      stage.Dispatch(0xA9, std::string{static_cast<char>(117), static_cast<char>(c.Cycle)});
      TMib_ComChooseForm2 form;
      form.OpenForItem(opener);
      // ProductIds is longer than the list shown, so just the first RowCount() entries are copied;
      // the rest are not rows.
      std::vector<uint16_t> products(form.ProductIds.begin(), form.ProductIds.begin() + form.RowCount());
      EXPECT_EQ(products, c.Products);
      EXPECT_EQ(form.CursorFile, c.Cursor);
      EXPECT_EQ(role->WorkKind, c.WorkKind);
      EXPECT_EQ(role->FWorkToolId, c.Tool);  // the tool is given back
      // Openers 41037 and 99 are the plain scans. The mode matters later, since the craft button
      // does not count materials for a list in scan mode.
      EXPECT_EQ(form.ScanMode, opener == 41037 || opener == 99 ? 1 : 0);
      // ProductBytes runs parallel to ProductIds: entry i must hold byte 173 of the item record of
      // product i. An entry added to one array alone would shift the pairs.
      for (int i = 0; i < form.RowCount(); ++i)
        EXPECT_EQ(form.ProductBytes[static_cast<size_t>(i)], gamedata::ItemRecordOfId(products[i]).U8(173));
    }
  }
}

// Blocks are 30 ids apart: nine start at 61262 (the last at 61502) and six at 61544 (the last at
// 61694). The first id of a block is both its opener and its first product.
TEST_F(CraftingLists, PracticeBlocksListByThePoints) {
  for (uint16_t first : {61262, 61544})
    for (int b = 0; b < (first == 61262 ? 9 : 6); ++b) {
      const auto opener = static_cast<uint16_t>(first + 30 * b);
      SCOPED_TRACE(opener);
      uint8_t kind = 0, group = 0;
      // Fills kind and group from the opener, so the skill given to the role below is the very one
      // that the window looks up.
      ASSERT_TRUE(craft_rules::PracticeSkillOf(opener, kind, group));
      for (uint16_t points : {0, 49, 50}) {
        // Clears the 60 points that the fixture gave to group 1. Left in place, they would pass
        // the threshold of 50 and hide the effect of the points under test.
        role->FAdvancedSkills = {};
        role->FAdvancedSkills[0] = {group, kind, points};
        TMib_ComChooseForm2 form;
        form.OpenForItem(opener);
        std::vector<uint16_t> products(form.ProductIds.begin(), form.ProductIds.begin() + form.RowCount());
        // The level-0 recipe always, the level-50 one from 50 points; the
        // other 28 products of the block have no recipe and are left out.
        std::vector<uint16_t> expected = {opener};
        // With opener 61262, 49 points give 61262 alone and 50 points give 61262 and 61263, so the
        // threshold itself counts as reached.
        if (points >= 50) expected.push_back(static_cast<uint16_t>(opener + 1));
        EXPECT_EQ(products, expected);
      }
    }
}

// Rows past the window's limit are dropped without an error, and the ones kept are the first in
// table order.
TEST_F(CraftingLists, LongListsStopAt256Rows) {
  // The long table in place of the generated one.
  CraftingView crafting;
  // The module owns the table, so this leaves the fixture's pointer dangling until the next
  // statement sets it again.
  crafting.FreeRecipeTable();
  table = &crafting.PlaceRecipeTable(std::make_unique<TMib_ComPos>(std::string_view()));
  TMib_ComPos& big = *table;
  // Adds products 11000 to 11299, which is 44 more than the window can hold.
  for (int i = 0; i < 300; ++i) {
    ComPosRecipe c;
    c.ProductId = static_cast<uint16_t>(11000 + i);
    c.Materials[0] = {44008, 1};
    c.SeriesCode = 190081;
    big.Add(c);
  }
  TMib_ComChooseForm2 form;
  form.OpenForItem(11);
  EXPECT_EQ(form.RowCount(), 256);
  // Row index 255 is the 256th row and holds 11000 + 255; products 11256 to 11299 find no place.
  EXPECT_EQ(form.ProductIds[255], 11255);
}

}  // namespace crafting_lists_test
