// The fixed NPCs of the current map and the rule that shows or hides them.
#pragma once
#include <cstdint>
#include <vector>

class Tqm_NPCManager {
 public:
  struct Npc {
    uint16_t Number = 0;
    uint8_t Visible = 1;
  };
  std::vector<Npc> Npcs;
  // Recomputes every NPC's visibility: while NpcHideSwitch is set the NPCs
  // numbered 41000 to 41999 are hidden.
  void UpdateVisibility();
};

extern Tqm_NPCManager* NPCManager;
// The game master's switch that hides the NPCs 41000..41999.
extern uint8_t NpcHideSwitch;
