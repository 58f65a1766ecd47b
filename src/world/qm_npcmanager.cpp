#include "world/qm_npcmanager.h"

Tqm_NPCManager* NPCManager = nullptr;
uint8_t NpcHideSwitch = 0;

void Tqm_NPCManager::UpdateVisibility() {
  for (Npc& n : Npcs) n.Visible = (NpcHideSwitch && n.Number >= 41000 && n.Number <= 41999) ? 0 : 1;
}
