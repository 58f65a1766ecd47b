// The object triggers: which event objects lie under the own character and
// under the pointer (FindObjectsAt), and the one entry that raises an
// object (Happen) with the rules of each object kind, among them the random
// encounters of the encounter places.
#include <cstdio>

#include "base/qm_filelog.h"
#include "gamedata/item_table.h"
#include "platform/random.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace {

template <class... A>
void TriggerLog(const char* format, A... values) {
  char line[320];
  std::snprintf(line, sizeof line, format, values..., SceneAccount().c_str());
  AddLog(line);
}

bool ManHasMerchantFigure(const Tqm_Man* own) {
  if (!own) return false;
  const uint8_t f = own->GetFigure();
  return (f >= 11 && f <= 18) || (f >= 138 && f <= 145);
}

// The kind the queued-actions guard reads of a raising object: a map
// object's kind; for a clicked NPC its speech byte (0 until the NPC has
// shown a speech bubble, so an NPC that has not spoken counts as kind 0).
int32_t GuardKind(const TObject* source) {
  if (const auto* o = dynamic_cast<const TMib_Object*>(source)) return o->objType;
  if (const auto* npc = dynamic_cast<const Tqm_NPC*>(source)) return npc->BubbleVisible;
  return -1;
}

// The repelling chance of the escort follower's item (percent that misses).
int32_t RepelChance(const Tqm_Role& role) {
  const uint16_t item = role.GetEscortFollowerItem();
  if (item == 0) return 50;
  const uint32_t v = gamedata::ItemRecordOfId(item).U32(179);
  if (v == 0) return 50;
  if (v <= 1000) return 40;
  if (v <= 2000) return 30;
  if (v <= 3000) return 20;
  if (v <= 4000) return 10;
  return 0;
}

}  // namespace

bool TMib_EventPack::IsTownMap(int32_t m) {
  return m == 1000 || (m >= 1800 && m <= 1868) || m == 2000 || (m >= 2600 && m <= 2655) || m == 3000 ||
         (m >= 3600 && m <= 3647) || m == 4000 || (m >= 4700 && m <= 4750) || m == 5000 || m == 6000 || m == 7000 ||
         m == 8000 || (m >= 9000 && m <= 9099) || (m >= 9301 && m <= 9302);
}

int32_t TMib_EventPack::FindObjectsAt(int32_t x, int32_t y, int32_t pointerX, int32_t pointerY,
                                      std::vector<int32_t>& list) const {
  list.clear();
  int32_t result = -1;
  if (!MibObjects) return result;
  bool free = false;
  if (SmallCells == 0) {
    // On the sea maps 98xx a role with a ship points at free water first;
    // a blocked sea cell (or land) falls back to the walk test.
    const bool sea = qm_SceneCtrl && qm_SceneCtrl->MapId / 100 == 98 && qm_Role1 && qm_Role1->FShipId != 0;
    if (MibDraw && sea && !MibDraw->IsSeaCellBlocked(pointerX, pointerY)) free = true;
    else free = MibDraw && MibDraw->MapWidth > 0 && !MibDraw->IsBlocked(pointerX / 16, pointerY / 16);
  } else {
    free = SceneHandle && !SceneHandle->IsBlocked(pointerY / 20, pointerX / 20);
  }
  for (int32_t i = MibObjects->NextInUse(0); i < TMib_objArray::kCapacity; i = MibObjects->NextInUse(i + 1)) {
    const TMib_Object& o = MibObjects->Items[static_cast<size_t>(i)];
    if (free && result == -1 && o.objType == 0 && o.HitTest(pointerX, pointerY)) result = 1;
    if (o.HitTest(x, y)) list.push_back(i);
  }
  return result;
}

bool TMib_EventPack::Happen(int32_t i, TObject* source) {
  FRan = 0;
  if (FWait) return false;
  if (FWaitResult) {
    TriggerLog("TMib_EventPack.Happen(FWaitResult, ObjID=%d)! account=%s", i);
    return false;
  }
  if (CloseFight) {
    TriggerLog("TMib_EventPack.Happen(CloseFight, ObjID=%d)! account=%s", i);
    return false;
  }
  const Tqm_SceneCtrl* scene = qm_SceneCtrl;
  if (scene && (scene->SceneWait || scene->ChangePending)) {
    TriggerLog("TMib_EventPack.Happen(ObjID=%d, SceChanging=%d, SendChangeScene=%d)! account=%s", i, scene->SceneWait,
        scene->ChangePending);
    return false;
  }
  if (scene && scene->ActionCount != 0) {
    const int32_t kind = GuardKind(source);
    if (kind == 0 || kind == 3) {
      TriggerLog(kind == 0 ? "TMib_EventPack.Happen(ObjID=%d, EffCount=%d, objtype=0)! account=%s"
                    : "TMib_EventPack.Happen(ObjID=%d, EffCount=%d, objtype=3)! account=%s",
          i, scene->ActionCount);
      return false;
    }
  }
  if (!MibObjects || i < 0 || i >= TMib_objArray::kCapacity) return false;
  TMib_Object& object = MibObjects->Items[static_cast<size_t>(i)];
  const Tqm_Man* own = OwnMan();
  Tqm_Role* role = qm_Role1;
  bool result = false;
  switch (object.objType) {
    case 0:
      TriggerLog("TMib_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", 0, i);
      result = RunObjectEvents(source, source);
      if (result) FHunter = 0;
      return result;
    case 1: {
      if (ManHasMerchantFigure(own)) {
        TriggerLog("TMib_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", i, 1, own->GetFigure());
        return false;
      }
      if (own && own->Id >= 90 && own->Id <= 400) {
        TriggerLog("TMib_EventPack.Happen(ID=%d)! account=%s", own->Id);
        return false;
      }
      if (!role) return false;
      const auto miss = [role] {
        if (role->FEventFlag == 0) role->FEventFlag = 1;
        return false;
      };
      const auto run = [this, source] {
        const bool ran = RunObjectEvents(source, source);
        if (ran) FHunter = 0;
        return ran;
      };
      // Walking distance since the last roll: 800 pixels, 50 after a miss.
      // The advanced life skills' direct encounter skips the distance.
      if (role->FEventFlag == 0 && SceneHooks.DirectEncounter && SceneHooks.DirectEncounter() &&
          platform::Random(100) > 98)
        return run();
      if (role->FEventFlag == 0 || role->FEventFlag == 1) {
        // At the helm of the own ship the sailed distance counts instead.
        const int sailed = SceneHooks.ShipEncounterDue ? SceneHooks.ShipEncounterDue() : -1;
        if (sailed == 0) return false;
        if (sailed < 0) {
          const float threshold = role->FEventFlag == 0 ? 800.0f : 50.0f;
          if (role->FWalkDistance < threshold) return false;
          role->FWalkDistance = 0;
        }
      }
      if (own && own->Horse && role->FMountKind == 1) return miss();
      const bool alone = !own || own->Group == 0;
      const bool town = own && IsTownMap(own->MapNo);
      if (role->Equip[2].ItemId == 27068 && town && scene && scene->Period <= 2 && alone) return miss();
      if (role->FDisplayFlag && town && alone) return platform::Random(1000) <= 5 ? run() : miss();
      if (platform::Random(100) > object.Chance) return miss();
      if (role->FMountKind == 2 && platform::Random(100) > 50) return false;
      if (role->FMountKind == 3 && platform::Random(100) > 70) return false;
      if (RepelChance(*role) > platform::Random(100)) return miss();
      return run();
    }
    case 2:
      TriggerLog("TMib_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", 2, i);
      if (own && own->MapNo >= 17011 && own->MapNo <= 17090) {
        TriggerLog("TMib_EventPack.Happen(objType(1) = %d, ObjID=%d, qm_Mans.MyRole.NowMap=%d)! account=%s", 2, i,
            static_cast<int32_t>(own->MapNo));
      } else if (role && role->GetItemTotal() > 385 && role->GetItemTotalBags1To4() > 285) {
        // Shown once while it still waits in the log's notices.
        const std::string full = "身上物品已满";
        if (SceneHooks.AddNote && !(SceneHooks.NoticeQueued && SceneHooks.NoticeQueued(full)))
          SceneHooks.AddNote(full, 0);
        return false;
      } else {
        TriggerLog("TMib_EventPack.Happen(objType(2) = %d, ObjID=%d)! account=%s", 2, i);
      }
      result = RunObjectEvents(&object, source);
      if (result) FHunter = 0;
      return result;
    case 3:
      TriggerLog("TMib_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", 3, i);
      if (ManHasMerchantFigure(own)) {
        TriggerLog("TMib_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", i, 3, own->GetFigure());
        return false;
      }
      result = RunObjectEvents(&object, &object);
      if (result) FHunter = 1;
      return result;
    default:
      return false;
  }
}
