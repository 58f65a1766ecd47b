// A click on an NPC: the click interval, the NPCs bound to windows and
// services, the attack cursor, and the NPC's map events.
#include <cstdio>

#include "base/qm_frameclock.h"
#include "graphics/widgets/qm_cursor.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace {

std::string Account() { return NpcHooks.AccountName ? NpcHooks.AccountName() : std::string(); }

void ErrorLine(const std::string& line) {
  if (NpcHooks.ErrorLog) NpcHooks.ErrorLog(line);
}

void NpcNote(const std::string& text) {
  if (NpcHooks.AddNote) NpcHooks.AddNote(text, 0);
}

}  // namespace

void Tqm_NPC::DoSelect() {
  const uint32_t now = qm_NowTime;
  char line[160];
  if (now - FSelectTime < qm_NPCGap) {
    std::snprintf(line, sizeof line, "Tqm_NPC.DoSelect(qm_NowTime=%u, FSelectTime=%u, qm_NPCGap=%u)! account=%s", now,
                  FSelectTime, qm_NPCGap, Account().c_str());
    ErrorLine(line);
    return;
  }
  FSelectTime = now;
  const uint16_t map = NpcMapNumber();
  if (map == 8000 && Number == 39003 && MapId == 200) {
    if (qm_Role1 && qm_Role1->CompareItemCount(63057, 0, 1)) {
      if (NpcHooks.OpenPrizeGroups) NpcHooks.OpenPrizeGroups();
    } else {
      NpcNote("需有玄穹对对碰代币才能玩!");
    }
    return;
  }
  if (map == 8000 && Number == 39007 && MapId == 199) {
    if (NpcHooks.OpenTournamentMenu) NpcHooks.OpenTournamentMenu(2, 251);
    return;
  }
  const int32_t cursor = qm_Cursor ? qm_Cursor->CurrentCursor : 0;
  if (cursor == 0) {
    const Tqm_Man* own = OwnMan();
    if (own && own->GroupFollower()) {
      std::snprintf(line, sizeof line, "Tqm_NPC.DoSelect(qm_Cursor.Kind = %d)! account=%s", cursor, Account().c_str());
      if (NpcHooks.CommonLog) NpcHooks.CommonLog(line);
      return;
    }
    if (NpcHooks.HappenNpc) NpcHooks.HappenNpc(MapId, this);
  } else if (cursor == 1 || cursor == 2) {
    if (SchoolCode < 10 || SchoolCode > 40) return;
    qm_Cursor->Reset();
    if (Number < 10000) {
      std::snprintf(line, sizeof line, "Tqm_NPC.DoSelect(aid = %d)! account=%s", Number, Account().c_str());
      ErrorLine(line);
      return;
    }
    if (Tqm_Man* own = OwnMan()) own->StopHere();
    if (NpcHooks.AttackNpc) NpcHooks.AttackNpc(Number, MapId);
  }
}
