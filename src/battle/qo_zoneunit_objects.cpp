// The field objects (headquarters buildings and traps): the ones that cover
// a cell, the core's life, the traps and towers run by the client that
// drives the computer fighters, and the nearest enemy building as the
// automatic fighting's target.
#include <algorithm>
#include <cstdlib>

#include "battle/battle_building_hooks.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "gamedata/npc_table.h"
#include "platform/random.h"

namespace Qo_ZoneUnit {

// Fills slots in ascending order and returns how many are valid; the rest of the array is left
// untouched. Buildings may overlap, so several slots can come back for one cell.
int32_t CollectBuildingsAt(const TQo_Fight& f, int32_t row, int32_t col, int32_t (&slots)[101]) {
  int32_t count = 0;
  for (int32_t slot = 0; slot < 1500 && count < 101; ++slot) {
    const FieldObject& o = f.FieldObjects[slot];
    if (o.Word == 0) continue;
    // The 64-bit copies keep the subtractions below from overflowing with extreme sizes.
    const int64_t lastRow = o.Row, lastCol = o.Col;
    if (row > lastRow || col > lastCol) continue;
    // The corner is the highest row and column. Row 20 with FootRows 3 covers rows 18 to 20, and a
    // size of 0 covers nothing.
    if (row < lastRow - o.FootRows + 1 || col < lastCol - o.FootCols + 1) continue;
    slots[count++] = slot;
  }
  return count;
}

// Objects in state 2 and the trap kinds 46001 to 46999 do not count, so a cell holding just those
// gives false.
bool CampObjectAtCell(const TQo_Fight& f, int32_t row, int32_t col, uint8_t camp) {
  int32_t slots[101];
  const int32_t count = CollectBuildingsAt(f, row, col, slots);
  for (int32_t i = 0; i < count; ++i) {
    const FieldObject& o = f.FieldObjects[slots[i]];
    if (o.State != 2 && o.Camp == camp && (o.Kind < 46001 || o.Kind > 46999)) return true;
  }
  return false;
}

// Returns the slot of the nearest enemy building, or -1, and reports the distance. It sets
// TargetPart but does not store the chosen slot in TargetSlot, which the caller has to see to.
int32_t ChooseObjectTarget(TQo_Fight& f, int32_t slot, int32_t& distance) {
  Human& h = f.Npcs[slot];
  int32_t best = -1;
  int32_t limit = h.Behaviour.SightRange;
  const int32_t count = f.FieldObjectCount < 1501 ? f.FieldObjectCount : 1501;
  for (int32_t k = 0; k < count; ++k) {
    const FieldObject& o = f.FieldObjects[k];
    if (!o.Present || o.State == 2 || InSafeArea(f, o.Row) || o.Camp == h.Camp) continue;
    if (o.Kind >= 46001 && o.Kind <= 46999) continue;  // traps are no targets
    const int32_t d = std::abs(h.Row - o.Row) + std::abs(h.Col - o.Col);
    // The limit starts at the sight range and shrinks with every hit. Because of the equals sign,
    // the later slot wins between two buildings at the same distance.
    if (d <= limit) {
      limit = d;
      best = k;
    }
  }
  // If nothing was in sight, this is still the sight range rather than the distance of a building.
  distance = limit;
  const bool remembered = h.TargetPart == 3 && h.TargetSlot >= 0 && h.TargetSlot < 1501;
  if (best == -1 && remembered && f.FieldObjects[h.TargetSlot].Present && f.FieldObjects[h.TargetSlot].State != 2)
    best = h.TargetSlot;
  // A remembered building in state 2 is forgotten, and this call then gives no target even if the
  // loop found another. With TargetSlot at -1 the next call can choose freely.
  if (remembered && f.FieldObjects[h.TargetSlot].State == 2) {
    h.TargetSlot = -1;
    best = -1;
  }
  if (h.Behaviour.SeeksTargets == 0 || h.Behaviour.ChaseRange < distance) best = -1;
  if (best != -1) h.TargetPart = 3;
  return best;
}

namespace {

bool ZoneCoreKind(int32_t kind) { return (kind >= 44003 && kind <= 44999 && kind != 44008) || (kind >= 41391 && kind <= 41399); }
bool ZoneGateKind(int32_t kind) { return kind == 45006 || kind == 45007 || (kind >= 45023 && kind <= 45027); }
// Grid cells must pass this before f.Grid is asked, since a footprint can stick out over the edge
// of the field.
bool ZoneOnGrid(int32_t row, int32_t col) {
  return row >= 0 && row <= TQo_Fight::kGridLast && col >= 0 && col <= TQo_Fight::kGridLast;
}
int32_t ZoneObjectSlots(const TQo_Fight& f) { return std::clamp<int32_t>(f.FieldObjectCount, 0, 1501); }

// The headquarters modes: 5, 11, 13, 15, and 12 on the maps 9601..9603.
bool ZoneObjectMode(const TQo_Fight& f) {
  const uint8_t m = f.BattleMode;
  return m == 5 || m == 11 || m == 13 || m == 15 || (m == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603);
}

}  // namespace

// The result is stored as SizeClass, which MarkObjectsToSeeThrough uses as its number of diagonal
// steps. Unlisted kinds get 4, the same as 45002.
uint8_t FieldObjectSizeClass(const TQo_Fight& f, int32_t slot) {
  switch (f.FieldObjects[slot].Kind) {
    case 45006: return 8;
    case 45007: return 9;
    case 45019: return 10;
    case 45020: return 14;
    case 45001: return 6;
    case 45002: return 4;
    case 45010: return 7;
    case 45028: return 9;
    case 45029: return 6;
    case 45023: return 14;
    case 45024: return 13;
    case 45025: case 45026: case 45027: return 19;
    default: return 4;
  }
}

bool IsObjectCornerCell(const TQo_Fight& f, int32_t slot, int32_t row, int32_t col) {
  if (!ZoneOnGrid(row, col)) return false;
  const BattleGridCell& g = f.Grid(row, col);
  const FieldObject& o = f.FieldObjects[slot];
  return g.Usable && g.CellFlag < 99 && o.Row == row && o.Col == col;
}

// Turns the core fighter's life into the building's stages, 35 for full and 0 for destroyed.
// Fighters of another kind, or without a linked object, are ignored.
void SetObjectLifeStage(TQo_Fight& f, int32_t slot, int32_t life) {
  const Human& h = f.Npcs[slot];
  if (!ZoneCoreKind(h.KindId) || h.ObjectIndex == -1) return;
  FieldObject& o = f.FieldObjects[h.ObjectIndex];
  // With MaxLife 7000 a step is 200, so life 1500 gives stage 7. The lower bound of 1 avoids a
  // division by zero when MaxLife is below 35.
  const int32_t step = std::max(h.MaxLife / 35, 1);
  o.Life = life / step;
  // With the same step of 200, life 150 would divide to 0. A core that still lives must not show
  // the stage that ends the battle below.
  if (o.Life == 0 && life >= 1) o.Life = 1;
  // Full life is set outright, since the division need not give 35: MaxLife 20 has step 1 and
  // would yield 20.
  if (h.MaxLife == life) o.Life = 35;
  if (o.Life > 0) return;
  o.State = 2;
  f.OutcomeDecided = 1;
  // The ruin no longer blocks: its cells get step cost 1, as SetUpFieldObjects gives to objects in
  // state 2.
  for (int32_t i = 0; i < o.FootRows; ++i)
    for (int32_t j = 0; j < o.FootCols; ++j)
      if (ZoneOnGrid(o.Row - i, o.Col - j)) f.Grid(o.Row - i, o.Col - j).CellFlag = 1;
  if (h.ObjectIndex >= 0 && h.ObjectIndex < static_cast<int32_t>(kHqLayoutSlots))
    SetBattleZoneSlotState(h.ObjectIndex, 2);
  f.FightersChanged = 1;
  f.OutcomeCheck = 1;
}

void EnrageAtLowLife(TQo_Fight& f, int32_t slot) {
  Human& h = f.Npcs[slot];
  // Order 7 doubles as the sign that the change has been made, so it happens once. With MaxLife
  // 1000 it starts at life 200.
  if (h.KindId != 60393 || h.Life > h.MaxLife / 5 || h.MercenaryOrder == 7) return;
  h.MercenaryOrder = 7;
  Qo_AiUnit::InitFighterAi(f, slot);
  // The fighter carries its own copy of the record, so it is refreshed after the call above to
  // take in what that call may have changed.
  h.Behaviour = f.BehaviourRecs[slot];
}

// Runs on the client that drives the computer fighters, so that the command is not sent by the
// others as well. Traps of the given camp and traps not in state 0 stay quiet.
void TriggerTraps(TQo_Fight& f, int32_t row, int32_t col, uint8_t camp) {
  if (!f.DrivesNpcs || !ZoneObjectMode(f)) return;
  int32_t slots[101];
  const int32_t count = CollectBuildingsAt(f, row, col, slots);
  for (int32_t i = 0; i < count; ++i) {
    FieldObject& o = f.FieldObjects[slots[i]];
    if (o.Kind < 46001 || o.Kind > 46999 || o.Camp == camp || o.State != 0) continue;
    o.DrawFlag = 0;
    o.MarkA = 2;
    SendBattleCommand(0xF1, 3, slots[i]);
  }
}

// The choice is partly random, so -1 can come back even with enemies in reach.
int32_t ChooseTowerTarget(TQo_Fight& f, int32_t k) {
  const FieldObject& o = f.FieldObjects[k];
  int32_t reach = 10;
  switch (o.Kind) {
    case 45023: case 45024: reach = 6; break;
    case 45025: reach = 8; break;
    case 45026: case 45027: reach = 7; break;
    default: break;
  }
  int32_t chosen = -1;
  const int32_t last = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
  for (int32_t i = 0; i < last; ++i) {
    const Human& t = f.AllFighters[i];
    // The distance is taken from the cell one row and one column inside the corner, while the
    // comparison with the earlier choice below measures from the corner itself.
    const int32_t d = std::abs((o.Col - 1) - t.Col) + std::abs((o.Row - 1) - t.Row);
    if (!t.Present || t.Fallen || InBufferArea(f, t.Row) || t.Camp == o.Camp || d > reach) continue;
    if (chosen != -1) {
      const Human& c = f.AllFighters[chosen];
      if (std::abs(o.Col - c.Col) + std::abs(o.Row - c.Row) <= d) continue;
    }
    chosen = i;
    if (platform::Random(3) == 0) return i;
    // Near fighters face more draws that can drop them again: d = 10 gives r = 7 and the first
    // draw alone, d = 8 gives r = 5 and the first and third, d = 6 gives r = 3 and all three. A
    // dropped choice leaves the way open for a later fighter.
    const int32_t r = std::max(d - 3, 3);
    if (platform::Random(r) < 2) chosen = -1;
    if (r <= 4 && platform::Random(4) < 2) chosen = -1;
    if (r <= 6 && platform::Random(5) < 2) chosen = -1;
  }
  return chosen;
}

void TowersTakeAim(TQo_Fight& f) {
  if (!f.DrivesNpcs || (f.BattleMode != 5 && f.BattleMode != 15)) return;
  for (int32_t k = 0; k < ZoneObjectSlots(f); ++k) {
    FieldObject& o = f.FieldObjects[k];
    if (!ZoneGateKind(o.Kind) || o.MarkA != 0) continue;
    // The range grows with the number of gates, which makes a single tower's shot rarer: 5 gates
    // draw from 8, 40 gates from 12.
    if (platform::Random(f.GateCount / 10 + 8) != 0) continue;
    const int32_t t = ChooseTowerTarget(f, k);
    if (t < 0 || t > 255) continue;
    // The target's cell is stored, not the fighter, and it is filled in before the command goes
    // out.
    o.MarkB = f.AllFighters[t].Row;
    o.MarkC = f.AllFighters[t].Col;
    o.MarkA = 2;
    SendBattleCommand(0xF3, 3, k);
  }
}

// Builds the objects from the layout and then writes their step costs into the grid. In view modes
// 5 and 6 the objects' kind, state, camp and count are taken as they already are, and only place,
// size, look and costs are set.
void SetUpFieldObjects(TQo_Fight& f) {
  if (!ZoneObjectMode(f)) return;
  int32_t copied = 0;
  const auto layout = BattleZoneLayout(-1, copied);
  if (!layout) return;
  const bool fromServer = f.ViewMode == 5 || f.ViewMode == 6;
  f.GateCount = 0;
  if (!fromServer) f.FieldObjectCount = std::clamp<int32_t>(copied, 0, 1500);
  const Human& own = f.Players[0];
  for (int32_t k = 0; k < std::min<int32_t>(ZoneObjectSlots(f), 1500); ++k) {
    const LayoutEntryRd& e = (*layout)[static_cast<size_t>(k)];
    if (e.Kind == 0) continue;
    FieldObject& o = f.FieldObjects[k];
    if (!fromServer) {
      o.Present = 1;
      // The names cross over here: the layout's Code becomes Kind, and its Kind becomes Word,
      // whose value 0 marks an empty slot elsewhere.
      o.Kind = e.Code;
      o.Word = e.Kind;
      // Slot 3 with Word 41 gives 200300041.
      o.ObjectId = 200000000 + k * 100000 + o.Word;
      o.NpcIndex = gamedata::NpcIndex[o.Kind];
      o.State = e.State;
      o.Life = 35;
      o.Camp = 1;
      if (ZoneCoreKind(o.Kind)) {
        // For the kinds 41391 to 41399 the first fighter slot is linked whatever its kind; another
        // core looks for the first fighter of a kind in the 44003 range.
        const bool anySlot = o.Kind >= 41391 && o.Kind <= 41399;
        for (int32_t i = 0; i < f.NpcCount && i < TQo_Fight::kSideSlots; ++i) {
          Human& h = f.Npcs[i];
          if (!anySlot && !(h.KindId >= 44003 && h.KindId <= 44999 && h.KindId != 44008)) continue;
          f.LinkedKind = static_cast<uint16_t>(h.KindId);
          o.ObjectId = static_cast<int32_t>(200000000 + static_cast<int64_t>(f.LinkNumber) * 100000 + o.Word);
          h.OwnerId = o.ObjectId;
          // SetObjectLifeStage finds the building through this index, so without the link the
          // core's life would not reach it.
          h.ObjectIndex = f.LinkNumber;
          break;
        }
      }
    }
    if (ZoneGateKind(o.Kind) && o.State != 2) ++f.GateCount;
    o.Row = e.A;
    o.Col = e.B;
    o.FootRows = static_cast<int32_t>(e.Width);
    o.FootCols = static_cast<int32_t>(e.Height);
    // An extended building grows by one row and column on the far side.
    if ((f.BattleMode == 5 || f.BattleMode == 15) && (o.Kind == 44005 || o.Kind == 44007) &&
        BattleBuildingExtended(o.Kind)) {
      // Size and corner grow together, so the near edge stays put: Row 50 with five rows covers 46
      // to 50, then Row 51 with six covers 46 to 51.
      ++o.FootRows;
      ++o.FootCols;
      ++o.Row;
      ++o.Col;
    }
    o.SizeClass = FieldObjectSizeClass(f, k);
    o.LookVariant = f.TableRandom(static_cast<uint8_t>((o.Word + o.Row + 2 * o.Col) % 256), 3);
    // The footprint's step costs, each rule overriding the ones before.
    const int32_t npc = o.NpcIndex;
    // An index outside the table gives 0, which the rules below turn into cost 99.
    const uint8_t pass = npc > 0 && npc <= static_cast<int32_t>(gamedata::kNpcCapacity)
                             ? gamedata::NpcTable[static_cast<size_t>(npc)].U8(51)
                             : uint8_t{0};
    const int32_t kind = o.Kind;
    for (int32_t i = 0; i < o.FootRows; ++i)
      for (int32_t j = 0; j < o.FootCols; ++j) {
        const int32_t r = o.Row - i, c = o.Col - j;
        if (!ZoneOnGrid(r, c)) continue;
        uint8_t cost = pass;
        if (ZoneCoreKind(kind) || (kind >= 45023 && kind <= 45029) || (kind >= 45001 && kind <= 45020)) cost = 30;
        if (kind == 45010 && InSafeArea(f, o.Row)) cost = 1;
        // For the own camp the second and third column from the corner are a passage through the
        // building; for other camps they keep cost 30.
        if ((kind == 45019 || kind == 45020) && o.Camp == own.Camp && (j == 1 || j == 2)) cost = 1;
        if (pass == 0) cost = 99;
        // This has to be the last rule, so that a destroyed building can be crossed even where the
        // one before set 99.
        if (o.State == 2) cost = 1;
        f.Grid(r, c).CellFlag = cost;
      }
  }
}

}  // namespace Qo_ZoneUnit
