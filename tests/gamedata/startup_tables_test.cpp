// The generated sample data loads through the start-up path.
#include "gamedata/startup_tables.h"

#include <gtest/gtest.h>

#include "data_folder.h"
#include "gamedata/day_login_table.h"
#include "gamedata/dirty_word.h"
#include "gamedata/effect_table.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "gamedata/plugin_common.h"
#include "gamedata/suit_stone_table.h"
#include "gendata/generator.h"
#include "support/sample_families.h"

using namespace gamedata;
using gamedata_test::DataFolder;

// LoadStartupTables takes no path, so the sample files have to be in the folder before it runs. It
// fills shared tables, which the checks then read directly.
TEST(StartupTables, GeneratedDataLoads) {
  DataFolder dir;
  test_support::LinkAllFamilies(dir.Root());
  LoadStartupTables();
  EXPECT_TRUE(platform::TakeShownDialogs().empty());

  EXPECT_GT(ItemCount, 300);
  // Index 0 stands for "not found", so any other value shows that the item was loaded.
  for (std::uint16_t id : {11178, 61811, 24070, 58276, 37300, 44097, 48036, 63057})
    EXPECT_NE(ItemIndexOfId(id), 0) << id;
  EXPECT_EQ(ItemRecordOfId(58276).U8(176), 4);
  EXPECT_FALSE(ItemRecordOfId(37300).Name().empty());  // the unnamed duplicate did not take over
  EXPECT_EQ(ItemRecordOfId(44097).Name(), "上古武器匣");  // the named one did
  EXPECT_EQ(FindSuitStone(61855), 9);
  EXPECT_EQ(SuitStoneCount, 9);

  // Replacements overwrite records already there and leave the count alone, so only the five new
  // numbers are added: 120 in all.
  EXPECT_EQ(NpcCount, 115 + 5);  // Npc4: two replacements, five new numbers
  EXPECT_EQ(NpcTable[1].Id(), 10000);
  EXPECT_EQ(NpcTable[NpcCount].Id(), 60002);
  // Records lie in slots 1 to NpcCount, so the first pair compared is 1 and 2. Strictly rising ids
  // also rule out duplicates.
  for (std::size_t i = 2; i <= NpcCount; ++i) ASSERT_LT(NpcTable[i - 1].Id(), NpcTable[i].Id());
  EXPECT_NE(FindNpcRecord(50012), 0);
  EXPECT_EQ(NpcIndex[10011], FindNpcRecord(10011));
  EXPECT_NE(NpcTable[FindNpcRecord(10011)].Name().substr(0, 1), "*");

  ASSERT_TRUE(EffectTB);
  const EffectRecord* e = EffectTB->FindById(6);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->PairCount(0), 2);
  EXPECT_EQ(e->Pair(0, 0), (EffectPair{27, 3}));
  ASSERT_TRUE(DayLoginItemTB);
  EXPECT_EQ(DayLoginItemTB->MaxDay(), 7);
  EXPECT_TRUE(BannedWordList->Contains("用外挂"));
  EXPECT_FALSE(BannedWordList->Contains("平安无事"));

  // The move maps are not among the shared tables; they are loaded into an object of their own.
  TPlugIn_Common moves;
  EXPECT_TRUE(moves.LoadMoveMaps(platform::ProgramPath("dat\\PlugIn_MoveMap.dat")));
  ASSERT_EQ(moves.Places().size(), 8u);  // three headings, each followed by its places
  // The heading in front is marked as shown, the place that follows it is not.
  EXPECT_NE(moves.Places()[0].shown, 0);
  EXPECT_EQ(moves.Places()[1].shown, 0);
}

// The two folders are filled by separate runs with the same prefix, and the files must match byte
// for byte.
TEST(StartupTables, GenerationIsDeterministic) {
  DataFolder a, b;
  gendata::GenerateFamilies(a.Root(), "tables_");
  gendata::GenerateFamilies(b.Root(), "tables_");
  for (const char* f : {"Dat\\Item3.dat", "Dat\\Npc4.Dat", "dat\\Effect.dat", "Dat\\DirtyWord.Dat"})
    EXPECT_EQ(ReadDataFile(a.Path(f)), ReadDataFile(b.Path(f))) << f;
}

TEST(StartupTables, MissingEffectOrLoginTableStopsStartUp) {
  DataFolder dir;
  test_support::LinkAllFamilies(dir.Root());
  std::filesystem::remove(dir.Path("dat\\DayLoginItem.dat"));
  try {
    LoadStartupTables();
    // FAIL leaves the test at once, so the second half runs only after the expected error.
    FAIL() << "no error";
  } catch (const GameDataError& e) {
    EXPECT_STREQ(e.what(), "do not find <dat\\DayLoginItem.dat>");
  }
  std::filesystem::remove(dir.Path("dat\\Effect.dat"));
  // Both files are gone by now, so which one is reported depends on the loading order; only the
  // type of the error is checked.
  EXPECT_THROW(LoadStartupTables(), GameDataError);
}
