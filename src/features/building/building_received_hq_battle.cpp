// Code 169: the buildings of a headquarters battle. A building's id is
// 200000000 + index x 100000 + serial (a building that stands for a
// side-2 fighter: the owner number in place of the index); a destroyed
// building frees the cells it covered.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/building/building_module.h"
#include "features/building/building_received.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "gamedata/npc_table.h"

namespace {

constexpr int32_t kBuildingIdBase = 200000000;

int32_t HqBuildingId(int64_t number, uint16_t serial) {
  const int64_t id = kBuildingIdBase + number * 100000 + serial;
  if (id < INT32_MIN || id > INT32_MAX) RaiseOverflowError();
  return static_cast<int32_t>(id);
}

// The building slot an id names (raises "invalid index" outside 0..1500).
FieldObject& HqBuildingOfId(TQo_Fight& f, int32_t id, int32_t& index) {
  index = id % kBuildingIdBase / 100000;
  return f.FieldObjects[index];
}

bool HqLinkedFighterKind(int32_t kind) { return kind >= 44003 && kind <= 44999 && kind != 44008; }

// The cells the building covered (its anchor less its width and height)
// become passable.
void HqFreeCells(TQo_Fight& f, const FieldObject& o) {
  for (int32_t i = 0; i < o.FootCols; ++i)
    for (int32_t j = 0; j < o.FootRows; ++j) f.Grid(static_cast<int32_t>(o.Row) - j, static_cast<int32_t>(o.Col) - i).CellFlag = 1;
}

void HqDestroy(TQo_Fight& f, FieldObject& o, int32_t index) {
  o.State = 2;
  HqFreeCells(f, o);
  BuildingModule::Get().SetZoneSlotState(index, o.State);
}

bool HqZoneMap(int32_t map) {
  return (map >= 9601 && map <= 9613) || (map >= 9701 && map <= 9705) || (map >= 9711 && map <= 9713);
}

}  // namespace

// Sub-code 72: u8 camp of the buildings, then records {i32 id, i32 life} from position 1
// (payload length div 8 of them): the buildings placed from the layout's
// working layer, linked to a side-2 fighter where their kind asks, then
// the lives reported.
void OnHqBuildingsPlaced(const std::string& rest) {
  const FieldReader r(rest, "headquarters buildings (169/72)");
  const uint8_t camp = r.U8(0, "camp");
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  int32_t copied = 0;
  if (const auto layout = BuildingModule::Get().ZoneLayout(HqZoneMap(f.BattleMap) ? f.BattleMap % 100 * 2 : -1, copied)) {
    const int32_t count = std::clamp<int32_t>(copied, 0, TMib_KBuildingNPC::kSlots);
    f.FieldObjectCount = count;
    for (int32_t i = 0; i < count; ++i) {
      const LayoutEntryRd& entry = (*layout)[static_cast<size_t>(i)];
      FieldObject& o = f.FieldObjects[i];
      o.Present = 1;
      o.Kind = entry.Code;
      o.Word = entry.Kind;
      o.ObjectId = HqBuildingId(i, entry.Kind);
      o.NpcIndex = gamedata::NpcIndex[entry.Code];
      o.State = entry.State;
      o.Life = 35;
      o.Camp = camp;
      const bool linksAny = o.Kind >= 41391 && o.Kind <= 41399;
      if (!linksAny && !HqLinkedFighterKind(o.Kind)) continue;
      for (int32_t s = 0; s < f.NpcCount; ++s) {
        Human& fighter = f.Npcs[s];
        if (!linksAny && !HqLinkedFighterKind(fighter.KindId)) continue;
        if (fighter.KindId < 0 || fighter.KindId > UINT16_MAX) throw std::out_of_range("linked kind out of range");
        f.LinkedKind = static_cast<uint16_t>(fighter.KindId);
        o.ObjectId = HqBuildingId(f.LinkNumber, entry.Kind);
        // The fighter stands for the building, as the headquarters field
        // (0xF0) links it.
        fighter.OwnerId = o.ObjectId;
        fighter.ObjectIndex = f.LinkNumber;
        break;
      }
    }
  }
  const size_t n = rest.size() / 8;
  for (size_t k = 0; k < n; ++k) {
    const int32_t id = r.I32(8 * k + 1, "building id");
    const int32_t life = r.I32(8 * k + 5, "life");
    int32_t index = 0;
    FieldObject& o = HqBuildingOfId(f, id, index);
    if (o.ObjectId != id) continue;
    o.Life = life;
    if (life <= 0) HqDestroy(f, o, index);
  }
  f.FightersChanged = 1;
}

// Sub-code 73: records {i32 id, i32 life} (payload length div 8 of them):
// the buildings' lives; a building whose life is used up is destroyed.
void OnHqBuildingLives(const std::string& rest) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const FieldReader r(rest, "building lives (169/73)");
  const size_t n = rest.size() / 8;
  for (size_t k = 0; k < n; ++k) {
    const int32_t id = r.I32(8 * k, "building id");
    const int32_t life = r.I32(8 * k + 4, "life");
    int32_t index = 0;
    FieldObject& o = HqBuildingOfId(f, id, index);
    if (!o.Present || o.ObjectId != id) continue;
    o.Life = life;
    if (o.Kind >= 46001 && o.Kind <= 46999) {
      // Its collapse is drawn again from the first frame.
      o.DrawFlag = 0;
      o.MarkA = 2;
      continue;
    }
    if (life > 0) continue;
    if ((o.Kind == 45006 || o.Kind == 45007) && f.GateCount > 0) --f.GateCount;
    HqDestroy(f, o, index);
    f.FightersChanged = 1;
  }
}
