// The competitions' part in the game's input (the maze map, the contest
// windows of the cross-server maps, the 19th war, the famous fight).
#pragma once
#include <cstdint>

class Tqm_MenuHandler;

// A press on an NPC of the two cross-server maps while the link runs on the
// alternate server: on the contest map the server hears of it; elsewhere
// two competition NPCs open their windows (none while a contest window is
// open). The windows join the window manager given.
void CrossServerNpcClick(Tqm_MenuHandler& handler, uint16_t npcId);
