// Every NPC and hunting monster the sample maps place has its figure in the
// sample pictures: its number's record in the generated NPC tables names a
// figure whose walk and stand frame sets role\NPC.mrg holds.
#include <gtest/gtest.h>

#include "gamedata/npc_table.h"
#include "gendata/events_objects.h"
#include "gendata/generator.h"
#include "gendata/pictures_roles.h"
#include "graphics/mrgfile.h"
#include "mainrole_fixture.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "world/mainrole.h"

namespace npc_figures_test {

TEST(SampleNpcFigures, EveryPlacedNpcHasItsFigure) {
  test_support::SavedGlobals globals;
  globals.Keep(gamedata::NpcTable, gamedata::Npc4Table, gamedata::NpcIndex, gamedata::NpcCount, gamedata::Npc4Count);
  role_test::FreshFolder folder;
  test_support::LinkAllFamilies(folder.Root());
  const std::string programFolder = platform::ProgramFolder();
  platform::SetProgramFolder(folder.Root());
  platform::SetDialogsHeadless(true);
  gamedata::LoadNpcTable(0);
  gamedata::FillNpcIndex();
  platform::SetProgramFolder(programFolder);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  Tqm_MrgFile looks(folder.Path("role\\NPC.mrg"));

  int32_t placed = 0;
  for (const auto& list : {gendata::TownObjects(), gendata::CountryObjects(), gendata::HouseObjects()}) {
    for (const gendata::SampleObject& o : list) {
      if (o.type != 2 && o.type != 3) continue;  // NPCs and hunters
      ++placed;
      const uint16_t index = gamedata::NpcIndex[o.number];
      ASSERT_NE(index, 0) << o.number << " has no record";
      const int32_t figure = gamedata::NpcTable[index].Figure();
      const std::string stem = "role\\" + PadNumber4(figure);
      EXPECT_GE(looks.FindEntry(stem + "w.cp"), 0) << o.name << " (" << o.number << ") walks as " << figure;
      EXPECT_GE(looks.FindEntry(stem + "s.cp"), 0) << o.name << " (" << o.number << ") stands as " << figure;
    }
  }
  EXPECT_GT(placed, 0);
  // The chest is one of them.
  EXPECT_EQ(gamedata::NpcTable[gamedata::NpcIndex[10011]].Figure(), gendata::kChestFigure);
  globals.Restore();
}

}  // namespace npc_figures_test
