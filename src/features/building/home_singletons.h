// The home objects of the game stage: the work zones, the home state, the furniture layout
// store and the home drawing object (which reads the picture packs and opens
// the furniture pictures), and their headquarters twins. Made when the game
// stage begins, freed when it ends; a global that is already set (a test's)
// is left alone.
#pragma once

class Tqm_MsgSender;

void CreateHomeSingletons(Tqm_MsgSender* sender);
void FreeHomeSingletons();
