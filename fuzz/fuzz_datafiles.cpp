// The whole-file readers of the game's tables over arbitrary contents (the
// byte parsers inside them have their own targets): the bytes stand as the
// file the first byte picks, read through the routine the game calls; the
// last choice puts them in every start-up table and loads them all. A short
// or bad file is an error or the routine's own behaviour, never a crash or
// an overread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "data_folder_fuzz.h"
#include "gamedata/data_file.h"
#include "gamedata/day_login_table.h"
#include "gamedata/dirty_word.h"
#include "gamedata/effect_table.h"
#include "gamedata/font_order.h"
#include "gamedata/gb_big5.h"
#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "gamedata/plugin_common.h"
#include "gamedata/startup_tables.h"
#include "gamedata/suit_stone_table.h"

namespace {

const char* const kFiles[] = {"dat\\Effect.dat", "dat\\DayLoginItem.dat", "Dat\\DirtyWord.Dat", "Dat\\Item3.dat",
                              "Dat\\Item4.dat",  "Dat\\Npc3.Dat",         "Dat\\Npc4.Dat",      "Dat\\SuitStone.dat",
                              "PlugIn_MoveMap.dat", kFontOrderGbFile,     kFontOrderBig5File};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 20)) return 0;
  const FuzzDataFolder& folder = FuzzDataFolder::Get();
  folder.Clear();
  const int pick = data[0] % (kFileCount + 1);
  ++data;
  --size;
  if (pick == kFileCount) {
    for (const char* name : kFiles) folder.Write(name, data, size);
  } else {
    folder.Write(kFiles[pick], data, size);
  }
  const std::string path = pick < kFileCount ? platform::ProgramPath(kFiles[pick]) : std::string();
  try {
    switch (pick) {
      case 0: gamedata::TEffectTBManager().LoadFromFile(path); break;
      case 1: gamedata::TDayLoginItemTBManager().LoadFromFile(path); break;
      case 2: gamedata::NJL_DirtyWord().LoadFromFile(path); break;
      case 3:
      case 4: gamedata::LoadItemTable(); break;
      case 5: gamedata::LoadNpcTable(1); break;
      case 6: gamedata::LoadNpcTable(2); break;
      case 7: gamedata::LoadSuitStones(); break;
      case 8: gamedata::TPlugIn_Common().LoadMoveMaps(path); break;
      case 9:
      case 10:
        folder.Write(kFiles[pick == 9 ? 10 : 9], data, size);
        LoadFontOrderFiles(folder.Root(), [](const std::string&) {});
        ResetConversionTables();
        break;
      default:
        gamedata::LoadStartupTables();
        ResetConversionTables();
        break;
    }
  } catch (const gamedata::GameDataError&) {
  }
  platform::TakeShownDialogs();
  return 0;
}
