// Code 169: the maze areas of the control panel and the map NPC of map
// 15000.
#include <algorithm>
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/events/events_received.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

// Sub-code 98: u8 area numbers to the end; areas 1..18 are open, all
// others closed.
void OnCommandFlags(const std::string& rest) {
  if (!qm_ControlForm) return;
  qm_ControlForm->MazeAreas = {};
  for (const char c : rest) {
    const uint8_t area = static_cast<uint8_t>(c);
    if (area >= 1 && area <= 18) qm_ControlForm->MazeAreas[area - 1] = 1;
  }
}

// Sub-code 99: u8 1 shows, 2 hides the map NPC 40210 of map 15000 (other
// values keep the own character's flag and pass it on).
void OnMapNpcShown(const std::string& rest) {
  const uint8_t value = FieldReader(rest, "map NPC (169/99)").U8(0, "value");
  Tqm_Man* own = OwnMan();
  if (!own) return;
  if (value == 1) own->MapNpcDisplay = 1;
  if (value == 2) own->MapNpcDisplay = 0;
  if (own->MapNo != 15000 || !NPCManager) return;
  const int32_t last = std::min(NPCManager->HighWater, Tqm_NPCManager::kCapacity);
  for (int32_t i = 0; i < last; ++i) {
    Tqm_NPC* npc = NPCManager->Items(i);
    if (npc && npc->Number == 40210) {
      npc->SetShownFlag(own->MapNpcDisplay);
      return;
    }
  }
}
