// Crafting's one recipe table (gamedata/compos_table.h), made on demand by
// the windows that need recipes.
#pragma once
#include "gamedata/compos_table.h"

// The table, made from the program folder's file when there is none.
TMib_ComPos& EnsureComPosTable();
// Frees the table and clears ComPosTable (the next user reads the file again).
void DeleteComPosTable();
