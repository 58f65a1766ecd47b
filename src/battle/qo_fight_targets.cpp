// The targeting marks of the fighters: which of them stand on the selected
// cell and which the current command may target.
#include <algorithm>

#include "battle/qo_boatunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"

bool TQo_Fight::NpcBodyInArea(int32_t slot) const {
  if (slot < 0 || slot >= kSideSlots) return false;
  const Human& h = Npcs[slot];
  for (int32_t i = 0; i <= h.ExtentRows; ++i)
    for (int32_t j = 0; j <= h.ExtentCols; ++j) {
      const int32_t r = h.Row - i, c = h.Col - j;
      if (r >= 0 && c >= 0 && r <= GridSize && c <= GridSize && CellAt(r, c).AreaMark &&
          Qo_BoatUnit::PartCellHit(*this, slot, r, c))
        return true;
      if (Qo_BoatUnit::AreaCellHitsPart(*this, slot, h.Row + i, h.Col + j)) return true;
    }
  return false;
}

void TQo_Fight::RecomputeTargetMarks() {
  const uint8_t before = TargetInReach;
  TargetInReach = 0;
  const bool zone = IsZoneBattle();
  const bool ownAim = CommandTargetsOwnCamp();
  const uint8_t ownCamp = Players[0].Camp;
  // The command may aim at a fighter of the camp.
  auto campAllows = [&](uint8_t camp) { return camp != ownCamp ? !ownAim : ownAim; };
  auto zoneTest = [&](const Human& h) {
    if (!zone || TargetInReach != 0 || !CellUsable(h.Row, h.Col)) return;
    if (CellAt(h.Row, h.Col).AttackMark && campAllows(h.Camp)) TargetInReach = 1;
  };
  const int32_t players = std::min<int32_t>(PlayerCount, kSideSlots);
  for (int32_t i = 0; i < players; ++i) {
    Human& h = Players[i];
    if (!h.Present || h.Fallen) continue;
    if (i == 0 && !h.ActionReady) continue;
    if (i != 0) zoneTest(h);
    h.OnSelectedCell = h.Row == ClickRow && h.Col == ClickCol ? 1 : 0;
    const bool marked = CellUsable(h.Row, h.Col) && CellAt(h.Row, h.Col).AreaMark;
    h.Targetable = marked && campAllows(h.Camp) ? 1 : 0;
  }
  const uint8_t m = BattleMode;
  const bool objectModes = m == 5 || m == 11 || m == 13 || m == 15;
  const int32_t npcs = std::min<int32_t>(NpcCount, kSideSlots);
  for (int32_t i = 0; i < npcs; ++i) {
    Human& h = Npcs[i];
    if (!h.Present || h.Fallen) continue;
    zoneTest(h);
    const bool inExtent = ClickRow >= h.Row - h.ExtentRows && ClickRow <= h.Row && ClickCol >= h.Col - h.ExtentCols &&
                          ClickCol <= h.Col;
    if (inExtent)
      h.OnSelectedCell = Qo_BoatUnit::PartCellHit(*this, i, ClickRow, ClickCol) ? 1 : 0;
    else
      h.OnSelectedCell = Qo_BoatUnit::InPartExtent(*this, i, ClickRow, ClickCol) &&
                                 Qo_BoatUnit::PartCellHit(*this, i, ClickRow, ClickCol)
                             ? 1
                             : 0;
    const int32_t o = h.ObjectIndex;
    const FieldObject* object = objectModes && o >= 0 && o <= 1500 ? &FieldObjects[o] : nullptr;
    const bool objectFighter = object && ((object->Kind >= 44003 && object->Kind <= 44999) ||
                                          (object->Kind >= 41391 && object->Kind <= 41399)) &&
                               object->Kind != 44008;
    if (objectFighter) h.Targetable = object->AreaMarked ? 1 : 0;
    else h.Targetable = NpcBodyInArea(i) && campAllows(h.Camp) ? 1 : 0;
  }
  const uint8_t kind = CurCommand.Kind;
  if (objectModes && TargetInReach != before && ((kind >= 2 && kind <= 6) || kind == 27) &&
      BattleRuleHooks.MarkObjectsToSeeThrough)
    BattleRuleHooks.MarkObjectsToSeeThrough(*this);
}
