// The field objects and areas as the server reports them: the buildings of
// a headquarters battle filled from the zone's layout (0xF0), their lives
// (0xF2) and marks (0xF3), the areas' lives (0xFA) and damage (0xFB); and
// who runs the computer fighters (0xEB).
#include <algorithm>
#include <cstdint>

#include "battle/battle_building_hooks.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_received.h"
#include "battle/qo_tables.h"
#include "gamedata/npc_table.h"

namespace Qo_Received {

namespace {

// Applies server reports to the battle's FieldObjects and FieldAreas tables and to the grid cells
// they cover. An id is first turned into a table slot by FieldSlotOfId, and the handlers for
// object lives and area damage then also require the stored id to match. Object lives go through
// ApplyLayoutDamage and, at zero, DestroyObject, which keeps the object, the grid and the zone
// layout in step. Objects have to be filled in before their lives or marks arrive, because entries
// not Present are skipped.
constexpr int32_t kFieldIdBase = 200000000;

// The slot an object or area id names; a negative id or a slot past the
// table raises "invalid index", which ends the message.
int32_t FieldSlotOfId(int32_t id, int32_t slots) {
  if (id < 0) BattleIndexError();
  // The slot sits in the digits above 100000: 201200045 leaves 1200045 after the modulo and gives
  // slot 12. An id can yield up to 1999, so the table size still has to be checked.
  const int32_t s = id % kFieldIdBase / 100000;
  if (s >= slots) BattleIndexError();
  return s;
}

bool IsCoreKind(int32_t kind) { return (kind >= 44003 && kind <= 45000 && kind != 44008) || (kind >= 41391 && kind <= 41399); }
bool IsTrapKind(int32_t kind) { return kind >= 46001 && kind <= 46999; }
bool IsGateKind(int32_t kind) { return kind == 45006 || kind == 45007 || (kind >= 45023 && kind <= 45027); }

// The cells of the footprint whose far corner is (row, col) become plain
// ground; cells off the grid are passed over.
void ReleaseFootprint(TQo_Fight& f, int32_t row, int32_t col, int32_t rows, int32_t cols) {
  // Counts back from the far corner: 2 rows by 3 columns at (10, 20) frees rows 9 to 10 and
  // columns 18 to 20.
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < cols; ++j) {
      const int32_t r = row - i, c = col - j;
      if (r >= 0 && r <= TQo_Fight::kGridLast && c >= 0 && c <= TQo_Fight::kGridLast) f.Grid(r, c).CellFlag = 1;
    }
}

void SetLayoutState(int32_t slot, uint8_t state) { SetBattleZoneSlotState(slot, state); }

// The layout shows a damaged gate or tower by its life.
void ApplyLayoutDamage(const FieldObject& o, int32_t slot) {
  // Life 13 to 25 selects state 3 and 1 to 12 state 4. Zero matches no band, leaving that case to
  // DestroyObject.
  if (o.Kind >= 45023 && o.Kind <= 45028) {
    if (o.Life >= 1 && o.Life <= 12) SetLayoutState(slot, 4);
    else if (o.Life >= 13 && o.Life <= 25) SetLayoutState(slot, 3);
  } else if (o.Kind == 45029 && o.Life >= 1 && o.Life <= 15) {
    SetLayoutState(slot, 3);
  }
}

// Present stays set, so later messages still find the destroyed object.
void DestroyObject(TQo_Fight& f, FieldObject& o, int32_t slot) {
  o.State = 2;
  ReleaseFootprint(f, o.Row, o.Col, o.FootRows, o.FootCols);
  SetLayoutState(slot, 2);
}

bool HeadquartersMap(int32_t map) { return (map >= 9601 && map <= 9613) || (map >= 9701 && map <= 9705); }

}  // namespace

void HeadquartersField(TQo_Fight& f, const BattlePayload& p) {
  if (!HeadquartersMap(f.BattleMap)) return;
  const uint8_t camp = p.Byte(0, "camp");
  // Without the layout store the buildings stay as they are; the lives
  // below still apply to them.
  int32_t copied = 0;
  // The layout number is twice the map's last two digits, so 9603 and 9703 both use 6.
  if (const auto layout = BattleZoneLayout(f.BattleMap % 100 * 2, copied)) {
    const int32_t count = copied < 0 ? 0 : std::min<int32_t>(copied, 1501);
    f.FieldObjectCount = count;
    for (int32_t k = 0; k < count && k < static_cast<int32_t>(kHqLayoutSlots); ++k) {
      const LayoutEntryRd& e = (*layout)[static_cast<size_t>(k)];
      FieldObject& o = f.FieldObjects[k];
      o.Present = 1;
      o.Kind = e.Code;
      o.Word = e.Kind;
      o.ObjectId = kFieldIdBase + k * 100000 + o.Word;
      o.NpcIndex = gamedata::NpcIndex[e.Code];
      o.State = e.State;
      o.Life = 35;
      o.Camp = camp;
      if (!IsCoreKind(o.Kind)) continue;
      // Kinds 41391 to 41399 link to the first computer fighter whatever its kind; the other core
      // kinds need one whose own kind is in the core range.
      const bool anySlot = o.Kind >= 41391 && o.Kind <= 41399;
      for (int32_t s = 0; s < f.NpcCount && s < TQo_Fight::kSideSlots; ++s) {
        Human& h = f.Npcs[s];
        if (!anySlot && !(h.KindId >= 44003 && h.KindId <= 45000 && h.KindId != 44008)) continue;
        f.LinkedKind = static_cast<uint16_t>(h.KindId);
        // Replaces the slot-based id with one built from LinkNumber, so the message that sets
        // LinkNumber must come first. The fighter's OwnerId receives the same id.
        o.ObjectId = static_cast<int32_t>(kFieldIdBase + static_cast<int64_t>(f.LinkNumber) * 100000 + o.Word);
        h.OwnerId = o.ObjectId;
        h.ObjectIndex = f.LinkNumber;
        break;
      }
    }
  }
  // The division absorbs the leading camp byte: 11 bytes make 2 records, at offsets 1 and 6.
  const size_t records = p.Size() / 5;
  for (size_t r = 0; r < records; ++r) {
    const size_t at = 1 + 5 * r;
    const int32_t id = p.Long(at, "object id");
    const int32_t k = FieldSlotOfId(id, 1501);
    FieldObject& o = f.FieldObjects[k];
    const uint8_t life = p.Byte(at + 4, "life");
    if (o.ObjectId != id) continue;
    o.Life = life;
    ApplyLayoutDamage(o, k);
    if (o.Life <= 0) DestroyObject(f, o, k);
  }
  f.FightersChanged = 1;
}

void ObjectLives(TQo_Fight& f, const BattlePayload& p) {
  for (size_t at = 0; at + 5 <= p.Size(); at += 5) {
    const int32_t id = p.Long(at, "object id");
    const int32_t k = FieldSlotOfId(id, 1501);
    FieldObject& o = f.FieldObjects[k];
    if (!o.Present || o.ObjectId != id) continue;
    o.Life = p.Byte(at + 4, "life");
    // A trap changes its marks on any life report and, even at zero life, keeps its state and
    // footprint.
    if (IsTrapKind(o.Kind)) {
      o.DrawFlag = 0;
      o.MarkA = 2;
    }
    ApplyLayoutDamage(o, k);
    if (o.Life > 0 || IsTrapKind(o.Kind)) continue;
    // The check keeps the count from going below zero. HeadquartersField destroys gates without
    // changing this count.
    if (IsGateKind(o.Kind) && f.GateCount > 0) --f.GateCount;
    DestroyObject(f, o, k);
    f.FightersChanged = 1;
  }
}

// Only the slot part of the id is used here; the full id is not compared.
void ObjectMarks(TQo_Fight& f, const BattlePayload& p) {
  FieldObject& o = f.FieldObjects[FieldSlotOfId(p.Long(0, "object id"), 1501)];
  if (!o.Present) return;
  o.MarkA = p.Byte(4, "mark 1");
  o.MarkB = p.Byte(5, "mark 2");
  o.MarkC = p.Byte(6, "mark 3");
}

// Overwrites the area's state outright, so a damaged area with life left returns to state 0. Zero
// life sets state 2 here without freeing cells or setting KeyAreaDestroyed; AreaDamage does those.
void AreaLives(TQo_Fight& f, const BattlePayload& p) {
  for (size_t at = 0; at + 6 <= p.Size(); at += 6) {
    FieldArea& a = f.FieldAreas[FieldSlotOfId(p.Long(at, "area id"), 256)];
    a.Present = 1;
    a.Camp = p.Byte(at + 4, "camp");
    a.Life = p.Byte(at + 5, "life");
    a.State = a.Life <= 0 ? 2 : 0;
  }
  f.FightersChanged = 1;
}

void AreaDamage(TQo_Fight& f, const BattlePayload& p) {
  for (size_t at = 0; at + 5 <= p.Size(); at += 5) {
    const int32_t id = p.Long(at, "area id");
    FieldArea& a = f.FieldAreas[FieldSlotOfId(id, 256)];
    if (!a.Present || a.AreaId != id) continue;
    const uint8_t life = p.Byte(at + 4, "life");
    // Stays 0 when NpcIndex is outside the table, and then only life 0 passes the half-life test
    // below.
    int32_t maxLife = 0;
    if (a.NpcIndex > 0 && a.NpcIndex <= static_cast<int32_t>(gamedata::kNpcCapacity))
      maxLife = gamedata::NpcTable[static_cast<size_t>(a.NpcIndex)].I32(37);
    // Integer halving: a maximum of 101 gives 50, so life 50 marks the area damaged and 51 does
    // not.
    if (maxLife / 2 >= life) a.State = 1;
    a.Life = life;
    if (a.Life > 0) continue;
    a.State = 2;
    // Areas of kinds 100 to 199 leave their cells as they are when destroyed, and 107 among them
    // also raises the flag.
    if (a.AreaKind == 107) f.KeyAreaDestroyed = 1;
    else if (a.AreaKind < 100 || a.AreaKind > 199) ReleaseFootprint(f, a.LastRow, a.LastCol, a.RowCount, a.ColCount);
  }
}

void NpcControl(TQo_Fight& f, const BattlePayload& p) {
  f.DrivesNpcs = p.Byte(0, "flag") == 1 ? 1 : 0;
  const uint8_t m = f.BattleMode;
  // Also clears the mark 2 that ObjectLives puts on traps.
  if (m == 5 || m == 11 || m == 13 || m == 15 || (m == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603))
    for (int32_t k = 0; k < f.FieldObjectCount && k < 1501; ++k) f.FieldObjects[k].MarkA = 0;
  // Runs for either flag value, so present computer fighters drop their target and action both
  // when control is gained and when it is lost.
  for (int32_t s = 0; s < f.NpcCount && s < TQo_Fight::kSideSlots; ++s) {
    Human& h = f.Npcs[s];
    if (!h.Present) continue;
    h.TargetSlot = -1;
    h.TargetPart = 0;
    h.ActionKind = 0;
    h.ActionLevel = 0;
  }
}

}  // namespace Qo_Received
