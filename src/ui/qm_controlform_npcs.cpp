// The control panel's part in clicks on NPCs: the resource NPCs of the
// region event, the request kept for its special scene's NPCs, and the
// guide's NPCs of a map.
#include "ui/qm_controlform.h"
#include "world/qm_npcmanager.h"

void Tqm_ControlForm::ClickResourceNpc(uint16_t number, int32_t x, int32_t y, uint8_t mode) {
  LastResourceClick = ResourceClick{number, x, y, mode};
}

void Tqm_ControlForm::CollectGuideNpcs(int32_t mode) {
  GuideNpcs.clear();
  if (!NPCManager) return;
  for (int32_t i = 0; i < NPCManager->HighWater; ++i) {
    const Tqm_NPC* n = NPCManager->Items(i);
    if (!n) continue;
    const bool wanted = mode == 1 ? n->Number == 41231 : mode == 2 && (n->Number == 41073 || n->Number == 41074);
    if (wanted) GuideNpcs.push_back(n->MapId);
  }
}
