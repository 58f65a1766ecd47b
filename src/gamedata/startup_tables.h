// The tables the main window's creation loads, in its order: the item table
// with the gem sets and the item id index, the NPC tables with their index,
// the effect and daily-login tables and the banned-word list.
#pragma once

namespace gamedata {

// Loads every start-up table from the program folder. Throws GameDataError
// with the text to show ("do not find <dat\Effect.dat>", ...) when a table
// the game cannot run without is missing; the caller shows it and ends the
// program with exit code 1.
void LoadStartupTables();

}  // namespace gamedata
