#include "scene/mib_eventpack.h"

#include <cstdlib>

#include "assistant/gm_accounts.h"
#include "base/qm_fieldreader.h"
#include "scene/mib_objarray.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

TMib_EventPack* EventPack = nullptr;

namespace {

MapNpcEntry NpcEntryOf(const TMib_Object& o) {
  MapNpcEntry e;
  e.MapId = static_cast<uint16_t>(o.ObjID);
  e.Number = static_cast<uint16_t>(o.NpcKind);
  e.Name = o.Name.substr(0, 20);
  e.X = o.X;
  e.Y = o.Y;
  e.Dir = o.Dir;
  e.Flag = o.X == -1 ? 0 : o.Flag;
  e.MoveMode = o.X == -1 ? 0 : o.Walk;
  e.SecondX = o.X2;
  e.SecondY = o.Y2;
  e.ShowFrom = o.ShowFrom;
  e.ShowUntil = o.ShowTo;
  // The text list comes from the object's first event once the map scripts
  // are read; without them it stays all 0.
  return e;
}

MapHunterEntry HunterEntryOf(const TMib_Object& o) {
  MapHunterEntry e;
  e.ObjId = static_cast<uint16_t>(o.ObjID);
  e.Number = static_cast<uint16_t>(o.NpcKind);
  e.Name = o.Name.substr(0, 20);
  e.X = o.X;
  e.Y = o.Y;
  e.Dir = o.Dir;
  e.Flag = o.Flag;
  e.ShowFrom = o.ShowFrom;
  e.ShowUntil = o.ShowTo;
  return e;
}

}  // namespace

void TMib_EventPack::GmEventAnswer(const std::string& text) {
  if (!GmFlag || !qm_Role1 || !InGmSet(GmSet::Prompt, qm_Role1->FCharacterId)) return;
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return;
  GmEvent = std::atoi(text.c_str());
}

void TMib_EventPack::BuildLists() {
  NpcList.fill(MapNpcEntry{});
  int32_t n = 0, h = 0;
  if (MibObjects) {
    for (const TMib_Object& o : MibObjects->Items) {
      if (o.NpcKind == -1) continue;
      if (o.objType == 2) {
        NpcList[static_cast<size_t>(n)] = NpcEntryOf(o);
        if (++n == kNpcListCapacity) {
          n = kNpcListCapacity - 1;  // the last record is not counted
          break;
        }
      } else if (o.objType == 3) {
        HunterList[static_cast<size_t>(h)] = HunterEntryOf(o);
        if (++h == kHunterListCapacity) {
          h = kHunterListCapacity - 1;
          break;
        }
      }
    }
  }
  NpcCount = n;
  HunterCount = h;
}

void TMib_EventPack::AddServerObject(uint8_t subCode, std::string_view payload) {
  if (subCode != 41 || !MibObjects) return;
  FieldReader r(payload, "server NPC object");
  TMib_Object o;
  o.objType = 2;
  r.NextU16("unused");
  o.NpcKind = r.NextU16("NpcKind");
  o.X = r.NextU16("X");
  o.Y = r.NextU16("Y");
  o.Dir = r.NextU8("Dir");
  o.ObjID = r.NextU16("ObjID");
  const uint8_t k = r.NextU8("name length");
  o.Name = std::string(r.NextBytes(k, "name")).substr(0, 20);
  const uint8_t j = r.NextU8("event count");
  for (uint8_t e = 0; e < j; ++e) o.Events.push_back(r.NextU16("event"));
  const int32_t i = MibObjects->FindFree();
  if (i == -1 || MibObjects->Count + 1 > TMib_objArray::kCapacity) return;
  o.ObjID = i;
  MibObjects->Items[static_cast<size_t>(i)] = o;
  ++MibObjects->Count;
  // Only the first 801 objects have a record of the NPC list.
  if (i >= kNpcListCapacity) return;
  NpcList[static_cast<size_t>(i)] = NpcEntryOf(MibObjects->Items[static_cast<size_t>(i)]);
  if (NPCManager) NPCManager->AddFromMapList(NpcList[static_cast<size_t>(i)]);
}

void TMib_EventPack::Happen(int32_t id, TObject* source, bool hunter) {
  SourceId = static_cast<uint16_t>(id);
  Source = source;
  FHunter = hunter ? 1 : 0;
  // The events of the map's script are tried here once the scripts are read.
}

std::string TMib_EventPack::GetText(int32_t id) const {
  (void)id;
  return {};
}
