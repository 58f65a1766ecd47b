/*
 * Fills the start-up tables one after another; a failed load of the effect or daily-login file
 * throws at once, so the steps after it do not run.
 */
#include "gamedata/startup_tables.h"

#include <memory>

#include "gamedata/common_data.h"
#include "gamedata/data_file.h"
#include "gamedata/day_login_table.h"
#include "gamedata/dirty_word.h"
#include "gamedata/effect_table.h"
#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "platform/paths.h"

namespace gamedata {

void LoadStartupTables() {
  InitSchoolItems();
  LoadItemTable();  // also the gem-set table
  FillItemIdIndex();
  LoadNpcTable(0);
  FillNpcIndex();
  EffectTB = std::make_unique<TEffectTBManager>();
  if (!EffectTB->LoadFromFile(platform::ProgramPath("dat\\Effect.dat")))
    throw GameDataError("do not find <dat\\Effect.dat>");
  DayLoginItemTB = std::make_unique<TDayLoginItemTBManager>();
  if (!DayLoginItemTB->LoadFromFile(platform::ProgramPath("dat\\DayLoginItem.dat")))
    throw GameDataError("do not find <dat\\DayLoginItem.dat>");
  // An existing word list object is kept and emptied, while the effect and daily-login managers
  // above are replaced by new objects on each call.
  if (!BannedWordList) BannedWordList = std::make_unique<NJL_DirtyWord>();
  BannedWordList->Clear();
  BannedWordList->LoadFromFile(platform::ProgramPath("Dat\\DirtyWord.Dat"));
}

}  // namespace gamedata
